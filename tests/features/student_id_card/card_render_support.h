#pragma once

// Paints card scenes on screen and through the PDF, and rasterises PDFs
// with poppler's tools, for the renderer and sheet tests.
#include "core/utils/arabic_pdf_font.h"
#include "features/student_id_card/data/student_card_pdf_service.h"
#include "features/student_id_card/engine/card_scene_painter.h"
#include "features/student_id_card/engine/card_scene_pdf.h"

#include "test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace quorvi::testing {

inline bool hasPopplerTools() { return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(); }

/// The scene painted on screen into an image `widthPx` wide.
inline QImage paintCardOnScreen(const CardScene& scene, const CardFont& font, int widthPx,
                                const CardPaintImages& images = {}) {
  CardFont::ensureRegistered();
  const int height = int(std::lround(widthPx / scene.widthMm * scene.heightMm));
  QImage image(widthPx, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  paintCardScene(p, scene, QRectF(0, 0, widthPx, height), font, images);
  p.end();
  return image;
}

inline CardPdfFonts cardPdfFontsOf(const CardFont& font) {
  CardFont::ensureRegistered();
  const QHash<QString, QByteArray> bytes = StudentCardPdfService::loadFontBytes(font);
  const auto make = [&](const CardFontFace& face) { return *ArabicPdfFont::fromBytes(bytes.value(face.assetPath)); };
  return {make(font.regular()), make(font.semibold()), make(font.bold())};
}

/// A one-page PDF of the card's size holding the scene.
inline QByteArray cardScenePdfBytes(const CardScene& scene, const CardFont& font, const CardPdfImages& images = {}) {
  const CardPdfFonts fonts = cardPdfFontsOf(font);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(scene.widthMm, scene.heightMm), QPageSize::Millimeter, QString(),
                                             QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
  QPainter p(&writer);
  CardScenePdf::build(p, scene, font, fonts, images);
  p.end();
  buffer.close();
  return bytes;
}

/// Runs a poppler tool; its standard output.
inline QByteArray runPoppler(const QString& tool, const QStringList& args) {
  QProcess process;
  process.start(tool, args);
  EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

inline QString writeCardPdf(const TempDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

/// Page `page` (from 1) of the PDF rasterised `widthPx` wide.
inline QImage rasterisedPdfPage(const TempDir& dir, const QString& pdfPath, int page, int widthPx) {
  const QString prefix = dir.filePath(QStringLiteral("page_%1").arg(page));
  runPoppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                          QStringLiteral("-scale-to-x"), QString::number(widthPx),
                                          QStringLiteral("-scale-to-y"), QStringLiteral("-1"), pdfPath, prefix});
  return QImage(prefix + QStringLiteral(".png"));
}

/// The mean absolute difference per channel (0-255) of two images of one
/// size, both taken down to a quarter first.
inline double meanCardDifference(const QImage& a, const QImage& b) {
  const QSize size(std::max(1, a.width() / 4), std::max(1, a.height() / 4));
  const QImage x = a.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double sum = 0;
  for (int j = 0; j < size.height(); ++j) {
    for (int i = 0; i < size.width(); ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * size.width() * size.height());
}

// The barcode's own area of a card image `scale` pixels per millimetre wide,
// with a quiet zone; whole cards confuse the reader's line merging.
inline QImage barcodeArea(const QImage& card, const CardBarcodeNode& node, double scale) {
  const QRectF r(node.rect.x * scale, node.rect.y * scale, node.rect.width * scale, node.rect.height * scale);
  // A turned node covers the square around its centre.
  const double side = node.rotationDeg == 0 ? 0 : std::max(r.width(), r.height());
  const QRectF bounds = side == 0 ? r : QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
  const QRect source = bounds.adjusted(-scale, -scale, scale, scale).toAlignedRect().intersected(card.rect());
  QImage area(source.size() + QSize(80, 80), QImage::Format_RGB32);
  area.fill(Qt::white);
  QPainter p(&area);
  p.drawImage(QPoint(40, 40), card, source);
  return area;
}

}  // namespace quorvi::testing
