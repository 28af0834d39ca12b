/*
 * Paints a fixed-size square tile and a stroke icon over it, both coloured from the current theme
 * at each paint.
 */
#include "features/student_detail/presentation/widgets/profile/student_detail_icon_box.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"

#include <QPainter>

namespace quorvi {

StudentDetailIconBox::StudentDetailIconBox(KitIcon icon, int size, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size) {
  setObjectName(QStringLiteral("StudentDetailIconBox"));
  setFixedSize(size, size);
}

void StudentDetailIconBox::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QuorviSurfaces::field(scheme));
  const QRectF box(rect());
  // Corners and icon scale with the tile: a size of 30 gives a radius of 8.4 and an icon of 16.5.
  painter.drawRoundedRect(box, size_ * 0.28, size_ * 0.28);
  icon_.paint(painter, box, size_ * 0.55, scheme.primary, layoutDirection());
}

}  // namespace quorvi
