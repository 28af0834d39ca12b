/*
 * Builds one antialiased path and uses it for the fill and the optional outline, so both follow
 * the same edge.
 */
#include "features/finance/presentation/pages/finance_panel_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace quorvi {

void paintFinancePanel(QWidget& widget, qreal radius, const QColor& fill, std::optional<QColor> border) {
  QPainter p(&widget);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The half-pixel inset keeps a 1-pixel stroke, which is centred on the path, within the widget.
  path.addRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p.fillPath(path, fill);
  if (border) {
    p.setPen(QPen(*border, 1));
    p.drawPath(path);
  }
}

}  // namespace quorvi
