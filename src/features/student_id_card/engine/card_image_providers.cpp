/*
 * Loads one picture file as a QImage fit for a card on screen.
 */
#include "features/student_id_card/engine/card_image_providers.h"

#include <QImageReader>

namespace quorvi {

QImage CardImageProviders::sized(const QString& path) {
  if (path.isEmpty()) return {};
  QImageReader reader(path);
  // Must be set before read(), so the width tested below is the turned picture's.
  reader.setAutoTransform(true);
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return {};
  // A 1200 by 1600 picture becomes 360 by 480.
  if (image.width() > 360) image = image.scaledToWidth(360, Qt::SmoothTransformation);
  return image;
}

}  // namespace quorvi
