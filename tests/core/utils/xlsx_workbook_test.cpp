/*
 * Saves small workbooks into a temporary folder and checks the resulting file rather than the
 * objects in memory. Cell contents, sheet names and direction are read back through the test
 * reader, while column widths come from the sheet XML inside the zip package. The last test fills
 * workbooks with contents that must be refused and expects an error. Sheets are filled through the
 * reference addSheet returns, before save is called.
 */
#include "core/utils/xlsx_workbook.h"

#include "test_support.h"
#include "xlsx_test_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace quorvi {
namespace {

TEST(XlsxWorkbookTest, WritesNamedSheetsWithTextAndIntegerCellsAndTheDefaultSheet) {
  testing::TempDir dir;
  XlsxWorkbook workbook;
  // This reference is still used after the second addSheet, so adding a sheet must not invalidate
  // the sheets handed out earlier.
  XlsxSheet& first = workbook.addSheet(QStringLiteral("Summary"));
  XlsxSheet& arabic = workbook.addSheet(QStringLiteral("الحضور"), true);
  first.appendRow({XlsxCell::text("Name"), XlsxCell::text("Count")});
  first.appendRow({XlsxCell::text("=1+1"), XlsxCell::integer(9'007'199'254'740'992)});  // 2^53 still exact
  arabic.appendRow({XlsxCell::text("الطالب"), XlsxCell::text(""), XlsxCell::integer(-12)});
  // The index counts from zero, so 1 is the second sheet added.
  workbook.setDefaultSheet(1);
  const QString path = dir.filePath("book.xlsx");
  ASSERT_TRUE(workbook.save(path).has_value());

  const auto book = testing::readXlsx(path);
  ASSERT_TRUE(book.has_value());
  ASSERT_EQ(book->sheets.size(), 2u);
  EXPECT_EQ(book->activeSheet, 1);
  EXPECT_EQ(book->sheets[0].name, "Summary");
  EXPECT_FALSE(book->sheets[0].rightToLeft);
  EXPECT_EQ(book->sheets[1].name, "الحضور");
  EXPECT_TRUE(book->sheets[1].rightToLeft);
  // A text that looks like a formula stays a text.
  EXPECT_EQ(book->sheets[0].cells.value("A2"), (testing::XlsxReadCell{false, "=1+1"}));
  EXPECT_EQ(book->sheets[0].cells.value("B2"), (testing::XlsxReadCell{true, "9007199254740992"}));
  // The row compares as strings, where -12 looks the same as a number or a text; the next check
  // settles that it was stored as a number.
  EXPECT_EQ(book->sheets[1].rows(3), (std::vector<QStringList>{{"الطالب", "", "-12"}}));
  EXPECT_TRUE(book->sheets[1].cells.value("C1").isNumber);
}

TEST(XlsxWorkbookTest, ColumnsAreAsWideAsTheirLongestEntryWithinBounds) {
  testing::TempDir dir;
  XlsxWorkbook workbook;
  XlsxSheet& sheet = workbook.addSheet(QStringLiteral("Payments"));
  // The three columns hit the three cases: "Id" and 7 fall under the minimum, the date in the next
  // row outgrows its 4-character header, and 80 characters exceed the cap of 60.
  sheet.appendRow({XlsxCell::text("Id"), XlsxCell::text("Date"), XlsxCell::text(QString(80, u'x'))});
  sheet.appendRow({XlsxCell::integer(7), XlsxCell::text("2026-03-05 14:30"), XlsxCell::text("")});
  const QString path = dir.filePath("widths.xlsx");
  ASSERT_TRUE(workbook.save(path).has_value());

  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  const auto xml = testing::xlsxEntry(archive, "xl/worksheets/sheet1.xml");
  // Closed before the assertion, because a failing ASSERT returns from the test at once and would
  // leave the archive open.
  zip_close(archive);
  ASSERT_TRUE(xml.has_value());
  QXmlStreamReader reader(*xml);
  QStringList widths;
  while (!reader.atEnd())
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"col")
      widths << reader.attributes().value("width").toString();
  // At least 8, the date's 16 characters plus 2, at most 60 (libxlsxwriter
  // stores the width with its padding).
  ASSERT_EQ(widths.size(), 3);
  EXPECT_LT(widths[0].toDouble(), widths[1].toDouble());
  EXPECT_NEAR(widths[1].toDouble(), 18.7, 0.1);
  EXPECT_NEAR(widths[2].toDouble(), 60.7, 0.1);
}

TEST(XlsxWorkbookTest, RefusesWhatAWorkbookCannotHoldAndLeavesNoFile) {
  testing::TempDir dir;
  struct Case {
    const char* why;
    std::function<void(XlsxWorkbook&)> fill;
  };
  const Case cases[] = {
      {"no sheet", [](XlsxWorkbook&) {}},
      {"bad sheet name", [](XlsxWorkbook& w) { w.addSheet("a/b"); }},
      {"same sheet name twice", [](XlsxWorkbook& w) { w.addSheet("Payments"); w.addSheet("Payments"); }},
      {"number beyond 2^53",
       [](XlsxWorkbook& w) { w.addSheet("S").appendRow({XlsxCell::integer(9'007'199'254'740'993)}); }},
      {"default sheet out of range", [](XlsxWorkbook& w) { w.addSheet("S"); w.setDefaultSheet(3); }},
  };
  for (const Case& k : cases) {
    XlsxWorkbook workbook;
    k.fill(workbook);
    const QString path = dir.filePath(QStringLiteral("%1.xlsx").arg(QString::fromUtf8(k.why)));
    const auto saved = workbook.save(path);
    EXPECT_FALSE(saved.has_value()) << k.why;
    // error() is read only when the save failed; the refusal must then come with a text.
    EXPECT_FALSE(saved.has_value() ? false : saved.error().isEmpty()) << k.why;
    EXPECT_FALSE(QFileInfo::exists(path)) << k.why;
  }
  XlsxWorkbook unwritable;
  unwritable.addSheet("S");
  EXPECT_FALSE(unwritable.save(dir.filePath("no/such/folder/book.xlsx")).has_value());
}

}  // namespace
}  // namespace quorvi
