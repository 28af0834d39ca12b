/*
 * Exports student lists to PDF and to xlsx, then checks the result by reading the produced files
 * back. PDFs are read through the poppler command-line tools, run as child processes, whose text
 * and word boxes are matched with regular expressions; workbooks go through a small xlsx reader.
 * Files land in a temporary directory owned by the test fixture. The interface language is shared
 * state: a test sets it before it asks for the current localizations, and both fixtures put Arabic
 * back afterwards. Where a date or file name is checked, the clock is replaced with a fixed one.
 */
#include "core/platform/app_directories.h"
#include "features/students/data/services/students_excel_service.h"
#include "features/students/data/services/students_pdf_document_builder.h"
#include "features/students/data/services/students_pdf_service.h"
#include "features/students/data/services/students_pdf_table.h"
#include "l10n/app_localizations.h"

#include "../../../core/utils/xlsx_test_reader.h"
#include "students_list_test_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::listStudent;

// Returns only standard output; the exit code and error stream are ignored. A program that cannot
// start gives an empty string, the same as one that prints nothing, so callers see a missing tool
// as absent text. The wait ends after 30 seconds.
QString studentsPdfRun(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// One word as pdftotext boxes it. The position is its left and top edge in points, with y growing
// down the page.
struct PdfWord {
  QString text;
  double x = 0;
  double y = 0;
};

// The words of one page with their left edges, Arabic forms folded to letters.
std::vector<PdfWord> pdfWords(const QString& pdf, int page) {
  // The same number for -f and -l limits the output to one page, and the final dash sends it to
  // standard output instead of a file.
  const QString bbox = studentsPdfRun(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                       QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
  // Captures left edge, top edge and text; the right and bottom edges are skipped by the [^>]*
  // part.
  static const QRegularExpression re(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  std::vector<PdfWord> words;
  for (auto it = re.globalMatch(bbox); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(3).normalized(QString::NormalizationForm_KC), m.captured(1).toDouble(),
                     m.captured(2).toDouble()});
  }
  return words;
}

// Compares whole words, so "Student" does not match the "Students" of the title. When a word
// occurs more than once, the one pdftotext lists first wins.
std::optional<PdfWord> firstWord(const std::vector<PdfWord>& words, const QString& text) {
  for (const PdfWord& w : words) {
    if (w.text == text) return w;
  }
  return std::nullopt;
}

// Sixty students; every third private, phones in Eastern Arabic digits.
std::vector<Student> sixtyStudents() {
  std::vector<Student> out;
  // Odd numbers get Latin names and even ones Arabic, so both scripts share every page. Numbers
  // divisible by three, twenty in all, are private.
  for (int i = 1; i <= 60; ++i) {
    Student s = listStudent(QStringLiteral("s%1").arg(i), i % 2 ? QStringLiteral("Student %1").arg(i)
                                                                : QStringLiteral("طالب رقم %1").arg(i));
    // The eight Eastern Arabic digits are followed by three padded Western ones, so a single
    // number mixes both kinds. For i = 1 this is 01000000001 once converted, which the PDF should
    // print as 010 0000 0001.
    s.phone = QStringLiteral("٠١٠٠٠٠٠٠%1").arg(i, 3, 10, QChar(u'0'));
    s.parentPhone = QStringLiteral("+2011100%1").arg(i, 5, 10, QChar(u'0'));
    if (i % 3 == 0) s.enrollmentType = QStringLiteral("individual");
    out.push_back(s);
  }
  return out;
}

// Builds PDFs in a per-test directory. The language chosen by a test would outlive it, so TearDown
// resets it.
class StudentsPdfDocumentBuilderTest : public ::testing::Test {
protected:
  void TearDown() override { testing::useGroupsLanguage("ar"); }

  // Builds a PDF in the given language, saves it under the given name and returns its path. The
  // language stays set after the return. Calls within one test need different names, or the later
  // file overwrites the earlier one.
  QString write(const char* lang, const std::vector<Student>& students, const QHash<QString, QString>& names,
                const QString& name) {
    // Must come before AppLocalizations::current() below, which supplies the texts for the build.
    testing::useGroupsLanguage(lang);
    StudentsPdfDocumentBuilder builder;
    // Day 5 and month 3 differ, so the expected 05/03/2025 also proves that the day is printed
    // first.
    builder.clock = [] { return QDateTime(QDate(2025, 3, 5), QTime(10, 0)); };
    const auto bytes = builder.build(students, AppLocalizations::current(), names);
    // EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // build an empty file is written, and the checks of the caller fail too.
    EXPECT_TRUE(bytes.has_value()) << (bytes ? std::string() : bytes.error().toStdString());
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.value_or(QByteArray()));
    f.close();
    // Renders the pages to PNG for a person to look at; no check depends on them.
    studentsPdfRun(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), path,
                    testing::screenshotPath(QStringLiteral("students_pdf_") + name)});
    return path;
  }
  // Gives 0 when pdfinfo prints no page count, since an empty capture converts to 0.
  int pages(const QString& pdf) {
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    return re.match(studentsPdfRun(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
  }

  testing::TempDir dir;
};

TEST_F(StudentsPdfDocumentBuilderTest, HeaderAndTableHeaderOnEveryPageInColumnOrder) {
  const std::vector<Student> students = sixtyStudents();
  QHash<QString, QString> names;
  // Only the thirty odd students have a group name. With the even ones missing there is no shared
  // group, so the Group column stays in the table.
  for (int i = 1; i <= 60; i += 2) names.insert(QStringLiteral("s%1").arg(i), QStringLiteral("Physics"));
  for (const char* lang : {"en", "ar"}) {
    SCOPED_TRACE(lang);
    const bool en = QString::fromLatin1(lang) == u"en";
    const QString pdf = write(lang, students, names, QStringLiteral("mixed_") + QLatin1String(lang));
    const int count = pages(pdf);
    // With a single page, the loop below would say nothing about headers being repeated.
    ASSERT_GE(count, 2);
    for (int page = 1; page <= count; ++page) {
      SCOPED_TRACE(page);
      const std::vector<PdfWord> words = pdfWords(pdf, page);
      ASSERT_TRUE(firstWord(words, QStringLiteral("Quorvi")));
      // Read again as running text, because the phrases below span several words. Normalizing
      // turns Arabic presentation forms into the plain letters used in the literals.
      const QString text = studentsPdfRun(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                           QString::number(page), pdf, QStringLiteral("-")})
                               .normalized(QString::NormalizationForm_KC);
      EXPECT_TRUE(text.contains(en ? QStringLiteral("Students Report") : QStringLiteral("الطلاب")));
      EXPECT_TRUE(text.contains(en ? QStringLiteral("Total students: 60") : QStringLiteral("60")));
      EXPECT_TRUE(text.contains(QStringLiteral("05/03/2025")));
      // The table's header row, left to right in the document's order.
      const QStringList heads = en ? QStringList{"#", "Student", "Code", "Group", "Phone", "Guardian"}
                                   : QStringList{};
      // Starts below any position on the page, so the first heading passes and each later one must
      // lie further right.
      double last = -1;
      for (const QString& head : heads) {
        const auto w = firstWord(words, head);
        ASSERT_TRUE(w) << head.toStdString();
        EXPECT_GT(w->x, last) << head.toStdString();
        last = w->x;
      }
    }
    // The serial column leads: leftmost in English, rightmost in Arabic.
    const std::vector<PdfWord> first = pdfWords(pdf, 1);
    const auto serial = std::find_if(first.begin(), first.end(), [](const PdfWord& w) { return w.text == u"1"; });
    // The spacing of cleaned phones makes "+20" a word of its own, which marks the guardian
    // column.
    const auto guardian = firstWord(first, QStringLiteral("+20"));
    ASSERT_NE(serial, first.end());
    ASSERT_TRUE(guardian);
    // Serial left of guardian is true for English and must be false for Arabic, so one comparison
    // with the flag covers both.
    EXPECT_EQ(serial->x < guardian->x, en);
    // Eastern Arabic digits print Western, spaced 3-4-4; +20 numbers 3-3-4.
    const QString text = studentsPdfRun(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("010 0000 0001"))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("+20 111 000 0001")));
    EXPECT_TRUE(text.normalized(QString::NormalizationForm_KC)
                    .contains(en ? QStringLiteral("Private") : QStringLiteral("برايفت")));
  }
}

TEST_F(StudentsPdfDocumentBuilderTest, TheCellsOfARowShareItsMiddleAndArabicNamesReadBackAsWritten) {
  // A name long enough to wrap over three lines beside one-line cells.
  // (Latin, since pdftotext boxes Arabic a letter at a time.)
  Student tall = listStudent(QStringLiteral("a"), QStringLiteral("Abdelrahman Mohamed Abdelaziz Ibrahim Elsayed "
                                                                  "Abdallah Abou Elela"));
  // Prints as 010 1234 5678, so the word "1234" locates this row's phone cell below.
  tall.phone = QStringLiteral("01012345678");
  Student plain = listStudent(QStringLiteral("b"), QStringLiteral("منى عبد الله"));
  Student privateOne = listStudent(QStringLiteral("c"), QStringLiteral("لانا سلامة"));
  privateOne.enrollmentType = QStringLiteral("individual");
  // Two different groups keep the Group column, and the third student has none, so that cell must
  // show the private label.
  const QHash<QString, QString> names{{QStringLiteral("a"), QStringLiteral("Physics")},
                                      {QStringLiteral("b"), QStringLiteral("Chemistry")}};
  // Unlike the expression in pdfWords, this one captures top and bottom, which are needed to work
  // out a vertical middle.
  static const QRegularExpression re(QStringLiteral(
      "<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  for (const char* lang : {"en", "ar"}) {
    SCOPED_TRACE(lang);
    const bool en = QString::fromLatin1(lang) == u"en";
    const QString pdf = write(lang, {tall, plain, privateOne}, names, QStringLiteral("row_middle_") + QLatin1String(lang));
    const QString bbox = studentsPdfRun(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                         QStringLiteral("-")});
    // Empty output means the tool did not run, so the test is skipped instead of failing on
    // missing words.
    if (bbox.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    // The rows, large enough to look at.
    studentsPdfRun(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("130"), QStringLiteral("-y"),
                    QStringLiteral("400"), QStringLiteral("-H"), QStringLiteral("420"), QStringLiteral("-singlefile"), pdf,
                    testing::screenshotPath(QStringLiteral("students_pdf_rows_") + QLatin1String(lang))});
    // The vertical middle of the first word spelled `text`, and the span
    // of every word of the tall name.
    std::optional<double> group, phone;
    // The extremes start reversed, so the first matching word replaces both.
    double nameTop = 1e9, nameBottom = 0;
    const QStringList nameWords = tall.name.split(u' ');
    for (auto it = re.globalMatch(bbox); it.hasNext();) {
      const auto m = it.next();
      const double top = m.captured(1).toDouble(), bottom = m.captured(2).toDouble();
      if (m.captured(3) == u"Physics" && !group) group = (top + bottom) / 2;
      if (m.captured(3) == u"1234" && !phone) phone = (top + bottom) / 2;
      // The limit of 400 points keeps the span to the upper part of the page, where the tall row
      // is.
      if (nameWords.contains(m.captured(3)) && top < 400) {
        nameTop = std::min(nameTop, top);
        nameBottom = std::max(nameBottom, bottom);
      }
    }
    ASSERT_TRUE(group && phone) << bbox.left(3000).toStdString();
    // Without wrapping, all the cells would be one line high and the middles would agree whatever
    // the alignment.
    ASSERT_GT(nameBottom - nameTop, 20) << "the name wraps";
    // A name spanning 300 to 340 and a phone spanning 315 to 325 both have their middle at 320; up
    // to 1.5 points of difference is accepted.
    EXPECT_NEAR(*group, *phone, 1.5);
    EXPECT_NEAR((nameTop + nameBottom) / 2, *phone, 1.5);
    // Copied or searched, the names are the letters typed.
    const QString text = studentsPdfRun(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // This text is deliberately compared without normalizing, so presentation forms left in the
    // PDF would fail here.
    EXPECT_TRUE(text.contains(QStringLiteral("منى عبد الله"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("لانا سلامة"))) << text.toStdString();
    EXPECT_TRUE(text.contains(en ? QStringLiteral("Private") : QStringLiteral("برايفت")))
        << text.toStdString();
  }
}

TEST_F(StudentsPdfDocumentBuilderTest, ASharedGroupNamesTheHeaderAndDropsTheColumn) {
  const std::vector<Student> students = sixtyStudents();
  QHash<QString, QString> names;
  // Odd students have the name with spaces around it. The names still count as shared, because
  // they are trimmed before they are compared.
  for (int i = 1; i <= 60; ++i) names.insert(QStringLiteral("s%1").arg(i), i % 2 ? QStringLiteral(" Physics ") : QStringLiteral("Physics"));
  EXPECT_EQ(StudentsPdfDocumentBuilder::sharedGroupName(students, names), QStringLiteral("Physics"));
  for (const char* lang : {"en", "ar"}) {
    const QString pdf = write(lang, students, names, QStringLiteral("shared_") + QLatin1String(lang));
    const QString text = studentsPdfRun(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                             .normalized(QString::NormalizationForm_KC);
    if (QString::fromLatin1(lang) == u"en") {
      EXPECT_TRUE(text.contains(QStringLiteral("Group: Physics")));
      // Twenty of the students are private, so the label would appear if the Group column were
      // still drawn.
      EXPECT_FALSE(text.contains(QStringLiteral("Private Student")));
    } else {
      EXPECT_TRUE(text.contains(QStringLiteral("Physics")));
      EXPECT_FALSE(text.contains(QStringLiteral("برايفت")));
    }
  }
}

TEST_F(StudentsPdfDocumentBuilderTest, AnEmptyListGivesTheHeaderAndTheHeaderRowOnly) {
  const QString pdf = write("en", {}, {}, QStringLiteral("empty_en"));
  EXPECT_EQ(pages(pdf), 1);
  const QString text = studentsPdfRun(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("Total students: 0")));
  // The colon tells the header's group line from the column heading: an empty list has no shared
  // group, so the line is absent and the column remains.
  EXPECT_FALSE(text.contains(QStringLiteral("Group:")));
  EXPECT_TRUE(text.contains(QStringLiteral("Guardian")));
  EXPECT_TRUE(text.contains(QStringLiteral("Group")));
}

TEST_F(StudentsPdfDocumentBuilderTest, SharedGroupNameColumnOrderAndCleaning) {
  const std::vector<Student> two{listStudent(QStringLiteral("a"), QStringLiteral("A")),
                                 listStudent(QStringLiteral("b"), QStringLiteral("B"))};
  struct Case {
    QHash<QString, QString> names;
    std::optional<QString> shared;
  };
  // A group is shared only if every student has a name that is not blank and all are equal after
  // trimming. In the second case "b" has no entry, and in the fourth "a" is blank, so neither
  // gives a result.
  const std::vector<Case> cases{
      {{{"a", "X"}, {"b", " X "}}, QStringLiteral("X")},
      {{{"a", "X"}}, std::nullopt},
      {{{"a", "X"}, {"b", "Y"}}, std::nullopt},
      {{{"a", "  "}, {"b", "X"}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(StudentsPdfDocumentBuilder::sharedGroupName(two, c.names), c.shared);
  EXPECT_EQ(StudentsPdfDocumentBuilder::sharedGroupName({}, {}), std::nullopt);

  using C = StudentPdfColumn;
  // With both flags true the columns run right to left and include the group; with both false they
  // run left to right without it.
  EXPECT_EQ(StudentsPdfTable::visualColumnOrder(true, true),
            (QList<C>{C::guardianPhone, C::phone, C::group, C::code, C::name, C::serial}));
  EXPECT_EQ(StudentsPdfTable::visualColumnOrder(false, false),
            (QList<C>{C::serial, C::name, C::code, C::phone, C::guardianPhone}));
  EXPECT_EQ(StudentsPdfTable::flexOf(C::name, false), 45);
  EXPECT_EQ(StudentsPdfTable::flexOf(C::name, true), 32);

  // Missing, blank and digitless input gives a dash. Direction marks, hyphens and spaces are
  // dropped, and a number that fits neither known length, such as 12345, is left without spacing.
  const std::vector<std::pair<std::optional<QString>, QString>> phones{
      {std::nullopt, "-"},
      {QStringLiteral("  "), "-"},
      {QStringLiteral("٠١٠١٢٣٤٥٦٧٨"), "010 1234 5678"},
      {QStringLiteral("+201012345678"), "+20 101 234 5678"},
      {QStringLiteral("\u200E12-34 5"), "12345"},
      {QStringLiteral("call me"), "-"},
  };
  for (const auto& [in, out] : phones) EXPECT_EQ(StudentsPdfTable::cleanPdfPhone(in), out) << out.toStdString();

  testing::useGroupsLanguage("en");
  // Only valueFor is called on this table, so the other pointers can be null. The language is set
  // first because the table is handed the current localizations.
  StudentsPdfTable table({nullptr, nullptr, nullptr, false, &AppLocalizations::current(), true, nullptr});
  Student s = listStudent(QStringLiteral("a"), QStringLiteral(" Sara "));
  // Holds only spaces and invisible direction characters, so the code counts as empty and prints a
  // dash. The name below, by contrast, keeps its outer spaces.
  s.code = QStringLiteral(" \u200F\u2066 ");
  EXPECT_EQ(table.valueFor(C::code, s, 1), QStringLiteral("-"));
  EXPECT_EQ(table.valueFor(C::name, s, 1), QStringLiteral(" Sara "));
  EXPECT_EQ(table.valueFor(C::group, s, 1), QStringLiteral("-"));
  s.enrollmentType = QStringLiteral("individual");
  EXPECT_EQ(table.valueFor(C::group, s, 1), QStringLiteral("Private Student"));
  EXPECT_TRUE(StudentsPdfTable::containsArabic(QStringLiteral("Sara سارة")));
  EXPECT_FALSE(StudentsPdfTable::containsArabic(QStringLiteral("Sara")));
}

TEST_F(StudentsPdfDocumentBuilderTest, TheServiceWritesStudentsMillisecondsPdf) {
  // Points the documents directory at the temporary one, so the service writes there.
  ScopedDocumentsPath documents(dir.path());
  testing::useGroupsLanguage("en");
  StudentsPdfService service;
  service.clock = [] { return QDateTime::fromMSecsSinceEpoch(1741168800123); };
  const auto first = service.exportStudentsToPdf(sixtyStudents(), AppLocalizations::current(), {});
  ASSERT_TRUE(first.has_value()) << first.error().toStdString();
  EXPECT_EQ(*first, dir.path() + QStringLiteral("/students_1741168800123.pdf"));
  // The same millisecond names the same file; the later export replaces it.
  const auto second = service.exportStudentsToPdf({}, AppLocalizations::current(), {});
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(*second, *first);
  // One page shows that the empty list replaced the earlier content, as sixty students fill at
  // least two.
  EXPECT_EQ(pages(*second), 1);
}

class StudentsExcelServiceTest : public ::testing::Test {
protected:
  void TearDown() override { testing::useGroupsLanguage("ar"); }
  testing::TempDir dir;
  // Must be declared after dir: it is built from dir's path and, being destroyed first, is gone
  // before the directory is.
  ScopedDocumentsPath documents{dir.path()};
};

TEST_F(StudentsExcelServiceTest, OneSheetOfTextCellsInListOrderInBothLanguages) {
  std::vector<Student> students = sixtyStudents();
  // Row 0 of the sheet is the heading, so students[1] is read back as rows[2], and likewise for
  // the two edits below.
  students[1].code.reset();
  students[2].name = QStringLiteral("=HYPERLINK(\"x\")");
  students[3].phone.reset();
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    testing::useGroupsLanguage(lang);
    const bool en = QString::fromLatin1(lang) == u"en";
    StudentsExcelService service;
    service.clock = [] { return QDateTime::fromMSecsSinceEpoch(1741168800999); };
    const auto path = service.exportStudentsToExcel(students, AppLocalizations::current());
    ASSERT_TRUE(path.has_value()) << path.error().toStdString();
    EXPECT_EQ(*path, dir.path() + QStringLiteral("/students_1741168800999.xlsx"));
    const auto book = testing::readXlsx(*path);
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->sheets.size(), 1u);
    const testing::XlsxReadSheet& sheet = book->sheets[0];
    EXPECT_EQ(sheet.name, en ? QStringLiteral("Students") : QStringLiteral("الطلاب"));
    EXPECT_EQ(sheet.rightToLeft, !en);
    // Asks for one column more than the four headings, so the empty fifth cell shows that nothing
    // extra was written.
    const auto rows = sheet.rows(5);
    ASSERT_EQ(rows.size(), 61u);
    EXPECT_EQ(rows[0], en ? QStringList({"Serial No.", "Student Name", "Code (Barcode)", "Student Phone", ""})
                          : QStringList({"الرقم المسلسل", "اسم الطالب", "الكود (الباركود)", "هاتف الطالب", ""}));
    // The phone is expected exactly as stored, Eastern Arabic digits included; the PDF's cleaning
    // and spacing do not apply here.
    EXPECT_EQ(rows[1], QStringList({"1", "Student 1", "C-s1", students[0].phone.value(), ""}));
    EXPECT_EQ(rows[2][2], QString());
    EXPECT_EQ(rows[3][1], QStringLiteral("=HYPERLINK(\"x\")"));
    EXPECT_EQ(rows[4][3], QString());
    EXPECT_EQ(rows[60][0], QStringLiteral("60"));
    // The serial is a real number, while the other cells are text. B4 holds the name that begins
    // with an equals sign, which must stay text and not become a formula.
    EXPECT_TRUE(sheet.cells.value(QStringLiteral("A2")).isNumber);
    for (const char* ref : {"B2", "C2", "D2", "B4", "A1"}) {
      EXPECT_FALSE(sheet.cells.value(QString::fromLatin1(ref)).isNumber) << ref;
    }
  }
}

TEST_F(StudentsExcelServiceTest, AnEmptyRosterGivesOnlyTheHeaderRow) {
  testing::useGroupsLanguage("en");
  // The clock is left at its default, since the file name is not checked here.
  const auto path = StudentsExcelService().exportStudentsToExcel({}, AppLocalizations::current());
  ASSERT_TRUE(path.has_value());
  const auto book = testing::readXlsx(*path);
  ASSERT_TRUE(book.has_value());
  EXPECT_EQ(book->sheets[0].rows(4).size(), 1u);
}

}  // namespace
}  // namespace quorvi
