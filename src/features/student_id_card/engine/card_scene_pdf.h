#pragma once

#include "core/utils/arabic_pdf_font.h"
#include "features/student_id_card/engine/card_font.h"
#include "features/student_id_card/engine/card_scene.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace quorvi {

/// The three embedded fonts of a card PDF, made from the card font's faces.
struct CardPdfFonts {
  ArabicPdfFont regular;
  ArabicPdfFont semibold;
  ArabicPdfFont bold;
};

/// The pictures of one card in a PDF; null when missing.
struct CardPdfImages {
  QImage photo;
  QImage logo;
  /// The decoded picture of encoded bytes; none for missing, empty or
  /// undecodable bytes.
  [[nodiscard]] static std::optional<QImage> fromBytes(const QByteArray& bytes);
};

/// One card side as PDF content: the card painter on a PDF page whose unit
/// is the point (a QPdfWriter at 72 dpi).
struct CardScenePdf {
  /// The card's size in points.
  [[nodiscard]] static QSizeF sizeOf(const CardScene& scene);
  /// Paints `scene` with its top-left corner at `topLeft` (points).
  static void build(QPainter& painter, const CardScene& scene, const CardFont& font, const CardPdfFonts& fonts,
                    const CardPdfImages& images, QPointF topLeft = {});
};

}  // namespace quorvi
