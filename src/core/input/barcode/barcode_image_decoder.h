#pragma once

#include <QList>
#include <QString>

class QImage;

namespace quorvi {

/// One code found in an image.
struct DetectedBarcode {
  /// The code's text as read, untrimmed.
  QString rawValue;
  /// The symbology's name ("QRCode", "Code128", ...).
  QString format;

  friend bool operator==(const DetectedBarcode&, const DetectedBarcode&) = default;
};

/// Every QR code and barcode (all formats) found in `image`, in the reader's
/// order. A null or blank image gives none; a damaged or cut-off code is
/// not read (never an exception).
[[nodiscard]] QList<DetectedBarcode> decodeBarcodes(const QImage& image);

}  // namespace quorvi
