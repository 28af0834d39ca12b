/*
 * Draws the banner of the student page: an avatar, the name, the grade and a flow of chips on a
 * gradient card, with a drawn ornament at the end. The child widgets hold the texts, while the
 * header's own paint event supplies everything behind them, including the white ring of the
 * avatar. Texts are resolved in rebuild(), which runs at construction and again when the language
 * or locale changes. The horizontal row is installed once and refilled by each rebuild.
 */
#include "features/student_detail/presentation/widgets/student_detail_compact_header.h"

#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace quorvi {

namespace student_detail_header {

namespace {

constexpr qreal kHeroChipHeight = 26;
constexpr qreal kHeroChipPadding = 10;
constexpr int kHeroAvatarSize = 56;
constexpr int kHeroRadius = 20;

// The banner's two rings, by diameter and opacity.
constexpr std::array<Ring, 2> kHeroRings{{{160, 0.10}, {96, 0.08}}};

}  // namespace

HeroChip::HeroChip(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
  setObjectName(QStringLiteral("student-detail-hero-chip"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Shared by sizeHint() and paintEvent(), so the text is measured in the font it is drawn with.
QFont HeroChip::chipFont() const {
  QFont f = AppTheme::current().textTheme.labelMedium.font();
  f.setWeight(QFont::DemiBold);
  return f;
}

QSize HeroChip::sizeHint() const {
  const QFontMetricsF fm(chipFont());
  // A text 50.3 wide asks for 50.3 + 20 + 2, rounded up to 73. Painting takes 1 for the border
  // inset and 20 for the padding, so 52 remain and the text is not elided at its hinted size.
  return QSize(int(std::ceil(fm.horizontalAdvance(text_) + 2 * kHeroChipPadding + 2)), int(kHeroChipHeight));
}

void HeroChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half the pen's width, so the 1-pixel border falls inside the widget.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill(Qt::white);
  fill.setAlphaF(0.18);
  QColor border(Qt::white);
  border.setAlphaF(0.45);
  p.setPen(QPen(border, 1));
  p.setBrush(fill);
  p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  p.setFont(chipFont());
  p.setPen(Qt::white);
  const QRectF inner = pill.adjusted(kHeroChipPadding, 0, -kHeroChipPadding, 0);
  p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine,
             QFontMetricsF(chipFont()).elidedText(text_, Qt::ElideRight, inner.width()));
}

HeroArt::HeroArt(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("student-detail-hero-art"));
  setFixedSize(sizeHint());
  // A decoration: nothing for assistive technology to read.
  setAccessibleName(QString());
  // Clicks on the ornament go to the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HeroArt::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Positions and sizes are fractions of the width, and the height is not consulted. At width 100
  // the lower book covers x 12 to 88 and y 70 to 86. Corner radii, the tassel's line width and its
  // end dot are fixed pixels.
  const qreal w = width();
  QColor book(Qt::white);
  book.setAlphaF(0.30);
  QColor bookTop(Qt::white);
  bookTop.setAlphaF(0.42);
  QColor cap(Qt::white);
  cap.setAlphaF(0.85);
  p.setPen(Qt::NoPen);
  // Two stacked books, the upper one a little shorter.
  p.setBrush(book);
  p.drawRoundedRect(QRectF(w * 0.12, w * 0.70, w * 0.76, w * 0.16), 3, 3);
  p.setBrush(bookTop);
  p.drawRoundedRect(QRectF(w * 0.20, w * 0.54, w * 0.62, w * 0.15), 3, 3);
  // The cap: a board, its crown and the tassel.
  QPainterPath board;
  // The board is a flat diamond, twice as wide as it would be in a square view: at width 100 it
  // spans 84 across and 34 down.
  board.moveTo(w * 0.50, w * 0.10);
  board.lineTo(w * 0.92, w * 0.27);
  board.lineTo(w * 0.50, w * 0.44);
  board.lineTo(w * 0.08, w * 0.27);
  board.closeSubpath();
  p.setBrush(cap);
  p.drawPath(board);
  QColor crown(Qt::white);
  crown.setAlphaF(0.60);
  p.setBrush(crown);
  // Drawn after the board and overlapping its lower tip; it ends at 0.48, clear of the upper book
  // at 0.54.
  p.drawRoundedRect(QRectF(w * 0.30, w * 0.33, w * 0.40, w * 0.15), 4, 4);
  p.setPen(QPen(cap, 2));
  p.drawLine(QPointF(w * 0.84, w * 0.30), QPointF(w * 0.84, w * 0.46));
  p.setPen(Qt::NoPen);
  p.setBrush(cap);
  p.drawEllipse(QPointF(w * 0.84, w * 0.48), 3, 3);
}

}  // namespace student_detail_header

namespace {

// Missing, empty and whitespace-only texts all count as blank.
bool heroIsBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

}  // namespace

StudentDetailCompactHeader::StudentDetailCompactHeader(Student student, QString groupLabel, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), groupLabel_(std::move(groupLabel)) {
  setObjectName(QStringLiteral("StudentDetailCompactHeader"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // rebuild() casts layout() to QHBoxLayout, so this row must be installed before the first call.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 16, 18, 16);
  row->setSpacing(14);
  rebuild();
}

QString StudentDetailCompactHeader::planLabel(const QString& paymentType, const AppLocalizations& l10n) {
  if (paymentType == u"monthly") return l10n.pick(u"شهري", u"Monthly");
  if (paymentType == u"specific_sessions" || paymentType == u"prepaid_session_package" ||
      paymentType == u"postpaid_session_cycle") {
    return l10n.pick(u"كل عدد حصص", u"Every N sessions");
  }
  // The fallback: an empty or unknown payment type is also labelled per session.
  return l10n.pick(u"بالحصة", u"Per Session");
}

QStringList StudentDetailCompactHeader::chipTexts(const Student& student, const QString& groupLabel,
                                                  const AppLocalizations& l10n) {
  // The order here is the order on screen: group, plan, then code.
  QStringList entries{groupLabel, planLabel(student.paymentType, l10n)};
  if (!heroIsBlank(student.code)) {
    // The colon is taken off the translated label, so a code of " 12 " reads "Code 12" in English,
    // with the digits passed through the locale's numerals.
    const QString label = l10n.pick(u"الكود:", u"Code:").remove(u':').trimmed();
    entries << label + u' ' + ArabicNumerals::localize(student.code->trimmed(), l10n.localeName());
  }
  QStringList chips;
  for (const QString& entry : entries) {
    // Drops a blank group label, which would otherwise show as an empty pill.
    if (!entry.trimmed().isEmpty()) chips << entry;
  }
  return chips;
}

QStringList StudentDetailCompactHeader::shownChips() const {
  QStringList texts;
  // Chips of an earlier build wait hidden for their deletion.
  for (auto* chip : findChildren<student_detail_header::HeroChip*>()) {
    // isVisibleTo() ignores whether the header itself is on screen, so the list is right even
    // before the page is shown.
    if (chip->isVisibleTo(this)) texts << chip->text();
  }
  return texts;
}

void StudentDetailCompactHeader::rebuild() {
  auto* row = static_cast<QHBoxLayout*>(layout());
  clearLayoutWidgets(row);
  // Cleared because the old texts are on their way out; without a grade, grade_ is not assigned
  // again below and would keep pointing at a removed widget.
  name_ = nullptr;
  grade_ = nullptr;
  const AppLocalizations& l10n = AppLocalizations::of(this);

  // The avatar inside a white ring.
  auto* ring = new QWidget(this);
  ring->setObjectName(QStringLiteral("student-detail-hero-avatar"));
  // 62 pixels less the 3-pixel margins on each side leave exactly 56 for the avatar.
  ring->setFixedSize(student_detail_header::kHeroAvatarSize + 6, student_detail_header::kHeroAvatarSize + 6);
  auto* ringLayout = new QVBoxLayout(ring);
  ringLayout->setContentsMargins(3, 3, 3, 3);
  ringLayout->addWidget(new QuorviAvatar(student_.name, student_detail_header::kHeroAvatarSize, ring));
  row->addWidget(ring, 0, Qt::AlignVCenter);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  const auto white = [] { return QColor(Qt::white); };
  name_ = new StyledText(
      student_.name,
      [] {
        QFont f = AppTheme::current().textTheme.titleLarge.font();
        f.setWeight(QFont::Bold);
        return f;
      },
      white, this);
  name_->setObjectName(QStringLiteral("student-detail-hero-name"));
  name_->setMaxLines(1);
  // The name's own width is ignored, so a long name is cut to one line instead of widening the
  // header.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(name_);
  if (!heroIsBlank(student_.grade)) {
    grade_ = new StyledText(
        student_.grade->trimmed(), [] { return AppTheme::current().textTheme.bodyMedium.font(); },
        [] {
          QColor c(Qt::white);
          c.setAlphaF(0.85);
          return c;
        },
        this);
    grade_->setObjectName(QStringLiteral("student-detail-hero-grade"));
    grade_->setMaxLines(1);
    grade_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(grade_);
  }
  auto* chipsBox = new QWidget(this);
  auto* chips = new KitFlowLayout(6, 6, chipsBox);
  chips->setContentsMargins(0, 4, 0, 0);
  for (const QString& text : chipTexts(student_, groupLabel_, l10n)) {
    // Every rebuild makes new chips, owned by the box that holds them.
    chips->addWidget(new student_detail_header::HeroChip(text, chipsBox));
  }
  column->addWidget(chipsBox);
  // The text column takes all the spare width, which keeps the avatar and the ornament at the two
  // ends.
  row->addLayout(column, 1);
  row->addWidget(new student_detail_header::HeroArt(this), 0, Qt::AlignVCenter);
}

void StudentDetailCompactHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect());
  QPainterPath clip;
  clip.addRoundedRect(card, student_detail_header::kHeroRadius, student_detail_header::kHeroRadius);
  // The rings reach past the card, and the clip cuts them along its rounded corners.
  p.setClipPath(clip);
  // The brand blue, lighter in light mode and deeper in dark mode.
  const bool dark = AppTheme::current().scheme.isDark();
  QLinearGradient fill(card.topLeft(), card.bottomRight());
  fill.setColorAt(0, dark ? QColor::fromRgb(0x1B3C8F) : QColor::fromRgb(0x3D74F0));
  fill.setColorAt(1, dark ? QColor::fromRgb(0x0E2258) : QColor::fromRgb(0x2251C7));
  p.fillPath(clip, fill);
  // The rings sit at the end side, behind the art.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // On a card 400 wide the centres lie at x 370 and 290, or at 30 and 110 in a right-to-left
  // layout. The first ring has a radius of 80, so it runs out over the nearer edge.
  const std::array<QPointF, 2> centres{QPointF(rtl ? card.left() + 30 : card.right() - 30, card.top() + 10),
                                       QPointF(rtl ? card.left() + 110 : card.right() - 110, card.bottom())};
  for (std::size_t i = 0; i < student_detail_header::kHeroRings.size(); ++i) {
    const student_detail_header::Ring& r = student_detail_header::kHeroRings[i];
    QColor stroke(Qt::white);
    stroke.setAlphaF(r.opacity);
    // The stroke is centred on the ellipse: a radius of 80 gives a band from 73 to 87.
    p.setPen(QPen(stroke, 14));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centres[i], r.diameter / 2, r.diameter / 2);
  }
  p.setClipping(false);
  // The white ring around the avatar.
  if (auto* avatar = findChild<QWidget*>(QStringLiteral("student-detail-hero-avatar"))) {
    // The avatar's box is a direct child, so its geometry is already in the header's coordinates.
    // Being a plain QWidget, it leaves this white shape visible around the avatar.
    const QRectF around = QRectF(avatar->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(around, 16, 16);
  }
}

void StudentDetailCompactHeader::changeEvent(QEvent* event) {
  // Plan names, the code's label and its digits were fixed when the chips were built, so a repaint
  // alone would keep the old language.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
