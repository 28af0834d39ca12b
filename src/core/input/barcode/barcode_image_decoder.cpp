#include "core/input/barcode/barcode_image_decoder.h"

#include <QImage>

// Text as UTF-8 (the library's coming default); undefined again below so it
// stays this file's own.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#undef ZX_USE_UTF8

#include <string>

namespace quorvi {

namespace {

// Either text type, whichever the library's headers were first included with.
QString barcodeDecoderText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
[[maybe_unused]] QString barcodeDecoderText(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

QList<DetectedBarcode> decodeBarcodes(const QImage& image) {
  QList<DetectedBarcode> found;
  if (image.isNull()) return found;
  const QImage gray = image.format() == QImage::Format_Grayscale8 ? image : image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(gray.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Any);
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
  for (const ZXing::Result& result : results) {
    if (!result.isValid()) continue;
    found.append({barcodeDecoderText(result.text()),
                  QString::fromLatin1(ZXing::ToString(result.format()))});
  }
  return found;
}

}  // namespace quorvi
