/*
 * Draws the small building blocks of the performance report, from cards and section headings to
 * change chips, score bars and notes. Custom-painted pieces look up their colours and layout
 * direction while painting, so a repaint follows a theme or direction change. Number and language
 * texts are formatted in the constructors through PerformanceFormat, so new values or another
 * language need new widgets. Widgets that take a colour function accept an empty one and fall back
 * to a theme colour. Cards react to taps only when given an action.
 */
#include "features/reports/presentation/widgets/performance_report/performance_components.h"

#include "core/theme/theme_applier.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_colors.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

using report_ui::alpha;
using report_ui::scheme;

namespace {

// Surface roles that a scheme leaves unset are invalid colours; the plain surface colour replaces
// them so that fills stay usable.
QColor compOrSurface(const QColor& c) { return c.isValid() ? c : scheme().surface; }

}  // namespace

// The icon lets mouse events through, so a click on it reaches the widget beneath, such as a
// tappable row. Without a colour function it is painted in onSurface.
PerformanceIcon::PerformanceIcon(MaterialIcon icon, int size, std::function<QColor()> color, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(std::move(color)) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PerformanceIcon::setIcon(MaterialIcon icon) {
  icon_ = icon;
  update();
}

void PerformanceIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  MaterialIconPainter::paint(p, QRectF(rect()), icon_, color_ ? color_() : scheme().onSurface, layoutDirection());
}

// --- card

PerformanceCard::PerformanceCard(QWidget* child, std::function<void()> onTap, bool highlighted,
                                 std::optional<QMargins> insets, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), highlighted_(highlighted) {
  auto* layout = new QVBoxLayout(this);
  // Missing insets mean 16 on each side. The extra 4 at the bottom, 20 in all by default, matches
  // the strip that paintEvent() leaves below the card, so both numbers must change together.
  const QMargins inner = insets.value_or(QMargins(16, 16, 16, 16));
  // Room under the card for its shadow.
  layout->setContentsMargins(inner.left(), inner.top(), inner.right(), inner.bottom() + 4);
  layout->setSpacing(0);
  // The layout makes the child a child of this card, which then owns it. Null gives an empty card.
  if (child != nullptr) layout->addWidget(child);
  if (onTap_) setCursor(Qt::PointingHandCursor);
}

// Only plain cards in a light theme cast a shadow. Highlighted cards stand out by their tint, and
// dark ones by their fill.
bool PerformanceCard::hasShadow() const { return !highlighted_ && !scheme().isDark(); }

// A highlighted card mixes a little primary into the surface, more in a dark theme (0.16) than in
// a light one (0.07). Other cards use the surface role for the current brightness.
QColor PerformanceCard::fillColor() const {
  const auto& s = scheme();
  if (highlighted_) {
    return themetext::flatten(alpha(s.primary, s.isDark() ? 0.16 : 0.07), compOrSurface(s.surfaceContainerLowest));
  }
  return s.isDark() ? compOrSurface(s.surfaceContainer) : compOrSurface(s.surfaceContainerLowest);
}

QColor PerformanceCard::borderColor() const {
  const auto& s = scheme();
  return highlighted_ ? alpha(s.primary, 0.18) : alpha(s.outlineVariant, 0.35);
}

// The order matters: shadow first, then fill and border over it, then the pressed wash. Child
// widgets are painted after this, so the wash lies behind the content.
void PerformanceCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half a unit on each side keeps the border inside the widget, and 4 more at the bottom leave
  // the shadow strip. A widget 100 tall gets a box from 0.5 to 95.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -4.5);
  if (hasShadow()) {
    const QColor shadow = scheme().shadow.isValid() ? scheme().shadow : QColor(Qt::black);
    // A soft shadow four units down, spread over a few rings.
    for (int i = 4; i >= 1; --i) {
      p.setPen(Qt::NoPen);
      // Four overlapping rings at 0.0125 each add up to just under 0.05 where all of them meet,
      // and thin out towards the edge where only the larger ones reach.
      p.setBrush(alpha(shadow, 0.05 / 4.0));
      p.drawRoundedRect(box.translated(0, 4).adjusted(-i, -i + 2, i, i), 20 + i, 20 + i);
    }
  }
  p.setBrush(fillColor());
  p.setPen(QPen(borderColor(), 1));
  p.drawRoundedRect(box, 20, 20);
  if (pressed_) {
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(scheme().onSurface, 0.08));
    p.drawRoundedRect(box, 20, 20);
  }
}

// Without an action the press goes on to QWidget, which ignores it, so an enclosing widget can
// still react.
void PerformanceCard::mousePressEvent(QMouseEvent* event) {
  if (onTap_ && event->button() == Qt::LeftButton) {
    pressed_ = true;
    update();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void PerformanceCard::mouseReleaseEvent(QMouseEvent* event) {
  if (pressed_ && event->button() == Qt::LeftButton) {
    pressed_ = false;
    update();
    if (rect().contains(event->position().toPoint())) {
      // Runs a copy, because the action may replace the page and with it this card and its onTap_.
      // No member is touched after the call, and that should stay so.
      const auto action = onTap_;
      action();
    }
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// --- section header

namespace {

// A pill with a ready-formatted count. Its font is looked up anew for both measuring and painting,
// so the two agree after a theme change.
class CompCountBadge final : public QWidget {
public:
  CompCountBadge(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics m(badgeFont());
    // Leaves 8 on each side of the text and 3 above and below: a text 20 wide gives a badge 36
    // wide.
    return {m.horizontalAdvance(text_) + 16, m.height() + 6};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(compOrSurface(scheme().surfaceContainerHigh));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setFont(badgeFont());
    p.setPen(scheme().onSurfaceVariant);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  static QFont badgeFont() { return themetext::roleFont(&AppTextTheme::labelSmall, 11, 700); }
  QString text_;
};

}  // namespace

PerformanceSectionHeader::PerformanceSectionHeader(QString title, std::optional<int> count, QString actionLabel,
                                                   std::function<void()> onAction, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(8);
  title_ = report_ui::text(title, 16, 700, themetext::color(&AppColorScheme::onSurface), 2, this);
  row->addWidget(title_, 0);
  // A missing count and a count of zero or less both leave the badge out, so badge_ stays null.
  if (count && *count > 0) {
    badge_ = new CompCountBadge(PerformanceFormat::of(this).count(*count), this);
    row->addWidget(badge_, 0, Qt::AlignVCenter);
  }
  // The stretch takes up the spare width, which keeps the badge next to the title and pushes the
  // action to the far end.
  row->addStretch(1);
  if (!actionLabel.isEmpty()) {
    auto* button = new QPushButton(actionLabel, this);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // A style sheet holds the colour as fixed text, so it has to be written again from the new
    // scheme when a theme is applied.
    ThemeApplier::restyleOnApply(button, [button] {
      button->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:4px 8px;font-weight:600;color:%1;}")
                                .arg(scheme().primary.name()));
    });
    // The button depends on the label alone, so it can exist without an action; the test keeps a
    // click from calling an empty function, which would throw.
    QObject::connect(button, &QPushButton::clicked, this, [onAction] {
      if (onAction) onAction();
    });
    action_ = button;
    row->addWidget(button, 0, Qt::AlignVCenter);
  }
}

QString PerformanceSectionHeader::badgeText() const {
  // The cast relies on badge_ being set only by the constructor, and only to a CompCountBadge.
  // With no badge the result is an empty string.
  return badge_ != nullptr ? static_cast<CompCountBadge*>(badge_)->text() : QString();
}

// --- change chip

PerformanceChangeChip::PerformanceChangeChip(std::optional<double> change, bool showEmptyText,
                                             std::function<QColor()> color, QWidget* parent)
    : QWidget(parent), change_(change), color_(std::move(color)) {
  const PerformanceFormat format = PerformanceFormat::of(this);
  const bool en = format.isEnglish();
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // No change value means that there is nothing to compare with. Unless the caller asked for the
  // explanation, text_ stays empty, and the chip then has a zero size hint and paints nothing.
  if (!change_) {
    if (showEmptyText) {
      text_ = en ? QStringLiteral("No previous data to compare") : QStringLiteral("لا توجد بيانات سابقة للمقارنة");
    }
    setAccessibleName(text_);
    return;
  }
  // The direction follows the rounded value, so tiny movements count as no change: 0.4 and -0.4
  // become 0, while 0.5 becomes 1 and -0.5 becomes -1, since llround rounds halves away from zero.
  // Infinite or NaN input has no usable rounding and is treated as 0.
  rounded_ = std::isfinite(*change_) ? std::llround(*change_) : 0;
  if (rounded_ >= 1) {
    arrow_ = Arrow::up;
    text_ = format.signedChange(*change_);
    setAccessibleName((en ? QStringLiteral("Up ") : QStringLiteral("ارتفاع ")) + text_);
  } else if (rounded_ < 0) {
    arrow_ = Arrow::down;
    text_ = format.signedChange(*change_);
    setAccessibleName((en ? QStringLiteral("Down ") : QStringLiteral("انخفاض ")) + text_);
  } else {
    arrow_ = Arrow::flat;
    text_ = en ? QStringLiteral("No change") : QStringLiteral("دون تغيير");
    setAccessibleName(text_);
  }
}

QColor PerformanceChangeChip::color() const {
  // A colour function from the caller overrides the direction colours altogether.
  if (color_) return color_();
  switch (arrow_) {
    case Arrow::up: return PerformanceColors::positive();
    case Arrow::down: return scheme().error;
    default: return PerformanceColors::neutral();
  }
}

QFont PerformanceChangeChip::chipFont() const {
  return themetext::roleFont(&AppTextTheme::labelSmall, 12, arrow_ == Arrow::none ? 400 : 700);
}

// The 16 for an arrow are the 14-wide icon and a gap of 2, as in paintEvent(); keep them in step.
// The last 2 are slack, so that the text is not elided at its preferred width.
QSize PerformanceChangeChip::sizeHint() const {
  if (text_.isEmpty()) return {0, 0};
  const QFontMetrics m(chipFont());
  const int icon = arrow_ == Arrow::none ? 0 : 16;
  return {icon + m.horizontalAdvance(text_) + 2, std::max(16, m.height())};
}

// Lets a tight layout squeeze the chip well below its text width; paintEvent() then shortens the
// text with an ellipsis.
QSize PerformanceChangeChip::minimumSizeHint() const {
  if (text_.isEmpty()) return {0, 0};
  return {arrow_ == Arrow::none ? 24 : 40, sizeHint().height()};
}

void PerformanceChangeChip::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = color();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  int textStart = 0;
  if (arrow_ != Arrow::none) {
    const MaterialIcon icon = arrow_ == Arrow::up     ? PerformanceIcons::arrowUpward
                              : arrow_ == Arrow::down ? PerformanceIcons::arrowDownward
                                                      : PerformanceIcons::remove;
    // The icon sits at the reading start. In a chip 100 wide it covers 0 to 14 from left to right,
    // with the text from 16 on; from right to left it covers 86 to 100, and the text gets 0 to 84.
    const QRectF iconRect(rtl ? width() - 14 : 0, (height() - 14) / 2.0, 14, 14);
    MaterialIconPainter::paint(p, iconRect, icon, c, layoutDirection());
    textStart = 16;
  }
  p.setFont(chipFont());
  p.setPen(c);
  const QRect textRect = rtl ? QRect(0, 0, width() - textStart, height()) : QRect(textStart, 0, width() - textStart, height());
  const QString shown = QFontMetrics(chipFont()).elidedText(text_, Qt::ElideRight, textRect.width());
  p.drawText(textRect, Qt::AlignVCenter | startSide(rtl), shown);
}

// --- score bar

PerformanceScoreBar::PerformanceScoreBar(std::optional<double> score, std::function<QColor()> color,
                                         std::function<QColor()> trackColor, double height, QWidget* parent)
    : QWidget(parent),
      fraction_(score && std::isfinite(*score) ? std::clamp(*score / 100.0, 0.0, 1.0) : 0.0),
      color_(std::move(color)),
      track_(std::move(trackColor)),
      height_(std::max(1, int(std::lround(height)))) {
  // The height was rounded and held to at least 1, so 6.6 gives 7 and 0.3 gives 1. The score
  // became a share from 0 to 1: 85 gives 0.85, 140 is capped at 1, and a missing or non-finite
  // score gives 0.
  setFixedHeight(height_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PerformanceScoreBar::sizeHint() const { return {120, height_}; }

void PerformanceScoreBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal r = height() / 2.0;
  p.setBrush(track_ ? track_() : compOrSurface(scheme().surfaceContainerHighest));
  p.drawRoundedRect(QRectF(rect()), r, r);
  // A score of zero and a missing score look the same here: the bare track.
  if (fraction_ <= 0) return;
  // The fill is never narrower than the bar is high, so its rounded ends keep their shape. In a
  // bar of 120 by 8, a score of 50 fills 60, while a score of 3 would give 3.6 and is raised to 8.
  const qreal w = std::max<qreal>(height(), width() * fraction_);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // From right to left the fill is anchored at the right edge and grows leftwards.
  const QRectF fill(rtl ? width() - w : 0, 0, w, height());
  p.setBrush(color_ ? color_() : scheme().primary);
  p.drawRoundedRect(fill, r, r);
}

// --- inline stat

PerformanceInlineStat::PerformanceInlineStat(QString label, QString value, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  // The value stands above its label and carries the weight; both are held to one line so that
  // cells side by side keep even heights.
  value_ = report_ui::text(value, 14, 700, themetext::color(&AppColorScheme::onSurface), 1, this);
  label_ = report_ui::text(label, 11, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
  column->addWidget(value_);
  column->addWidget(label_);
}

// --- empty note

PerformanceEmptyNote::PerformanceEmptyNote(QString title, QString message, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(12);
  row->addWidget(new PerformanceIcon(PerformanceIcons::infoOutline, 22, themetext::color(&AppColorScheme::onSurfaceVariant), this),
                 0, Qt::AlignTop);
  // Made without a parent: addLayout() at the end hands it to the row, which then owns it.
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  title_ = report_ui::text(title, 14, 600, themetext::color(&AppColorScheme::onSurfaceVariant), 0, this);
  column->addWidget(title_);
  // Without a message no second text is made, so the title stands alone with no empty line below
  // it.
  if (!message.isEmpty()) {
    message_ = report_ui::text(message, 12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 0, this);
    message_->setHeightFactor(1.45);
    column->addWidget(message_);
  }
  row->addLayout(column, 1);
}

void PerformanceEmptyNote::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(compOrSurface(scheme().surfaceContainerLow));
  p.drawRoundedRect(QRectF(rect()), 16, 16);
}

// --- chevron

PerformanceRowChevron::PerformanceRowChevron(QWidget* parent) : QWidget(parent) {
  setFixedSize(20, 20);
  // Clicks pass through to the row, which carries the tap action; the chevron is only a hint.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PerformanceRowChevron::paintEvent(QPaintEvent*) {
  QPainter p(this);
  MaterialIconPainter::paint(p, QRectF(rect()), PerformanceIcons::chevronRight, alpha(scheme().onSurfaceVariant, 0.6),
                             layoutDirection());
}

// --- transition text

PerformanceTransitionText::PerformanceTransitionText(double from, double to, QString label, QFont font,
                                                     std::function<QColor()> color, QWidget* parent)
    : QWidget(parent), font_(std::move(font)), color_(std::move(color)) {
  // Both scores are formatted here, once, so that the spoken name, the size hint and the painting
  // use the same strings.
  const PerformanceFormat format = PerformanceFormat::of(this);
  from_ = format.score(from);
  to_ = format.score(to);
  if (!label.isEmpty()) prefix_ = label + QStringLiteral(": ");
  const QString spoken = format.isEnglish() ? QStringLiteral("from %1 to %2").arg(from_, to_)
                                            : QStringLiteral("من %1 إلى %2").arg(from_, to_);
  // The arrow between the scores is only drawn, so the spoken name puts the relation into words,
  // for example "from 70 to 85" after the label.
  setAccessibleName(prefix_ + spoken);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PerformanceTransitionText::sizeHint() const {
  const QFontMetrics m(font_);
  // The arrow scales with the text. pixelSize() is -1 for a font set in points, in which case 11
  // is assumed and the arrow is 12 wide. paintEvent() repeats this sum, so change both together.
  const int icon = (font_.pixelSize() > 0 ? font_.pixelSize() : 11) + 1;
  return {m.horizontalAdvance(prefix_ + from_ + to_) + icon + 8, m.height()};
}

// The width may shrink to 40 whatever the texts need, since painting can shorten the first part.
QSize PerformanceTransitionText::minimumSizeHint() const { return {40, QFontMetrics(font_).height()}; }

void PerformanceTransitionText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font_);
  const QColor c = color_ ? color_() : scheme().onSurface;
  p.setPen(c);
  const QFontMetrics m(font_);
  const int icon = (font_.pixelSize() > 0 ? font_.pixelSize() : 11) + 1;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Laid out piece by piece in reading order.
  const QString head = m.elidedText(prefix_ + from_, Qt::ElideRight, std::max(0, width() - icon - 8 - m.horizontalAdvance(to_)));
  const int headW = m.horizontalAdvance(head);
  const int toW = m.horizontalAdvance(to_);
  // x is the reading edge, starting at the right for right-to-left text and at the left otherwise.
  int x = rtl ? width() : 0;
  // Returns the next slot of width w and moves x past it, so the calls below must stay in reading
  // order. Left to right with a head of 60, the arrow gets 64 to 76 and the last score starts at
  // 80.
  auto place = [&](int w) {
    QRect r = rtl ? QRect(x - w, 0, w, height()) : QRect(x, 0, w, height());
    x = rtl ? x - w : x + w;
    return r;
  };
  p.drawText(place(headW), Qt::AlignVCenter, head);
  // Called only to move x on: this leaves a gap of 4 before the arrow, and the same call after it
  // leaves another.
  place(4);
  MaterialIconPainter::paint(p, QRectF(place(icon)), PerformanceIcons::arrowForward, c, layoutDirection());
  place(4);
  p.drawText(place(toW), Qt::AlignVCenter, to_);
}

}  // namespace quorvi
