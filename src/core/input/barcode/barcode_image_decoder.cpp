#include "core/input/barcode/barcode_image_decoder.h"

#include <QImage>

// In C++ its C interface lies in namespace zbar.
#include <zbar.h>

#include <cstring>
#include <memory>
#include <vector>

namespace quorvi {

namespace {

// The names the app has always given the formats (the writer's own names).
QString barcodeDecoderFormatName(zbar::zbar_symbol_type_t type) {
  switch (type) {
    case zbar::ZBAR_QRCODE: return QStringLiteral("QRCode");
    case zbar::ZBAR_CODE128: return QStringLiteral("Code128");
    case zbar::ZBAR_CODE39: return QStringLiteral("Code39");
    case zbar::ZBAR_CODE93: return QStringLiteral("Code93");
    case zbar::ZBAR_CODABAR: return QStringLiteral("Codabar");
    case zbar::ZBAR_EAN13: return QStringLiteral("EAN-13");
    case zbar::ZBAR_EAN8: return QStringLiteral("EAN-8");
    case zbar::ZBAR_UPCA: return QStringLiteral("UPC-A");
    case zbar::ZBAR_UPCE: return QStringLiteral("UPC-E");
    case zbar::ZBAR_I25: return QStringLiteral("ITF");
    case zbar::ZBAR_DATABAR: return QStringLiteral("DataBar");
    case zbar::ZBAR_DATABAR_EXP: return QStringLiteral("DataBarExpanded");
    case zbar::ZBAR_PDF417: return QStringLiteral("PDF417");
    default: return QString::fromLatin1(zbar::zbar_get_symbol_name(type));
  }
}

struct ZbarScannerDeleter {
  void operator()(zbar::zbar_image_scanner_t* scanner) const { zbar::zbar_image_scanner_destroy(scanner); }
};
struct ZbarImageDeleter {
  void operator()(zbar::zbar_image_t* image) const { zbar::zbar_image_destroy(image); }
};

}  // namespace

// Camera frames are outside input: the reader is one that answers a cut-off
// or damaged code with nothing rather than an exception or an abort (the
// writer's own reader threw out of a cut-off Code 128).
QList<DetectedBarcode> decodeBarcodes(const QImage& image) {
  QList<DetectedBarcode> found;
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return found;
  const QImage gray = image.format() == QImage::Format_Grayscale8 ? image : image.convertToFormat(QImage::Format_Grayscale8);
  if (gray.isNull()) return found;
  // The reader takes rows without padding.
  const auto width = static_cast<size_t>(gray.width());
  const auto height = static_cast<size_t>(gray.height());
  std::vector<unsigned char> pixels(width * height);
  for (size_t y = 0; y < height; ++y) {
    std::memcpy(pixels.data() + y * width, gray.constScanLine(static_cast<int>(y)), width);
  }

  const std::unique_ptr<zbar::zbar_image_scanner_t, ZbarScannerDeleter> scanner(zbar::zbar_image_scanner_create());
  const std::unique_ptr<zbar::zbar_image_t, ZbarImageDeleter> frame(zbar::zbar_image_create());
  if (!scanner || !frame) return found;
  // Every symbology the reader knows, not only its defaults.
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_set_format(frame.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(frame.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  zbar::zbar_image_set_data(frame.get(), pixels.data(), static_cast<unsigned long>(pixels.size()), nullptr);
  if (zbar::zbar_scan_image(scanner.get(), frame.get()) <= 0) return found;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(frame.get()); symbol != nullptr;
       symbol = zbar::zbar_symbol_next(symbol)) {
    const char* data = zbar::zbar_symbol_get_data(symbol);
    const unsigned length = zbar::zbar_symbol_get_data_length(symbol);
    found.append({QString::fromUtf8(data, static_cast<qsizetype>(length)),
                  barcodeDecoderFormatName(zbar::zbar_symbol_get_type(symbol))});
  }
  return found;
}

}  // namespace quorvi
