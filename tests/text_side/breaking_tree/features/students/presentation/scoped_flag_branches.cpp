// Refused on line 5: sides named through their enum.
void paintRow(QPainter& p, const QRectF& box, const QString& text, bool rtl, bool arabic, Qt::Alignment a) {
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
  p.drawText(box, rtl ? Qt::AlignmentFlag::AlignRight : Qt::AlignmentFlag::AlignLeft, text);
}
