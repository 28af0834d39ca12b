// Refused on line 5: a file that names one side only.
void paintRow(QPainter& p, const QRectF& box, const QString& text, bool rtl, bool arabic, Qt::Alignment a) {
  p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
  p.drawText(box, Qt::AlignHCenter, text);
  if (rtl) a = Qt::AlignRight;
  p.drawText(box, a, text);
}
