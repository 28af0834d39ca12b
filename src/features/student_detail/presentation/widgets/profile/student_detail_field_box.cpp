/*
 * Fills its whole rectangle with a borderless, antialiased rounded shape behind whatever children
 * it holds; the colour is read from the current theme at each paint, so a repaint picks up a theme
 * change.
 */
#include "features/student_detail/presentation/widgets/profile/student_detail_field_box.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"

#include <QPainter>

namespace quorvi {

StudentDetailFieldBox::StudentDetailFieldBox(int radius, QWidget* parent) : QWidget(parent), radius_(radius) {
  setObjectName(QStringLiteral("StudentDetailFieldBox"));
}

void StudentDetailFieldBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QuorviSurfaces::field(AppTheme::current().scheme));
  p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

}  // namespace quorvi
