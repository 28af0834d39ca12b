#include "core/utils/text_side.h"

void paintCard(QPainter& p, const QRectF& box, const QString& text, bool rtl, Qt::LayoutDirection dir) {
  // Refused: mirrored again by a right-to-left painter.
  p.drawText(box, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), text);
  // Refused: the same across a line break, with an int() around the branches.
  const int side = int(dir == Qt::RightToLeft
                           ? Qt::AlignLeft
                           : int(Qt::AlignRight)) | Qt::AlignVCenter;
  // Refused even when absolute: the helper picks sides.
  p.drawText(box, rtl ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute, text);
  Qt::Alignment h = Qt::AlignLeft;
  // Refused: a side set by direction, without AlignAbsolute.
  if (dir == Qt::RightToLeft)
    h = Qt::AlignRight;
  // Accepted: the helper, a fixed side, and a choice that is not a side.
  p.drawText(box, startSide(rtl) | Qt::AlignVCenter, text);
  p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
  p.drawText(box, rtl ? Qt::AlignHCenter : Qt::AlignLeft, text);
  p.drawText(box, side | h, text);
}
