/*
 * Turns a prepared print job into PDF bytes: the fonts are parsed first, then the front and back
 * scene of each card is painted through one QPainter on a QPdfWriter. An A4 job gives two pages
 * per sheetful, the fronts and then the mirrored backs; a card-sized job gives two pages per card.
 * Layout is planned in millimetres and painted in points. A font or PDF failure throws, while a
 * picture that cannot be read only becomes a null image and the job goes on.
 */
#include "features/student_id_card/data/card_pdf_builder.h"

#include "core/utils/arabic_pdf_font.h"
#include "core/utils/pdf_page_size.h"
#include "core/utils/pdf_text_layer.h"
#include "features/student_id_card/engine/card_canvas.h"
#include "features/student_id_card/engine/card_scene_pdf.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace quorvi {

namespace {

// A4 upright. Both the clip of a sheet and the final page size come from these two values, so they
// have to stay in step.
constexpr double kA4WidthMm = 210;
constexpr double kA4HeightMm = 297;
// Alpha comes first: 0xFF is opaque, then red 0x94, green 0xA3 and blue 0xB8.
constexpr quint32 kCutMarkColor = 0xFF94A3B8;

// Decodes `path` (format from the content, EXIF orientation applied when
// asked), scaled while decoding so that `side` (the shorter or the longer)
// is at most `limit` pixels.
QImage readCardPicture(const QString& path, bool shorterSide, int limit, bool autoTransform) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(autoTransform);
  // Taken before any EXIF turn. A quarter turn swaps width and height but leaves the shorter and
  // the longer side the same, so the limit holds either way. An invalid size skips the early
  // scaling.
  const QSize stored = reader.size();
  if (stored.isValid() && stored.width() > 0 && stored.height() > 0) {
    const int side = shorterSide ? std::min(stored.width(), stored.height()) : std::max(stored.width(), stored.height());
    if (side > limit) {
      // With the shorter side limited to 360, a 3000 x 4000 photo gets f = 0.12 and decodes at 360
      // x 480. The floor of 1 matters for very thin pictures: 5000 x 2 with the longer side
      // limited to 512 would otherwise round to a height of 0.
      const double f = double(limit) / side;
      reader.setScaledSize(QSize(std::max(1, int(std::lround(stored.width() * f))),
                                 std::max(1, int(std::lround(stored.height() * f)))));
    }
  }
  QImage image = reader.read();
  if (image.isNull()) return {};
  // Readers that cannot scale while decoding leave it to here.
  const int side = shorterSide ? std::min(image.width(), image.height()) : std::max(image.width(), image.height());
  if (side > limit) {
    const double f = double(limit) / side;
    image = image.scaled(std::max(1, int(std::lround(image.width() * f))), std::max(1, int(std::lround(image.height() * f))),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return image;
}

// Encodes the picture in memory and reads it back through CardPdfImages::fromBytes; a failure at
// either end gives a null image. A negative quality leaves the writer's default.
QImage reencodedCardPicture(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image)) return {};
  buffer.close();
  return CardPdfImages::fromBytes(bytes).value_or(QImage());
}

void paintCardCutMarks(QPainter& painter, const CardSheetPlan& plan) {
  for (const QRectF& bar : plan.cutMarks()) {
    painter.fillRect(QRectF(bar.x() * kCardPtPerMm, bar.y() * kCardPtPerMm, bar.width() * kCardPtPerMm,
                            bar.height() * kCardPtPerMm),
                     QColor::fromRgba(kCutMarkColor));
  }
}

}  // namespace

QImage CardPdfBuilder::logoImage(const QString& path) {
  // The longer side is limited here, so the whole logo fits in 512 x 512; PNG keeps its
  // transparency.
  const QImage image = readCardPicture(path, false, 512, false);
  if (image.isNull()) return {};
  return reencodedCardPicture(image, "png", -1);
}

QImage CardPdfBuilder::photoImage(const QString& path) {
  const QImage image = readCardPicture(path, true, 360, true);
  if (image.isNull()) return {};
  // JPEG has no alpha channel, so the picture is brought to an opaque format before it is encoded.
  return reencodedCardPicture(image.convertToFormat(QImage::Format_RGB32), "jpg", 86);
}

QByteArray CardPdfBuilder::build(const CardPrintJob& job) {
  // Fonts: one per face file, shared by faces that share a file.
  QHash<QString, std::shared_ptr<ArabicPdfFont>> byPath;
  // Parses a face on first use and returns a copy of it. A file that serves two faces, say
  // semibold and bold, is parsed once and found by its path the second time.
  const auto fontOf = [&](const CardFontFace& face) -> ArabicPdfFont {
    if (auto it = byPath.constFind(face.assetPath); it != byPath.constEnd()) return **it;
    const auto bytes = job.fontBytes.constFind(face.assetPath);
    if (bytes == job.fontBytes.constEnd() || bytes->isEmpty()) {
      throw std::runtime_error(("Missing card font " + face.assetPath).toStdString());
    }
    auto font = ArabicPdfFont::fromBytes(*bytes);
    if (!font) throw std::runtime_error(("Card font " + face.assetPath + ": " + font.error()).toStdString());
    byPath.insert(face.assetPath, std::make_shared<ArabicPdfFont>(*font));
    return *font;
  };
  // All three faces are resolved before the writer exists, so a missing font throws before any
  // page is begun. The braces evaluate left to right: the first bad face is the one named.
  const CardPdfFonts fonts{fontOf(job.font.regular()), fontOf(job.font.semibold()), fontOf(job.font.bold())};
  const CardStyle style(job.accent);

  CardPdfImages shared;
  if (job.logoPath) shared.logo = logoImage(*job.logoPath);
  QHash<QString, QImage> photos;
  const auto imagesOf = [&](const CardPrintItem& item) {
    // Starts from the shared logo, which is decoded once per job, and adds the photo of this item.
    CardPdfImages images = shared;
    if (item.photoPath && item.content.hasPhoto) {
      auto it = photos.find(*item.photoPath);
      // A null result is kept too, so an unreadable photo is not decoded again for its other side.
      if (it == photos.end()) it = photos.insert(*item.photoPath, photoImage(*item.photoPath));
      images.photo = *it;
    }
    return images;
  };

  const double cardW = job.design.widthMm();
  const double cardH = job.design.heightMm();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // At 72 dots per inch one painter unit is one point, which is why the millimetre values are
  // multiplied by kCardPtPerMm throughout.
  writer.setResolution(72);
  writer.setTitle(QStringLiteral("Student cards"));
  writer.setCreator(QStringLiteral("Quorvi"));
  const QPageSize pageSize = job.layout == CardPrintLayout::a4Sheet
                                 ? QPageSize(QPageSize::A4)
                                 : QPageSize(QSizeF(cardW, cardH), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  // QPageLayout takes the size upright and turns it for landscape. A card 86 mm wide and 54 mm
  // high is therefore passed as 54 x 86 with Landscape.
  const QPageLayout::Orientation orientation =
      job.layout == CardPrintLayout::cardSized && cardW > cardH ? QPageLayout::Landscape : QPageLayout::Portrait;
  QPageSize portraitSize = pageSize;
  if (orientation == QPageLayout::Landscape) {
    portraitSize = QPageSize(QSizeF(cardH, cardW), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  }
  writer.setPageLayout(QPageLayout(portraitSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));

  QPainter painter;
  if (!painter.begin(&writer)) throw std::runtime_error("the PDF could not be started");
  bool firstPage = true;
  // Beginning the painter already opens page one, so the first call adds nothing: four calls make
  // four pages with three calls to the writer.
  const auto newPage = [&] {
    if (!firstPage && !writer.newPage()) throw std::runtime_error("a PDF page could not be added");
    firstPage = false;
  };
  const auto side = [&](const CardPrintItem& item, bool back, QPointF topLeftPt) {
    const CardScene scene = back ? job.design.back(item.content, style) : job.design.front(item.content, style);
    CardScenePdf::build(painter, scene, job.font, fonts, imagesOf(item), topLeftPt);
  };

  if (job.layout == CardPrintLayout::a4Sheet) {
    const CardSheetPlan plan = CardSheetPlan::forCard(cardW, cardH);
    // With 2 columns and 5 rows a sheet takes 10 cards, so 23 cards need three sheets, or six
    // pages, and the last pair holds cards 20 to 22.
    const std::size_t perSheet = std::size_t(plan.columns) * std::size_t(plan.rows);
    for (std::size_t start = 0; start < job.items.size(); start += perSheet) {
      const std::size_t end = std::min(job.items.size(), start + perSheet);
      for (const bool back : {false, true}) {
        newPage();
        painter.save();
        painter.setClipRect(QRectF(0, 0, kA4WidthMm * kCardPtPerMm, kA4HeightMm * kCardPtPerMm));
        // Painted before the cards, so a card that overlaps a mark covers it.
        paintCardCutMarks(painter, plan);
        for (std::size_t i = start; i < end; ++i) {
          const int index = int(i - start);
          const int row = index / plan.columns;
          int column = index % plan.columns;
          // Turning a sheet about its vertical edge swaps left and right, so the backs run from
          // the other side: with 3 columns, 0 becomes 2 and 1 stays. The row does not change.
          if (back) column = plan.columns - 1 - column;
          side(job.items[i], back, QPointF(plan.xOf(column) * kCardPtPerMm, plan.yOf(row) * kCardPtPerMm));
        }
        painter.restore();
      }
    }
  } else {
    for (const CardPrintItem& item : job.items) {
      newPage();
      side(item, false, {});
      newPage();
      side(item, true, {});
    }
  }
  // Ending the painter writes the closing part of the PDF, so it has to come before the buffer is
  // closed and the bytes are used.
  if (!painter.end()) throw std::runtime_error("the PDF could not be finished");
  buffer.close();
  // The writer rounds the page to whole points: the page gets its size in
  // millimetres back exactly. The text layer names the letters, not their
  // drawn forms, so the names can be searched and copied.
  const QSizeF pagePt = job.layout == CardPrintLayout::a4Sheet
                            ? QSizeF(kA4WidthMm * kCardPtPerMm, kA4HeightMm * kCardPtPerMm)
                            : QSizeF(cardW * kCardPtPerMm, cardH * kCardPtPerMm);
  return PdfTextLayer::finished(PdfPageSize::exact(bytes, pagePt));
}

}  // namespace quorvi
