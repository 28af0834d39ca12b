/*
 * Draws one shortcut card in its desktop or compact form and animates its press, hover and entry.
 * The animated state lives in `scale_`, `hover_` and `entry_`: the animations write these values
 * and ask for a repaint, and painting turns them into a transform, an opacity and colours. With
 * reduced motion on, the values jump straight to their targets. The label is broken into lines by
 * the same helper when the height is measured and when it is painted, so both sides must pass the
 * same font and width or the text will not fit its card.
 */
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/screen_scaling.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace quorvi {

namespace {

constexpr qreal kQuickCardPadding = 18;
constexpr qreal kQuickCardRadius = 16;
constexpr qreal kQuickDesktopSquare = 52;
constexpr qreal kQuickDesktopGlyph = 32;
constexpr qreal kQuickDesktopGap = 14;
constexpr qreal kQuickTileSquare = 58;
constexpr qreal kQuickTileGlyph = 34;
constexpr qreal kQuickTileGap = 8;
constexpr qreal kQuickTileLabelSize = 12;
constexpr qreal kQuickEntrySlide = 0.12;
// Room kept around a card for its shadow, which is drawn inside the widget.
constexpr qreal kQuickShadowRoom = QuickActionCard::kShadowRoom;

// The desktop card takes the theme's small title style as it is; the tile changes the size and
// weight on a local copy, so the theme itself stays untouched.
QFont quickCardLabelFont(bool desktop) {
  AppTextStyle style = AppTheme::current().textTheme.titleSmall;
  if (!desktop) {
    style.size = ScreenScaling::instance().sp(kQuickTileLabelSize);
    style.weight = 600;
  }
  return style.font();
}

// The label's lines at `width`, at most two, the last one cut with an ellipsis.
QStringList quickCardLines(const QString& text, const QFont& font, qreal width) {
  QStringList lines;
  QTextLayout layout(text, font);
  QTextOption option;
  // A word longer than the line is broken inside the word instead of running past the card's edge.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  while (lines.size() < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The line gets its text length from this width, so it must be set before textLength is read.
    line.setLineWidth(width);
    if (lines.size() == 1) {
      // The second line takes all the remaining text, not just what the layout fitted, so that
      // eliding can see there is more and add the ellipsis.
      const QString rest = text.mid(line.textStart()).trimmed();
      lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
    } else {
      lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
  }
  layout.endLayout();
  return lines;
}

// `from` moved towards `to` by `t` (0..1), alpha included.
QColor quickCardMix(const QColor& from, const QColor& to, qreal t) {
  // Works on each channel alone: alpha going from 1.0 to 0.45 is 0.725 at t = 0.5.
  const auto mix = [t](float a, float b) { return float(a + (b - a) * t); };
  QColor c;
  c.setRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
            mix(from.alphaF(), to.alphaF()));
  return c;
}

// Ascent plus descent, without the font's leading. Measuring and painting both step by this value.
qreal quickCardLineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

}  // namespace

QuickActionCard::QuickActionCard(Config config, QWidget* parent)
    : QAbstractButton(parent), config_(std::move(config)) {
  setText(config_.label);
  setAccessibleName(config_.label);
  setObjectName(QStringLiteral("windows-quick-action-") + config_.label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  // The width is fixed only when the configuration gives one. The height is fixed in both cases,
  // since it follows from the width and the label.
  setSizePolicy(config_.width ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);

  scaleAnimation_ = new QVariantAnimation(this);
  scaleAnimation_->setDuration(kPressMs);
  scaleAnimation_->setEasingCurve(QEasingCurve::OutCubic);
  // The start and end values are set in animatePress before each run; here only the duration,
  // curve and target field are wired.
  connect(scaleAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    scale_ = v.toReal();
    update();
  });
  hoverAnimation_ = new QVariantAnimation(this);
  hoverAnimation_->setDuration(kHoverMs);
  connect(hoverAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    hover_ = v.toReal();
    update();
  });

  // Dragging off the card while holding the button also emits `released`, and dragging back emits
  // `pressed`, so the card grows and shrinks with the pointer.
  connect(this, &QAbstractButton::pressed, this, [this] { animatePress(true); });
  connect(this, &QAbstractButton::released, this, [this] { animatePress(false); });
  // Runs for a mouse click and for the keyboard alike; a card without an action just ignores it.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (config_.action) config_.action();
  });

  // Progress 0 hides the card until the delay has passed. Without a delay, or with reduced motion,
  // `entry_` keeps its initial 1 and the card shows at once. The timer is tied to the card, so it
  // does not fire on one destroyed in the meantime.
  if (config_.entryDelayMs > 0 && !ReduceMotion::enabled()) {
    entry_ = 0.0;
    QTimer::singleShot(config_.entryDelayMs, this, [this] { startEntry(); });
  }
}

QuickActionCard::~QuickActionCard() = default;

// An explicit glyph wins over the one looked up from the icon. With no result, paintIconSquare
// falls back to drawing the icon itself, if there is one.
std::optional<QuorviGlyph> QuickActionCard::drawnGlyph() const {
  if (config_.glyph) return config_.glyph;
  if (config_.icon) return QuorviIcon::glyphForHugeIcon(*config_.icon);
  return std::nullopt;
}

// Progress runs linearly here; paintEvent applies the easing to the slide alone.
void QuickActionCard::startEntry() {
  entryAnimation_ = new QVariantAnimation(this);
  entryAnimation_->setDuration(kEntryMs);
  entryAnimation_->setStartValue(0.0);
  entryAnimation_->setEndValue(1.0);
  connect(entryAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    entry_ = v.toReal();
    update();
  });
  entryAnimation_->start();
}

// Each run starts from the current scale, so a quick tap has no jump: released at 0.98 on the way
// down, the card grows from 0.98 back to 1.0.
void QuickActionCard::animatePress(bool pressed) {
  const qreal target = pressed ? kPressedScale : 1.0;
  if (ReduceMotion::enabled()) {
    scaleAnimation_->stop();
    scale_ = target;
    update();
    return;
  }
  scaleAnimation_->stop();
  scaleAnimation_->setStartValue(scale_);
  scaleAnimation_->setEndValue(target);
  scaleAnimation_->start();
}

// A repeated call with the same state returns early, so it does not restart an animation under
// way. A change of state midway continues from the current emphasis.
void QuickActionCard::setHovered(bool hovered) {
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  const qreal target = hovered ? 1.0 : 0.0;
  hoverAnimation_->stop();
  if (ReduceMotion::enabled()) {
    hover_ = target;
    update();
    return;
  }
  hoverAnimation_->setStartValue(hover_);
  hoverAnimation_->setEndValue(target);
  hoverAnimation_->start();
}

void QuickActionCard::enterEvent(QEnterEvent* event) {
  setHovered(true);
  QAbstractButton::enterEvent(event);
}

void QuickActionCard::leaveEvent(QEvent* event) {
  setHovered(false);
  QAbstractButton::leaveEvent(event);
}

void QuickActionCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
    // The label's font comes from the theme and decides the height, so the parent layout must ask
    // for the size again.
    updateGeometry();
    update();
  }
  QAbstractButton::changeEvent(event);
}

// The visible card without its shadow margin: a widget of 200 x 116 holds a card of 184 x 100.
QRectF QuickActionCard::cardBox() const {
  return QRectF(rect()).adjusted(kQuickShadowRoom, kQuickShadowRoom, -kQuickShadowRoom, -kQuickShadowRoom);
}

// The shadow margin does not count as the button, so a press there does nothing.
bool QuickActionCard::hitButton(const QPoint& pos) const { return cardBox().contains(pos); }

// The text width must equal the one used in painting. A desktop widget 266 px wide leaves 266 - 16
// - 36 - 52 - 14 = 148 px for the label. Two 20 px lines are lower than the 52 px square, so the
// height is 16 + 36 + 52 = 104. The lower bound of 1 keeps a very narrow widget from asking for a
// zero or negative line width.
int QuickActionCard::heightForWidth(int width) const {
  const bool desktop = config_.desktopStyle;
  const QFont font = quickCardLabelFont(desktop);
  const qreal line = quickCardLineHeight(font);
  const qreal room = 2 * kQuickShadowRoom;
  if (desktop) {
    const qreal textWidth = width - room - 2 * kQuickCardPadding - kQuickDesktopSquare - kQuickDesktopGap;
    const qreal textHeight = quickCardLines(config_.label, font, std::max<qreal>(textWidth, 1)).size() * line;
    return qCeil(room + 2 * kQuickCardPadding + std::max(kQuickDesktopSquare, textHeight));
  }
  const ScreenScaling& s = ScreenScaling::instance();
  const qreal square = s.w(kQuickTileSquare);
  const qreal textHeight = quickCardLines(config_.label, font, std::max<qreal>(width - room, 1)).size() * line;
  return qCeil(room + square + kQuickTileGap + textHeight);
}

QSize QuickActionCard::sizeHint() const {
  // Without a given width the hint is 1.6 icon squares plus the shadow room: for an unscaled
  // square, 58 * 1.6 + 16 = 108.8, rounded up to 109.
  const int width = config_.width ? qCeil(*config_.width + 2 * kQuickShadowRoom)
                                  : qCeil(ScreenScaling::instance().w(kQuickTileSquare) * 1.6 + 2 * kQuickShadowRoom);
  return {width, heightForWidth(width)};
}

QSize QuickActionCard::minimumSizeHint() const {
  // A card without a given width may shrink to its icon square; its height is left to
  // heightForWidth.
  return config_.width ? sizeHint() : QSize(qCeil(ScreenScaling::instance().w(kQuickTileSquare) + 2 * kQuickShadowRoom), 0);
}

void QuickActionCard::paintEvent(QPaintEvent*) {
  // Before the entry starts nothing is drawn, though the widget already holds its place.
  if (entry_ <= 0.0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF box = cardBox();

  // Entry: fade in while sliding up from 12 % of the card's height.
  const qreal eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(entry_);
  // The fade is linear and the slide eased. At progress 0.5 the opacity is 0.5, while the eased
  // value is already 0.875, so a 100 px high card sits only 1.5 px below its place.
  p.setOpacity(entry_);
  p.translate(0, (1.0 - eased) * kQuickEntrySlide * box.height());
  // Press: shrink around the centre.
  p.translate(box.center());
  p.scale(scale_, scale_);
  p.translate(-box.center());

  if (config_.desktopStyle) {
    paintDesktopCard(p, box);
  } else {
    paintCompactTile(p, box);
  }
  // The ring lies just outside the card, within the shadow margin, and is drawn under the same
  // transform, so it shrinks with a press.
  if (hasFocus()) {
    const AppColorScheme& s = AppTheme::current().scheme;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(s.primary, 2));
    p.drawRoundedRect(box.adjusted(-2, -2, 2, 2), kQuickCardRadius + 2, kQuickCardRadius + 2);
  }
}

void QuickActionCard::paintDesktopCard(QPainter& p, const QRectF& box) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const qreal shadowAlpha = s.isDark() ? 0.28 : 0.08;
  // Hovering lifts the card: on a light theme the shadow's opacity goes from 0.08 to 0.14 and its
  // downward offset from 2 to 4 px.
  BoxShadowPainter::paint(
      p, box, kQuickCardRadius,
      {BoxShadow{AppColorScheme::withOpacity(s.shadow, shadowAlpha + 0.06 * hover_),
                 QPointF(0, 2 + 2 * hover_), 6 + 4 * hover_}});
  const QColor outline = s.outlineVariant;
  const QColor hoverOutline = AppColorScheme::withOpacity(config_.accentColor, 0.45);
  const QColor border = quickCardMix(outline, hoverOutline, hover_);
  p.setPen(QPen(border, 1));
  p.setBrush(QuorviSurfaces::card(s));
  // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the card.
  p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kQuickCardRadius, kQuickCardRadius);

  const QRectF inner = box.adjusted(kQuickCardPadding, kQuickCardPadding, -kQuickCardPadding, -kQuickCardPadding);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const qreal squareY = inner.center().y() - kQuickDesktopSquare / 2;
  // The painter does not mirror, so the square and the text are each placed by hand for right to
  // left.
  const QRectF square(rtl ? inner.right() - kQuickDesktopSquare : inner.left(), squareY, kQuickDesktopSquare,
                      kQuickDesktopSquare);
  paintIconSquare(p, square, kQuickDesktopGlyph);

  const QFont font = quickCardLabelFont(true);
  const qreal textWidth = inner.width() - kQuickDesktopSquare - kQuickDesktopGap;
  const QStringList lines = quickCardLines(config_.label, font, std::max<qreal>(textWidth, 1));
  const qreal line = quickCardLineHeight(font);
  // The lines are centred as one block: two 20 px lines around a centre at y = 60 start at 40 and
  // 60.
  qreal y = inner.center().y() - lines.size() * line / 2;
  const qreal textX = rtl ? inner.left() : inner.left() + kQuickDesktopSquare + kQuickDesktopGap;
  p.setFont(font);
  p.setPen(s.onSurface);
  for (const QString& text : lines) {
    p.drawText(QRectF(textX, y, textWidth, line), Qt::AlignVCenter | startSide(rtl), text);
    y += line;
  }
}

void QuickActionCard::paintCompactTile(QPainter& p, const QRectF& box) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const ScreenScaling& scaling = ScreenScaling::instance();
  const qreal squareSize = scaling.w(kQuickTileSquare);
  // The square touches the card's top edge, since the tile has no padding of its own;
  // heightForWidth counts on that.
  const QRectF square(box.center().x() - squareSize / 2, box.top(), squareSize, squareSize);
  paintIconSquare(p, square, scaling.w(kQuickTileGlyph));

  const QFont font = quickCardLabelFont(false);
  const QStringList lines = quickCardLines(config_.label, font, std::max<qreal>(box.width(), 1));
  const qreal line = quickCardLineHeight(font);
  qreal y = square.bottom() + kQuickTileGap;
  p.setFont(font);
  p.setPen(s.onSurface);
  for (const QString& text : lines) {
    p.drawText(QRectF(box.left(), y, box.width(), line), Qt::AlignCenter, text);
    y += line;
  }
}

void QuickActionCard::paintIconSquare(QPainter& p, const QRectF& square, qreal glyphSize) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const qreal radius = 0.3 * square.width();
  BoxShadowPainter::paint(p, square, radius,
                          {BoxShadow{AppColorScheme::withOpacity(s.shadow, s.isDark() ? 0.2 : 0.05),
                                     QPointF(0, 2), 6}});
  const QColor outline = s.outlineVariant;
  // In the compact tile both ends of the mix are the same colour, so hovering leaves its border
  // unchanged.
  const QColor hoverOutline = config_.desktopStyle ? AppColorScheme::withOpacity(config_.accentColor, 0.5) : outline;
  const QColor border = quickCardMix(outline, hoverOutline, hover_);
  p.setPen(QPen(border, 1));
  p.setBrush(s.isDark() ? s.surfaceContainerHigh : s.surfaceContainerLow);
  p.drawRoundedRect(square.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

  const QPointF c = square.center();
  if (const std::optional<QuorviGlyph> glyph = drawnGlyph()) {
    const QRectF glyphRect(c.x() - glyphSize / 2, c.y() - glyphSize / 2, glyphSize, glyphSize);
    QuorviIcon::paintGlyph(p, glyphRect, *glyph, QuorviIcon::defaultTone(*glyph), s.brightness);
  } else if (config_.icon) {
    // The fallback icon is drawn at three quarters of the glyph's size, so 32 px becomes 24, and
    // in the accent colour instead of a glyph tone.
    const qreal size = glyphSize * 0.75;
    HugeIconPainter::paint(p, QRectF(c.x() - size / 2, c.y() - size / 2, size, size), *config_.icon,
                           config_.accentColor);
  }
}

}  // namespace quorvi
