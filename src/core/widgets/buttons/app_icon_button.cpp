/*
 * Draws a round icon button whose enabled state mirrors whether it holds a callback. The setters
 * store a value and schedule a repaint; painting then combines it with the theme and the hover,
 * press and focus state of that moment. Tooltip changes pass through event(), which keeps the
 * accessible name in step.
 */
#include "core/widgets/buttons/app_icon_button.h"

#include "core/theme/app_theme.h"

#include <QEvent>
#include <QPainter>

namespace quorvi {

AppIconButton::AppIconButton(const MaterialIcon& icon, qreal iconSize, const QString& tooltip,
                             std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconSize_(iconSize) {
  setFixedSize(kSize, kSize);
  setToolTip(tooltip);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Connected once and reading onPressed_ at click time, so setOnPressed can swap the callback
  // without reconnecting.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onPressed_) onPressed_();
  });
  setOnPressed(std::move(onPressed));
}

void AppIconButton::setMaterialIcon(const MaterialIcon& icon) {
  icon_ = icon;
  update();
}

void AppIconButton::setOnPressed(std::function<void()> onPressed) {
  onPressed_ = std::move(onPressed);
  setEnabled(static_cast<bool>(onPressed_));
  update();
}

void AppIconButton::setIconColorOverride(const QColor& color) {
  iconColorOverride_ = color;
  update();
}

QColor AppIconButton::iconColor() const {
  if (iconColorOverride_.isValid())
    return isEnabled() ? iconColorOverride_ : AppColorScheme::withOpacity(iconColorOverride_, 0.38);
  const QColor c = AppTheme::current().scheme.onSurfaceVariant;
  // The disabled icon fades onSurface, not the onSurfaceVariant of the enabled one; an override
  // fades its own colour instead.
  return isEnabled() ? c : AppColorScheme::withOpacity(AppTheme::current().scheme.onSurface, 0.38);
}

bool AppIconButton::event(QEvent* event) {
  // The name follows the tooltip unless a caller named the button itself.
  if (event->type() == QEvent::ToolTipChange && accessibleName() == namedByTooltip_) {
    // Both names start empty, so the constructor's tooltip already names the button. Once a caller
    // sets another name the comparison fails and later tooltips leave it alone.
    namedByTooltip_ = toolTip();
    setAccessibleName(namedByTooltip_);
  }
  return QAbstractButton::event(event);
}

void AppIconButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void AppIconButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void AppIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (isEnabled() && (hovered_ || isDown() || hasFocus())) {
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(AppTheme::current().scheme.onSurfaceVariant, isDown() ? 0.10 : 0.08));
    p.drawEllipse(QRectF(rect()));
  }
  // Centres the icon: at size 24 the box starts at (40 - 24) / 2 = 8 on both axes.
  const QRectF box((width() - iconSize_) / 2.0, (height() - iconSize_) / 2.0, iconSize_, iconSize_);
  MaterialIconPainter::paint(p, box, icon_, iconColor(), layoutDirection());
}

}  // namespace quorvi
