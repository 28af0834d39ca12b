#include "core/input/barcode/barcode_image_decoder.h"
#include "core/input/barcode/code128_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace quorvi {
namespace {

/// A code drawn by zxing-cpp's writer, each module `scale` pixels.
QImage barcodeDecoderTestImage(ZXing::BarcodeFormat format, const std::string& text, int width, int height) {
  const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format).setMargin(10).encode(text, width, height);
  QImage image(matrix.width(), matrix.height(), QImage::Format_RGB32);
  for (int y = 0; y < matrix.height(); ++y) {
    for (int x = 0; x < matrix.width(); ++x) image.setPixel(x, y, matrix.get(x, y) ? 0xff000000 : 0xffffffff);
  }
  return image;
}

TEST(BarcodeImageDecoderTest, ReadsGeneratedCodes) {
  struct Case {
    ZXing::BarcodeFormat format;
    std::string text;
    int width;
    int height;
    QString expectedFormat;
  };
  const Case cases[] = {
      {ZXing::BarcodeFormat::QRCode, "ST-2026-0042", 240, 240, QStringLiteral("QRCode")},
      {ZXing::BarcodeFormat::QRCode, "  padded code ", 240, 240, QStringLiteral("QRCode")},
      {ZXing::BarcodeFormat::Code128, "STU123456", 400, 120, QStringLiteral("Code128")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QList<DetectedBarcode> found = decodeBarcodes(barcodeDecoderTestImage(c.format, c.text, c.width, c.height));
    ASSERT_EQ(found.size(), 1);
    // The raw value is kept as read, white space included.
    EXPECT_EQ(found[0].rawValue, QString::fromStdString(c.text));
    EXPECT_EQ(found[0].format, c.expectedFormat);
  }
}

TEST(BarcodeImageDecoderTest, BlankAndNullImagesGiveNothing) {
  QImage blank(320, 240, QImage::Format_RGB32);
  blank.fill(Qt::white);
  EXPECT_TRUE(decodeBarcodes(blank).isEmpty());
  EXPECT_TRUE(decodeBarcodes(QImage()).isEmpty());
}

TEST(BarcodeImageDecoderTest, FindsTwoCodesInOneFrame) {
  const QImage qr = barcodeDecoderTestImage(ZXing::BarcodeFormat::QRCode, "FIRST-1", 200, 200);
  const QImage bars = barcodeDecoderTestImage(ZXing::BarcodeFormat::Code128, "SECOND-2", 360, 120);
  QImage frame(qr.width() + bars.width() + 40, qMax(qr.height(), bars.height()) + 40, QImage::Format_RGB32);
  frame.fill(Qt::white);
  {
    QPainter painter(&frame);
    painter.drawImage(20, 20, qr);
    painter.drawImage(qr.width() + 20, 20, bars);
  }
  QStringList values;
  for (const DetectedBarcode& code : decodeBarcodes(frame)) values.append(code.rawValue);
  values.sort();
  EXPECT_EQ(values, (QStringList{QStringLiteral("FIRST-1"), QStringLiteral("SECOND-2")}));
}

// The app's own Code 128 symbol (as the ID cards and the student form draw
// it), `scale` pixels a module, with quiet zones.
QImage barcodeDecoderTestCode128(const QString& text, int scale, int height) {
  const QImage modules = code128Modules(text);
  QImage image((modules.width() + 20) * scale, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawImage(QRect(10 * scale, 10, modules.width() * scale, height - 20), modules);
  return image;
}

// A camera sees codes cut by the frame's edge, blurred, smudged and noisy.
// Whatever a frame holds, the reader gives codes or nothing; it never ends
// the process (the reader once threw out of a cut-off Code 128).
TEST(BarcodeImageDecoderTest, CutOffAndDamagedCodesNeverEndTheProcess) {
  const QList<QImage> codes = {
      barcodeDecoderTestCode128(QStringLiteral("STU-000123"), 2, 90),
      barcodeDecoderTestCode128(QStringLiteral("20260042"), 3, 120),
      barcodeDecoderTestCode128(QStringLiteral("a"), 1, 40),
      barcodeDecoderTestImage(ZXing::BarcodeFormat::QRCode, "ST-2026-0042", 160, 160),
      barcodeDecoderTestImage(ZXing::BarcodeFormat::QRCode, "https://example.test/p/tok_123", 240, 240),
  };
  QRandomGenerator random(20261228);
  int frames = 0;
  for (const QImage& code : codes) {
    for (int i = 0; i < 300; ++i) {
      // A crop anywhere in the code, from a sliver to the whole of it.
      const int w = 1 + random.bounded(code.width());
      const int h = 1 + random.bounded(code.height());
      QImage frame = code.copy(random.bounded(code.width() - w + 1), random.bounded(code.height() - h + 1), w, h);
      switch (i % 4) {
        case 1:  // flipped modules
          for (int n = random.bounded(w * h / 8 + 1); n > 0; --n) {
            const int x = random.bounded(w);
            const int y = random.bounded(h);
            frame.setPixel(x, y, frame.pixel(x, y) == 0xff000000 ? 0xffffffff : 0xff000000);
          }
          break;
        case 2:  // squeezed or stretched, as a tilted camera sees it
          frame = frame.scaled(1 + random.bounded(2 * w), 1 + random.bounded(2 * h));
          break;
        case 3:  // a smudge across it
          if (w > 2 && h > 2) {
            QPainter painter(&frame);
            painter.fillRect(random.bounded(w), 0, 1 + random.bounded(w / 2 + 1), h, Qt::gray);
          }
          break;
        default: break;
      }
      for (const DetectedBarcode& found : decodeBarcodes(frame)) EXPECT_FALSE(found.format.isEmpty());
      ++frames;
    }
  }
  EXPECT_EQ(frames, 1500);
}

}  // namespace
}  // namespace quorvi
