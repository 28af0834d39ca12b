/*
 * Draws the pieces a lesson's follow-up is shown with: an attendance banner, rating stars, score
 * bars, fact tiles in a grid, titled cards and a list of exams. Small functions first turn raw
 * values into texts, shares and colours, and the widgets build on them, so a score gets its colour
 * from one set of thresholds. Content is fixed when a widget is constructed; new data means new
 * widgets. Custom painting lays its shapes out from left to right and then mirrors them for
 * right-to-left languages. Widgets handed to a tile, grid or card pass into its ownership.
 */
#include "features/private_students/presentation/widgets/follow_up_sheet/lesson_follow_up_parts.h"

#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace quorvi {

namespace {

// The leading FF is the alpha byte. QColor::fromRgba keeps it, so a value written without it would
// paint fully transparent.
constexpr QRgb kFollowUpGreen = 0xFF1C9A66;
constexpr QRgb kFollowUpAmber = 0xFFE08E0B;
constexpr QRgb kFollowUpRed = 0xFFD33A3A;
constexpr QRgb kFollowUpGrey = 0xFF7D889D;
constexpr QRgb kFollowUpStar = 0xFFF5B301;

constexpr MaterialIcon kFollowUpCheckCircle{0xe86c, MaterialIconStyle::filled};
constexpr MaterialIcon kFollowUpCancel{0xe5c9, MaterialIconStyle::filled};
constexpr MaterialIcon kFollowUpInfo{0xe88e, MaterialIconStyle::filled};
constexpr MaterialIcon kFollowUpClock{0xe8b5, MaterialIconStyle::filled};
constexpr MaterialIcon kFollowUpHelp{0xe887, MaterialIconStyle::filled};

/// A painted Material icon whose colour is asked at paint time.
class LessonFollowUpGlyph final : public QWidget {
public:
  // The colour function is kept for the glyph's whole life and may capture its parent, as the fact
  // tile's does; that holds because the parent deletes the glyph as its child. Mouse events pass
  // through to the widget beneath.
  LessonFollowUpGlyph(MaterialIcon icon, int size, std::function<QColor()> colour, QWidget* parent)
      : QWidget(parent), icon_(icon), colour_(std::move(colour)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIconPainter::paint(p, rect(), icon_, colour_(), layoutDirection());
  }

private:
  MaterialIcon icon_;
  std::function<QColor()> colour_;
};

// Opens its own painter on the widget, so call it from that widget's paintEvent and while no other
// painter is active there.
void fillLessonFollowUpBox(QWidget* w, QColor colour, qreal radius) {
  QPainter p(w);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(w->rect()), radius, radius);
}

// The tolerance absorbs rounding noise: 2.9999999999 gives "3", while 7.5 stays "7.5". Twelve
// significant digits hide the noise of other fractions too, so 0.1 + 0.2 reads "0.3".
QString lessonFollowUpNumberText(double value) {
  // Whole scores without decimals, others in their plain decimal form.
  if (std::abs(value - std::round(value)) < 1e-9) return QString::number(qint64(std::llround(value)));
  return QString::number(value, 'g', 12);
}

}  // namespace

// Compared after trimming, so a placeholder with spaces around it still counts as missing.
bool isRecordedFollowUpText(const QString& text) {
  const QString t = text.trimmed();
  return !t.isEmpty() && t != kFollowUpNotRecordedLabel && t != u"لا يوجد";
}

LessonAttendanceLook lessonAttendanceLook(const AppLocalizations& l10n, SessionFollowUpAttendance attendance) {
  switch (attendance) {
    case SessionFollowUpAttendance::attended:
      return {l10n.pick(u"تم الحضور", u"Attended"), kFollowUpGreen, kFollowUpCheckCircle};
    case SessionFollowUpAttendance::absent: return {l10n.pick(u"غائب", u"Absent"), kFollowUpRed, kFollowUpCancel};
    case SessionFollowUpAttendance::excused:
      return {l10n.pick(u"غياب بعذر", u"Excused absence"), kFollowUpAmber, kFollowUpInfo};
    case SessionFollowUpAttendance::late: return {l10n.pick(u"متأخر", u"Late"), kFollowUpAmber, kFollowUpClock};
    case SessionFollowUpAttendance::notRecorded:
      return {l10n.pick(u"لم تُسجل", u"Not recorded"), kFollowUpGrey, kFollowUpHelp};
  }
  // Reached only by a value outside the enumerators. The switch has no default, which lets
  // compilers warn when a new enumerator lacks a case.
  return {l10n.pick(u"لم تُسجل", u"Not recorded"), kFollowUpGrey, kFollowUpHelp};
}

// Both limits are inclusive: 17 of 20 is 0.85 and green, 10 of 20 is amber, 9 of 20 is red.
QRgb lessonScoreColour(double fraction) {
  if (fraction >= 0.85) return kFollowUpGreen;
  if (fraction >= 0.5) return kFollowUpAmber;
  return kFollowUpRed;
}

// The share is not clamped here: 22 of 20 gives 1.1, which LessonScoreBar cuts to 1 while the text
// still reads "22 / 20".
double lessonExamFraction(const DailyFollowUpExamEntry& entry) {
  if (entry.absent || !entry.score || entry.maxScore <= 0) return 0.0;
  return *entry.score / double(entry.maxScore);
}

QString lessonExamResultText(const DailyFollowUpExamEntry& entry, bool english) {
  // Absence wins over a stored score. LessonExamsList repeats this condition for the colour and
  // the bar, so the three must change together.
  if (entry.absent || !entry.score) return english ? QStringLiteral("Not taken") : QStringLiteral("لم يؤدِّ");
  const QString text = lessonFollowUpNumberText(*entry.score) + QStringLiteral(" / ") + QString::number(entry.maxScore);
  return ArabicNumerals::localize(text, english ? u"en" : u"ar");
}

// ---- Attendance banner -------------------------------------------------------

LessonAttendanceBanner::LessonAttendanceBanner(SessionFollowUpAttendance attendance, QWidget* parent)
    : QWidget(parent), look_(lessonAttendanceLook(AppLocalizations::of(parent), attendance)) {
  setObjectName(QStringLiteral("lesson-attendance-banner"));
  setAccessibleName(look_.label);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LessonAttendanceBanner::sizeHint() const { return {240, 56}; }

void LessonAttendanceBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = QColor::fromRgba(look_.colour);
  // Inset by half a pixel so that the one-pixel border lies on whole pixels inside the widget
  // instead of being cut at its edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(AppColorScheme::withOpacity(colour, 0.28), 1));
  p.setBrush(AppColorScheme::withOpacity(colour, 0.10));
  p.drawRoundedRect(box, 14, 14);
  // The badge at the start, the label after it, in reading order.
  const QRect badge = QStyle::visualRect(layoutDirection(), rect(), QRect(12, (height() - 34) / 2, 34, 34));
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(colour, 0.16));
  p.drawEllipse(badge);
  MaterialIconPainter::paint(p, QRectF(badge).adjusted(7, 7, -7, -7), look_.icon, colour, layoutDirection());
  QFont f = AppTheme::current().textTheme.titleSmall.font();
  f.setWeight(QFont::Bold);
  p.setFont(f);
  p.setPen(colour);
  // The badge ends at 46, so 58 leaves a gap of 12, and taking 70 off the width leaves the same 12
  // at the far end. At 240 wide the label has 170 before it is elided.
  const QRect text = QStyle::visualRect(layoutDirection(), rect(), QRect(58, 0, width() - 70, height()));
  p.drawText(text, int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)),
             p.fontMetrics().elidedText(look_.label, Qt::ElideRight, text.width()));
}

// ---- Stars and bar -------------------------------------------------------------

LessonRatingStars::LessonRatingStars(int rating, int size, QWidget* parent)
    : QWidget(parent), rating_(qBound(0, rating, 5)), size_(size) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Five stars with four gaps of 2: size 16 gives 88 by 16. The step of size + 2 in paintEvent must
// match this.
QSize LessonRatingStars::sizeHint() const { return {5 * size_ + 4 * 2, size_}; }

void LessonRatingStars::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  for (int i = 0; i < 5; ++i) {
    // Stars count from the start of the reading direction.
    const QRect slot = QStyle::visualRect(layoutDirection(), rect(), QRect(i * (size_ + 2), 0, size_, size_));
    QPainterPath star;
    const QPointF c = QRectF(slot).center();
    const qreal outer = size_ / 2.0;
    const qreal inner = outer * 0.45;
    // Ten corners, 36 degrees apart, alternate between the outer and the inner radius: 8 and 3.6
    // at size 16. The first points straight up, and the sine is subtracted because y grows
    // downwards.
    for (int k = 0; k < 10; ++k) {
      const qreal r = k % 2 == 0 ? outer : inner;
      const qreal a = std::numbers::pi / 2 + k * std::numbers::pi / 5;
      const QPointF pt(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
      if (k == 0) star.moveTo(pt);
      else star.lineTo(pt);
    }
    star.closeSubpath();
    if (i < rating_) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor::fromRgba(kFollowUpStar));
    } else {
      p.setPen(QPen(scheme.outlineVariant, 1.3));
      p.setBrush(Qt::NoBrush);
    }
    p.drawPath(star);
  }
}

LessonScoreBar::LessonScoreBar(double fraction, QWidget* parent)
    : QWidget(parent), fraction_(std::isfinite(fraction) ? qBound(0.0, fraction, 1.0) : 0.0) {
  setObjectName(QStringLiteral("lesson-score-bar"));
  setFixedHeight(6);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LessonScoreBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(AppTheme::current().scheme.surfaceContainerHighest);
  p.drawRoundedRect(QRectF(rect()), 3, 3);
  if (fraction_ <= 0) return;
  // At least as wide as the bar is high, so a small share still shows as a round dot: 0.02 of 120
  // would be 2 pixels and is drawn as 6. A share of 0 has already returned with the bare track.
  const int w = qMax(6, qRound(width() * fraction_));
  p.setBrush(colour());
  p.drawRoundedRect(QRectF(QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, w, height()))), 3, 3);
}

// ---- Fact tile and grid --------------------------------------------------------

LessonFactTile::LessonFactTile(MaterialIcon icon, const QString& label, const QString& value,
                               std::optional<QRgb> accent, QWidget* extra, QWidget* parent)
    : QWidget(parent), icon_(icon), accent_(accent), recorded_(isRecordedFollowUpText(value)) {
  setObjectName(QStringLiteral("lesson-fact-tile"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(6);
  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  // Asks iconColour() at each paint, so a repaint after a theme change picks up the new scheme.
  top->addWidget(new LessonFollowUpGlyph(icon, 18, [this] { return iconColour(); }, this));
  label_ = new StyledText(label, themetext::font(&AppTextTheme::labelMedium),
                          themetext::color(&AppColorScheme::onSurfaceVariant), this);
  label_->setMaxLines(1);
  top->addWidget(label_, 1);
  column->addLayout(top);
  const bool recorded = recorded_;
  value_ = new StyledText(value, themetext::font(&AppTextTheme::titleSmall, std::nullopt, recorded ? 800 : 500),
                          themetext::color(recorded ? &AppColorScheme::onSurface : &AppColorScheme::outline), this);
  value_->setMaxLines(2);
  column->addWidget(value_);
  // The tile takes over the extra in either case: it becomes a child, or is deleted at once when
  // the value is not recorded. Callers should reach it through extra() afterwards, not through
  // their own pointer.
  if (extra && recorded_) {
    extra->setParent(this);
    // The alignment keeps the extra at its hinted width, so a score bar here is at most 120 wide
    // instead of filling the tile.
    column->addWidget(extra, 0, Qt::AlignLeading);
    extra_ = extra;
  } else {
    delete extra;
  }
}

QColor LessonFactTile::iconColour() const {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  if (!recorded_) return scheme.outline;
  return accent_ ? QColor::fromRgba(*accent_) : scheme.primary;
}

void LessonFactTile::paintEvent(QPaintEvent*) {
  fillLessonFollowUpBox(this, AppTheme::current().scheme.surfaceContainerLow, 14);
}

LessonFactGrid::LessonFactGrid(std::vector<LessonFactTile*> tiles, QWidget* parent)
    : QWidget(parent), tiles_(std::move(tiles)) {
  setObjectName(QStringLiteral("lesson-fact-grid"));
  // Tiles must not be null, and they must live as long as the grid, since tiles_ holds plain
  // pointers to its children.
  for (LessonFactTile* t : tiles_) t->setParent(this);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Measures and places with the same arithmetic, so the height promised to the parent layout
// matches the rows. With `apply` false no tile moves.
int LessonFactGrid::place(int width, bool apply) const {
  constexpr int kGap = 10;
  const int columns = columnsFor(width);
  // At 320 wide there are two columns of (320 - 10) / 2 = 155, the second at x 165. The minimum of
  // 1 covers a width of 0.
  const int tileWidth = qMax(1, (width - (columns - 1) * kGap) / columns);
  int y = 0;
  for (std::size_t i = 0; i < tiles_.size(); i += std::size_t(columns)) {
    int rowHeight = 0;
    for (int c = 0; c < columns && i + std::size_t(c) < tiles_.size(); ++c) {
      LessonFactTile* t = tiles_[i + std::size_t(c)];
      const int h = t->hasHeightForWidth() ? t->heightForWidth(tileWidth) : t->sizeHint().height();
      // The tallest tile sets the row: heights 70 and 84 give both tiles 84, and the next row
      // starts 94 further down.
      rowHeight = qMax(rowHeight, h);
    }
    if (apply) {
      for (int c = 0; c < columns && i + std::size_t(c) < tiles_.size(); ++c) {
        const QRect slot(c * (tileWidth + kGap), y, tileWidth, rowHeight);
        // Only the horizontal position is mirrored, so the bounding height of 1 has no effect.
        tiles_[i + std::size_t(c)]->setGeometry(QStyle::visualRect(layoutDirection(), QRect(0, 0, width, 1), slot));
      }
    }
    y += rowHeight + kGap;
  }
  // Takes off the gap added after the last row; without tiles there is no such gap.
  return tiles_.empty() ? 0 : y - kGap;
}

int LessonFactGrid::heightForWidth(int width) const { return place(width, false); }

QSize LessonFactGrid::sizeHint() const { return {320, heightForWidth(320)}; }

void LessonFactGrid::resizeEvent(QResizeEvent* event) {
  // The one place where tiles get their geometry, as the grid has no QLayout.
  place(event->size().width(), true);
  QWidget::resizeEvent(event);
}

// ---- Section card and exams ----------------------------------------------------

LessonSectionCard::LessonSectionCard(MaterialIcon icon, const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("lesson-section-card"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 14);
  column->setSpacing(10);
  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  top->addWidget(new LessonFollowUpGlyph(icon, 18, [] { return AppTheme::current().scheme.primary; }, this));
  title_ = new StyledText(title, themetext::font(&AppTextTheme::labelLarge, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurfaceVariant), this);
  top->addWidget(title_, 1);
  column->addLayout(top);
  // Null content is allowed and leaves a card with its title row alone.
  if (content) {
    content->setParent(this);
    column->addWidget(content);
  }
}

void LessonSectionCard::paintEvent(QPaintEvent*) {
  fillLessonFollowUpBox(this, AppTheme::current().scheme.surfaceContainerLow, 14);
}

LessonExamsList::LessonExamsList(const std::vector<DailyFollowUpExamEntry>& entries, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("lesson-exams-list"));
  const bool english = AppLocalizations::of(parent).isEnglish();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  for (const DailyFollowUpExamEntry& entry : entries) {
    auto* block = new QVBoxLayout();
    block->setSpacing(6);
    auto* row = new QHBoxLayout();
    auto* name = new StyledText(entry.name, themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 600),
                                themetext::color(&AppColorScheme::onSurface), this);
    name->setMaxLines(1);
    row->addWidget(name, 1);
    const QString result = lessonExamResultText(entry, english);
    // Taken once while the list is built, so the shown text and resultColours() hold the same
    // colour.
    const QColor colour = entry.absent || !entry.score ? AppTheme::current().scheme.outline
                                                       : QColor::fromRgba(lessonScoreColour(lessonExamFraction(entry)));
    // The bundled fonts draw their digits at one width already.
    auto* resultText = new StyledText(result, themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 700),
                                      [colour] { return colour; }, this);
    resultText->setObjectName(QStringLiteral("lesson-exam-result"));
    row->addWidget(resultText);
    block->addLayout(row);
    if (!entry.absent && entry.score) block->addWidget(new LessonScoreBar(lessonExamFraction(entry), this));
    column->addLayout(block);
    results_ << result;
    colours_.push_back(colour);
  }
}

std::vector<LessonScoreBar*> LessonExamsList::bars() const {
  // Entries not taken have no bar, so an index here need not match one in resultTexts(): with the
  // first of two exams missed, bar 0 belongs to the second.
  const auto found = findChildren<LessonScoreBar*>();
  return {found.begin(), found.end()};
}

}  // namespace quorvi
