// Refused on line 5: branches cast to int.
void paintRow(QPainter& p, const QRectF& box, const QString& text, bool rtl, bool arabic, Qt::Alignment a) {
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
  // Both branches are already int, so the choice yields no Qt flag type.
  const int side = rtl ? static_cast<int>(Qt::AlignRight)
                       : static_cast<int>(Qt::AlignLeft);
  // With no vertical flag in side, text starts at the top of box.
  p.drawText(box, side, text);
}
