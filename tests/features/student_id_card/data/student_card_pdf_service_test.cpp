/*
 * Drives the PDF service from a list of students to finished bytes and checks page counts and
 * sizes, the positions of fronts, backs and cut marks, embedded images, failures and
 * responsiveness during the build. Settings go through CardSettingsService::save first, because
 * render and prepare take none as an argument. The bytes are then written to a file for poppler's
 * tools, or searched directly for image dictionaries. Checks that need poppler are skipped where
 * it is not installed, while the sheet arithmetic and the dictionary checks still run there.
 */
#include "features/student_id_card/data/card_pdf_builder.h"
#include "features/student_id_card/data/student_card_pdf_service.h"
#include "features/student_id_card/engine/card_image_providers.h"

#include "core/input/barcode/barcode_image_decoder.h"
#include "features/student_id_card/data/card_settings_service.h"

#include "card_account_fixture.h"
#include "card_render_support.h"

#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

QString writeSheetImage(const TempDir& dir, const QString& name, QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  const QString path = dir.filePath(name);
  EXPECT_TRUE(image.save(path, nullptr, 90));
  return path;
}

class StudentCardPdfServiceTest : public CardAccountFixture {
protected:
  /// Students s0..s{n-1}, each with its own code and an active portal link.
  QList<Student> students(int n, bool links = true) {
    // Numbering restarts at s0 on each call, so a test calls this once and then edits the returned
    // list. Those edits stay in memory; the database keeps what addStudent stored.
    QList<Student> out;
    for (int i = 0; i < n; ++i) {
      Student s;
      s.id = QStringLiteral("s%1").arg(i);
      s.name = QStringLiteral("سارة أحمد");
      s.code = QStringLiteral("CODE-%1").arg(i);
      s.enrollmentType = student_values::kGroup;
      addStudent(s.id, s.name);
      if (links) addLink(QStringLiteral("l%1").arg(i), s.id, QStringLiteral("tok%1").arg(i), true, 1, 1);
      out << s;
    }
    return out;
  }
  // Waits for the finished bytes. Design, logo and switches come from the saved settings, so a
  // test saves them before calling this.
  QByteArray render(const QList<Student>& list, CardPrintLayout layout) {
    return awaitValue(StudentCardPdfService::render(list, QStringLiteral("مجموعة السبت"), layout));
  }
  QString info(const QString& pdf) { return QString::fromUtf8(runPoppler(QStringLiteral("pdfinfo"), {pdf})); }
  // Without a match the captured text is empty and toInt gives 0, which fails against the page
  // counts expected here.
  static int pagesIn(const QString& info) {
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
  }
  /// The sizes of the images the PDF embeds, as "WxH", each image object
  /// once however many times its pages show it.
  QStringList imageSizes(const QString& pdf) {
    QStringList sizes;
    QStringList objects;
    const QStringList lines = QString::fromUtf8(runPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
                                  .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2)) {
      const QStringList f = line.simplified().split(u' ');
      // Counted from 0, column 2 is the type, 3 and 4 the width and height, 10 the object number.
      // Testing the type leaves out soft masks, and the object number removes repeats, since the
      // tool lists an image again for each page that shows it. The length test comes first so that
      // a short row is not indexed past its end.
      if (f.size() < 12 || f[2] != u"image" || objects.contains(f[10])) continue;
      objects << f[10];
      sizes << f[3] + u'x' + f[4];
    }
    return sizes;
  }
};

// The pages as the builder writes them.
class CardPdfBuilderTest : public StudentCardPdfServiceTest {
protected:
  /// Each page's size in points, as poppler reads it.
  QList<QSizeF> pageSizes(const QString& pdf, int pages) {
    // With -f and -l, pdfinfo prints a numbered size line for each page instead of a single size
    // for the document. The pattern below relies on that.
    const QString text = QString::fromUtf8(runPoppler(
        QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(pages), pdf}));
    static const QRegularExpression line(QStringLiteral("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    QList<QSizeF> sizes;
    for (auto it = line.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
  }
};

TEST_F(CardPdfBuilderTest, PagesAndSizesOfEachLayout) {
  if (!hasPopplerTools()) GTEST_SKIP() << "poppler's tools are not installed";
  struct Case {
    int students;
    CardDesign design;
    CardPrintLayout layout;
    int pages;
    QSizeF size;  // points, to a hundredth
  };
  // A4 is 210 x 297 mm, the card 85.6 x 53.98 mm.
  const Case cases[] = {
      {10, CardDesign::horizon, CardPrintLayout::a4Sheet, 2, {595.276, 841.89}},
      {11, CardDesign::horizon, CardPrintLayout::a4Sheet, 4, {595.276, 841.89}},
      {9, CardDesign::portraitId, CardPrintLayout::a4Sheet, 2, {595.276, 841.89}},
      {3, CardDesign::horizon, CardPrintLayout::cardSized, 6, {242.646, 153.014}},
      {1, CardDesign::portraitId, CardPrintLayout::cardSized, 2, {153.014, 242.646}},
  };
  int round = 0;
  // Ten horizon cards fill one sheet, so 10 students give a front and a back page; the eleventh
  // opens a second sheet and makes 4. Nine portrait cards also fill one sheet. Card-sized output
  // has two pages for each student, so 3 give 6.
  for (const Case& c : cases) {
    CardSettings settings;
    settings.design = c.design;
    CardSettingsService::save(settings);
    QList<Student> list;
    for (int i = 0; i < c.students; ++i) {
      Student s;
      s.id = QStringLiteral("r%1x%2").arg(round).arg(i);
      s.name = QStringLiteral("Student");
      list << s;
    }
    ++round;
    const QString pdf = writeCardPdf(dir, QStringLiteral("layout_%1.pdf").arg(round), render(list, c.layout));
    const QString text = info(pdf);
    EXPECT_EQ(pagesIn(text), c.pages) << c.students;
    const QList<QSizeF> sizes = pageSizes(pdf, c.pages);
    EXPECT_EQ(sizes.size(), c.pages) << c.students;
    for (const QSizeF& size : sizes) {
      // 85.6 mm is 85.6 / 25.4 * 72 = 242.646 points. A tolerance of 0.01 rejects a page rounded
      // to whole points, 243 by 153.
      EXPECT_NEAR(size.width(), c.size.width(), 0.01) << c.students;
      EXPECT_NEAR(size.height(), c.size.height(), 0.01) << c.students;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Title:           Student cards"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Creator:         Quorvi")));
    // Every page still renders: the cross-references follow the new sizes.
    const QImage last = rasterisedPdfPage(dir, pdf, c.pages, 300);
    EXPECT_FALSE(last.isNull()) << c.students;
    if (round == 1 || round == 5) last.save(screenshotPath(QStringLiteral("card_exact_size_%1.png").arg(round)));
  }
}

TEST_F(StudentCardPdfServiceTest, SheetPlansAndCutMarks) {
  // Cards lie 3 mm apart and the block is centred on the A4 page: (210 - 2 * 85.6 - 3) / 2 = 17.9
  // and (297 - 5 * 53.98 - 4 * 3) / 2 = 7.55. A sixth row would need 338.88 mm.
  const CardSheetPlan landscape = CardSheetPlan::forCard(85.6, 53.98);
  EXPECT_EQ(landscape.columns, 2);
  EXPECT_EQ(landscape.rows, 5);
  EXPECT_NEAR(landscape.marginX, 17.9, 1e-9);
  EXPECT_NEAR(landscape.marginY, 7.55, 1e-9);
  const CardSheetPlan portrait = CardSheetPlan::forCard(53.98, 85.6);
  EXPECT_EQ(portrait.columns, 3);
  EXPECT_EQ(portrait.rows, 3);
  EXPECT_NEAR(portrait.marginX, 21.03, 1e-9);
  EXPECT_NEAR(portrait.marginY, 17.1, 1e-9);
  // A card larger than the paper still gets one cell, so the plan does not drop to zero cards for
  // a sheet.
  const CardSheetPlan huge = CardSheetPlan::forCard(400, 400);
  EXPECT_EQ(huge.columns, 1);
  EXPECT_EQ(huge.rows, 1);

  const std::vector<QRectF> bars = landscape.cutMarks();
  // Both edges of a column are marked at the top and the bottom, so two columns give 2 * 2 * 2 = 8
  // upright bars. Five rows give 5 * 2 * 2 = 20 flat ones. The portrait plan has 12 of each, 24
  // together.
  ASSERT_EQ(bars.size(), 28u);
  int vertical = 0;
  for (const QRectF& b : bars) vertical += b.height() > b.width();
  EXPECT_EQ(vertical, 8);
  EXPECT_NEAR(bars[0].top(), 2.85, 1e-9);
  EXPECT_NEAR(bars[0].bottom(), 6.35, 1e-9);
  // The bar starts 0.125 mm left of the card's edge at 17.9, so the edge falls within it. It ends
  // at 6.35, which is 1.2 mm short of the card at 7.55.
  EXPECT_NEAR(bars[0].left(), 17.9 - 0.125, 1e-9);
  EXPECT_EQ(portrait.cutMarks().size(), 24u);

  if (!hasPopplerTools()) GTEST_SKIP() << "poppler's tools are not installed";
  const QString pdf = writeCardPdf(dir, QStringLiteral("marks.pdf"), render(students(1, false), CardPrintLayout::a4Sheet));
  for (const int page : {1, 2}) {
    const QImage sheet = rasterisedPdfPage(dir, pdf, page, 2100);  // 10 px per mm
    // The top-left bar at x 17.9, y 2.85-6.35, and the page around it white.
    EXPECT_EQ(sheet.pixelColor(179, 46), QColor(0x94A3B8)) << page;
    // Pixel 185 is 18.5 mm, to the right of the bar. Row 70 is 7.0 mm, in the gap between the
    // bar's end and the card.
    EXPECT_EQ(sheet.pixelColor(185, 46), QColor(Qt::white)) << page;
    EXPECT_EQ(sheet.pixelColor(179, 70), QColor(Qt::white)) << page;
  }
}

TEST_F(StudentCardPdfServiceTest, BacksLieBehindTheirFronts) {
  if (!hasPopplerTools()) GTEST_SKIP() << "poppler's tools are not installed";
  const QList<Student> list = students(11);
  const QString pdf = writeCardPdf(dir, QStringLiteral("sheets.pdf"), render(list, CardPrintLayout::a4Sheet));
  const CardSheetPlan plan = CardSheetPlan::forCard(85.6, 53.98);
  // Cuts one card out of a page. The scale comes from the image's own width, 2480 px for 210 mm or
  // about 11.8 px per mm, and the plan gives the cell's corner in millimetres.
  const auto cell = [&](const QImage& sheet, int row, int column) {
    const double px = sheet.width() / 210.0;
    return sheet.copy(QRectF(plan.xOf(column) * px, plan.yOf(row) * px, 85.6 * px, 53.98 * px).toRect());
  };
  const auto value = [](const QImage& image, const QString& format) {
    // Yields an empty string when no code of this format is found; the check of the unused cell at
    // the end relies on that.
    for (const DetectedBarcode& code : decodeBarcodes(image)) {
      if (code.format == format) return code.rawValue;
    }
    return QString();
  };
  const QImage front = rasterisedPdfPage(dir, pdf, 1, 2480);
  const QImage back = rasterisedPdfPage(dir, pdf, 2, 2480);
  CardBarcodeNode bars;
  bars.rect = {4.4, 41.6, 40, 9.2};  // where Horizon prints its barcode
  const double px = 2480 / 210.0;
  const auto barcodeOf = [&](const QImage& card) { return value(barcodeArea(card, bars, px), QStringLiteral("Code128")); };
  // Steps of 3 visit cards 0, 3, 6 and 9, which covers both columns with four cards. Card 3 is in
  // row 1, column 1 on the front, and its back is looked for in row 1, column 0.
  for (int i = 0; i < 10; i += 3) {
    const int row = i / 2, column = i % 2;
    EXPECT_EQ(barcodeOf(cell(front, row, column)), QStringLiteral("CODE-%1").arg(i)) << i;
    // Turning the paper over along its long edge swaps left and right. The expression 1 - column
    // mirrors a sheet of two columns only.
    EXPECT_EQ(value(cell(back, row, 1 - column), QStringLiteral("QRCode")),
              QStringLiteral("https://portal.quorvi.test/p/tok%1").arg(i))
        << i << ": the back sits in the mirrored column";
  }
  // The eleventh card alone on the second sheet: first row, left on the
  // front page and right on the back page.
  const QImage lastFront = rasterisedPdfPage(dir, pdf, 3, 2480);
  const QImage lastBack = rasterisedPdfPage(dir, pdf, 4, 2480);
  EXPECT_EQ(barcodeOf(cell(lastFront, 0, 0)), QStringLiteral("CODE-10"));
  EXPECT_EQ(value(cell(lastBack, 0, 1), QStringLiteral("QRCode")), QStringLiteral("https://portal.quorvi.test/p/tok10"));
  EXPECT_TRUE(barcodeOf(cell(lastFront, 0, 1)).isEmpty());

  // The final - sends the text to standard output. Finding the name in reading order shows that
  // the Arabic can be extracted as text and is not just drawn shapes.
  const QString text = QString::fromUtf8(runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                                   QStringLiteral("-l"), QStringLiteral("1"),
                                                                                   pdf, QStringLiteral("-")}));
  EXPECT_TRUE(text.contains(QStringLiteral("سارة أحمد"))) << text.toStdString();
}

TEST_F(StudentCardPdfServiceTest, ImagesAreShrunkAndEmbeddedOnce) {
  if (!hasPopplerTools()) GTEST_SKIP() << "poppler's tools are not installed";
  const QString logo = writeSheetImage(dir, QStringLiteral("logo.png"), {2000, 1000}, Qt::darkRed);
  const QString big = writeSheetImage(dir, QStringLiteral("big.jpg"), {1200, 1600}, Qt::darkGreen);
  const QString small = writeSheetImage(dir, QStringLiteral("small.jpg"), {300, 400}, Qt::darkBlue);
  CardSettings settings;
  settings.logoPath = logo;
  CardSettingsService::save(settings);
  QList<Student> list = students(3, false);
  list[0].avatarPath = big;
  list[1].avatarPath = small;
  list[2].avatarPath = big;  // shared with the first
  const QString pdf = writeCardPdf(dir, QStringLiteral("images.pdf"), render(list, CardPrintLayout::cardSized));
  // 1200 x 1600 is scaled by 0.3 so that its shorter side becomes 360, while the 300 x 400 photo
  // is already below that and is not enlarged. The logo's longer side goes from 2000 to 512. The
  // big photo counts once although two cards show it.
  EXPECT_EQ(imageSizes(pdf).count(QStringLiteral("360x480")), 1) << imageSizes(pdf).join(u' ').toStdString();
  EXPECT_EQ(imageSizes(pdf).count(QStringLiteral("300x400")), 1);
  EXPECT_EQ(imageSizes(pdf).count(QStringLiteral("512x256")), 1) << "one logo for every card";

  settings.showPhoto = false;
  CardSettingsService::save(settings);
  const QString plain = writeCardPdf(dir, QStringLiteral("plain.pdf"), render(list, CardPrintLayout::cardSized));
  // Comparing the whole list proves more than a count: with photos off none is embedded, even
  // though the students still carry their paths.
  EXPECT_EQ(imageSizes(plain), QStringList{QStringLiteral("512x256")});
}

// An image object of a written PDF, from its dictionary as the writer left
// it (QPdfWriter writes plain, uncompressed dictionaries).
struct PdfImageObject {
  int width = 0;
  int height = 0;
  QString colorSpace;
  QString filter;  // empty: stored raw
};

// Reads the image dictionaries straight from the bytes, without poppler. Latin-1 turns each byte
// into one character, so binary stream data cannot upset the conversion. The dot has to match line
// breaks because a dictionary can span several lines. An entry that is absent gives 0 or an empty
// string.
QList<PdfImageObject> pdfImageObjects(const QByteArray& pdf) {
  QList<PdfImageObject> out;
  static const QRegularExpression object(QStringLiteral("\\d+ 0 obj\\s*<<(.*?)>>\\s*stream"),
                                         QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression width(QStringLiteral("/Width\\s+(\\d+)"));
  static const QRegularExpression height(QStringLiteral("/Height\\s+(\\d+)"));
  static const QRegularExpression space(QStringLiteral("/ColorSpace\\s*/([A-Za-z]+)"));
  static const QRegularExpression filter(QStringLiteral("/Filter\\s*/([A-Za-z]+)"));
  const QString text = QString::fromLatin1(pdf);
  for (auto it = object.globalMatch(text); it.hasNext();) {
    const QString dict = it.next().captured(1);
    if (!dict.contains(QRegularExpression(QStringLiteral("/Subtype\\s*/Image")))) continue;
    out << PdfImageObject{width.match(dict).captured(1).toInt(), height.match(dict).captured(1).toInt(),
                          space.match(dict).captured(1), filter.match(dict).captured(1)};
  }
  return out;
}

// The colour image of that size (a transparent image also carries a grey
// soft mask of its size).
std::optional<PdfImageObject> colourImageOfSize(const QList<PdfImageObject>& images, int w, int h) {
  for (const PdfImageObject& image : images)
    if (image.width == w && image.height == h && image.colorSpace != u"DeviceGray") return image;
  return std::nullopt;
}

// A PNG logo is drawn without loss (JPEG would blur its thin strokes and
// smudge its flat colours); the photo keeps its JPEG, in both layouts.
TEST_F(CardPdfBuilderTest, ALogoIsEmbeddedLosslesslyAndThePhotoAsJpeg) {
  // 400 x 500 comes down to 360 x 450 and the 600 x 300 logo to 512 x 256, so size alone tells the
  // two apart in the PDF.
  QImage face(400, 500, QImage::Format_RGB32);
  face.fill(QColor(0xC0, 0x84, 0x57));
  const QString photo = dir.filePath(QStringLiteral("face.jpg"));
  ASSERT_TRUE(face.save(photo, "JPG", 90));
  QList<Student> list = students(2, false);
  list[0].avatarPath = photo;
  const QString flate = QStringLiteral("FlateDecode");
  const QString dct = QStringLiteral("DCTDecode");
  // Logos of thin strokes and flat colours, on a white and on a transparent
  // ground.
  for (const bool clear : {false, true}) {
    QImage art(600, 300, clear ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    art.fill(clear ? QColor(Qt::transparent) : QColor(Qt::white));
    {
      // The braces end the painter before art is saved, so the drawing is complete by then.
      QPainter p(&art);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(0x1D, 0x4E, 0xD8), 6));
      p.setBrush(QColor(0xF5, 0x9E, 0x0B));
      p.drawEllipse(QRect(30, 30, 240, 240));
      p.setPen(QPen(QColor(0x0F, 0x76, 0x6E), 3));
      for (int x = 320; x < 580; x += 14) p.drawLine(x, 40, x, 260);
    }
    const QString logo = dir.filePath(clear ? QStringLiteral("clear_logo.png") : QStringLiteral("logo.png"));
    ASSERT_TRUE(art.save(logo, "PNG"));
    CardSettings settings;
    settings.logoPath = logo;
    CardSettingsService::save(settings);
    for (const CardPrintLayout layout : {CardPrintLayout::cardSized, CardPrintLayout::a4Sheet}) {
      const bool sheet = layout == CardPrintLayout::a4Sheet;
      const QString tag = QStringLiteral("%1_%2").arg(clear ? u"transparent" : u"opaque", sheet ? u"sheet" : u"card");
      SCOPED_TRACE(tag.toStdString());
      const QByteArray bytes = render(list, layout);
      ASSERT_TRUE(bytes.startsWith("%PDF"));
      const QList<PdfImageObject> images = pdfImageObjects(bytes);
      const auto shownLogo = colourImageOfSize(images, 512, 256);
      ASSERT_TRUE(shownLogo.has_value()) << images.size();
      // Flate compresses without loss and DCT is JPEG, so the filter's name alone shows how the
      // pixels were stored.
      EXPECT_EQ(shownLogo->filter, flate) << "the logo is not stored without loss";
      const auto shownPhoto = colourImageOfSize(images, 360, 450);
      ASSERT_TRUE(shownPhoto.has_value());
      EXPECT_EQ(shownPhoto->filter, dct) << "the photo keeps its JPEG";
      // Only the pictures for viewing need poppler; the checks above have already run on the
      // bytes.
      if (hasPopplerTools()) {
        const QString pdf = writeCardPdf(dir, tag + QStringLiteral(".pdf"), bytes);
        const QImage page = rasterisedPdfPage(dir, pdf, 1, sheet ? 1240 : 1000);
        ASSERT_FALSE(page.isNull());
        page.save(screenshotPath(QStringLiteral("card_pdf_lossless_logo_%1.png").arg(tag)));
      }
    }
  }
}

TEST_F(StudentCardPdfServiceTest, PhotosAreTurnedAsTheirExifSaysOnScreenAndPaper) {
  // A 1600 x 1200 picture stored lying down, with the EXIF orientation
  // "turn 90 degrees clockwise" (Qt's writer turns the pixels instead of
  // writing the tag, so the tag is put in by hand).
  QImage lying(1600, 1200, QImage::Format_RGB32);
  lying.fill(Qt::darkMagenta);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(lying.save(&buffer, "jpg"));
  const char exif[] = "\xFF\xE1\x00\x22" "Exif\0\0" "MM\0\x2A\0\0\0\x08" "\0\x01" "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0" "\0\0\0\0";
  // Offset 2 lies just behind the JPEG's two-byte start marker, where a metadata segment may
  // stand. The length is given because the data contains zero bytes, at which a QByteArray built
  // from the pointer alone would end.
  jpeg.insert(2, QByteArray(exif, 36));
  const QString path = dir.filePath(QStringLiteral("turned.jpg"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(jpeg);
  file.close();
  // size() reports the stored size without applying the orientation, so this confirms that the
  // edited file still reads and still lies down.
  ASSERT_EQ(QImageReader(path).size(), QSize(1600, 1200));

  // Turned upright the picture is 1200 x 1600, which shrinks to 360 x 480. The logo is not turned:
  // 1600 x 1200 with its longer side at 512 gives 512 x 384.
  EXPECT_EQ(CardImageProviders::sized(path).size(), QSize(360, 480)) << "on screen: upright, 360 px wide";
  EXPECT_EQ(CardPdfBuilder::photoImage(path).size(), QSize(360, 480)) << "on paper: upright, shorter side 360";
  EXPECT_EQ(CardPdfBuilder::logoImage(path).size(), QSize(512, 384)) << "a logo keeps its stored orientation";
  EXPECT_TRUE(CardPdfBuilder::photoImage(dir.filePath(QStringLiteral("none.jpg"))).isNull());
  EXPECT_TRUE(CardImageProviders::sized(dir.filePath(QStringLiteral("none.jpg"))).isNull());
}

TEST_F(StudentCardPdfServiceTest, FailuresReachTheCallerWithTheirTexts) {
  // The failure has to arrive through the returned future. An exception thrown by the call itself
  // would not reach awaitFailure and would fail the test.
  const std::exception_ptr empty = awaitFailure(StudentCardPdfService::render({}, std::nullopt, CardPrintLayout::a4Sheet));
  ASSERT_TRUE(holdsException<std::invalid_argument>(empty));
  try {
    std::rethrow_exception(empty);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "No students to print.");
  }

  // Calling prepare and renderJob separately leaves a moment to take a font out of the job. The
  // log capture opens before the build so that it sees the message.
  CardPrintJob job = StudentCardPdfService::prepare(students(1, false), std::nullopt, CardPrintLayout::a4Sheet);
  job.fontBytes.remove(QStringLiteral("assets/fonts/Cairo-Regular.ttf"));
  LogCapture log;
  const std::exception_ptr missing = awaitFailure(StudentCardPdfService::renderJob(job));
  try {
    std::rethrow_exception(missing);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Missing card font assets/fonts/Cairo-Regular.ttf");
  }
  EXPECT_TRUE(log.contains(QStringLiteral("Student card PDF failed: Missing card font assets/fonts/Cairo-Regular.ttf")));
}

TEST_F(StudentCardPdfServiceTest, PrepareReadsOnlyWhatTheSettingsShow) {
  const QString photo = writeSheetImage(dir, QStringLiteral("p.jpg"), {30, 40}, Qt::gray);
  QList<Student> list = students(2);
  list[0].avatarPath = photo;
  CardSettings settings;
  settings.design = CardDesign::geometry;
  settings.accentColor = 0xFF7C3AED;
  CardSettingsService::save(settings);
  // prepare reads the saved settings, which is why both rounds save before calling it.
  CardPrintJob job = StudentCardPdfService::prepare(list, QStringLiteral("G"), CardPrintLayout::a4Sheet);
  EXPECT_EQ(job.design, CardDesign::geometry);
  EXPECT_EQ(job.accent, 0xFF7C3AEDu);
  EXPECT_EQ(job.font, CardFont::alexandria);
  EXPECT_EQ(job.fontBytes.size(), 3);
  ASSERT_EQ(job.items.size(), 2u);
  EXPECT_EQ(job.items[0].photoPath, photo);
  EXPECT_TRUE(job.items[0].content.hasPhoto);
  EXPECT_FALSE(job.items[1].photoPath);
  EXPECT_EQ(job.items[1].content.parentPortalUrl, QStringLiteral("https://portal.quorvi.test/p/tok1"));
  EXPECT_EQ(job.items[0].content.groupLabel, QStringLiteral("G"));
  EXPECT_FALSE(job.logoPath);

  settings.showPhoto = false;
  settings.showParentQr = false;
  settings.design = CardDesign::academy;
  CardSettingsService::save(settings);
  job = StudentCardPdfService::prepare(list, QStringLiteral("G"), CardPrintLayout::a4Sheet);
  EXPECT_FALSE(job.items[0].photoPath);
  // Item 1 had a link in the first round and its row is unchanged, so switching showParentQr off
  // is what removed it.
  EXPECT_FALSE(job.items[1].content.parentPortalUrl);
  EXPECT_EQ(job.accent, CardDesign(CardDesign::academy).accent()) << "a fixed-colour design keeps its own";
  EXPECT_EQ(CardFont(CardFont::tajawal).assetPaths().size(), 2);
}

TEST_F(StudentCardPdfServiceTest, TheWindowKeepsServingEventsMeanwhile) {
  const QString photo = writeSheetImage(dir, QStringLiteral("photo.jpg"), {1200, 1600}, Qt::darkCyan);
  QList<Student> list = students(30, false);
  for (Student& s : list) s.avatarPath = photo;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start();
  QFuture<QByteArray> future = StudentCardPdfService::render(list, std::nullopt, CardPrintLayout::a4Sheet);
  // Thirty cards with a large photo give the worker enough to do that the future is still open
  // when render returns.
  EXPECT_FALSE(future.isFinished()) << "the build runs on a worker";
  const QByteArray bytes = awaitValue(future);
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // The timer fires only while this thread's event loop runs, so ticks grows only if the wait
  // keeps that loop going during the build.
  EXPECT_GT(ticks, 0) << "the UI thread ran its timer while the PDF was built";
}

}  // namespace
}  // namespace quorvi::testing
