/*
 * Counts a set of lessons by status and shows the result as an attendance ring beside four tiles.
 * refresh() is the single path: it takes the counts from LessonPeriodCounts::of() at the current
 * clock time, then pushes the rate, numbers and captions into the ring and tiles, which keep only
 * what they paint. It runs at construction, on new lessons, and when the language or parent
 * changes. The accessible names set on the way also serve tileLabels() and ringLabel().
 */
#include "features/private_students/presentation/widgets/lessons/lesson_period_summary.h"

#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace quorvi {

namespace {

QString lessonSummaryLanguage(const QWidget* w) {
  return AppLocalizations::of(w).isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
}

// The attendance ring with the rate and its caption in the centre.
class LessonSummaryRing final : public QWidget {
public:
  explicit LessonSummaryRing(QWidget* parent) : QWidget(parent) { setFixedSize(124, 124); }
  void set(std::optional<double> fraction, QString rate, QString caption) {
    // No rate is drawn like a rate of 0, as the bare track; the centre text tells them apart, with
    // a dash for no rate.
    fraction_ = fraction.value_or(0);
    rate_ = std::move(rate);
    caption_ = std::move(caption);
    setAccessibleName(caption_ + u' ' + rate_);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is 9 wide and reaches 4.5 beyond the ellipse, so an inset of 6 keeps the stroke
    // inside the widget.
    const QRectF r = QRectF(rect()).adjusted(6, 6, -6, -6);
    p.setPen(QPen(theme.scheme.surfaceContainerHigh, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(r);
    // Skipped at 0, where the round caps would still leave a dot on the track.
    if (fraction_ > 0) {
      p.setPen(QPen(QColor::fromRgba(0xFF1C9A66), 9, Qt::SolidLine, Qt::RoundCap));
      // Clockwise from the top in left-to-right text, mirrored otherwise.
      const int span = int(std::round(-fraction_ * 360 * 16));
      p.drawArc(r, 90 * 16, layoutDirection() == Qt::RightToLeft ? -span : span);
    }
    QFont big = theme.textTheme.titleLarge.font();
    big.setWeight(QFont::Bold);
    QFont small = theme.textTheme.labelSmall.font();
    const qreal bigH = QFontMetricsF(big).height();
    const qreal smallH = QFontMetricsF(small).height();
    // Centres the two lines as one block: with heights 28 and 16 in the 124 square, the rate
    // starts at 40 and the caption at 68.
    const qreal top = height() / 2.0 - (bigH + smallH) / 2;
    p.setFont(big);
    p.setPen(theme.scheme.onSurface);
    p.drawText(QRectF(0, top, width(), bigH), Qt::AlignCenter, rate_);
    p.setFont(small);
    p.setPen(theme.scheme.onSurfaceVariant);
    p.drawText(QRectF(8, top + bigH, width() - 16, smallH), Qt::AlignCenter,
               QFontMetricsF(small).elidedText(caption_, Qt::ElideRight, width() - 16));
  }

private:
  double fraction_ = 0;
  QString rate_;
  QString caption_;
};

// One count tile: glyph, count and label on one line, on the glyph's tone.
class LessonSummaryTile final : public QWidget {
public:
  LessonSummaryTile(QuorviGlyph glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
    setMinimumHeight(44);
    // With a fixed vertical policy the 44 of sizeHint() is the tile's height, while the width
    // shares the free space of the grid.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  void set(QString count, QString label) {
    count_ = std::move(count);
    label_ = std::move(label);
    setAccessibleName(label_ + u' ' + count_);
    update();
  }
  QSize sizeHint() const override { return {140, 44}; }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    const AppColorScheme& scheme = theme.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QuorviTone tone = QuorviIcon::defaultTone(glyph_);
    QColor wash = QuorviIcon::toneColor(tone, scheme.brightness);
    wash.setAlphaF(scheme.isDark() ? 0.14f : 0.07f);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    // The card colour goes down first because the wash is almost transparent; alone it would tint
    // whatever lies behind the tile.
    p.setBrush(scheme.surfaceContainerLowest);
    p.drawRoundedRect(r, 12, 12);
    p.setBrush(wash);
    p.drawRoundedRect(r, 12, 12);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal icon = 22;
    const qreal iconX = rtl ? width() - 10 - icon : 10;
    QuorviIcon::paintGlyph(p, QRectF(iconX, (height() - icon) / 2, icon, icon), glyph_, tone, scheme.brightness);
    QFont countFont = theme.textTheme.titleMedium.font();
    countFont.setWeight(QFont::Bold);
    QFont labelFont = theme.textTheme.bodySmall.font();
    const qreal countW = QFontMetricsF(countFont).horizontalAdvance(count_);
    // The text starts after the margin, icon and gap, 10 + 22 + 8 = 40. In a tile 140 wide with a
    // count 12 wide, the label gets 140 - 40 - 12 - 6 - 8 = 74. Left to right it runs from 58 to
    // 132; right to left it runs from 8 to 82, with the count at 88 to 100. A tile too narrow for
    // a label gets width 0, not a negative one.
    const qreal textStart = 10 + icon + 8;
    const qreal labelW = std::max<qreal>(0, width() - textStart - countW - 6 - 8);
    const QRectF countRect(rtl ? width() - textStart - countW : textStart, 0, countW, height());
    const qreal labelX = rtl ? width() - textStart - countW - 6 - labelW : textStart + countW + 6;
    p.setFont(countFont);
    p.setPen(scheme.onSurface);
    p.drawText(countRect, Qt::AlignVCenter | Qt::AlignHCenter, count_);
    p.setFont(labelFont);
    p.setPen(scheme.onSurfaceVariant);
    p.drawText(QRectF(labelX, 0, labelW, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(labelFont).elidedText(label_, Qt::ElideRight, labelW));
  }

private:
  QuorviGlyph glyph_;
  QString count_;
  QString label_;
};

}  // namespace

std::optional<double> LessonPeriodCounts::rate() const {
  const int n = attended + absent;
  // Without an attended or absent lesson there is nothing to divide by. Cancelled and upcoming
  // lessons do not enter the rate.
  if (n == 0) return std::nullopt;
  return double(attended) / n;
}

QString LessonPeriodCounts::rateText(QStringView languageCode) const {
  const int n = attended + absent;
  if (n == 0) return QStringLiteral("—");
  // Whole-number rounding, halves up: 12.5 gives 13.
  const int percent = (200 * attended + n) / (2 * n);
  return ArabicNumerals::localize(QString::number(percent) + u'%', languageCode);
}

LessonPeriodCounts LessonPeriodCounts::of(const QList<Session>& lessons, const QDateTime& now) {
  // Late lessons count as attended. A status not named here, such as excused, adds to no count,
  // and neither does a scheduled lesson whose start is now or past, so the four counts can total
  // less than the number of lessons.
  LessonPeriodCounts c;
  for (const Session& lesson : lessons) {
    const QString& s = lesson.status;
    if (s == u"attended" || s == u"late") ++c.attended;
    else if (s == u"absent") ++c.absent;
    else if (s == u"cancelled" || s == u"postponed") ++c.cancelled;
    else if (s == u"scheduled" && lesson.scheduledAt > now) ++c.upcoming;
  }
  return c;
}

LessonPeriodSummary::LessonPeriodSummary(QList<Session> lessons, Clock now, QWidget* parent)
    : QWidget(parent), lessons_(std::move(lessons)), now_(std::move(now)) {
  // refresh() calls now_ at the end of this constructor, and calling an empty std::function
  // throws, so the default must be in place first.
  if (!now_) now_ = [] { return QDateTime::currentDateTime(); };
  setObjectName(QStringLiteral("lesson-period-summary"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  ring_ = new LessonSummaryRing(this);
  row->addWidget(ring_, 0, Qt::AlignVCenter);
  auto* grid = new QGridLayout;
  grid->setSpacing(8);
  // The order of the glyphs fixes what each tile means: refresh() fills the tiles by index with
  // attended, absent, cancelled and upcoming. Change both together.
  const QuorviGlyph glyphs[] = {QuorviGlyph::present, QuorviGlyph::absent, QuorviGlyph::cancelled,
                                QuorviGlyph::schedule};
  for (int i = 0; i < 4; ++i) {
    auto* tile = new LessonSummaryTile(glyphs[i], this);
    // Fills two columns row by row: tile 2 lands in row 1, column 0.
    grid->addWidget(tile, i / 2, i % 2);
    tiles_ << tile;
  }
  row->addLayout(grid, 1);
  refresh();
}

void LessonPeriodSummary::setLessons(QList<Session> lessons) {
  lessons_ = std::move(lessons);
  refresh();
}

QString LessonPeriodSummary::rateText() const { return counts_.rateText(lessonSummaryLanguage(this)); }

QStringList LessonPeriodSummary::tileLabels() const {
  QStringList out;
  // The names were set by the tiles as label, space and count, for example "Absent 2" in English.
  for (QWidget* tile : tiles_) out << tile->accessibleName();
  return out;
}

QString LessonPeriodSummary::ringLabel() const { return ring_->accessibleName(); }

void LessonPeriodSummary::refresh() {
  // The clock is read afresh here, so the upcoming count holds for the moment of the last refresh.
  counts_ = LessonPeriodCounts::of(lessons_, now_());
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = lessonSummaryLanguage(this);
  // The header knows the ring and tiles only as QWidget because their classes are local to this
  // file. The casts hold as long as the constructor alone fills ring_ and tiles_.
  static_cast<LessonSummaryRing*>(ring_)->set(counts_.rate(), counts_.rateText(lang),
                                              l10n.pick(u"نسبة الحضور", u"Attendance Rate"));
  const int values[] = {counts_.attended, counts_.absent, counts_.cancelled, counts_.upcoming};
  const QString labels[] = {l10n.pick(u"تم الحضور", u"Attended"), l10n.pick(u"غائب", u"Absent"),
                            l10n.pick(u"إلغاء", u"Cancelled"), l10n.pick(u"قادمة", u"Upcoming")};
  for (int i = 0; i < 4; ++i)
    static_cast<LessonSummaryTile*>(tiles_[i])->set(ArabicNumerals::localize(QString::number(values[i]), lang),
                                                    labels[i]);
}

void LessonPeriodSummary::changeEvent(QEvent* event) {
  // refresh() writes through ring_, so an event that comes before the ring exists is only passed
  // on.
  if (ring_ && (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange ||
                event->type() == QEvent::ParentChange))
    refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
