#include "core/input/barcode/barcode_image_decoder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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

}  // namespace
}  // namespace quorvi
