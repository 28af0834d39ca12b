/*
 * Draws names with QPdfWriter and checks that PdfTextLayer makes the extracted text come back as
 * ordinary letters instead of Arabic presentation forms. The first two tests work on single code
 * points and hand-written CMaps. The later two build a real PDF with pdfTextPage and read it back
 * through poppler tools started by popplerRun, skipping the rest of the test when pdftotext gives
 * no result. kPdfTextNames is both what is drawn and what is looked for, so the two stay in step.
 */
#include "core/utils/pdf_text_layer.h"

#include "core/theme/app_fonts.h"
#include "core/utils/arabic_pdf_font.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Runs a poppler tool; none when it is not installed.
std::optional<QString> popplerRun(const QString& program, const QStringList& args) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  // A non-zero exit code gives none as well, so an ASSERT_TRUE on the result catches a tool that
  // refuses the rewritten PDF.
  if (p.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The second range stops at FEFE because FEFF, the byte order mark, shares that block without
// being a letter form.
bool holdsPresentationForms(const QString& text) {
  for (const char32_t c : text.toUcs4())
    if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE)) return true;
  return false;
}

// The names a teacher types, with the letters that join and the lam-alef
// ligatures, standing alone and joined.
const QStringList kPdfTextNames = {u"أحمد علي"_s, u"محمد عبد الله"_s, u"لانا سلامة"_s, u"فاطمة الزهراء"_s,
                                   u"Grade 10 – Lina"_s};

// pdftotext's lines without the direction marks it wraps them in.
QStringList pdfTextLines(const QString& text) {
  // The names are compared with whole lines, so a single invisible mark left in a line would make
  // an otherwise equal name fail.
  QString out = text;
  out.remove(QRegularExpression(u"[\u200E\u200F\u202A-\u202E]"_s));
  return out.split(u'\n', Qt::SkipEmptyParts);
}

// Rows start at y 30 and lie 40 apart: those at 30, 70 and 110 are drawn in bold and those at 150
// and 190 in regular, so the document holds text in two fonts.
QByteArray pdfTextPage() {
  AppFonts::registerBundledFonts();
  const auto regular = ArabicPdfFont::bundled();
  const auto bold = ArabicPdfFont::bundled(ArabicPdfFont::Weight::bold);
  EXPECT_TRUE(regular.has_value() && bold.has_value());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A5));
  // At 72 dots per inch one painter unit is one point, so the rectangles below are in points.
  writer.setResolution(72);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  painter.setPen(Qt::black);
  qreal y = 30;
  for (const QString& name : kPdfTextNames) {
    (y < 120 ? *bold : *regular)
        .drawText(painter, QRectF(30, y, writer.width() - 60, 30), name, 14, Qt::AlignLeading | Qt::AlignVCenter);
    y += 40;
  }
  // Ending the painter makes the writer finish the document, so this must come before the buffer
  // is closed and the bytes are returned.
  painter.end();
  buffer.close();
  return bytes;
}

// Returns the path because the poppler tools are given a file name, not bytes.
QString pdfTextWrite(const QByteArray& bytes, const QString& name) {
  const QString path = testing::screenshotPath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

// A form that stands for several letters gives them in logical order here, so FEFB becomes lam
// then alef. The CMap test below expects the same pair the other way round.
TEST(PdfTextLayerTest, PresentationFormsReadAsTheirLetters) {
  const std::pair<char32_t, QString> cases[] = {
      {0xFE91, u"\u0628"_s},         // beh, initial
      {0xFEE4, u"\u0645"_s},         // meem, medial
      {0xFEAA, u"\u062F"_s},         // dal, final
      {0xFE8D, u"\u0627"_s},         // alef, isolated
      {0xFEFB, u"\u0644\u0627"_s},   // lam-alef: two letters
      {0xFEF7, u"\u0644\u0623"_s},   // lam-alef with hamza above
      {0xFDF2, u"\u0627\u0644\u0644\u0647"_s},
      {0xFE76, u"\u064E"_s},         // a spacing fatha: the mark alone
      {U'A', u"A"_s},
      {U'\t', u" "_s},              // the space glyph, named by the tab
      {0x0628, u"\u0628"_s},         // letters stay
      {0xFEFF, u"\uFEFF"_s},         // not a form
  };
  for (const auto& [form, letters] : cases) EXPECT_EQ(PdfTextLayer::logicalLetters(form), letters) << int(form);
}

TEST(PdfTextLayerTest, ACMapsRangesAndCharsAreRewrittenAsLetters) {
  // The text around the mappings is kept in its own constants so that the test can require it to
  // come through byte for byte.
  const QByteArray head =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n1 begincodespacerange\n<0000> <FFFF>\n"
      "endcodespacerange\n"_ba;
  const QByteArray tail = "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n"_ba;
  // A range with an array, a counting range and single chars.
  const QByteArray cmap = head +
                          "2 beginbfrange\n<0001> <0002> [<FE91> <FEFB>]\n<0003> <0005> <0041>\nendbfrange\n"
                          "1 beginbfchar\n<0010> <FEEA>\nendbfchar\n"_ba +
                          tail;
  // The array gives codes 1 and 2 one target each, the counting range gives 3 to 5 the targets
  // 0041, 0042 and 0043, and code 10 stands alone. That makes six entries, which are expected in
  // one bfchar block with no range left.
  const auto rewritten = PdfTextLayer::logicalCMap(cmap);
  ASSERT_TRUE(rewritten.has_value()) << rewritten.error().toStdString();
  EXPECT_TRUE(rewritten->startsWith(head));
  EXPECT_TRUE(rewritten->endsWith(tail));
  // The ligature's letters from its left end: alef, lam.
  const QByteArray expected = "6 beginbfchar\n<0001> <0628>\n<0002> <06270644>\n<0003> <0041>\n<0004> <0042>\n"
                              "<0005> <0043>\n<0010> <0647>\nendbfchar\n"_ba;
  EXPECT_TRUE(rewritten->contains(expected)) << rewritten->toStdString();

  // Nothing to change, or nothing readable.
  const QByteArray latin = head + "1 beginbfchar\n<0001> <0041>\nendbfchar\n"_ba + tail;
  // A map without presentation forms comes back unchanged, not merely equivalent.
  EXPECT_EQ(PdfTextLayer::logicalCMap(latin), latin);
  // An unclosed hex string, and below it a range that ends before it starts, must give an error
  // rather than a partly rewritten map.
  EXPECT_FALSE(PdfTextLayer::logicalCMap(head + "1 beginbfchar\n<0001> <FE91\n"_ba).has_value());
  EXPECT_FALSE(PdfTextLayer::logicalCMap(head + "1 beginbfrange\n<0002> <0001> <FE91>\nendbfrange\n"_ba).has_value());
}

TEST(PdfTextLayerTest, AnArabicPdfReadsBackInTheLettersThatWereWritten) {
  const QByteArray written = pdfTextPage();
  const auto rewritten = PdfTextLayer::withLogicalLetters(written);
  ASSERT_TRUE(rewritten.has_value()) << rewritten.error().toStdString();
  EXPECT_TRUE(rewritten->startsWith(written)) << "an incremental update leaves the written bytes alone";
  const QString before = pdfTextWrite(written, u"pdf_text_layer_as_written.pdf"_s);
  const QString after = pdfTextWrite(*rewritten, u"pdf_text_layer.pdf"_s);

  const auto raw = popplerRun(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, before, u"-"_s});
  if (!raw) GTEST_SKIP() << "poppler-utils is not installed";
  // Proves the starting point: if the untouched PDF held no forms, their absence after the rewrite
  // would show nothing.
  EXPECT_TRUE(holdsPresentationForms(*raw)) << "the writer's own map names the forms";
  const auto text = popplerRun(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, after, u"-"_s});
  ASSERT_TRUE(text.has_value());
  EXPECT_FALSE(holdsPresentationForms(*text)) << text->toStdString();
  const QStringList lines = pdfTextLines(*text);
  for (const QString& name : kPdfTextNames) EXPECT_TRUE(lines.contains(name)) << name.toStdString() << "\n" << text->toStdString();

  // Still a whole PDF that draws the same page.
  const auto info = popplerRun(u"pdfinfo"_s, {after});
  ASSERT_TRUE(info.has_value());
  EXPECT_TRUE(info->contains(QRegularExpression(u"Pages:\\s+1\\n"_s))) << info->toStdString();
  // With -singlefile, pdftoppm adds only ".png" to the name it is given, so cutting the four
  // characters of ".pdf" puts each image beside its PDF.
  for (const QString& pdf : {before, after})
    popplerRun(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"100"_s, u"-singlefile"_s, pdf, pdf.chopped(4)});
  const QImage a(before.chopped(4) + u".png"_s);
  const QImage b(after.chopped(4) + u".png"_s);
  // Two null images compare equal, so without this check a failed rendering of both files would
  // pass as the same page.
  ASSERT_FALSE(a.isNull());
  EXPECT_EQ(a, b);

  // Done once, the document needs nothing more.
  EXPECT_EQ(PdfTextLayer::withLogicalLetters(*rewritten), *rewritten);
}

TEST(PdfTextLayerTest, AFileIsRewrittenInPlaceAndWhatIsNoPdfIsKept) {
  testing::TempDir dir;
  const QString path = dir.filePath(u"names.pdf"_s);
  {
    // The inner block destroys the QFile, which flushes and closes it before finishFile works on
    // the same path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdfTextPage());
  }
  PdfTextLayer::finishFile(path);
  const auto text = popplerRun(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
  if (!text) GTEST_SKIP() << "poppler-utils is not installed";
  EXPECT_TRUE(text->contains(u"أحمد علي"_s)) << text->toStdString();

  // The three inputs are text without a PDF header, a startxref that points far beyond the end,
  // and no bytes at all. withLogicalLetters reports each as a failure, while finished hands the
  // input back as it was.
  for (const QByteArray& broken : {"not a pdf"_ba, "%PDF-1.4\nstartxref\n99999\n%%EOF\n"_ba, QByteArray()}) {
    EXPECT_FALSE(PdfTextLayer::withLogicalLetters(broken).has_value());
    EXPECT_EQ(PdfTextLayer::finished(broken), broken);
  }
  EXPECT_FALSE(PdfTextLayer::rewriteFile(dir.filePath(u"missing.pdf"_s)).has_value());
}

}  // namespace
}  // namespace quorvi
