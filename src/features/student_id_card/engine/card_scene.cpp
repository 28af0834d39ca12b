/*
 * Works out the geometry of a card scene without drawing it: mirror images, the estimated text
 * size and a printable form of rectangles. Mirroring runs from the scene through mirroredNode to
 * the mirrored method of the node's own kind, which copies the node and changes what depends on
 * left and right. The originals stay untouched, since every step returns a new value.
 */
#include "features/student_id_card/engine/card_scene.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace quorvi {

namespace {

// The shortest text that reads back as the same double; whole numbers keep ".0".
QString cardRectNumber(double value) {
  // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of room
  // here.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
  if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
  return text;
}

CardAlign mirroredAlign(CardAlign align) {
  switch (align) {
    case CardAlign::left: return CardAlign::right;
    case CardAlign::right: return CardAlign::left;
    case CardAlign::center: return CardAlign::center;
  }
  return align;
}

}  // namespace

QString CardRect::toString() const {
  return QStringLiteral("CardRect(%1, %2, %3, %4)")
      .arg(cardRectNumber(x), cardRectNumber(y), cardRectNumber(width), cardRectNumber(height));
}

CardBoxNode CardBoxNode::mirrored(double cardWidth) const {
  CardBoxNode out = *this;
  // On a card 85.6 wide, a box at x = 5 with width 20 moves to 85.6 - 5 - 20 = 60.6. A mirror
  // image also turns the other way, hence the negated angle.
  out.rect = rect.mirrored(cardWidth);
  out.rotationDeg = -rotationDeg;
  if (gradient) out.gradient = gradient->mirrored();
  return out;
}

CardTextNode CardTextNode::mirrored(double cardWidth) const {
  CardTextNode out = *this;
  out.rect = rect.mirrored(cardWidth);
  out.rotationDeg = -rotationDeg;
  out.align = mirroredAlign(align);
  return out;
}

double CardTextNode::effectiveSizePt() const {
  if (!minPt || text.isEmpty()) return sizePt;
  // Counts code points, so a character stored as a surrogate pair counts once.
  const auto n = double(text.toUcs4().size());
  double size = sizePt;
  // Each character is taken as 0.6 of the size wide and each line as 1.5 of it high. With 40
  // characters, 8 pt, minPt 5, two lines and a 30 by 10 mm rectangle, 8 pt needs three lines;
  // steps of 0.25 go down to 6.75 pt, where two lines take 7.1 mm. The floor itself is returned
  // without a fit test.
  while (*minPt < size) {
    const double sizeMm = size * 25.4 / 72;
    const double lines = std::ceil(n * 0.6 * sizeMm / (rect.width * 0.96));
    if (lines <= maxLines && lines * sizeMm * 1.5 <= rect.height) return size;
    size -= 0.25;
  }
  return *minPt;
}

CardImageNode CardImageNode::mirrored(double cardWidth) const {
  // The place and the turn change; the picture itself is not flipped, so faces and logos still
  // read correctly.
  CardImageNode out = *this;
  out.rect = rect.mirrored(cardWidth);
  out.rotationDeg = -rotationDeg;
  return out;
}

CardQrNode CardQrNode::mirrored(double cardWidth) const {
  CardQrNode out = *this;
  out.rect = rect.mirrored(cardWidth);
  out.rotationDeg = -rotationDeg;
  return out;
}

CardBarcodeNode CardBarcodeNode::mirrored(double cardWidth) const {
  CardBarcodeNode out = *this;
  out.rect = rect.mirrored(cardWidth);
  out.rotationDeg = -rotationDeg;
  return out;
}

CardSvgNode CardSvgNode::mirrored(double cardWidth) const {
  CardSvgNode out = *this;
  out.rect = rect.mirrored(cardWidth);
  out.rotationDeg = -rotationDeg;
  if (flipWhenMirrored) out.svg = flipHorizontally(svg);
  return out;
}

QString CardSvgNode::flipHorizontally(const QString& svg) {
  // Only a view box starting at 0 0 matches, because the group maps x to width - x: at width 100,
  // x = 10 lands on 90.
  static const QRegularExpression viewBox(QStringLiteral("viewBox=\"0 0 ([0-9.]+) "));
  const QRegularExpressionMatch match = viewBox.match(svg);
  // The first '>' is taken as the end of the root tag, so the text has to begin with that tag.
  const qsizetype tagEnd = svg.indexOf(u'>');
  const qsizetype close = svg.lastIndexOf(QStringLiteral("</svg>"));
  if (!match.hasMatch() || tagEnd < 0 || close <= tagEnd) return svg;
  return svg.left(tagEnd + 1) + QStringLiteral("<g transform=\"translate(") + match.captured(1) +
         QStringLiteral(" 0) scale(-1 1)\">") + svg.mid(tagEnd + 1, close - tagEnd - 1) + QStringLiteral("</g></svg>");
}

const CardRect& cardNodeRect(const CardNode& node) {
  // The spelled-out return type keeps this a reference into the node; a deduced one would copy the
  // rectangle and leave the caller a dangling reference.
  return std::visit([](const auto& n) -> const CardRect& { return n.rect; }, node);
}

double cardNodeRotation(const CardNode& node) {
  return std::visit([](const auto& n) { return n.rotationDeg; }, node);
}

CardNode mirroredNode(const CardNode& node, double cardWidth) {
  // Each kind returns its own type, but std::visit needs one common type, so the lambda converts
  // to CardNode.
  return std::visit([cardWidth](const auto& n) -> CardNode { return n.mirrored(cardWidth); }, node);
}

CardScene CardScene::mirrored() const {
  // Fields are copied one by one, so a field added to CardScene has to be added here too. Node
  // order is kept, and with it the painting order.
  CardScene out;
  out.widthMm = widthMm;
  out.heightMm = heightMm;
  out.background = background;
  out.cornerRadiusMm = cornerRadiusMm;
  out.rtl = !rtl;
  out.nodes.reserve(nodes.size());
  for (const CardNode& node : nodes) out.nodes.push_back(mirroredNode(node, widthMm));
  return out;
}

}  // namespace quorvi
