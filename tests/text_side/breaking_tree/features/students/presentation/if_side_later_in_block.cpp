// Refused on line 5: an if whose side is not its first statement.
void paintRow(QPainter& p, const QRectF& box, const QString& text, bool rtl, bool arabic, Qt::Alignment a) {
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
  if (rtl) {
    a |= Qt::AlignVCenter;
    a = Qt::AlignRight;
  }
  p.drawText(box, a, text);
}
