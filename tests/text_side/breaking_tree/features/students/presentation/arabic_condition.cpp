// Refused on line 5: an if on the language.
void paintRow(QPainter& p, const QRectF& box, const QString& text, bool rtl, bool arabic, Qt::Alignment a) {
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
  if (arabic) a = Qt::AlignRight;
  p.drawText(box, a, text);
}
