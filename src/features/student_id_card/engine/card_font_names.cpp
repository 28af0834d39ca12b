/*
 * Maps a numeric weight to a style name and passes it with the family to renamedTrueTypeFont.
 */
#include "features/student_id_card/engine/card_font_names.h"

#include "core/utils/arabic_pdf_font.h"

namespace quorvi {

namespace {

// Weights between steps round down: 650 gives SemiBold, 500 gives Regular.
QString cardFontStyle(int weight) {
  if (weight >= 800) return QStringLiteral("ExtraBold");
  if (weight >= 700) return QStringLiteral("Bold");
  if (weight >= 600) return QStringLiteral("SemiBold");
  return QStringLiteral("Regular");
}

}  // namespace

QByteArray renamedCardFont(const QByteArray& bytes, const QString& family, int weight) {
  return renamedTrueTypeFont(bytes, family, cardFontStyle(weight));
}

}  // namespace quorvi
