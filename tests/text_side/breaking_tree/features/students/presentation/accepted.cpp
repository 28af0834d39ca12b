#include "core/utils/text_side.h"

// Accepted: the helper, fixed sides, and choices that are not between sides
// or not made on a direction.
void paintRow(QPainter& p, QRectF box, const QString& text, bool rtl, bool arabic, Qt::Alignment a,
              Qt::LayoutDirection dir) {
  p.drawText(box, startSide(rtl) | Qt::AlignVCenter, text);
  p.drawText(box, visualAlignment(dir, Qt::AlignTrailing) | Qt::AlignVCenter, text);
  p.drawText(box, visualSide(box.left() > 100), text);
  p.drawText(box, arabic ? Qt::AlignHCenter : Qt::AlignLeft, text);
  if (rtl) box.translate(24, 0);
  p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
  if (arabic) {
    box.translate(-24, 0);
  }
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  if (box.width() > 10) a = Qt::AlignRight;
  p.drawText(box, a, text);
}
