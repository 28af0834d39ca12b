/*
 * Encodes text with ZXing and copies the resulting bars into a one-pixel-high image.
 */
#include "core/input/barcode/code128_writer.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>

namespace quorvi {

QImage code128Modules(const QString& text) {
  if (text.isEmpty()) return {};
  ZXing::BitMatrix matrix;
  try {
    // Width 1 asks for the narrowest symbol: one pixel per module.
    matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).setMargin(0).encode(text.toStdWString(), 1, 1);
  } catch (const std::exception&) {
    // The encoder throws on text it cannot encode; callers get a null image instead.
    return {};
  }
  if (matrix.width() <= 0) return {};
  QImage row(matrix.width(), 1, QImage::Format_RGB32);
  // Row 0 is enough, because a linear barcode's rows are identical.
  for (int x = 0; x < matrix.width(); ++x) row.setPixel(x, 0, matrix.get(x, 0) ? 0xff000000 : 0xffffffff);
  return row;
}

}  // namespace quorvi
