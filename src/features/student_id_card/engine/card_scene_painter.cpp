/*
 * Paints a card scene through QPainter, either on screen or into a PDF. paintCardScene finds the
 * scale from millimetres to device units, clips to the card's outline and hands each node, with
 * its scaled box, to the painter for its kind. Text first passes through setCardText, which
 * measures on a fixed reference device, so both outputs share line breaks and size and differ only
 * in how lines are drawn. QR codes, barcodes and parsed SVGs are kept in per-thread caches keyed
 * by their content, so repainting does not build them again.
 */
#include "features/student_id_card/engine/card_scene_painter.h"

#include "core/input/barcode/code128_writer.h"
#include "core/utils/arabic_pdf_font.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cmath>
#include <exception>
#include <memory>

namespace quorvi {

namespace {

constexpr int kCardQrLevelM = 4;  // zxing's scale 0-8; 3 and 4 give level M
// Applies to each cache in each thread separately, not to their sum.
constexpr int kCardPaintCacheLimit = 256;

// Colours are 0xAARRGGBB, and fromRgba keeps the alpha: 0x800F172A is about half transparent.
QColor cardColor(quint32 argb) { return QColor::fromRgba(argb); }

// A 72-dpi device on which a point is a pixel: text is measured on it so
// that line breaks do not depend on the screen or the printer.
const QImage& cardReferenceDevice() {
  thread_local const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    // 72 dots per inch are 72 / 0.0254 = 2834.6 dots per metre, rounded up to a whole number.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
  }();
  return device;
}

CardFontFace cardFaceOf(const CardFont& font, CardWeight weight) {
  switch (weight) {
    case CardWeight::regular: return font.regular();
    case CardWeight::semibold: return font.semibold();
    case CardWeight::bold: return font.bold();
  }
  return font.regular();
}

// Finds the value for `key` or builds it with `make`. The key must cover everything the value
// depends on. The reference points into the hash, so it holds only until the next call that
// inserts or clears; callers finish with it or copy from it before that.
template <class Value, class Make>
const Value& cardPaintCached(QHash<QString, Value>& cache, const QString& key, Make make) {
  auto it = cache.find(key);
  if (it == cache.end()) {
    // A full cache is emptied as a whole, before the insert, so the new entry survives and the
    // iterator stays valid.
    if (cache.size() >= kCardPaintCacheLimit) cache.clear();
    it = cache.insert(key, make());
  }
  return *it;
}

struct CardCodePath {
  QPainterPath path;
  // Modules across the symbol; 0 when nothing could be encoded.
  int size = 0;
};

void paintCardBox(QPainter& p, const CardBoxNode& node, const QRectF& box, double k) {
  QPainterPath shape;
  if (node.circle) shape.addEllipse(box);
  else if (node.radius != 0) shape.addRoundedRect(box, node.radius * k, node.radius * k);
  else shape.addRect(box);
  // A gradient wins over the plain colour; one without colours falls back to it. With neither, the
  // box shows only its border, if it has one.
  if (node.gradient && !node.gradient->colors.empty()) {
    const CardGradient& g = *node.gradient;
    // (x + 1) / 2 turns alignment units into a share of the width: -1 gives 0, 0 gives 0.5 and 1
    // gives 1.
    QLinearGradient gradient(QPointF(box.left() + (g.beginX + 1) / 2 * box.width(), box.top()),
                             QPointF(box.left() + (g.endX + 1) / 2 * box.width(), box.bottom()));
    const auto n = g.colors.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Stops are spread evenly, three colours at 0, 0.5 and 1. A single colour is set at 0, as n
      // - 1 would divide by zero.
      gradient.setColorAt(n == 1 ? 0.0 : double(i) / double(n - 1), cardColor(g.colors[i]));
    }
    p.fillPath(shape, gradient);
  } else if (node.color) {
    p.fillPath(shape, cardColor(*node.color));
  }
  if (node.borderColor && node.borderWidth != 0) {
    // The border lies inside the box, as wide as asked.
    const double w = node.borderWidth * k;
    // A stroke lies half on each side of its path, so the path moves in by half the width. The
    // corner radius shrinks by the same amount: radius 10 with a border of 2 gives a path of
    // radius 9 whose outer edge is back at 10.
    const QRectF inner = box.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    QPainterPath outline;
    if (node.circle) outline.addEllipse(inner);
    else if (node.radius != 0) outline.addRoundedRect(inner, std::max(0.0, node.radius * k - w / 2), std::max(0.0, node.radius * k - w / 2));
    else outline.addRect(inner);
    p.strokePath(outline, QPen(cardColor(*node.borderColor), w));
  }
}

void paintCardImage(QPainter& p, const CardImageNode& node, const QRectF& box, double k, const CardPaintImages& images) {
  QPainterPath clip;
  if (node.circle) clip.addEllipse(box);
  else if (node.radius > 0) clip.addRoundedRect(box, node.radius * k, node.radius * k);
  else clip.addRect(box);
  p.save();
  // Intersecting keeps the card's own rounded clip in force. The save and restore around it also
  // undo the rendering hint set below.
  p.setClipPath(clip, Qt::IntersectClip);
  // Shows when the picture is missing, through its transparent parts, and in the margins that
  // `contain` leaves.
  p.fillRect(box, cardColor(node.background));
  const QImage& image = node.slot == CardImageSlot::studentPhoto ? images.photo : images.logo;
  if (!image.isNull() && image.width() > 0 && image.height() > 0) {
    const double sx = box.width() / image.width();
    const double sy = box.height() / image.height();
    // The smaller factor fits the whole picture in, the larger covers the box. For 360 by 480 in a
    // box of 100 by 100, `contain` gives 75 by 100; otherwise it is 100 by 133.3, with 16.7
    // clipped off at the top and at the bottom.
    const double s = node.contain ? std::min(sx, sy) : std::max(sx, sy);
    const QSizeF size(image.width() * s, image.height() * s);
    const QRectF placed(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                        size.height());
    // The whole picture is drawn and clipped, so a PDF embeds it once, whole.
    // A PDF keeps the logo's thin strokes and flat colours sharp (it would
    // store it as JPEG otherwise); photos stay JPEG, which suits them.
    p.setRenderHint(QPainter::LosslessImageRendering, node.slot == CardImageSlot::brandLogo);
    p.drawImage(placed, image);
  }
  p.restore();
}

void paintCardModules(QPainter& p, const QPainterPath& modules, double columns, double rows, const QRectF& box,
                      quint32 color) {
  // A value that could not be encoded arrives as an empty path with size 0, which must not reach
  // the divisions below.
  if (modules.isEmpty() || columns <= 0 || rows <= 0) return;
  p.save();
  p.translate(box.topLeft());
  // One path unit is one module, so 25 modules in a box 50 wide become 2 units each. The axes
  // scale separately, and the symbol fills its box.
  p.scale(box.width() / columns, box.height() / rows);
  p.setPen(Qt::NoPen);
  p.setBrush(cardColor(color));
  p.drawPath(modules);
  p.restore();
}

void paintCardSvg(QPainter& p, const CardSvgNode& node, const QRectF& box) {
  // QSvgRenderer is a QObject and cannot be copied, so the cache holds shared pointers.
  thread_local QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
  const auto& renderer = cardPaintCached(renderers, node.svg, [&node] {
    auto r = std::make_shared<QSvgRenderer>(node.svg.toUtf8());
    // The drawing fills its box even when the proportions differ.
    r->setAspectRatioMode(Qt::IgnoreAspectRatio);
    return r;
  });
  // Markup that fails to parse stays cached as an invalid renderer and draws nothing.
  if (renderer->isValid()) renderer->render(&p, box);
}

Qt::Alignment cardHorizontal(CardAlign align) {
  switch (align) {
    case CardAlign::left: return Qt::AlignLeft;
    case CardAlign::center: return Qt::AlignHCenter;
    case CardAlign::right: return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

// One line on screen, placed by its advance like the PDF's lines.
void drawCardScreenLine(QPainter& p, const QFont& font, const QString& text, const QRectF& lineBox, CardAlign align,
                        Qt::LayoutDirection direction) {
  const QFontMetricsF metrics(font, p.device());
  const double width = metrics.horizontalAdvance(text);
  double x = lineBox.left();
  if (align == CardAlign::right) x = lineBox.right() - width;
  else if (align == CardAlign::center) x = lineBox.center().x() - width / 2;
  QTextLayout layout(text, font, p.device());
  QTextOption option;
  option.setTextDirection(direction);
  option.setWrapMode(QTextOption::NoWrap);
  // In right-to-left text AlignLeft alone would mean the right side. AlignAbsolute pins the line
  // to the real left, since x already carries the alignment.
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  // One spare unit keeps rounding from making the line narrower than its text; with left alignment
  // it does not shift the text.
  if (line.isValid()) line.setLineWidth(width + 1);
  layout.endLayout();
  if (line.isValid()) layout.draw(&p, QPointF(x, lineBox.top()));
}

void paintCardText(QPainter& p, const CardTextNode& node, const QRectF& box, double k, bool sceneRtl,
                   const CardFont& font, const CardPaintPdfFaces* pdf) {
  const CardTextSetting setting = setCardText(node, font);
  if (setting.lines.isEmpty()) return;
  const Qt::LayoutDirection direction = cardTextDirection(node, sceneRtl);
  // Painter units are points scaled by k / (72 / 25.4); sizes below are in
  // painter units.
  const double unit = k / kCardPtPerMm;
  // With k = 10, unit is 10 / 2.835 = 3.53, so 6 pt text is drawn at about 21.2 painter units.
  const double sizeUnits = setting.sizePt * unit;
  const ArabicPdfFont* pdfFace = nullptr;
  if (pdf) {
    // A face left null sends texts of that weight down the screen path, even in a PDF.
    pdfFace = node.weight == CardWeight::bold ? pdf->bold : node.weight == CardWeight::semibold ? pdf->semibold : pdf->regular;
  }
  const double dpi = p.device() ? p.device()->logicalDpiY() : 72;
  const QFont screenFont = cardScreenFont(font, node.weight, sizeUnits, dpi);
  // Measured with the face that will draw the text, so the line height matches the output.
  const QFontMetricsF metrics = pdfFace ? QFontMetricsF(pdfFace->font(sizeUnits), p.device())
                                        : QFontMetricsF(screenFont, p.device());
  const double lineHeight = metrics.height();
  // Wrapped lines keep to their box: when the font's own line height would
  // push the block out (a long name on two lines), the lines close up to
  // share the box, each keeping the font's split between ascent and descent,
  // so nothing reaches the element under it.
  double pitch = lineHeight;
  // Two lines of height 12 in a box 20 high get a pitch of 10. A single line is never squeezed.
  if (setting.lines.size() > 1 && lineHeight * double(setting.lines.size()) > box.height()) {
    pitch = box.height() / double(setting.lines.size());
  }
  // Moves each line up by the ascent's share of the height taken away: with ascent 9, line height
  // 12 and pitch 10 that is 9 * 2 / 12 = 1.5. It is 0 when the pitch is unchanged.
  const double lift = lineHeight > 0 ? metrics.ascent() * (lineHeight - pitch) / lineHeight : 0;
  const double blockHeight = pitch * double(setting.lines.size());
  double y = box.top();
  if (node.vAlign == CardVAlign::center) y = box.center().y() - blockHeight / 2;
  else if (node.vAlign == CardVAlign::bottom) y = box.bottom() - blockHeight;

  // The PDF cuts after the last line; the screen ends it with an ellipsis.
  const QStringList lines = pdfFace ? setting.lines : cardScreenLines(setting, screenFont, box.width(), p.device());
  p.save();
  p.setPen(cardColor(node.color));
  if (!pdfFace) p.setFont(screenFont);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // The line box keeps the full line height even when the pitch is smaller, so squeezed boxes
    // overlap while their tops stay one pitch apart.
    const QRectF lineBox(box.left(), y + pitch * double(i) - lift, box.width(), lineHeight);
    if (pdfFace) {
      pdfFace->drawText(p, lineBox, lines[i], sizeUnits, cardHorizontal(node.align) | Qt::AlignAbsolute | Qt::AlignTop,
                        direction);
    } else {
      drawCardScreenLine(p, screenFont, lines[i], lineBox, node.align, direction);
    }
  }
  p.restore();
}

}  // namespace

Qt::LayoutDirection cardTextDirection(const CardTextNode& node, bool sceneRtl) {
  return node.ltr || !sceneRtl ? Qt::LeftToRight : Qt::RightToLeft;
}

QStringList cardScreenLines(const CardTextSetting& setting, const QFont& font, double widthPx,
                            const QPaintDevice* device) {
  QStringList lines = setting.lines;
  if (setting.truncated && !lines.isEmpty()) {
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // last() detaches this list from the setting's, so the caller's lines stay as they were.
    QString& last = lines.last();
    const QString ellipsis = QStringLiteral("…");
    // The line itself is already cut to the width: make room for the ellipsis.
    while (!last.isEmpty() && metrics.horizontalAdvance(last + ellipsis) > widthPx) last.chop(1);
    // Trimming leaves no space before the ellipsis. If no part of the line fits beside it, the
    // ellipsis stands alone.
    last = last.trimmed() + ellipsis;
  }
  return lines;
}

QFont cardScreenFont(const CardFont& font, CardWeight weight, double sizePt, double deviceDpi) {
  QFont f;
  f.setFamilies({font.family()});
  f.setWeight(static_cast<QFont::Weight>(cardFaceOf(font, weight).weight));
  // Cancels the device's own scaling: at 96 dpi a size of 24 is set as 18 pt, which Qt draws as 24
  // pixels. The lower bound is there because Qt rejects sizes of zero or less.
  f.setPointSizeF(std::max(0.01, sizePt * 72.0 / deviceDpi));
  // Without hinting, advances grow in step with the size, so breaks measured at 72 dpi still suit
  // other scales.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(true);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

CardTextSetting setCardText(const CardTextNode& node, const CardFont& font) {
  CardTextSetting out;
  out.sizePt = node.effectiveSizePt();
  // No lines are set for empty text, and paintCardText then returns early.
  if (node.text.isEmpty()) return out;
  const QImage& device = cardReferenceDevice();
  const double widthPt = node.rect.width * kCardPtPerMm;
  if (node.maxLines <= 1) {
    // One line: a line break in the text reads as a space.
    const QString line = QString(node.text).replace(u'\n', u' ');
    const QFontMetricsF metrics(cardScreenFont(font, node.weight, out.sizePt), &device);
    const double natural = metrics.horizontalAdvance(line);
    // The whole line is kept and only the size gives way, even below minPt: 120 pt of text in a
    // width of 100 pt takes 6 pt down to 5 pt. `truncated` therefore stays false here.
    if (natural > widthPt && natural > 0) out.sizePt *= widthPt / natural;
    out.lines << line;
    return out;
  }
  // Line breaks in the text start new lines; each paragraph wraps in the width.
  const QStringList paragraphs = node.text.split(u'\n');
  const QFont measured = cardScreenFont(font, node.weight, out.sizePt);
  for (qsizetype p = 0; p < paragraphs.size(); ++p) {
    const QString& paragraph = paragraphs[p];
    if (out.lines.size() >= node.maxLines) {
      // The lines are used up, so what remains counts as cut off only if it holds more than
      // blanks.
      for (qsizetype rest = p; rest < paragraphs.size(); ++rest) out.truncated |= !paragraphs[rest].trimmed().isEmpty();
      break;
    }
    // A blank paragraph still takes one of the maxLines lines, which keeps the gap in the text.
    if (paragraph.trimmed().isEmpty()) {
      out.lines << QString();
      continue;
    }
    QTextLayout layout(paragraph, measured, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int end = 0;
    while (out.lines.size() < node.maxLines) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      // The width has to be set before the line's start and length are read, because it decides
      // how much text the line takes.
      line.setLineWidth(widthPt);
      end = line.textStart() + line.textLength();
      // Trimming drops the space at the break, which would otherwise count in the advance and push
      // centred or right-aligned lines off.
      out.lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // `end` is where the last placed line stops; any text other than blanks after it means the
    // paragraph was cut.
    out.truncated |= !paragraph.mid(end).trimmed().isEmpty();
  }
  return out;
}

QPainterPath cardQrModules(const QString& data, int* size) {
  thread_local QHash<QString, CardCodePath> cache;
  const CardCodePath& code = cardPaintCached(cache, data, [&data] {
    CardCodePath out;
    if (data.isEmpty()) return out;
    ZXing::BitMatrix matrix;
    try {
      // Without a margin and with a requested size of 0 by 0, the matrix has one cell per module
      // and no quiet zone, so its width is the module count.
      matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                   .setEncoding(ZXing::CharacterSet::UTF8)
                   .setEccLevel(kCardQrLevelM)
                   .setMargin(0)
                   .encode(data.toStdWString(), 0, 0);
    } catch (const std::exception&) {
      // The empty result is cached too, so a value that cannot be encoded is not tried again at
      // each repaint.
      return out;
    }
    out.size = matrix.width();
    out.path.setFillRule(Qt::WindingFill);
    for (int y = 0; y < matrix.height(); ++y) {
      for (int x = 0; x < matrix.width();) {
        if (!matrix.get(x, y)) {
          ++x;
          continue;
        }
        // Dark neighbours in a row join into one rectangle: modules 3, 4 and 5 become x = 3, width
        // 3. Separate squares could show faint seams under antialiasing.
        int run = x;
        while (run < matrix.width() && matrix.get(run, y)) ++run;
        out.path.addRect(x, y, run - x, 1);
        x = run;
      }
    }
    return out;
  });
  if (size) *size = code.size;
  // Returned by value, so the caller's path outlives a later clearing of the cache.
  return code.path;
}

QPainterPath cardBarcodeModules(const QString& data, int* modules) {
  thread_local QHash<QString, CardCodePath> cache;
  const CardCodePath& code = cardPaintCached(cache, data, [&data] {
    CardCodePath out;
    const QImage row = code128Modules(data);
    if (row.isNull()) return out;
    out.size = row.width();
    for (int x = 0; x < row.width();) {
      // Only the top row is read, as bars do not vary with height; a grey below 128 counts as a
      // bar.
      if (qGray(row.pixel(x, 0)) >= 128) {
        ++x;
        continue;
      }
      int run = x;
      while (run < row.width() && qGray(row.pixel(run, 0)) < 128) ++run;
      // Bars are one unit high; paintCardModules stretches them to the box by being told there is
      // one row.
      out.path.addRect(x, 0, run - x, 1);
      x = run;
    }
    return out;
  });
  if (modules) *modules = code.size;
  return code.path;
}

void paintCardScene(QPainter& painter, const CardScene& scene, const QRectF& target, const CardFont& font,
                    const CardPaintImages& images, const CardPaintPdfFaces* pdfFaces) {
  if (scene.widthMm <= 0 || scene.heightMm <= 0 || target.isEmpty()) return;
  // The scale comes from the width alone and the height follows the scene: a target 856 wide gives
  // k = 10 and a card 539.8 high, whatever the target's height.
  const double k = target.width() / scene.widthMm;  // device units per millimetre
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  const QRectF card(target.topLeft(), QSizeF(scene.widthMm * k, scene.heightMm * k));
  QPainterPath clip;
  clip.addRoundedRect(card, scene.cornerRadiusMm * k, scene.cornerRadiusMm * k);
  // Intersecting respects a clip the caller has already set. It is set before any node turns, so a
  // rotated node is still cut at the card's upright outline.
  painter.setClipPath(clip, Qt::IntersectClip);
  painter.fillRect(card, cardColor(scene.background));
  for (const CardNode& node : scene.nodes) {
    const CardRect& r = cardNodeRect(node);
    const QRectF box(card.left() + r.x * k, card.top() + r.y * k, r.width * k, r.height * k);
    // Saved for each node, so one node's rotation does not carry over to the next.
    painter.save();
    if (const double deg = cardNodeRotation(node); deg != 0) {
      // Moves the origin to the box's centre, turns, and moves back, so the node turns in place;
      // positive degrees go clockwise.
      painter.translate(box.center());
      painter.rotate(deg);
      painter.translate(-box.center());
    }
    // A kind added to CardNode needs its own branch here; without one it would draw nothing and
    // raise no error.
    if (const auto* n = std::get_if<CardBoxNode>(&node)) {
      paintCardBox(painter, *n, box, k);
    } else if (const auto* n = std::get_if<CardTextNode>(&node)) {
      paintCardText(painter, *n, box, k, scene.rtl, font, pdfFaces);
    } else if (const auto* n = std::get_if<CardImageNode>(&node)) {
      paintCardImage(painter, *n, box, k, images);
    } else if (const auto* n = std::get_if<CardQrNode>(&node)) {
      int size = 0;
      const QPainterPath modules = cardQrModules(n->data, &size);
      paintCardModules(painter, modules, size, size, box, n->color);
    } else if (const auto* n = std::get_if<CardBarcodeNode>(&node)) {
      int modules = 0;
      const QPainterPath bars = cardBarcodeModules(n->data, &modules);
      paintCardModules(painter, bars, modules, 1, box, n->color);
    } else if (const auto* n = std::get_if<CardSvgNode>(&node)) {
      paintCardSvg(painter, *n, box);
    }
    painter.restore();
  }
  painter.restore();
}

}  // namespace quorvi
