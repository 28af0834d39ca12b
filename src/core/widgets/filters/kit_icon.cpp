/*
 * Draws a KitIcon from whichever of its three sources is set. Material glyphs and general-set
 * icons go to their own painters; a KitLine becomes a small SVG document, built by bodyOf() and
 * documentOf() and rendered by Qt. The document text holds both shape and colour and serves as the
 * key of a process-wide renderer table, so repeated paints in one colour skip the parsing. That
 * table has no lock, so painting must stay on one thread.
 */
#include "core/widgets/filters/kit_icon.h"

#include "core/widgets/icons/huge_icon.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace quorvi {

namespace {

// Path data in the general set's 24 x 24 grid.
QString bodyOf(KitLine line) {
  // The paths carry no stroke settings of their own; they inherit them from the svg element in
  // documentOf(). A new KitLine value needs a case here, or it falls to the empty return and
  // paints nothing.
  switch (line) {
    case KitLine::check:
      return QStringLiteral(R"(<path d="M5 14L8.5 17.5L19 6.5"/>)");
    case KitLine::cross:
      return QStringLiteral(R"(<path d="M18.9991 19L5 5.00098"/><path d="M19 5L5.00092 18.999"/>)");
    case KitLine::circledCross:
      return QStringLiteral(
          R"(<path d="M22 12C22 6.47715 17.5228 2 12 2C6.47715 2 2 6.47715 2 12C2 17.5228 6.47715 22 12 22C17.5228 22 22 17.5228 22 12Z"/>)"
          R"(<path d="M14.9994 15L12 12.0003M12 12.0003L9 9M12 12.0003L9.00064 15M12 12.0003L15 9"/>)");
    case KitLine::chevronDown:
      return QStringLiteral(R"(<path d="M18 9.00005C18 9.00005 13.5811 15 12 15C10.4188 15 6 9 6 9"/>)");
    case KitLine::lightBulb:
      return QStringLiteral(
          R"(<path d="M8 16.4998C6.7725 15.4011 6 13.7768 6 11.9998C6 8.68605 8.68629 5.99976 12 5.99976C15.3137 5.99976 18 8.68605 18 11.9998C18 13.7768 17.2275 15.4011 16 16.4998"/>)"
          R"(<path d="M12 11.9998V16.4998"/><path d="M9.5 18.9998H14.5"/><path d="M10.5 21.4998H13.5"/>)"
          R"(<path d="M3.5 11.9998H2.5M5.98438 5.97632L5.23438 5.23022M18.0195 5.97632L18.7695 5.23022M21.5 11.9998H20.5M12 2.49976V3.49976"/>)");
    case KitLine::sun:
      return QStringLiteral(
          R"(<path d="M17 12C17 14.7614 14.7614 17 12 17C9.23858 17 7 14.7614 7 12C7 9.23858 9.23858 7 12 7C14.7614 7 17 9.23858 17 12Z"/>)"
          R"(<path d="M12 2V3.5M12 20.5V22M19.0708 19.0713L18.0101 18.0106M5.98926 5.98926L4.9286 4.9286M22 12H20.5M3.5 12H2M19.0713 4.92871L18.0106 5.98937M5.98975 18.0107L4.92909 19.0714"/>)");
    case KitLine::sunWavy:
      return QStringLiteral(
          R"(<path d="M17 12C17 14.7614 14.7614 17 12 17C9.23858 17 7 14.7614 7 12C7 9.23858 9.23858 7 12 7C14.7614 7 17 9.23858 17 12Z"/>)"
          R"(<path d="M12 2C11.6227 2.33333 11.0945 3.2 12 4M12 20C12.3773 20.3333 12.9055 21.2 12 22M19.5 4.50271C18.9685 4.46982 17.9253 4.72293 18.0042 5.99847M5.49576 17.5C5.52865 18.0315 5.27555 19.0747 4 18.9958M5.00271 4.5C4.96979 5.03202 5.22315 6.0763 6.5 5.99729M18 17.5026C18.5315 17.4715 19.5747 17.7108 19.4958 18.9168M22 12C21.6667 11.6227 20.8 11.0945 20 12M4 11.5C3.66667 11.8773 2.8 12.4055 2 11.5"/>)");
  }
  return {};
}

QString documentOf(KitLine line, const QColor& color) {
  // Colour and alpha are written apart: a half-transparent red becomes stroke "#ff0000" with an
  // opacity of about 0.5. Size is left out, because the renderer scales the 24 x 24 view box to
  // the target, and one document serves every size.
  return QStringLiteral(
             R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" fill="none" )"
             R"(stroke="%1" stroke-opacity="%2" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round">%3</svg>)")
      .arg(color.name(QColor::HexRgb))
      .arg(color.alphaF())
      .arg(bodyOf(line));
}

}  // namespace

void KitIcon::paint(QPainter& painter, const QRectF& rect, qreal size, const QColor& color,
                    Qt::LayoutDirection direction) const {
  if (isNull() || size <= 0) return;
  // Only the centre of rect counts, not its extent: in a 48 x 48 rect at the origin, size 18 gives
  // a box from 15 to 33 both ways, and a size larger than rect spills over its edges.
  const QRectF box(rect.center().x() - size / 2, rect.center().y() - size / 2, size, size);
  if (material_) {
    // Only the Material painter is given the direction; the other two kinds are drawn the same way
    // in both.
    MaterialIconPainter::paint(painter, box, *material_, color, direction);
    return;
  }
  if (huge_ != nullptr) {
    HugeIconPainter::paint(painter, box, *huge_, color);
    return;
  }
  // The documents are small; one renderer per icon and colour is kept for
  // the life of the process (the table is never destroyed, so it still
  // holds them at exit).
  static auto& renderers = *new QHash<QString, QSvgRenderer*>();
  // line_ is certain to be set here: the icon is not null and the other two kinds have returned.
  const QString doc = documentOf(*line_, color);
  // Each new colour adds an entry, so a colour fade could grow the table without end. It is
  // emptied when a new document arrives while it holds 257; one already in it never triggers that,
  // so its renderer stays valid.
  if (renderers.size() > 256 && !renderers.contains(doc)) {
    qDeleteAll(renderers);
    renderers.clear();
  }
  // The reference points into the table, so it has to be taken after the clearing above. A new key
  // starts as a null pointer, which the next line fills in place.
  QSvgRenderer*& renderer = renderers[doc];
  if (renderer == nullptr) renderer = new QSvgRenderer(doc.toUtf8());
  renderer->render(&painter, box);
}

}  // namespace quorvi
