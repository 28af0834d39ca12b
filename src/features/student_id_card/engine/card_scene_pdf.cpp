/*
 * Decodes card pictures and paints one card side through paintCardScene, with the card's
 * millimetres turned into points.
 */
#include "features/student_id_card/engine/card_scene_pdf.h"

#include "features/student_id_card/engine/card_scene_painter.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace quorvi {

std::optional<QImage> CardPdfImages::fromBytes(const QByteArray& bytes) {
  if (bytes.isEmpty()) return std::nullopt;
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  // The format is read from the bytes, as a bare buffer has no file name to hint at it; the reader
  // opens the buffer itself.
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

QSizeF CardScenePdf::sizeOf(const CardScene& scene) {
  return {scene.widthMm * kCardPtPerMm, scene.heightMm * kCardPtPerMm};
}

void CardScenePdf::build(QPainter& painter, const CardScene& scene, const CardFont& font, const CardPdfFonts& fonts,
                         const CardPdfImages& images, QPointF topLeft) {
  // Holds pointers into `fonts`, so it serves only for the length of this call.
  const CardPaintPdfFaces faces{&fonts.regular, &fonts.semibold, &fonts.bold};
  paintCardScene(painter, scene, QRectF(topLeft, sizeOf(scene)), font, CardPaintImages{images.photo, images.logo},
                 &faces);
}

}  // namespace quorvi
