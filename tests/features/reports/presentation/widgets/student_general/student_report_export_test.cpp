// The general report's PDF summary and its Share button.
#include "features/reports/presentation/widgets/student_general/student_general_report_content.h"

#include "core/platform/app_directories.h"
#include "core/platform/share_service.h"
#include "features/reports/presentation/widgets/student_general/student_report_header_card.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_body.h"

#include "pdf_text_support.h"
#include "student_report_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace quorvi::testing {
namespace {

using C = StudentGeneralReportContent;

// The figures are picked to expose formatting: 1234 has four digits, so a grouping separator would
// show, and 86.5 has a half, so the rounding to a whole percent shows as 87%.
StudentDetailedReportLoaded loadedReport() {
  StudentDetailedReportLoaded r;
  r.student.id = u"s1"_s;
  r.student.name = u"Mona Ali"_s;
  r.sessionsReport.attendedCount = 1234;
  r.sessionsReport.absentCount = 7;
  r.attendanceReport.attendanceRate = 86.5;
  return r;
}

// Every row carries 1500 remaining whatever its status, so a paid or exempt line that printed the
// amount instead of the status text would be caught.
StudentFinanceReportRow line(PaymentStatus status) {
  StudentFinanceReportRow row;
  row.status = status;
  row.remaining = 1500;
  row.currency = u"SAR"_s;
  return row;
}

// Flattens each figure to "label=value" in order, so one list comparison checks the number of
// figures, their order and their texts.
QStringList kpiTexts(const ReportPdfRequest& r) {
  QStringList out;
  for (const PdfKpi& k : r.kpis) out << k.label + u'=' + k.value;
  return out;
}

// Exports go through the real PDF and file code into a temporary folder; just the save dialog, the
// share step and the file opener are replaced. Those replacements are process-wide and capture
// this fixture, so TearDown has to take them out again.
class StudentReportExportTest : public StudentReportFixture {
protected:
  QTemporaryDir documents;
  // Bare file names in the order they were opened. Both the share seam and the PDF service's
  // opener from exportDeps() add to it.
  QStringList opened;
  QStringList suggested;
  // Looked up when the dialog seam runs, not when it is installed, so a test can switch to
  // cancelling between two exports.
  bool cancelSave = false;
  void SetUp() override {
    StudentReportFixture::SetUp();
    AppDirectories::setDocumentsPathOverride(documents.path());
    // The teacher saves where the dialog suggests and opens the file.
    ShareService::setSeams({[this](QWidget*, const QString& path, const QString&) -> std::optional<QString> {
                              suggested << QFileInfo(path).fileName();
                              // An empty optional stands for a dismissed dialog, while a path
                              // means the file is saved there.
                              if (cancelSave) return std::nullopt;
                              return path;
                            },
                            [](QWidget*, const QString&) { return true; },
                            [this](const QString& path) {
                              opened << QFileInfo(path).fileName();
                              return true;
                            }});
  }
  void TearDown() override {
    // The seams go before the fixture does, because their lambdas hold `this`. The base teardown
    // comes last, the reverse of SetUp().
    ShareService::resetSeams();
    AppDirectories::setDocumentsPathOverride({});
    StudentReportFixture::TearDown();
  }
  StudentGeneralReportContent::Dependencies exportDeps() {
    auto d = deps();
    // The service gets its own opener that records the name and reports success, so no desktop
    // viewer starts during a test run.
    d.pdf = std::make_shared<ReportPdfService>([this](const QString& path) {
      opened << QFileInfo(path).fileName();
      return true;
    });
    // The folder is looked up on each call, so the override set in SetUp() applies to it.
    d.documentsFolder = [] { return AppDirectories::documentsPath(); };
    return d;
  }
  // Sorted by name, so comparisons do not depend on the order in which the file system lists
  // entries.
  QStringList files() const { return QDir(documents.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(StudentReportExportTest, KeyFiguresPlainDigitsAndTheCollectionStatus) {
  const QDateTime now(QDate(2026, 3, 20), QTime(12, 0));
  struct Case {
    const char* what;
    std::optional<StudentFinanceReportRow> row;
    bool english;
    // The expected collection figure; an empty string means the report has three figures and no
    // fourth.
    QString fourth;
  };
  const Case cases[] = {
      {"no line: three figures", std::nullopt, true, {}},
      {"exempt reads Paid", line(PaymentStatus::exempt), true, u"Collection Status=Paid"_s},
      {"paid, in Arabic", line(PaymentStatus::paid), false, u"حالة التحصيل=تم السداد"_s},
      {"overdue: what remains in the line's currency", line(PaymentStatus::overdue), true,
       u"Collection Status=1500 SAR"_s},
  };
  for (const Case& c : cases) {
    const ReportPdfRequest r = C::exportRequest(loadedReport(), c.row, u"SAR"_s, c.english, now);
    // The Arabic figures keep Western digits, so both languages expect the same 1234, 7 and 87%,
    // with just the labels changing.
    QStringList expected = c.english ? QStringList{u"Attended=1234"_s, u"Absence=7"_s, u"Attendance Rate=87%"_s}
                                     : QStringList{u"حضور=1234"_s, u"غياب=7"_s, u"نسبة الحضور=87%"_s};
    if (!c.fourth.isEmpty()) expected << c.fourth;
    EXPECT_EQ(kpiTexts(r), expected) << c.what;
    EXPECT_EQ(r.isArabic, !c.english) << c.what;
  }
  const ReportPdfRequest en = C::exportRequest(loadedReport(), std::nullopt, u"EGP"_s, true, now);
  EXPECT_EQ(en.title, u"Student General Report - Mona Ali"_s);
  EXPECT_EQ(en.periodLabel, u"Period"_s);
  EXPECT_EQ(en.generatedLabel, u"Generated on"_s);
}

// With 150 payments and 20 exams, the payments are cut to 100 and the exams all fit, which gives
// 120 rows: 0 to 99 are payments and 100 to 119 are exams.
TEST_F(StudentReportExportTest, ActivitiesTablePaymentsThenExamsAtMostAHundredEach) {
  StudentDetailedReportLoaded r = loadedReport();
  for (int i = 0; i < 150; ++i) {
    Payment p;
    // One payment a day going back from 5 March 2026: i = 0 is the newest and i = 149 falls on 7
    // October 2025. Row 0 must therefore name 3/2026.
    p.paidAt = QDateTime(QDate(2026, 3, 5), QTime(10, 0)).addDays(-i);
    r.periodPayments.push_back(p);
  }
  for (int i = 0; i < 20; ++i) r.examResults.push_back(reportExamResult(u"Quiz "_s + QString::number(i), 1, 5, 10));
  const QDateTime now(QDate(2026, 3, 20), QTime(12, 0));
  const ReportPdfRequest en = C::exportRequest(r, std::nullopt, u"EGP"_s, true, now);
  ASSERT_EQ(en.tables.size(), 1u);
  const PdfTable& t = en.tables[0];
  EXPECT_EQ(t.title, u"Recent Activities: payments and exams"_s);
  EXPECT_EQ(t.headers, (QStringList{u"Period"_s, u"Activity Summary"_s}));
  // Asserted rather than expected, since the checks below index up to row 119 and would read past
  // the end of a shorter table.
  ASSERT_EQ(t.rows.size(), 120u);
  EXPECT_EQ(t.rows[0][1], u"Paid fees for 3/2026"_s);
  // Row 99 is the last payment. Its first 13 characters are exactly "Paid fees for", so the check
  // proves the kind of row without fixing its month.
  EXPECT_EQ(t.rows[99][1].left(13), u"Paid fees for"_s);
  EXPECT_EQ(t.rows[100][1], u"Exam result: Quiz 0"_s);
  EXPECT_EQ(t.rows[119][1], u"Exam result: Quiz 19"_s);
  // The same report in the other language: the sentence is translated, while the exam name stays
  // as it was typed.
  const ReportPdfRequest ar = C::exportRequest(r, std::nullopt, u"EGP"_s, false, now);
  EXPECT_EQ(ar.tables[0].rows[0][1], u"تم سداد رسوم شهر 3/2026"_s);
  EXPECT_EQ(ar.tables[0].rows[100][1], u"نتيجة امتحان Quiz 0"_s);
}

TEST_F(StudentReportExportTest, EachExportIsNamedForItsStudentAndDayNeverReplacesOneAndACancelKeepsNothing) {
  auto* content = open(u"s1"_s, false, exportDeps());
  ASSERT_EQ(content->mode(), u"loaded"_s);
  ASSERT_TRUE(waitForFuture(content->exportReport(), std::chrono::seconds(30)));
  EXPECT_FALSE(content->isExporting());
  // Same student and same day, so the name is already taken; the second file has to get a " (2)"
  // suffix instead of overwriting the first.
  ASSERT_TRUE(waitForFuture(content->exportReport(), std::chrono::seconds(30)));
  // The expected name is built with the shared helper, and its date is the fixture clock's 20
  // March 2026 rather than today.
  const QString first = ShareService::descriptiveFileName({u"student-report"_s, u"Mona Ali"_s, u"2026-03-20"_s}, u".pdf"_s);
  const QString second = QFileInfo(first).completeBaseName() + u" (2).pdf"_s;
  // The two lists differ in order on purpose. Sorted by name, " (2).pdf" comes before ".pdf"
  // because a space sorts before a dot, while `opened` follows the order of the exports.
  EXPECT_EQ(files(), (QStringList{second, first}));
  EXPECT_EQ(opened, (QStringList{first, second}));
  cancelSave = true;
  ASSERT_TRUE(waitForFuture(content->exportReport(), std::chrono::seconds(30)));
  processEvents();
  EXPECT_EQ(files().size(), 2);
  EXPECT_FALSE(content->isExporting());
  // A cancelled save must not leave its built PDF in the staging folder. The pattern limits the
  // check to this report's files.
  EXPECT_EQ(QDir(ShareService::stagingFolder()).entryList({u"student-report_*"_s}, QDir::Files), QStringList());
  // The page looked at: pdftoppm of the first page, when poppler is there.
  if (!QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty()) {
    // The picture is for a person to look at, so the exit code is not checked. The output path has
    // no extension because pdftoppm adds the page number and ".png" itself.
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                                      QDir(documents.path()).filePath(first),
                                      screenshotPath(u"student_general_report_pdf"_s)});
  }
}

TEST_F(StudentReportExportTest, ExportedPdfListsThePaymentsAndExamsTheScreenShows) {
  // Asking for the version is a cheap probe: without the tool the test skips before it builds
  // anything.
  if (!poppler(u"pdftotext"_s, {u"-v"_s})) GTEST_SKIP() << "poppler-utils missing";
  // Geometry has no score and is marked absent, yet it must still be listed. The fixture's reads
  // copy these lists when called, so they are filled before open().
  exams = {reportExamResult(u"Algebra"_s, 3, 8, 10), reportExamResult(u"Geometry"_s, 5, std::nullopt, 10, true)};
  Payment paid;
  paid.id = u"p1"_s;
  paid.studentId = u"s1"_s;
  paid.amount = 250;
  paid.currency = u"EGP"_s;
  paid.paidAt = QDateTime(QDate(2026, 3, 4), QTime(11, 0));
  paid.method = u"cash"_s;
  payments = {paid};
  struct Case {
    bool english;
    QStringList expected;
  };
  const Case cases[] = {
      {true, {u"Recent Activities: payments and exams"_s, u"Paid fees for 3/2026"_s, u"Exam result: Algebra"_s, u"Exam result: Geometry"_s}},
      {false, {u"آخر الأنشطة: المدفوعات والامتحانات"_s, u"تم سداد رسوم شهر 3/2026"_s, u"نتيجة امتحان Algebra"_s, u"نتيجة امتحان Geometry"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english ? "en" : "ar");
    uikit::useTheme(c.english, false);
    // Emptied for each language, so that back() further down can name just the file exported in
    // this pass.
    opened.clear();
    auto* content = open(u"s1"_s, false, exportDeps());
    ASSERT_EQ(content->mode(), u"loaded"_s);
    // The screen's own read holds them.
    ASSERT_NE(content->body(), nullptr);
    // The shared pointer keeps this report alive while the export runs, and its counts prove the
    // data reached the screen before the PDF is examined.
    const std::shared_ptr<const StudentDetailedReportLoaded> shown = content->body()->values().report;
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->periodPayments.size(), 1u);
    ASSERT_EQ(shown->examResults.size(), 2u);
    ASSERT_TRUE(waitForFuture(content->exportReport(), std::chrono::seconds(30)));
    processEvents();
    ASSERT_FALSE(opened.isEmpty());
    const QString path = QDir(documents.path()).filePath(opened.back());
    // The "-" makes pdftotext write to standard output. A failed run becomes an empty text, so the
    // checks below fail with a message instead of reading an empty optional.
    const QString text = poppler(u"pdftotext"_s, {path, u"-"_s}).value_or(QString());
    for (const QString& part : c.expected)
      EXPECT_TRUE(flatPdfText(text).contains(flatPdfText(part))) << part.toStdString() << "\n" << text.toStdString();
    poppler(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, path,
                            screenshotPath(c.english ? u"student_general_report_activities_en"_s
                                                     : u"student_general_report_activities_ar"_s)});
    delete content;
    processEvents();
  }
}

TEST_F(StudentReportExportTest, ClosedWhileBuildingWritesNothing) {
  auto* content = open(u"s1"_s, false, exportDeps());
  // No events are processed between this call and the delete below, so the page goes away while
  // its export is still running.
  const QFuture<void> running = content->exportReport();
  EXPECT_TRUE(content->isExporting());
  // The busy button (the one shown now) ignores taps.
  QAbstractButton* button = nullptr;
  // isHidden() looks at the button's own flag, so the search does not depend on whether the
  // surrounding widgets are on screen.
  for (QAbstractButton* b : content->findChildren<QAbstractButton*>(u"exportReport"_s))
    if (!b->isHidden()) button = b;
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  delete content;
  // The test holds its own future, so it can still wait once the page is gone; the future has to
  // finish rather than hang.
  ASSERT_TRUE(waitForFuture(running, std::chrono::seconds(30)));
  processEvents();
  EXPECT_TRUE(files().isEmpty());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(StudentReportExportTest, ShareStartsTheFastSendForTheStudent) {
  auto d = deps();
  QStringList sent;
  // A QPromise cannot be copied, so the lambda and the test share one through a pointer. The send
  // stays under way until finish() is called below.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  d.share = [&sent, promise](QWidget* context, const Student& student) {
    EXPECT_NE(context, nullptr);
    sent << student.id;
    return promise->future();
  };
  auto* content = open(u"s1"_s, false, std::move(d));
  const QFuture<void> sharing = content->shareReport();
  // Checked before any events run, so shareReport() has to call the send within its own call.
  EXPECT_EQ(sent, QStringList{u"s1"_s});
  EXPECT_TRUE(content->isSharing());
  // Export stays usable while sharing.
  settle();
  auto* header = content->body()->headerCard();
  // The card is fetched again on each turn, so a card replaced by a rebuild is not read through an
  // old pointer.
  uikit::waitUntil([&] {
    header = content->body()->headerCard();
    return header && !header->shareButton()->isEnabled();
  });
  EXPECT_TRUE(header->exportButton()->isEnabled());
  promise->finish();
  ASSERT_TRUE(waitForFuture(sharing, std::chrono::seconds(5)));
  EXPECT_FALSE(content->isSharing());

  // A failed send clears the flag too.
  auto failing = deps();
  // The future carries an exception, yet the one from shareReport() must still finish, and the
  // sharing flag must drop as it does after a success.
  failing.share = [](QWidget*, const Student&) {
    return failedFuture(std::make_exception_ptr(std::runtime_error("no phone")));
  };
  auto* second = open(u"s1"_s, false, std::move(failing));
  ASSERT_TRUE(waitForFuture(second->shareReport(), std::chrono::seconds(5)));
  EXPECT_FALSE(second->isSharing());
}

}  // namespace
}  // namespace quorvi::testing
