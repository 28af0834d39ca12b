/*
 * Draws the rows, section titles and dividers of the sidebar from the current theme. A row keeps
 * its selection in two forms: selected_ is the logical one and switches at once, while selection_
 * runs between 0 and 1 and drives the colours. setSelected changes the first and lets animateTo
 * move the second, with a repaint at every step. Colours and fonts are read again at each paint;
 * the height of a section title is the one theme measure that is stored.
 */
#include "core/layout/sidebar_destination.h"

#include "core/theme/app_theme.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QEnterEvent>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>

namespace quorvi {

namespace {

// Blends each channel, alpha included, in a straight line: t = 0 gives a, t = 1 gives b, and red
// from 0.2 to 0.8 at t = 0.5 gives 0.5.
QColor mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

}  // namespace

QColor schemeColorOr(const QColor& color, const QColor& fallback) { return color.isValid() ? color : fallback; }

void paintSidebarIcon(QPainter& painter, const QRectF& rect, const SidebarIcon& icon, const QColor& color,
                      Qt::LayoutDirection direction) {
  // A set huge icon wins over a material one; with neither, nothing is painted.
  if (icon.huge != nullptr) {
    HugeIconPainter::paint(painter, rect, *icon.huge, color);
  } else if (icon.material) {
    MaterialIconPainter::paint(painter, rect, *icon.material, color, direction);
  }
}

SidebarDestination::SidebarDestination(SidebarIcon icon, QString label, bool selected, bool collapsed, bool compact,
                                       QString shortcutText, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      icon_(icon),
      label_(std::move(label)),
      selected_(selected),
      collapsed_(collapsed),
      compact_(compact),
      shortcutText_(std::move(shortcutText)),
      onTap_(std::move(onTap)),
      selection_(selected ? 1.0 : 0.0) {
  setObjectName(QStringLiteral("SidebarDestination"));
  setText(label_);
  setAccessibleName(label_);
  setToolTip(tooltipText());
  setCursor(Qt::PointingHandCursor);
  // A mouse click does not take the focus, so the focus tint of paintEvent does not stay behind
  // after a click.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(metrics().height);
  // enterEvent starts this timer and leaveEvent stops it; underMouse is a last check before the
  // text appears below the middle of the row.
  tooltipTimer_.setSingleShot(true);
  tooltipTimer_.setInterval(kTooltipDelayMs);
  connect(&tooltipTimer_, &QTimer::timeout, this, [this] {
    if (underMouse()) QToolTip::showText(mapToGlobal(QPoint(width() / 2, height())), toolTip(), this);
  });
  // clicked also fires for the Space key, so keyboard and mouse share this path.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

QString SidebarDestination::tooltipText() const {
  if (shortcutText_.isEmpty()) return label_;
  return label_ + QStringLiteral("  (") + shortcutText_ + u')';
}

void SidebarDestination::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  animateTo(selected ? 1.0 : 0.0);
}

void SidebarDestination::animateTo(qreal selection) {
  // A running animation must stop first, or its next step would overwrite the value set below.
  if (animation_) animation_->stop();
  // Reduced motion and hidden rows jump straight to the end value.
  if (ReduceMotion::enabled() || !isVisible()) {
    selection_ = selection;
    update();
    return;
  }
  if (!animation_) {
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(kAnimationMs);
    animation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      selection_ = value.toReal();
      update();
    });
  }
  // Starting from the present value keeps a reversal smooth: a row deselected at 0.6 fades from
  // 0.6 to 0, not from 1, and still takes the full 200 ms.
  animation_->setStartValue(selection_);
  animation_->setEndValue(selection);
  animation_->start();
}

QFont SidebarDestination::labelFont() const {
  AppTextStyle style = AppTheme::current().textTheme.bodyLarge;
  style.size = metrics().labelSize;
  // The weight follows selected_, so it switches at once while the colours are still fading.
  style.weight = selected_ ? 800 : 600;
  return style.font();
}

QSize SidebarDestination::sizeHint() const {
  const Metrics& m = metrics();
  // A collapsed main row asks for 22 + 2 * 14 = 50 px, an expanded one for 28 + 22 + 12 = 62 px
  // plus its label.
  if (collapsed_) return {int(m.iconSize) + 2 * kSideInset, m.height};
  const QFontMetrics fm(labelFont());
  return {kSideInset * 2 + int(m.iconSize) + kIconGap + fm.horizontalAdvance(label_), m.height};
}

// Leaves the label out, so a layout may squeeze the row; paintEvent then elides the text.
QSize SidebarDestination::minimumSizeHint() const { return {int(metrics().iconSize), metrics().height}; }

bool SidebarDestination::event(QEvent* event) {
  // Tooltips come from our own 500 ms timer.
  if (event->type() == QEvent::ToolTip) return true;
  return QAbstractButton::event(event);
}

void SidebarDestination::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  tooltipTimer_.start();
  update();
  QAbstractButton::enterEvent(event);
}

void SidebarDestination::leaveEvent(QEvent* event) {
  hovered_ = false;
  tooltipTimer_.stop();
  QToolTip::hideText();
  update();
  QAbstractButton::leaveEvent(event);
}

void SidebarDestination::focusInEvent(QFocusEvent* event) {
  update();
  QAbstractButton::focusInEvent(event);
}

void SidebarDestination::focusOutEvent(QFocusEvent* event) {
  update();
  QAbstractButton::focusOutEvent(event);
}

void SidebarDestination::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QColor primary = scheme.primary;
  const QColor variant = schemeColorOr(scheme.onSurfaceVariant, scheme.onSurface);
  const QColor container = schemeColorOr(scheme.primaryContainer, scheme.primary);
  const Metrics& m = metrics();
  const bool rtl = layoutDirection() == Qt::RightToLeft;

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect());
  QPainterPath shape;
  shape.addRoundedRect(box, kRadius, kRadius);

  // Background: the selected tint fades in and out with the selection.
  if (selection_ > 0.0) {
    painter.fillPath(shape, AppColorScheme::withOpacity(container, 0.70 * selection_));
  }
  // Lies over the selected tint. Focus takes precedence, so a row both focused and hovered gets
  // one extra tint, not two.
  if (hasFocus()) {
    painter.fillPath(shape, AppColorScheme::withOpacity(primary, 0.10));
  } else if (hovered_) {
    painter.fillPath(shape, AppColorScheme::withOpacity(primary, 0.07));
  }
  if (selection_ > 0.0) {
    // The bar at the start edge, 9 px from the top and the bottom.
    const qreal barX = rtl ? box.width() - 4 : 0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(primary, selection_));
    painter.drawRoundedRect(QRectF(barX, 9, 4, box.height() - 18), 4, 4);
  }

  const QColor iconColor = mix(variant, primary, selection_);
  const QColor labelColor = mix(scheme.onSurface, primary, selection_);
  const qreal iconTop = (box.height() - m.iconSize) / 2;
  if (collapsed_) {
    const QRectF iconRect((box.width() - m.iconSize) / 2, iconTop, m.iconSize, m.iconSize);
    paintSidebarIcon(painter, iconRect, icon_, iconColor, layoutDirection());
    return;
  }
  const qreal iconStart = kSideInset;
  const QRectF iconRect(rtl ? box.width() - iconStart - m.iconSize : iconStart, iconTop, m.iconSize, m.iconSize);
  paintSidebarIcon(painter, iconRect, icon_, iconColor, layoutDirection());

  const qreal labelStart = iconStart + m.iconSize + kIconGap;
  // In a main row 224 px wide the label starts at 14 + 22 + 12 = 48 and gets 224 - 48 - 14 = 162
  // px. Right to left it spans 14 to 176 and the icon starts at 188, which keeps the same 12 px
  // gap. The lower bound of 0 covers rows too narrow for text.
  const qreal labelWidth = std::max<qreal>(0, box.width() - labelStart - kSideInset);
  const QRectF labelRect(rtl ? kSideInset : labelStart, 0, labelWidth, box.height());
  const QFont font = labelFont();
  painter.setFont(font);
  painter.setPen(labelColor);
  const QString shown = QFontMetrics(font).elidedText(label_, Qt::ElideRight, int(labelWidth));
  // Leading: the painter mirrors it, so the text starts next to the icon.
  painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, shown);
}

// ---------------------------------------------------------------- section label

SidebarSectionLabel::SidebarSectionLabel(QString title, QWidget* parent) : QWidget(parent), title_(std::move(title)) {
  setObjectName(QStringLiteral("SidebarSectionLabel"));
  setAccessibleName(title_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
}

QFont SidebarSectionLabel::titleFont() const {
  AppTextStyle style = AppTheme::current().textTheme.labelMedium;
  style.weight = 700;
  style.letterSpacing = 0.3;
  return style.font();
}

QSize SidebarSectionLabel::sizeHint() const {
  const QFontMetrics fm(titleFont());
  // These insets must match the ones in paintEvent; a font 16 px high gives 4 + 16 + 6 = 26.
  return {12 + fm.horizontalAdvance(title_) + 12, 4 + fm.height() + 6};
}

void SidebarSectionLabel::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter painter(this);
  painter.setFont(titleFont());
  painter.setPen(schemeColorOr(scheme.onSurfaceVariant, scheme.onSurface));
  const QRect text = rect().adjusted(12, 4, -12, -6);
  const QString shown = painter.fontMetrics().elidedText(title_, Qt::ElideRight, text.width());
  painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, shown);
}

// The height was fixed from the title font, so it is measured again when the font or palette
// changes; a repaint alone would keep the old height.
void SidebarSectionLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
    setFixedHeight(sizeHint().height());
    update();
  }
  QWidget::changeEvent(event);
}

SidebarDivider::SidebarDivider(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SidebarDivider"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(16);
}

void SidebarDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A 1 px line at y = 8 of the 16 px height.
  painter.fillRect(QRect(0, height() / 2, width(), 1), AppTheme::current().scheme.outlineVariant);
}

}  // namespace quorvi
