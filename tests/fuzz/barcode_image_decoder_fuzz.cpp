// The camera scanner's frame reading over any bytes: an encoded picture
// (PNG, JPEG, ...) when the bytes read as one, else raw grey pixels whose
// row width the first byte gives. Whatever the frame holds, the reader
// gives codes with a format name or nothing.
#include "core/input/barcode/barcode_image_decoder.h"
#include "fuzz_support.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace {

// Bigger than any camera frame the scanner is handed; bigger pictures only
// slow the search down.
constexpr int kMaxFrameSide = 2048;

QImage frameOf(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.isValid() && size.width() <= kMaxFrameSide && size.height() <= kMaxFrameSide) {
    QImage picture = reader.read();
    if (!picture.isNull()) return picture;
  }
  if (bytes.size() < 2) return {};
  const int width = 1 + static_cast<unsigned char>(bytes.at(0));
  const int height = int((bytes.size() - 1) / width);
  if (height == 0) return {};
  QImage raw(width, height, QImage::Format_Grayscale8);
  for (int y = 0; y < height; ++y) std::memcpy(raw.scanLine(y), bytes.constData() + 1 + y * width, width);
  return raw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  fuzz::ensureApplication();
  const QImage frame = frameOf(fuzz::bytes(data, size));
  const QList<DetectedBarcode> found = decodeBarcodes(frame);
  if (frame.isNull()) require(found.isEmpty(), "a null frame holds no code");
  for (const DetectedBarcode& code : found) require(!code.format.isEmpty(), "a code has a format name");
  return 0;
}
