// The generic report PDF read back with poppler: one header, page footers
// that know the page count, empty parts, saving and opening.
#include "core/services/report_pdf_service.h"

#include "core/platform/app_directories.h"
#include "core/theme/app_fonts.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Returns nullopt when the program is not installed, which the tests use to skip themselves. A run
// that fails or exceeds 60 seconds still returns whatever was printed, possibly nothing.
std::optional<QString> poppler(const QString& program, const QStringList& args) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives the same report in either language. With `rows` at 0 the table keeps its title and headers
// but has no body.
ReportPdfRequest request(bool arabic, int rows) {
  ReportPdfRequest r;
  r.title = arabic ? u"تقرير الحضور"_s : u"Attendance Report"_s;
  r.periodLabel = arabic ? u"الفترة"_s : u"Period"_s;
  r.periodValue = arabic ? u"مارس ٢٠٢٦"_s : u"March 2026"_s;
  r.generatedLabel = arabic ? u"تاريخ الإنشاء"_s : u"Generated on"_s;
  r.generatedValue = arabic ? u"٢٠ مارس ٢٠٢٦"_s : u"Mar 20, 2026"_s;
  r.isArabic = arabic;
  r.kpis = {{arabic ? u"إجمالي الحصص"_s : u"Total sessions"_s, u"128"_s},
            {arabic ? u"نسبة الحضور"_s : u"Attendance rate"_s, u"87%"_s},
            {arabic ? u"الغياب"_s : u"Absences"_s, u"14"_s},
            {arabic ? u"المحصل"_s : u"Collected"_s, u"15400 EGP"_s}};
  PdfTable table;
  table.title = arabic ? u"سجل الحضور"_s : u"Attendance log"_s;
  table.headers = arabic ? QStringList{u"الطالب"_s, u"المجموعة"_s, u"التاريخ"_s, u"الحالة"_s}
                         : QStringList{u"Student"_s, u"Group"_s, u"Date"_s, u"Status"_s};
  // Row names count from 1, so 50 rows end with "Student 50", and arg() writes Western digits in
  // the Arabic names too. Days run from 01 to 28 and start again: i = 27 gives 28 and i = 28 gives
  // 01, so each date exists in March.
  for (int i = 0; i < rows; ++i) {
    table.rows.push_back({(arabic ? u"الطالب رقم %1"_s : u"Student %1"_s).arg(i + 1),
                          arabic ? u"المجموعة الأولى"_s : u"Group A"_s, u"2026-03-%1"_s.arg(i % 28 + 1, 2, 10, QChar(u'0')),
                          arabic ? u"حاضر"_s : u"Present"_s});
  }
  r.tables = {table};
  return r;
}

// The extracted text without white space and the direction marks a reader
// adds around right-to-left runs, so words compare whatever the reader's
// word-gap guess.
QString flat(QString text) {
  // Besides white space, the set holds the left-to-right and right-to-left marks, the embedding
  // and override controls, and the isolates. Being static, the pattern is built once.
  static const QRegularExpression noise(u"[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"_s);
  return text.remove(noise);
}
// Both sides are flattened, so "Attendance rate" is found even if the reader returned it with a
// different gap or none.
bool has(const QString& text, const QString& part) { return flat(text).contains(flat(part)); }
// Page 2 of 3 is looked for as "2/3", however the footer spaces it.
bool footer(const QString& text, int page, int count) { return has(text, u"%1 / %2"_s.arg(page).arg(count)); }

class ReportPdfServiceTest : public ::testing::Test {
protected:
  void SetUp() override { AppFonts::registerBundledFonts(); }

  QString write(const QByteArray& bytes, const QString& name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    // EXPECT is needed here because the ASSERT macros return without a value and do not compile in
    // a function returning QString.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // The file is closed, and its buffer written out, as `f` goes out of scope, before a separate
    // program reads the path.
    return path;
  }
  static QString pageText(const QString& path, int page) {
    // Equal first and last page numbers limit the text to one page, and "-" sends it to standard
    // output, which is what poppler() collects.
    return poppler(u"pdftotext"_s, {u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), path, u"-"_s})
        .value_or(QString());
  }
  static int pageCount(const QString& path) {
    const QString info = poppler(u"pdfinfo"_s, {path}).value_or(QString());
    for (const QString& line : info.split(u'\n')) {
      // "Pages:" is six characters, so mid(6) leaves the padded number: "Pages:   3" gives 3. The
      // -1 below, for output without such a line, cannot equal a real count.
      if (line.startsWith(u"Pages:")) return line.mid(6).trimmed().toInt();
    }
    return -1;
  }

  testing::TempDir dir;
  // Kept apart from `dir`, so that whatever lies in this folder was put there by the service and
  // not by write().
  testing::TempDir documents;
  // Takes its path from `documents`, which therefore has to be declared first.
  ScopedDocumentsPath scoped{documents.path()};
  QStringList opened;
  bool openerAnswers = true;
  // The opener reads openerAnswers when it is called, so a test can change the answer between two
  // calls.
  ReportPdfService pdf{[this](const QString& path) {
    opened << path;
    return openerAnswers;
  }};
};

TEST_F(ReportPdfServiceTest, ALongReportHasItsHeaderOnceAndTheCountOnEveryPage) {
  if (!poppler(u"pdfinfo"_s, {u"-v"_s})) GTEST_SKIP() << "poppler-utils missing";
  for (const bool arabic : {false, true}) {
    const auto bytes = pdf.buildReportPdf(request(arabic, 50));
    ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
    const QString path = write(*bytes, arabic ? u"long_ar.pdf"_s : u"long_en.pdf"_s);
    // Kept for a look at the pages.
    const QString shot = testing::screenshotPath(arabic ? u"report_pdf_ar"_s : u"report_pdf_en"_s);
    // pdftoppm adds the page number and extension itself, so `shot` is a prefix. The result is
    // ignored, as the pictures take no part in the test.
    poppler(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, path, shot});
    // Asserted because the loop below reads exactly these three pages.
    ASSERT_EQ(pageCount(path), 3);
    const QString title = arabic ? u"تقرير الحضور"_s : u"Attendance Report"_s;
    for (int page = 1; page <= 3; ++page) {
      const QString text = pageText(path, page);
      EXPECT_TRUE(footer(text, page, 3)) << page << text.toStdString();
      // Comparing the two booleans covers both directions: the title is required on page 1 and
      // must be absent from pages 2 and 3.
      EXPECT_EQ(has(text, title), page == 1) << page << text.toStdString();
      // The header row follows the table onto every page.
      EXPECT_TRUE(has(text, arabic ? u"الطالب"_s : u"Student"_s)) << page;
    }
    const QString first = pageText(path, 1);
    EXPECT_TRUE(has(first, arabic ? u"نسبة الحضور"_s : u"Attendance rate"_s)) << first.toStdString();
    EXPECT_TRUE(has(first, u"15400 EGP"_s)) << first.toStdString();
    // Finding the last of the 50 rows on the last page shows that the table was carried through to
    // its end.
    EXPECT_TRUE(has(pageText(path, 3), arabic ? u"الطالب رقم 50"_s : u"Student 50"_s));
    // A4, and no title or author of the document's own.
    const QString info = poppler(u"pdfinfo"_s, {path}).value_or(QString());
    EXPECT_TRUE(info.contains(u"(A4)"_s)) << info.toStdString();
    for (const QString& line : info.split(u'\n')) {
      if (line.startsWith(u"Title:") || line.startsWith(u"Author:") || line.startsWith(u"Subject:")) {
        // A line with an empty value passes, and so does output without the line. section() takes
        // everything after the first colon, so a value with colons of its own would be seen whole.
        EXPECT_TRUE(line.section(u':', 1).trimmed().isEmpty()) << line.toStdString();
      }
    }
  }
}

TEST_F(ReportPdfServiceTest, EmptyPartsLeaveOnlyWhatIsGiven) {
  if (!poppler(u"pdfinfo"_s, {u"-v"_s})) GTEST_SKIP() << "poppler-utils missing";
  // Even with no rows the request carries figures and a headed table, so both are cleared to leave
  // the title and the two labelled lines.
  ReportPdfRequest bare = request(false, 0);
  bare.kpis.clear();
  bare.tables.clear();
  auto bytes = pdf.buildReportPdf(bare);
  ASSERT_TRUE(bytes.has_value());
  QString path = write(*bytes, u"bare.pdf"_s);
  EXPECT_EQ(pageCount(path), 1);
  QString text = pageText(path, 1);
  EXPECT_TRUE(text.contains(u"Attendance Report"_s));
  // Plain contains() checks the spacing as well. The request holds label and value separately, so
  // the colon and the space come from the service.
  EXPECT_TRUE(text.contains(u"Period: March 2026"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"Generated on: Mar 20, 2026"_s)) << text.toStdString();
  // A single page is still numbered, as "1 / 1".
  EXPECT_TRUE(footer(text, 1, 1)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"Total sessions"_s));

  // A table without rows: its title and header row alone.
  ReportPdfRequest headed = request(false, 0);
  // The table stays in this time, unlike in the first request.
  headed.kpis.clear();
  bytes = pdf.buildReportPdf(headed);
  ASSERT_TRUE(bytes.has_value());
  path = write(*bytes, u"headed.pdf"_s);
  text = pageText(path, 1);
  EXPECT_TRUE(text.contains(u"Attendance log"_s));
  EXPECT_TRUE(text.contains(u"Status"_s));
  EXPECT_EQ(pageCount(path), 1);
}

TEST_F(ReportPdfServiceTest, BuildsOnAWorkerThread) {
  auto future = pdf.buildReportPdfInBackground(request(true, 5));
  future.waitForFinished();
  const auto bytes = future.result();
  ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
  // A PDF file starts with this signature, so the check needs no reader program and runs where
  // poppler is absent.
  EXPECT_TRUE(bytes->startsWith("%PDF"));
}

TEST_F(ReportPdfServiceTest, MissingFontsAreAnError) {
  testing::TempDir empty;
  // The second argument is the folder the fonts are read from. SetUp() has already registered the
  // bundled fonts with the application, yet an empty folder still makes the build fail.
  const ReportPdfService noFonts({}, empty.path());
  const auto bytes = noFonts.buildReportPdf(request(false, 1));
  ASSERT_FALSE(bytes.has_value());
  EXPECT_TRUE(bytes.error().contains(u"Tajawal-Regular.ttf"_s)) << bytes.error().toStdString();
  auto future = noFonts.buildReportPdfInBackground(request(false, 1));
  future.waitForFinished();
  // In the background the failure also arrives as an error value inside the result, not as an
  // exception from the future.
  EXPECT_FALSE(future.result().has_value());
}

TEST_F(ReportPdfServiceTest, SavingReplacesTheFileAndAFailedOpenStillGivesThePath) {
  const auto first = pdf.printOrShare("first", u"report.pdf"_s);
  ASSERT_TRUE(first.has_value()) << first.error().toStdString();
  EXPECT_EQ(*first, QDir(documents.path()).absolutePath() + u"/report.pdf"_s);
  // From here the opener reports failure. The file has been saved by then, so the call still
  // succeeds and returns its path.
  openerAnswers = false;
  const auto second = pdf.printOrShare("second", u"report.pdf"_s);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(*second, *first);
  // Two entries show that the opener was asked both times, including the time it refused.
  EXPECT_EQ(opened, (QStringList{*first, *first}));
  QFile f(*first);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The later bytes replace the earlier ones under the same name; they are not appended and no
  // numbered copy is made.
  EXPECT_EQ(f.readAll(), "second");
}

TEST_F(ReportPdfServiceTest, OnlyPlainFileNamesAreWritten) {
  // The names cover an empty one, steps to the parent with either slash, a subfolder, the two dot
  // entries and an absolute path. The backslash form is refused even on systems where it is an
  // ordinary character in a name.
  for (const QString& name : {u""_s, u"../escape.pdf"_s, u"sub/report.pdf"_s, u"..\\escape.pdf"_s, u".."_s, u"."_s,
                              u"/tmp/report.pdf"_s}) {
    EXPECT_FALSE(pdf.saveToFile("x", name).has_value()) << name.toStdString();
    EXPECT_FALSE(pdf.printOrShare("x", name).has_value()) << name.toStdString();
  }
  // printOrShare() must refuse before it reaches the opener, and the folder check below shows that
  // nothing was written either.
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(QDir(documents.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  QDir(documents.path()).cdUp();
  EXPECT_FALSE(QFile::exists(QDir(documents.path()).filePath(u"../escape.pdf"_s)));
  // Dots inside a plain name are fine.
  EXPECT_TRUE(pdf.saveToFile("x", u"daily-tally-2026-03-20.pdf"_s).has_value());
}

}  // namespace
}  // namespace quorvi
