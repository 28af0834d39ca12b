#pragma once

#include <QLayout>
#include <QRectF>
#include <QWidget>

namespace quorvi {

/// A rectangle laid out from the start edge (left to right) mirrored into
/// the widget's own layout direction: lay out once, draw in both.
[[nodiscard]] inline QRectF kitVisualRect(const QWidget& widget, const QRectF& logical) {
  if (widget.layoutDirection() == Qt::LeftToRight) return logical;
  return QRectF(widget.width() - logical.right(), logical.top(), logical.width(), logical.height());
}

/// Sets margins given by start and end edges; layouts mirror their items but
/// not their margins, so call it again on QEvent::LayoutDirectionChange.
inline void kitSetMargins(QLayout* layout, Qt::LayoutDirection direction, int start, int top, int end, int bottom) {
  if (direction == Qt::RightToLeft) layout->setContentsMargins(end, top, start, bottom);
  else layout->setContentsMargins(start, top, end, bottom);
}

}  // namespace quorvi
