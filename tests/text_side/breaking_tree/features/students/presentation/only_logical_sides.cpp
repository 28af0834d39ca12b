// Refused on line 5: a file that names only the logical sides.
void paintRow(QPainter& p, const QRectF& box, const QString& text, bool rtl, bool arabic, Qt::Alignment a) {
  p.drawText(box, Qt::AlignLeading | Qt::AlignVCenter, text);
  p.drawText(box, Qt::AlignTrailing | Qt::AlignVCenter, text);
  if (rtl) a = Qt::AlignTrailing;
  p.drawText(box, a, text);
}
