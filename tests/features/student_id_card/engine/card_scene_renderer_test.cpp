/*
 * Draws card scenes by two routes and checks that both give the same card. A scene comes from a
 * CardDesign side or from a CardCanvas; paintCardOnScreen turns it into an image directly, while
 * cardScenePdfBytes, writeCardPdf and rasterisedPdfPage take it through a real PDF and back to
 * pixels. The tests then compare the images, decode the codes in them or probe single pixels,
 * whose positions follow from millimetres times the pixels per millimetre of the chosen width. The
 * paper route needs poppler's tools, so tests skip, or leave out that half, where they are not
 * installed.
 */
#include "features/student_id_card/engine/card_design.h"
#include "features/student_id_card/engine/card_scene_painter.h"
#include "features/student_id_card/engine/card_scene_view.h"

#include "core/input/barcode/barcode_image_decoder.h"

#include "card_render_support.h"
#include "card_test_content.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

QImage rendererTestPhoto() {
  QImage photo(300, 400, QImage::Format_RGB32);
  QPainter p(&photo);
  // A new QImage holds undefined pixels, so the fill has to cover the whole rectangle before
  // anything is drawn on it.
  p.fillRect(photo.rect(), QColor(0x8EC5E8));
  p.setBrush(QColor(0xE0B089));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(150, 150), 80, 95);
  p.setBrush(QColor(0x2F4858));
  // The shape runs from y 260 to 460 in an image 400 high: the lower rounded corners fall outside
  // and the shoulders reach the bottom edge.
  p.drawRoundedRect(QRectF(40, 260, 220, 200), 80, 80);
  return photo;
}

// The logo is transparent around its disc, so a comparison also covers how each route blends an
// image with alpha over the card.
QImage rendererTestLogo() {
  QImage logo(200, 200, QImage::Format_ARGB32);
  // Clears the undefined pixels of the new image; without it the area around the disc would hold
  // arbitrary colours.
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0xF59E0B));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(20, 20, 160, 160));
  return logo;
}

// Gives the value of the first code with this format, in the order the decoder reports them. Codes
// of other formats on the same card are passed over, so a card may carry a QR code and a bar code
// at once.
QString decodedValueOf(const QImage& image, const QString& format) {
  for (const DetectedBarcode& code : decodeBarcodes(image)) {
    if (code.format == format) return code.rawValue;
  }
  // No match gives an empty string, which makes a comparison with a real value fail instead of
  // stopping the test.
  return {};
}

// The design sides of every design, Arabic and English, with and without
// photo and links: screen and paper agree; the PNGs are kept side by side.
TEST(CardSceneRendererTest, ScreenAndPaperAgreeForEveryDesignSide) {
  if (!hasPopplerTools()) GTEST_SKIP() << "poppler's tools are not installed";
  TempDir dir;
  const CardPaintImages images{rendererTestPhoto(), rendererTestLogo()};
  const CardPdfImages pdfImages{images.photo, images.logo};
  // Collects the largest difference of the whole run; it is only printed at the end, while the
  // limit is checked for each side on its own.
  double worst = 0;
  for (const CardDesign design : CardDesign::values()) {
    for (const bool rtl : {true, false}) {
      for (const bool rich : {true, false}) {
        // Built anew in each pass, so the links removed for a plain card are back for the next
        // one.
        CardContent content = fullCardContent(rtl);
        content.hasPhoto = rich;
        content.hasLogo = rich;
        if (!rich) {
          content.parentPortalUrl.reset();
          content.contactUrl.reset();
        }
        const CardFont font = design.font();
        const CardStyle style(design.accent());
        for (const bool back : {false, true}) {
          const CardScene scene = back ? design.back(content, style) : design.front(content, style);
          // Both widths come to about 10 pixels per millimetre: 856 / 85.6 is 10, and 540 / 53.98
          // is 10.004. One difference limit can therefore serve both orientations.
          const int width = design.portrait() ? 540 : 856;
          const QImage screen = paintCardOnScreen(scene, font, width, images);
          // The name holds design, language, side and richness, so no combination overwrites the
          // PDF or PNG of another.
          const QString name = QStringLiteral("card_%1_%2_%3_%4").arg(design.key(), rtl ? QStringLiteral("ar") : QStringLiteral("en"),
                                                                        back ? QStringLiteral("back") : QStringLiteral("front"),
                                                                        rich ? QStringLiteral("rich") : QStringLiteral("plain"));
          const QString pdf = writeCardPdf(dir, name + QStringLiteral(".pdf"), cardScenePdfBytes(scene, font, pdfImages));
          const QImage paper = rasterisedPdfPage(dir, pdf, 1, width);
          ASSERT_FALSE(paper.isNull()) << name.toStdString();
          ASSERT_EQ(paper.width(), screen.width()) << name.toStdString();
          // The widths were just asserted equal, so only the height can differ, as when a
          // fractional page height is rounded another way. Scaling gives both images the same size
          // for the pixel comparison.
          const QImage paperSized = paper.height() == screen.height() ? paper : paper.scaled(screen.size());
          // Side by side: screen on the left, paper on the right.
          QImage both(screen.width() * 2 + 12, screen.height(), QImage::Format_RGB32);
          // Gray shows in the 12 pixel gap between the two cards and replaces the new image's
          // undefined pixels.
          both.fill(Qt::gray);
          QPainter p(&both);
          p.drawImage(0, 0, screen);
          p.drawImage(screen.width() + 12, 0, paperSized);
          // The painter is ended before the image is saved, so that all drawing has reached it.
          p.end();
          both.save(screenshotPath(name + QStringLiteral(".png")));
          // The PNG is already saved at this point, so a side that fails the limit can be looked
          // at.
          const double difference = meanCardDifference(screen, paperSized);
          worst = std::max(worst, difference);
          // Glyph edges land up to a pixel apart (the PDF's text goes through
          // its own font copy); anything misplaced or missing shows far more.
          EXPECT_LT(difference, 10.0) << name.toStdString();
        }
      }
    }
  }
  // Informative only: it shows how close the run came to the limit of 10.
  std::cout << "largest mean difference between screen and paper: " << worst << "\n";
}

// Reads the QR code twice on screen: the app's own decoder gives the link, then ZXing is called
// directly because the error correction level is needed too. The paper half checks the link again
// after the PDF.
TEST(CardSceneRendererTest, QrCodesCarryTheLinkAtLevelM) {
  const CardContent content = fullCardContent(true);
  const CardScene back = CardDesign(CardDesign::horizon).back(content, CardStyle());
  // 1200 pixels over 85.6 mm is about 14 per millimetre, finer than the 10 used for comparing
  // sides, which gives each QR module more pixels.
  const QImage image = paintCardOnScreen(back, CardFont::cairo, 1200);
  EXPECT_EQ(decodedValueOf(image, QStringLiteral("QRCode")), *content.parentPortalUrl);
  // ZXing is handed one brightness byte per pixel, so the colour image is reduced to gray first.
  // The gray image has to outlive the call, since only a pointer to its bits is passed.
  const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  // QImage aligns each row to four bytes, so the row length in bytes is passed along with the
  // width; the two differ when the width is not a multiple of four.
  const auto result = ZXing::ReadBarcode({gray.bits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                          int(gray.bytesPerLine())},
                                         ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
  // Stops here when nothing was read, because the level of an invalid result says nothing.
  ASSERT_TRUE(result.isValid());
  EXPECT_EQ(result.ecLevel(), "M");

  // The screen checks above have run by now; only the paper half is left out.
  if (!hasPopplerTools()) GTEST_SKIP() << "poppler's tools are not installed";
  TempDir dir;
  const QString pdf = writeCardPdf(dir, QStringLiteral("qr.pdf"), cardScenePdfBytes(back, CardFont::cairo));
  EXPECT_EQ(decodedValueOf(rasterisedPdfPage(dir, pdf, 1, 1200), QStringLiteral("QRCode")), *content.parentPortalUrl);
}

// Cuts the bar code out of each rendered front and decodes it. The paper half is optional here:
// without poppler the screen half still counts and the test isn't skipped.
TEST(CardSceneRendererTest, BarcodesDecodeUprightTurnedAndTilted) {
  TempDir dir;
  const CardContent content = fullCardContent(true);
  struct Case {
    CardDesign design;
    int turnBack;  // degrees that set the bars upright again
  };
  // Only the class pass needs its cutout turned; the others are decoded just as they are cut.
  for (const Case& c : {Case{CardDesign::horizon, 0}, Case{CardDesign::classPass, 90}, Case{CardDesign::chalkboard, 0}}) {
    const CardScene front = c.design.front(content, CardStyle());
    // Takes the first bar code of the scene, so the content must have barcode data and the design
    // must place it on the front.
    const CardBarcodeNode node = cardNodesOf<CardBarcodeNode>(front).front();
    const QImage screen = paintCardOnScreen(front, c.design.font(), 1000);
    // Stays null without poppler's tools; the loop below passes over a null image.
    QImage paper;
    if (hasPopplerTools()) {
      const QString pdf = writeCardPdf(dir, c.design.key() + QStringLiteral(".pdf"), cardScenePdfBytes(front, c.design.font()));
      paper = rasterisedPdfPage(dir, pdf, 1, 1000);
    }
    for (const QImage& card : {screen, paper}) {
      if (card.isNull()) continue;
      // The node's rectangle is in millimetres, so the scale goes along: 1000 / 85.6 is about 11.7
      // pixels per millimetre. This holds for a card 85.6 mm wide.
      QImage area = barcodeArea(card, node, 1000 / 85.6);
      // In an image, where y grows downwards, a positive angle turns clockwise.
      if (c.turnBack) area = area.transformed(QTransform().rotate(c.turnBack));
      EXPECT_EQ(decodedValueOf(area, QStringLiteral("Code128")), *content.barcodeData) << c.design.key().toStdString();
    }
  }
}

// Code 128 has no Arabic-Indic digits and the QR code gets a null string, so neither can be
// encoded. Both have to leave the card blank instead of drawing a wrong or partial code.
TEST(CardSceneRendererTest, UnencodableValuesDrawNothing) {
  CardCanvas canvas(85.6, 53.98);
  canvas.barcode(QStringLiteral("٠١٢"), 5, 5, 40, 10, 0xFF000000);
  canvas.qr(QString(), 0xFF000000, 50, 5, 20);
  const QImage image = paintCardOnScreen(canvas.build(true), CardFont::cairo, 428);
  // At 428 pixels the scale is 5 per millimetre, so the bar code's box of 40 by 10 mm covers 200
  // by 50 pixels. Looking at every third pixel in both directions is enough to meet a drawn symbol
  // there.
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) ASSERT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
  }
  // Starts at -1 so that the 0 expected below proves the function wrote the count itself.
  int modules = -1;
  EXPECT_TRUE(cardBarcodeModules(QStringLiteral("٠١٢"), &modules).isEmpty());
  EXPECT_EQ(modules, 0);
}

// Covers how setCardText shrinks, breaks and cuts text, and where the two routes part: both use
// the same cut lines, but only the screen adds an ellipsis to the last one.
TEST(CardSceneRendererTest, TextFitsOneLineAndEndsLongBlocksByTarget) {
  // Line breaks and sizes depend on the font's measures, so the card fonts are registered before
  // any text is set.
  CardFont::ensureRegistered();
  CardTextNode shortLine;
  shortLine.rect = {0, 0, 40, 5};
  shortLine.sizePt = 9;
  shortLine.text = QStringLiteral("Sara");
  EXPECT_EQ(setCardText(shortLine, CardFont::cairo).sizePt, 9) << "never enlarged";
  CardTextNode longLine = shortLine;
  longLine.text = QStringLiteral("A name far too long to fit in forty millimetres at nine points");
  const CardTextSetting shrunk = setCardText(longLine, CardFont::cairo);
  // The line is made smaller until it fits 40 mm; it is neither wrapped nor cut.
  EXPECT_LT(shrunk.sizePt, 9);
  EXPECT_EQ(shrunk.lines.size(), 1);

  // A line break in the text starts a new line.
  CardTextNode note = shortLine;
  note.rect = {0, 0, 75, 8};
  note.sizePt = 6.2;
  note.maxLines = 2;
  note.text = QStringLiteral("This card belongs to the student\nPlease do not lend it to others");
  const CardTextSetting twoLines = setCardText(note, CardFont::cairo);
  EXPECT_EQ(twoLines.lines, (QStringList{QStringLiteral("This card belongs to the student"),
                                         QStringLiteral("Please do not lend it to others")}));
  EXPECT_FALSE(twoLines.truncated);
  // With one line allowed the break can't be kept, so it becomes a space and no word is lost.
  note.maxLines = 1;
  EXPECT_EQ(setCardText(note, CardFont::cairo).lines,
            QStringList{QStringLiteral("This card belongs to the student Please do not lend it to others")});

  CardTextNode block = shortLine;
  block.rect = {0, 0, 30, 20};
  block.maxLines = 3;
  // Forty words make 199 characters once the last space is trimmed, far more than three lines of
  // 30 mm hold, so the block has to be cut.
  block.text = QString(QStringLiteral("word ")).repeated(40).trimmed();
  const CardTextSetting cut = setCardText(block, CardFont::cairo);
  ASSERT_EQ(cut.lines.size(), 3);
  EXPECT_TRUE(cut.truncated);
  EXPECT_FALSE(cut.lines.last().endsWith(QStringLiteral("…"))) << "the PDF cuts without an ellipsis";
  const QFont font = cardScreenFont(CardFont::cairo, CardWeight::regular, cut.sizePt);
  // The screen lines are measured in points, so the box width of 30 mm is converted first.
  const QStringList screen = cardScreenLines(cut, font, 30 * kCardPtPerMm, nullptr);
  EXPECT_TRUE(screen.last().endsWith(QStringLiteral("…"))) << screen.last().toStdString();
  // Only the last line may differ from the PDF's; the lines before it have to break at the same
  // words.
  EXPECT_EQ(screen.mid(0, 2), cut.lines.mid(0, 2));

  if (!hasPopplerTools()) GTEST_SKIP() << "poppler's tools are not installed";
  TempDir dir;
  CardCanvas canvas(85.6, 53.98);
  // Same text, box size, point size and line limit as the block above, so the lines set there also
  // tell what the PDF must contain.
  canvas.text(block.text, 5, 5, 30, 20, 9, {.maxLines = 3, .ltr = true});
  const QString pdf = writeCardPdf(dir, QStringLiteral("cut.pdf"), cardScenePdfBytes(canvas.build(true), CardFont::cairo));
  const QString text = QString::fromUtf8(runPoppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
  // Counting words makes the check independent of how pdftotext places spaces and line breaks.
  // Equal counts mean the words cut from the block are missing in the PDF as well.
  EXPECT_EQ(text.count(QStringLiteral("word")), cut.lines.join(u' ').count(QStringLiteral("word")));
  EXPECT_FALSE(text.contains(QStringLiteral("…")));
}

// The rows of `image` that hold ink (anything clearly darker than the white
// card), as first and last row; none when the image is blank.
std::optional<std::pair<int, int>> rendererInkRows(const QImage& image) {
  // A null image has no rows, so a failed rendering also ends as none and is caught by the
  // caller's assertion.
  std::optional<std::pair<int, int>> rows;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      if (qGray(rgb.pixel(x, y)) < 180) {
        // The first inked row stays and the last one moves down. Ink in rows 40, 41 and 45 gives
        // (40, 45); gaps between them are not reported.
        rows = rows ? std::pair(rows->first, y) : std::pair(y, y);
        // One dark pixel settles the row, so the rest of it need not be read.
        break;
      }
    }
  }
  return rows;
}

// A long name on the Portrait ID card takes two lines: the block stays
// inside the name's own box, so the gap the layout keeps above the grade
// line is there on screen and on paper, in both languages.
TEST(CardSceneRendererTest, ATwoLineNameStaysInsideItsBoxAboveTheGrade) {
  if (!hasPopplerTools()) GTEST_SKIP() << "poppler's tools are not installed";
  TempDir dir;
  const CardDesign design(CardDesign::portraitId);
  const int widthPx = 1080;  // 20 pixels to the millimetre
  // About 20.007, since 1080 is not exactly 20 times 53.98.
  const double pxPerMm = widthPx / 53.98;
  for (const bool rtl : {true, false}) {
    CardContent content = fullCardContent(rtl);
    content.name = rtl ? QStringLiteral("عبد الرحمن محمد عبد العزيز الشناوي")
                       : QStringLiteral("Abdelrahman Mohamed Abdelaziz El-Shenawy");
    const CardScene scene = design.front(content, CardStyle(design.accent()));
    const std::optional<CardTextNode> name = cardTextNode(scene, content.name);
    const std::optional<CardTextNode> grade = cardTextNode(scene, *content.grade);
    ASSERT_TRUE(name && grade);
    // A precondition: if the name fitted on one line, the checks below would pass without testing
    // the two-line block.
    ASSERT_EQ(setCardText(*name, design.font()).lines.size(), 2) << "the name is meant to wrap";
    // Keeps the scene's size and direction but only this node, so any ink found belongs to it and
    // not to the card's background or its neighbours.
    const auto only = [&scene](const CardTextNode& node) {
      CardScene one = scene;
      one.nodes = {CardNode(node)};
      return one;
    };
    for (const bool paper : {false, true}) {
      const QString tag = QStringLiteral("%1_%2").arg(rtl ? QStringLiteral("ar") : QStringLiteral("en"),
                                                      paper ? QStringLiteral("pdf") : QStringLiteral("screen"));
      SCOPED_TRACE(tag.toStdString());
      // Renders by the route of this pass, at the same width either way, so pixel rows mean the
      // same millimetres on screen and on paper. The file name is used for paper only.
      const auto draw = [&](const CardScene& part, const QString& file) {
        if (!paper) return paintCardOnScreen(part, design.font(), widthPx);
        const QString pdf = writeCardPdf(dir, file + QStringLiteral(".pdf"), cardScenePdfBytes(part, design.font()));
        return rasterisedPdfPage(dir, pdf, 1, widthPx);
      };
      const auto nameInk = rendererInkRows(draw(only(*name), QStringLiteral("name_") + tag));
      const auto gradeInk = rendererInkRows(draw(only(*grade), QStringLiteral("grade_") + tag));
      ASSERT_TRUE(nameInk && gradeInk);
      // Rows are counted from 0 and the last one is itself inked, so its lower edge is one row
      // further: last row 199 ends at 200 / 20.007, about 10.0 mm.
      const double nameTop = nameInk->first / pxPerMm, nameBottom = (nameInk->second + 1) / pxPerMm;
      const double gradeTop = gradeInk->first / pxPerMm;
      // 0.05 mm is one pixel at this scale, which allows for rounding and soft glyph edges.
      EXPECT_GE(nameTop, name->rect.y - 0.05) << nameTop;
      EXPECT_LE(nameBottom, name->rect.y + name->rect.height + 0.05) << nameBottom;
      // The inks must be at least as far apart as the two boxes, so neither text may use up the
      // gap the layout left between them.
      EXPECT_GE(gradeTop - nameBottom, grade->rect.y - (name->rect.y + name->rect.height) - 0.05)
          << "name ends at " << nameBottom << " mm, grade starts at " << gradeTop << " mm";
      draw(scene, QStringLiteral("card_") + tag).save(screenshotPath(QStringLiteral("portrait_long_name_%1.png").arg(tag)));
    }
  }
}

// A QFont only holds what was asked for, and Qt quietly substitutes another font when nothing
// matches. QFontInfo tells what was really found, so a face registered under another family or
// weight shows up here.
TEST(CardSceneRendererTest, EachCardFaceIsFoundUnderItsFamilyAndWeight) {
  CardFont::ensureRegistered();
  for (const CardFont font : CardFont::values()) {
    for (const auto& [weight, face] : {std::pair{CardWeight::regular, font.regular()},
                                       std::pair{CardWeight::semibold, font.semibold()},
                                       std::pair{CardWeight::bold, font.bold()}}) {
      const QFontInfo info(cardScreenFont(font, weight, 12));
      EXPECT_EQ(info.family(), font.family()) << face.assetPath.toStdString();
      EXPECT_EQ(info.weight(), face.weight) << face.assetPath.toStdString();
    }
  }
}

// A text follows its scene's direction unless its own ltr flag is set, which wins even in a
// right-to-left scene. The second half checks in pixels that the direction reaches the painter.
TEST(CardSceneRendererTest, EnglishCardsSetTextLeftToRight) {
  CardTextNode node;
  node.text = QStringLiteral("Sara");
  EXPECT_EQ(cardTextDirection(node, true), Qt::RightToLeft);
  EXPECT_EQ(cardTextDirection(node, false), Qt::LeftToRight) << "an English scene is left to right";
  node.ltr = true;
  EXPECT_EQ(cardTextDirection(node, true), Qt::LeftToRight);

  // "abc!" left-aligned: left to right the ink starts at the box's left edge,
  // right to left the mark moves there first.
  const auto firstInk = [](bool rtl) {
    CardCanvas canvas(85.6, 53.98);
    canvas.text(QStringLiteral("abc!"), 10, 10, 60, 10, 20, {.align = CardAlign::left});
    // The direction is changed on the finished scene, so box and left alignment are the same in
    // both runs and only the order of the characters can move the ink.
    CardScene scene = canvas.build(true);
    scene.rtl = rtl;
    const QImage image = paintCardOnScreen(scene, CardFont::cairo, 856);
    // Goes column by column from the left, so the first dark pixel gives the leftmost ink. At 10
    // pixels per millimetre the box's rows are 100 to 199.
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 100; y < 200; ++y) {
        if (qGray(image.pixel(x, y)) < 128) return x;
      }
    }
    return -1;
  };
  const int ltr = firstInk(false);
  const int rtl = firstInk(true);
  // The box starts at 10 mm, which is pixel 100.
  EXPECT_GE(ltr, 100);
  EXPECT_NE(ltr, rtl) << "the direction changes the order of the mark";
}

TEST(CardSceneRendererTest, BoxesImagesAndRotation) {
  CardCanvas canvas(85.6, 53.98);
  canvas.box(10, 10, 20, 20, {.color = 0xFFFF0000});                                // square corners
  canvas.box(40, 10, 20, 20, {.color = 0xFF00FF00, .radius = 5, .circle = true});  // radius ignored
  canvas.box(65, 10, 15, 15, {.color = 0xFF0000FF, .borderColor = 0xFF000000, .borderWidth = 0});
  canvas.image(CardImageSlot::studentPhoto, 0xFFFFFF00, 10, 35, 15, 15, 0, {.circle = true});  // no photo
  const CardScene scene = canvas.build(true);
  const QImage image = paintCardOnScreen(scene, CardFont::cairo, 856);  // 10 px per mm
  // One pixel inside the box's corner at (100, 100); even a small radius would leave it white.
  EXPECT_EQ(image.pixel(101, 101), 0xFFFF0000u) << "square corner";
  // The circle is centred at (500, 200) with a radius of 100, and this point is about 139 pixels
  // away from it.
  EXPECT_EQ(image.pixel(402, 102), 0xFFFFFFFFu) << "a circle's corner stays clear";
  EXPECT_EQ(image.pixel(500, 200), 0xFF00FF00u);
  EXPECT_EQ(image.pixel(651, 101), 0xFF0000FFu) << "no border at width 0";
  // The middle of the image box, 17.5 and 42.5 mm. No photo was passed to the painter, so the
  // node's background colour fills the circle.
  EXPECT_EQ(image.pixel(175, 425), 0xFFFFFF00u) << "a missing photo shows its background";
  EXPECT_EQ(image.pixel(102, 352), 0xFFFFFFFFu) << "inside the circle only";

  // A drawing red on its left and blue on its right, turned 90 degrees:
  // clockwise puts the blue half at the bottom, on screen and on paper.
  CardCanvas turned(85.6, 53.98);
  // The drawing uses ten units to the millimetre: 400 by 100 units fill the box of 40 by 10 mm.
  turned.art(QStringLiteral("<rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" fill=\"#FF0000\"/>"
                            "<rect x=\"200\" y=\"0\" width=\"200\" height=\"100\" fill=\"#0000FF\"/>"),
             22.8, 22, 40, 10);
  CardScene rotated = turned.build(true);
  // The node turns around the middle of its rectangle, (42.8, 27) mm or pixel (428, 270). After a
  // quarter turn it covers x 378 to 478 and y 70 to 470, so y 140 lies in the red half and y 400
  // in the blue one.
  std::get<CardSvgNode>(rotated.nodes[0]).rotationDeg = 90;
  const QImage screen = paintCardOnScreen(rotated, CardFont::cairo, 856);
  EXPECT_EQ(qBlue(screen.pixel(428, 400)), 255);
  EXPECT_EQ(qRed(screen.pixel(428, 140)), 255);
  if (!hasPopplerTools()) GTEST_SKIP() << "poppler's tools are not installed";
  TempDir dir;
  const QImage paper =
      rasterisedPdfPage(dir, writeCardPdf(dir, QStringLiteral("turned.pdf"), cardScenePdfBytes(rotated, CardFont::cairo)), 1, 856);
  // The colour passes through the PDF and poppler here, so the limit is looser than on screen.
  EXPECT_GT(qBlue(paper.pixel(428, 400)), 200);
  EXPECT_GT(qRed(paper.pixel(428, 140)), 200);
}

// A view without a given width proposes 320 pixels; with one, the scale is that width divided by
// the card's 85.6 mm and the height follows from it.
TEST(CardSceneRendererTest, ViewWidthAndScale) {
  const CardScene scene = CardDesign(CardDesign::horizon).front(fullCardContent(true), CardStyle());
  CardSceneView unbounded(scene);
  EXPECT_EQ(unbounded.sizeHint().width(), 320);
  CardSceneView fixed(scene, CardFont::cairo, {}, 340);
  EXPECT_DOUBLE_EQ(fixed.scale(), 340 / 85.6);
  // 340 / 85.6 * 53.98 is about 214.4 and is rounded up to 215, so the card's lower edge isn't cut
  // off.
  EXPECT_EQ(fixed.sizeHint(), QSize(340, int(std::ceil(340 / 85.6 * 53.98))));

  CardCanvas empty(85.6, 53.98);
  CardSceneView plain(empty.build(true), CardFont::cairo, {}, 428, false);
  // No layout sizes this view, and grab draws a widget at its current size, so it has to take its
  // proposed size first: 428 by 270 pixels.
  plain.resize(plain.sizeHint());
  const QImage shot = plain.grab().toImage();
  EXPECT_EQ(shot.pixelColor(214, 135), QColor(Qt::white));
  EXPECT_NE(shot.pixelColor(0, 0), QColor(Qt::white)) << "the corners are rounded off";

  // Both languages' fronts and backs on screen, with the shadow.
  QWidget row;
  // The layout belongs to the row, and the views added to it become the row's children, so they
  // are deleted together with it.
  auto* layout = new QHBoxLayout(&row);
  for (const bool rtl : {true, false}) {
    CardContent content = fullCardContent(rtl);
    layout->addWidget(new CardSceneView(CardDesign(CardDesign::horizon).front(content, CardStyle()), CardFont::cairo,
                                        {}, 340, true));
    layout->addWidget(new CardSceneView(CardDesign(CardDesign::horizon).back(content, CardStyle()), CardFont::cairo,
                                        {}, 340, true));
  }
  EXPECT_TRUE(renderToPng(row, screenshotPath(QStringLiteral("card_scene_views.png"))));
}

}  // namespace
}  // namespace quorvi::testing
