/*
 * Paints a floating round button in three layers, shadow, disc and icon, within a fixed square.
 * Entering and leaving only request a repaint, as the hover shade is chosen while painting.
 */
#include "core/widgets/buttons/floating_button.h"
#include "core/widgets/buttons/floating_add_button.h"

#include "core/theme/app_theme.h"
#include "core/widgets/icons/huge_icon.h"

#include <QPainter>

namespace quorvi {

// The icon is held by reference and read at each paint, so it must outlive the button.
FloatingAddButton::FloatingAddButton(const HugeIcon& icon, const QString& objectName, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
  setObjectName(objectName);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(kSize, kSize);
  markFloatingButton(this);
}

void FloatingAddButton::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.shadow, 0.18));
  p.drawEllipse(QRectF(rect()).adjusted(3, 5, -3, -1));
  p.setBrush(underMouse() ? s.primary.darker(108) : s.primary);
  // The disc spans y 1 to 55 and the shadow 5 to 59, so the shadow shows below. The icon's 24 px
  // box shares the disc's centre, (30, 28).
  p.drawEllipse(QRectF(rect()).adjusted(2, 1, -2, -5));
  HugeIconPainter::paint(p, QRectF(rect()).adjusted(18, 16, -18, -20), icon_, s.onPrimary);
}

void FloatingAddButton::enterEvent(QEnterEvent*) { update(); }

void FloatingAddButton::leaveEvent(QEvent*) { update(); }

}  // namespace quorvi
