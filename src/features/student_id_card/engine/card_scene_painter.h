#pragma once

// Offered for reuse by other features.

#include "features/student_id_card/engine/card_font.h"
#include "features/student_id_card/engine/card_scene.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;
class QPaintDevice;
class QPainterPath;
class QFont;

namespace quorvi {

class ArabicPdfFont;

/// The pictures of one card for painting: each may be null (missing).
struct CardPaintImages {
  QImage photo;
  QImage logo;
};

/// The three faces a PDF card is set in (one ArabicPdfFont per face file).
struct CardPaintPdfFaces {
  const ArabicPdfFont* regular = nullptr;
  const ArabicPdfFont* semibold = nullptr;
  const ArabicPdfFont* bold = nullptr;
};

/// How a text node is set: its lines (already broken), the size it is drawn
/// at and whether text was left over after the last line. The same for
/// screen and paper, since both take it from here.
struct CardTextSetting {
  QStringList lines;
  double sizePt = 0;
  bool truncated = false;
};

/// The font of `font`'s face for `weight` at `sizePt`, without hinting, as
/// the screen draws it (on a 72-dpi device a point is a pixel).
[[nodiscard]] QFont cardScreenFont(const CardFont& font, CardWeight weight, double sizePt, double deviceDpi = 72);

/// Line breaks and size of a text node set in `font`: one line shrunk until
/// it fits, or up to maxLines lines wrapped in the rectangle's width.
[[nodiscard]] CardTextSetting setCardText(const CardTextNode& node, const CardFont& font);

/// Left to right for an ltr node or a left-to-right scene, else right to left.
[[nodiscard]] Qt::LayoutDirection cardTextDirection(const CardTextNode& node, bool sceneRtl);

/// The lines the screen draws for `setting` in a box `widthPx` wide with
/// `font`: the setting's lines, the last ending with "…" when text was left.
[[nodiscard]] QStringList cardScreenLines(const CardTextSetting& setting, const QFont& font, double widthPx,
                                          const QPaintDevice* device);

/// The one routine that paints a scene, on screen and into a PDF. `target`
/// is the card's rectangle in the painter's device units; with `pdfFaces`
/// texts are drawn through the PDF fonts (cut after the last line), without
/// them in the card font's screen faces (the last line ends with "…").
/// A QR code or barcode whose value cannot be encoded draws nothing.
void paintCardScene(QPainter& painter, const CardScene& scene, const QRectF& target, const CardFont& font,
                    const CardPaintImages& images, const CardPaintPdfFaces* pdfFaces = nullptr);

/// The dark modules of a QR code of `data` at level M as rows of module
/// runs, or empty when it cannot be encoded; `size` gets the modules across.
[[nodiscard]] QPainterPath cardQrModules(const QString& data, int* size);
/// The bars of the Code 128 symbol of `data`, one unit per module, or empty;
/// `modules` gets the symbol's width in modules.
[[nodiscard]] QPainterPath cardBarcodeModules(const QString& data, int* modules);

}  // namespace quorvi
