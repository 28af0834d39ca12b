/*
 * Collects the pieces of a card side as nodes, in call order and in millimetres, and hands them
 * over as a scene. Designs lay out for right-to-left cards, and build mirrors the result for the
 * other direction. portrait and logo are composed from the simpler calls, and art wraps SVG
 * fragments such as those the CardArt helpers write. Those fragments use tenths of a millimetre,
 * so 85.6 mm is 856 units.
 */
#include "features/student_id_card/engine/card_canvas.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>

namespace quorvi {

namespace {

// Blends the 8-bit channel found at the given shift: 0 and 255 at t = 0.5 give 127.5, rounded to
// 128. The clamp covers a t outside 0 to 1.
int mixCardChannel(quint32 a, quint32 b, int shift, double t) {
  const double ca = (a >> shift) & 0xFF;
  const double cb = (b >> shift) & 0xFF;
  return std::clamp(int(std::round(ca + (cb - ca) * t)), 0, 255);
}

// A uniform number in [0, 1) from 53 random bits: a 26-bit draw and a 27-bit one.
double cardStarUniform(std::mt19937& generator) {
  const double a = double(generator() >> 6);
  const double b = double(generator() >> 5);
  // Shifts the first draw up by 27 bits (134217728 is 2^27), adds the second and divides by 2^53.
  // The largest sum is 2^53 - 1, so the result stays below 1.
  return (a * 134217728.0 + b) / 9007199254740992.0;
}

}  // namespace

// The result is fully opaque; the alpha of both inputs is ignored.
quint32 CardColors::mix(quint32 a, quint32 b, double t) {
  return 0xFF000000u | (quint32(mixCardChannel(a, b, 16, t)) << 16) | (quint32(mixCardChannel(a, b, 8, t)) << 8) |
         quint32(mixCardChannel(a, b, 0, t));
}

// The sign picks the direction: positive t goes towards white, negative towards black. At -0.42 a
// channel of 200 becomes 116.
quint32 CardColors::shade(quint32 color, double t) {
  return t >= 0 ? mix(color, 0xFFFFFFFF, t) : mix(color, 0xFF000000, -t);
}

QString CardColors::hex(quint32 color) {
  return u'#' + QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

CardStyle::CardStyle(quint32 accentColor)
    : accent(accentColor), dark(CardColors::shade(accentColor, -0.42)), tint(CardColors::mix(accentColor, 0xFFFFFFFF, 0.9)) {}

// One decimal at most: 12.0 becomes "12", and -0.04, which formats as "-0.0", becomes "0".
QString cardArtNumber(double value) {
  QString text = QString::number(value, 'f', 1);
  if (text.endsWith(QStringLiteral(".0"))) text.chop(2);
  if (text == u"-0") text = QStringLiteral("0");
  return text;
}

// p holds four control points as x, y pairs. A count of 4 draws five dots, both ends included, and
// 0 draws one at the start. Steps are even in t, so spacing along the curve may vary.
QString CardArt::dottedCubic(const std::array<double, 8>& p, const QString& color, int count, double radius) {
  QString out;
  for (int i = 0; i <= count; ++i) {
    const double t = count > 0 ? double(i) / count : 0;
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    const double x = a * p[0] + b * p[2] + c * p[4] + d * p[6];
    const double y = a * p[1] + b * p[3] + c * p[5] + d * p[7];
    out += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" fill-opacity=\"1.0\"/>")
               .arg(cardArtNumber(x), cardArtNumber(y), cardArtNumber(radius), color);
  }
  return out;
}

// Note the argument order: both x values, then both y values. A length of 12 with dash 3 and gap 2
// gives dashes at 0-3, 5-8 and 10-12, the last one cut at the end of the line.
QString CardArt::dashLine(const QString& color, double dash, double gap, double width, double x1, double x2, double y1,
                          double y2) {
  const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  const auto point = [&](double d) {
    return cardArtNumber(x1 + (x2 - x1) * d / length) + u' ' + cardArtNumber(y1 + (y2 - y1) * d / length);
  };
  QString data;
  // Without this check a zero length would divide by zero in point, and a step of zero would loop
  // forever.
  if (length > 0 && dash + gap > 0) {
    for (double s = 0; s < length; s += dash + gap) {
      const double e = std::min(s + dash, length);
      data += u'M' + point(s) + QStringLiteral(" L") + point(e) + u' ';
    }
  }
  return QStringLiteral("<path d=\"%1\" stroke=\"%2\" stroke-width=\"%3\" fill=\"none\"/>")
      .arg(data, color, cardArtNumber(width));
}

QString CardArt::stars(int count, unsigned seed, double height) {
  std::mt19937 generator(seed);
  QString out;
  for (int i = 0; i < count; ++i) {
    // Each draw has its own statement because the evaluation order of function arguments is
    // unspecified; this way one seed gives the same stars at every redraw.
    const double u1 = cardStarUniform(generator);
    const double u2 = cardStarUniform(generator);
    const double u3 = cardStarUniform(generator);
    const double u4 = cardStarUniform(generator);
    out += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#FFFFFF\" fill-opacity=\"%4\"/>")
               .arg(cardArtNumber(u1 * 856), cardArtNumber(u2 * height), cardArtNumber(u3 * 3 + 1),
                    QString::number(u4 * 0.6 + 0.25, 'f', 2));
  }
  return out;
}

void CardCanvas::box(double x, double y, double w, double h, const CardBoxOptions& o) {
  nodes_.push_back(CardBoxNode{{x, y, w, h}, o.rotationDeg, o.color, o.gradient, o.radius, o.circle, o.borderColor,
                               o.borderWidth});
}

void CardCanvas::text(const std::optional<QString>& text, double x, double y, double w, double h, double sizePt,
                      const CardTextOptions& o) {
  // Absent or blank text adds no node, so optional content fields can be passed straight in.
  if (!text) return;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return;
  CardTextNode node;
  node.rect = {x, y, w, h};
  node.rotationDeg = o.rotationDeg;
  node.text = trimmed;
  // Text is never requested below 6 pt, and a given minimum size is held to the same floor.
  node.sizePt = std::max(sizePt, 6.0);
  if (o.minPt) node.minPt = std::max(*o.minPt, 6.0);
  node.weight = o.weight;
  node.color = o.color;
  node.align = o.align;
  node.vAlign = o.vAlign;
  node.maxLines = std::max(o.maxLines, 1);
  node.ltr = o.ltr;
  nodes_.push_back(std::move(node));
}

void CardCanvas::image(CardImageSlot slot, quint32 background, double x, double y, double w, double h, double radius,
                       const CardImageOptions& o) {
  nodes_.push_back(CardImageNode{{x, y, w, h}, o.rotationDeg, slot, radius, o.circle, o.contain, background});
}

void CardCanvas::qr(const QString& data, quint32 color, double x, double y, double size) {
  nodes_.push_back(CardQrNode{{x, y, size, size}, 0, data, color});
}

void CardCanvas::barcode(const QString& data, double x, double y, double w, double h, quint32 color,
                         double rotationDeg) {
  nodes_.push_back(CardBarcodeNode{{x, y, w, h}, rotationDeg, data, color});
}

void CardCanvas::art(const QString& body, double x, double y, double w, double h, bool flipWhenMirrored) {
  const QString width = cardArtNumber(w * 10);
  const QString height = cardArtNumber(h * 10);
  const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" width=\"%1\" "
                                     "height=\"%2\">")
                          .arg(width, height) +
                      body + QStringLiteral("</svg>");
  // The body is joined on after arg has run, so a percent sign inside it is not taken for a
  // placeholder.
  nodes_.push_back(CardSvgNode{{x, y, w, h}, 0, svg, flipWhenMirrored});
}

void CardCanvas::portrait(const CardContent& content, quint32 initialsColor, quint32 background, double x, double y,
                          double w, double h, const CardPortraitOptions& o) {
  // The ring is a larger filled box added first, so the portrait covers all but its rim. Its
  // radius grows by the ring width to keep the corners concentric.
  if (o.ringColor && o.ringWidth > 0) {
    const double rw = o.ringWidth;
    box(x - rw, y - rw, w + 2 * rw, h + 2 * rw,
        {.color = *o.ringColor, .radius = rw + o.radius, .circle = o.circle, .rotationDeg = o.rotationDeg});
  }
  if (content.hasPhoto) {
    image(CardImageSlot::studentPhoto, background, x, y, w, h, o.radius,
          {.circle = o.circle, .rotationDeg = o.rotationDeg});
    return;
  }
  box(x, y, w, h, {.color = background, .radius = o.radius, .circle = o.circle, .rotationDeg = o.rotationDeg});
  // Initials take 42% of the shorter side, converted from millimetres to points.
  text(content.initials, x, y, w, h, std::min(w, h) / kCardMmPerPt * 0.42,
       {.weight = CardWeight::bold, .color = initialsColor, .align = CardAlign::center, .vAlign = CardVAlign::center,
        .rotationDeg = o.rotationDeg});
}

void CardCanvas::logo(const CardContent& content, quint32 boxColor, quint32 markColor, double x, double y, double size,
                      std::optional<double> radius) {
  const double r = radius.value_or(size * 0.24);
  if (content.hasLogo) {
    box(x, y, size, size, {.color = 0xFFFFFFFF, .radius = r});
    // The picture is inset by 8% on every side of a white box: at size 10 it is 8.4 wide and
    // starts 0.8 in.
    image(CardImageSlot::brandLogo, 0xFFFFFFFF, x + 0.08 * size, y + 0.08 * size, 0.84 * size, 0.84 * size, 0.8 * r,
          {.contain = true});
    return;
  }
  box(x, y, size, size, {.color = boxColor, .radius = r});
  // Path points are fractions of the mark's side in art units: at 12 mm, 0.5 becomes 60.
  const double g = 10 * size;
  const auto n = [g](double f) { return cardArtNumber(f * g); };
  const QString fill = CardColors::hex(markColor);
  const QString board = QStringLiteral("<path d=\"M%1 %2 L%3 %4 L%5 %2 L%3 %6 Z\" fill=\"%7\"/>")
                            .arg(n(0.18), n(0.4), n(0.5), n(0.24), n(0.82), n(0.56), fill);
  const QString cap = QStringLiteral("<path d=\"M%1 %2 V%3 C%1 %4 %5 %4 %5 %3 V%2 L%6 %7 Z\" fill=\"%8\" "
                                     "fill-opacity=\"0.82\"/>")
                          .arg(n(0.3), n(0.5), n(0.66), n(0.74), n(0.7), n(0.5), n(0.6), fill);
  // Passes false so that the mark is not flipped when the scene is mirrored.
  art(board + cap, x, y, size, size, false);
}

CardScene CardCanvas::build(bool rtl) const {
  CardScene scene;
  scene.widthMm = widthMm_;
  scene.heightMm = heightMm_;
  scene.background = background_;
  scene.cornerRadiusMm = 3.18;
  scene.nodes = nodes_;
  // The nodes are in right-to-left layout at this point, so the flag is set to match before
  // mirrored derives the left-to-right scene. The canvas keeps its own nodes, so build can be
  // called again.
  scene.rtl = true;
  return rtl ? scene : scene.mirrored();
}

}  // namespace quorvi
