// Refused on line 5: an if that sets a side with more flags.
void paintRow(QPainter& p, const QRectF& box, const QString& text, bool rtl, bool arabic, Qt::Alignment a) {
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
  if (rtl) a = Qt::AlignRight | Qt::AlignVCenter;
  p.drawText(box, a, text);
}
