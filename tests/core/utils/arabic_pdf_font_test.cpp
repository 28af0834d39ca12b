#include "core/utils/arabic_pdf_font.h"

#include "core/theme/app_fonts.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextLayout>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Runs a poppler tool; empty when it is not installed.
QString run(const QString& program, const QStringList& args) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return {};
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class ArabicPdfFontTest : public ::testing::Test {
protected:
  void SetUp() override { AppFonts::registerBundledFonts(); }
};

TEST_F(ArabicPdfFontTest, LoadsTheBundledFontsAndRefusesOtherBytes) {
  for (auto weight : {ArabicPdfFont::Weight::regular, ArabicPdfFont::Weight::bold}) {
    const auto font = ArabicPdfFont::bundled(weight);
    ASSERT_TRUE(font.has_value()) << font.error().toStdString();
    EXPECT_TRUE(font->family().startsWith(u"Quorvi PDF Noto Sans Arabic"_s)) << font->family().toStdString();
    EXPECT_TRUE(font->hasGlyph(U'\u0628'));  // beh
  }
  EXPECT_FALSE(ArabicPdfFont::fromBytes({}).has_value());
  EXPECT_FALSE(ArabicPdfFont::fromBytes("not a font at all"_ba).has_value());
  EXPECT_FALSE(ArabicPdfFont::fromBytes(QByteArray("\x00\x01\x00\x00garbage", 11)).has_value());
  // The same bytes register once and give the same family.
  QFile file(ArabicPdfFont::bundledFilePath(ArabicPdfFont::Weight::regular));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto a = ArabicPdfFont::bundled();
  const auto b = ArabicPdfFont::fromBytes(file.readAll());
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(a->family(), b->family());
  EXPECT_NE(a->family(), ArabicPdfFont::bundled(ArabicPdfFont::Weight::bold)->family());
}

TEST_F(ArabicPdfFontTest, WidthsAreTheSumsOfTheAdvances) {
  const auto font = ArabicPdfFont::bundled();
  ASSERT_TRUE(font.has_value());
  // Arabic (joined) and Latin text alike: the measured width is the width the
  // shaped line advances by.
  for (const QString& text : {u"مدرسة النور"_s, u"Receipt 2025"_s, u"إيصال رقم 17"_s}) {
    const QFont f = font->font(12);
    QTextLayout layout(font->presentationForms(text), f);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    EXPECT_NEAR(font->advanceWidth(text, 12), line.horizontalAdvance(), 0.01) << text.toStdString();
  }
}

// Writes one A5 page: a right-aligned Arabic title, a mixed line and a
// right-aligned table cell, all through ArabicPdfFont.
QString writePdf(const QString& path, QRectF* cell) {
  const auto regular = ArabicPdfFont::bundled();
  const auto bold = ArabicPdfFont::bundled(ArabicPdfFont::Weight::bold);
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A5));
  writer.setResolution(72);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle(u"Quorvi"_s);
  QPainter painter(&writer);
  const QRectF page(0, 0, writer.width(), writer.height());
  painter.setPen(Qt::black);
  bold->drawText(painter, QRectF(30, 30, page.width() - 60, 40), u"إيصال دفع"_s, 22, Qt::AlignLeading | Qt::AlignVCenter);
  regular->drawText(painter, QRectF(30, 90, page.width() - 60, 30), u"الطالب: أحمد علي – Grade 10"_s, 13,
                    Qt::AlignLeading | Qt::AlignVCenter);
  regular->drawText(painter, QRectF(30, 130, page.width() - 60, 30), u"Paid by cash"_s, 13,
                    Qt::AlignLeading | Qt::AlignVCenter);
  *cell = QRectF(page.width() - 230, 180, 200, 36);
  painter.drawRect(*cell);
  regular->drawText(painter, cell->adjusted(8, 0, -8, 0), u"المبلغ المدفوع"_s, 13,
                    Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  painter.end();
  return path;
}

TEST_F(ArabicPdfFontTest, WrapsAtWordsAndSpacesLetters) {
  const auto font = ArabicPdfFont::bundled();
  ASSERT_TRUE(font.has_value());
  QImage device(10, 10, QImage::Format_RGB32);
  device.setDotsPerMeterX(2835);  // 72 dpi: one pixel per point
  device.setDotsPerMeterY(2835);
  const qreal word = font->advanceWidth(u"word"_s, 12, &device);
  const qreal two = font->advanceWidth(u"word word"_s, 12, &device);
  EXPECT_EQ(font->wrapLines(u"word word word"_s, 12, two + 0.5, &device),
            (QStringList{u"word word"_s, u"word"_s}));
  EXPECT_EQ(font->wrapLines(u"one\ntwo  three"_s, 12, 1000, &device), (QStringList{u"one"_s, u"two three"_s}));
  EXPECT_EQ(font->wrapLines(u"extraordinarily long"_s, 12, word, &device),
            (QStringList{u"extraordinarily"_s, u"long"_s}));  // a wide word stands alone
  EXPECT_EQ(font->wrapLines(u"a b c d"_s, 12, 1, &device, 0, 2), (QStringList{u"a"_s, u"b"_s}));
  EXPECT_EQ(font->wrapLines(u"مرحبا بكم في مركز النور"_s, 12, 1000, &device).size(), 1);
  // Letter spacing adds its amount after each of the four letters; none keeps the width.
  EXPECT_NEAR(font->advanceWidth(u"word"_s, 12, &device, 2) - word, 8, 0.6);
  EXPECT_DOUBLE_EQ(font->advanceWidth(u"word"_s, 12, &device, 0), word);
  // Right-to-left text is never spaced: spacing would break its joins.
  EXPECT_DOUBLE_EQ(font->advanceWidth(u"مرحبا"_s, 12, &device, 2), font->advanceWidth(u"مرحبا"_s, 12, &device));
}

TEST_F(ArabicPdfFontTest, ArabicIsWrittenInItsContextualForms) {
  const auto font = ArabicPdfFont::bundled();
  ASSERT_TRUE(font.has_value());
  const std::pair<QString, QString> cases[] = {
      {u"بيت"_s, u"\uFE91\uFEF4\uFE96"_s},                 // initial, medial, final
      {u"بَيت"_s, u"\uFE91\u064E\uFEF4\uFE96"_s},          // a mark does not break the joining
      {u"سلام"_s, u"\uFEB3\uFEFC\u0645"_s},                // lam-alef joined to the seen; meem alone
      {u"لا"_s, u"\uFEFB"_s},                                 // the ligature standing alone
      {u"ودع"_s, u"\u0648\u062F\u0639"_s},                 // right-joining letters leave the next alone
      {u"\uFE8F \uFE8D"_s, u"\u0628 \u0627"_s},            // isolated forms become their letters
      {u"Grade 10"_s, u"Grade 10"_s},
  };
  for (const auto& [text, forms] : cases) {
    EXPECT_EQ(font->presentationForms(text), forms) << text.toStdString();
  }
  // Initial, medial and final forms that the text contains are kept.
  EXPECT_EQ(font->presentationForms(u"\uFE91\uFEF4"_s), u"\uFE91\uFEF4"_s);
  EXPECT_EQ(ArabicPdfFont::baseOfIsolatedForm(0xFEF1), char32_t(0x064A));
  EXPECT_EQ(ArabicPdfFont::baseOfIsolatedForm(0xFE92), char32_t(0xFE92));
}

TEST_F(ArabicPdfFontTest, AFontWithoutTheFormsKeepsTheLetters) {
  QFile file(QString::fromLocal8Bit(qgetenv("QUORVI_SOURCE_DIR")) + u"/assets/icons/material/MaterialIcons-Regular.ttf"_s);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto font = ArabicPdfFont::fromBytes(file.readAll());
  ASSERT_TRUE(font.has_value()) << font.error().toStdString();
  EXPECT_EQ(font->presentationForms(u"بيت"_s), u"بيت"_s);
}

// The text of a pdftotext page, compatibility forms folded to their letters
// and the direction marks it adds removed.
QString readable(const QString& text) {
  QString out = text.normalized(QString::NormalizationForm_KC);
  out.remove(QRegularExpression(u"[\u200E\u200F\u202A-\u202E]"_s));
  return out;
}

TEST_F(ArabicPdfFontTest, APdfWithMixedTextReadsBackAndRenders) {
  const QString path = testing::screenshotPath(u"arabic_pdf_font.pdf"_s);
  QRectF cell;
  writePdf(path, &cell);
  ASSERT_TRUE(QFile::exists(path));

  // The text comes back joined and in reading order.
  const QString raw = run(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
  if (raw.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  const QString text = readable(raw);
  EXPECT_TRUE(text.contains(u"إيصال دفع"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"المبلغ المدفوع"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"Paid by cash"_s)) << text.toStdString();
  // The mixed line keeps its reading order: name, then the English part.
  const qsizetype student = text.indexOf(u"الطالب"_s);
  const qsizetype name = text.indexOf(u"أحمد علي"_s);
  const qsizetype grade = text.indexOf(u"Grade 10"_s);
  EXPECT_GE(student, 0) << text.toStdString();
  EXPECT_GT(name, student) << text.toStdString();
  EXPECT_GT(grade, name) << text.toStdString();
  const QString embedded = run(u"pdffonts"_s, {path});
  EXPECT_TRUE(embedded.contains(u"NotoSansArabic"_s)) << embedded.toStdString();

  // And it renders: the cell's text ends at the cell's right padding.
  const QString prefix = testing::screenshotPath(u"arabic_pdf_font"_s);
  run(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"144"_s, u"-singlefile"_s, path, prefix});
  const QImage img(prefix + u".png"_s);
  ASSERT_FALSE(img.isNull());
  const double scale = 2.0;  // 144 dpi over 72 points
  const int top = int((cell.top() + 4) * scale);
  const int bottom = int((cell.bottom() - 4) * scale);
  int rightmostInk = -1;
  for (int x = int((cell.right() - 3) * scale); x > int(cell.left() * scale) && rightmostInk < 0; --x) {
    for (int y = top; y < bottom; ++y) {
      if (qGray(img.pixel(x, y)) < 128) {
        rightmostInk = x;
        break;
      }
    }
  }
  const double padEdge = (cell.right() - 8) * scale;
  EXPECT_LE(rightmostInk, padEdge + 1);
  EXPECT_GE(rightmostInk, padEdge - 6) << "the word ends at the padding, less its side bearing";
}

}  // namespace
}  // namespace quorvi
