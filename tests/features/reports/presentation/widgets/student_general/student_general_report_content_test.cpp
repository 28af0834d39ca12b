// The general student report's state: what it loads, which score it shows,
// the finance line and its currency, what it closes, an unknown student.
#include "features/reports/presentation/widgets/student_general/student_general_report_content.h"

#include "core/widgets/cards/styled_text.h"
#include "features/reports/presentation/pages/student_general_report_screen.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_body.h"
#include "features/reports/presentation/widgets/student_general/student_performance_summary_card.h"
#include "features/reports/presentation/widgets/student_general/student_report_header_card.h"

#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/reports/presentation/widgets/student_general/student_report_components.h"

#include "groups_cubit_test_support.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "student_report_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>

namespace quorvi::testing {
namespace {

// Runs the general report's content against a fixture that records each score request, so a test
// decides when and how a month's answer arrives. loadPeriodPerformance() asks for a month or takes
// the all-time score, answer() completes an entry of monthReads, and periodPerformance() tells
// which result won. monthReads and monthsAsked grow in the order of asking, across the contents
// opened in one test. Other tests check what the embedded form leaves out, which cubits are closed
// with the content, and the static helpers for finance lines, labels and months.
QStringList textsOf(QWidget* root, const QString& objectName) {
  QStringList out;
  for (StyledText* t : root->findChildren<StyledText*>(objectName)) {
    if (t->isVisibleTo(root)) out << t->text();
  }
  return out;
}

class StudentGeneralReportContentTest : public StudentReportFixture {};

TEST_F(StudentGeneralReportContentTest, AllTimeAtOnceAndALateMonthAnswerDropped) {
  auto* content = open();
  ASSERT_EQ(content->mode(), u"loaded"_s);
  EXPECT_EQ(overallReads, 1);
  // The month picked at start: the current one, its score asked for.
  ASSERT_EQ(monthsAsked.size(), 1u);
  // A month is asked for by its first day at midnight, whatever the current day is.
  EXPECT_EQ(monthsAsked[0], QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
  // The month's read is still open: no score yet, and the card says so by waiting rather than by
  // showing the all-time score.
  EXPECT_FALSE(content->periodPerformance().has_value());
  auto* card = content->findChild<StudentPerformanceSummaryCard*>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isWaiting());

  // All time: the all-time score at once, without a read.
  content->loadPeriodPerformance(std::nullopt);
  settle();
  // Still the one request from the start: nullopt is served from the score already read.
  EXPECT_EQ(monthsAsked.size(), 1u);
  EXPECT_EQ(content->periodPerformance(), overall);
  // The month's answer, late, changes nothing.
  answer(*monthReads[0], StudentPerformanceResult{.overallScore = 20});
  settle();
  EXPECT_EQ(content->periodPerformance(), overall);

  // A month then all time before the month answers keeps the all-time score.
  content->loadPeriodPerformance(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
  content->loadPeriodPerformance(std::nullopt);
  // Index 1 is February: choosing all time adds no entry, so the indexes count month requests
  // only.
  answer(*monthReads[1], StudentPerformanceResult{.overallScore = 33});
  settle();
  EXPECT_EQ(content->periodPerformance(), overall);
  // March at the start, all time, February, all time again: four requests. All time takes a number
  // too, which is what makes the open month's answer out of date.
  EXPECT_EQ(content->periodRequestId(), 4);

  // A month whose answer arrives is shown.
  content->loadPeriodPerformance(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
  answer(*monthReads[2], StudentPerformanceResult{.overallScore = 55, .hasEnoughData = true});
  uikit::waitUntil([&] { return content->periodPerformance().has_value(); });
  EXPECT_EQ(content->periodPerformance()->overallScore, 55);
  card = content->findChild<StudentPerformanceSummaryCard*>();
  // The score 55 is written in Arabic-Indic digits in the Arabic interface.
  EXPECT_EQ(textsOf(content, u"overallScore"_s), QStringList{u"٥٥"_s});
}

TEST_F(StudentGeneralReportContentTest, FailedScores) {
  // A failed month shows the not-enough-data sentence, not a spinner.
  auto* content = open();
  // The error is stored before finish(), which ends the read, so the waiting side finds the
  // exception and not a missing result.
  monthReads[0]->setException(std::make_exception_ptr(std::runtime_error("disk I/O error")));
  monthReads[0]->finish();
  // The card is looked up again at each poll, so the wait does not depend on the content keeping
  // the same card object.
  uikit::waitUntil([&] { return !content->findChild<StudentPerformanceSummaryCard*>()->isWaiting(); });
  auto* card = content->findChild<StudentPerformanceSummaryCard*>();
  EXPECT_FALSE(card->isWaiting());
  EXPECT_EQ(textsOf(card, u"noScore"_s), QStringList{u"البيانات غير كافية بعد لتقييم دقيق"_s});

  // A failed all-time read: no performance card, the rest shows.
  overallFails = true;
  auto* second = open();
  EXPECT_EQ(second->mode(), u"loaded"_s);
  EXPECT_EQ(second->findChild<StudentPerformanceSummaryCard*>(), nullptr);
  EXPECT_NE(second->body()->academicCard(), nullptr);
  // The one request is from the first content. The second, having no performance card, asks for no
  // month.
  EXPECT_TRUE(monthsAsked.size() == 1u);
}

TEST_F(StudentGeneralReportContentTest, EmbeddedShowsNoHeaderFiguresOrFinance) {
  auto* page = open(u"s1"_s, false);
  EXPECT_NE(page->body()->headerCard(), nullptr);
  EXPECT_NE(page->body()->financeCard(), nullptr);
  EXPECT_EQ(textsOf(page->body()->headerCard(), u"headerSubtitle"_s), QStringList{u"اشتراك شهري"_s});
  auto* embedded = open(u"s1"_s, true);
  // Absent parts are null pointers, not hidden widgets.
  EXPECT_EQ(embedded->body()->headerCard(), nullptr);
  EXPECT_EQ(embedded->body()->financeCard(), nullptr);
  EXPECT_EQ(embedded->findChild<QWidget*>(u"studentReportMetrics"_s), nullptr);
  // The performance and academic parts belong to both forms of the report.
  EXPECT_NE(embedded->findChild<StudentPerformanceSummaryCard*>(), nullptr);
  EXPECT_NE(embedded->body()->academicCard(), nullptr);
}

// The finance month holds a line for every student of the account: only the
// report's own page, which shows the finance card, reads it.
TEST_F(StudentGeneralReportContentTest, OnlyThePageWithTheFinanceCardReadsTheFinanceMonth) {
  // A plain counter that hides the fixture's monthReads inside this test.
  int monthReads = 0;
  // Counts its calls and returns no students. Loading the finance month asks for the students, so
  // a call here shows that the month was read.
  struct CountingStudents final : UseCase<std::vector<Student>, NoParams> {
    int* reads = nullptr;
    Result<std::vector<Student>> call(const NoParams&) override {
      ++*reads;
      return std::vector<Student>{};
    }
  };
  auto counting = std::make_shared<CountingStudents>();
  counting->reads = &monthReads;
  auto finance = std::make_shared<FinanceCubit>(FinanceCubit::Dependencies{.getAllStudents = counting});
  for (const bool embedded : {true, false}) {
    SCOPED_TRACE(embedded ? "embedded" : "its own page");
    // Both passes share one cubit and one counter, so the count starts again for each.
    monthReads = 0;
    StudentGeneralReportContent::Dependencies d = deps();
    d.finance = finance;
    auto* content = open(u"s1"_s, embedded, std::move(d));
    EXPECT_EQ(content->mode(), u"loaded"_s);
    EXPECT_EQ(monthReads, embedded ? 0 : 1);
  }
  // The cubit was lent to both contents, so the test closes it.
  finance->close();
}

TEST_F(StudentGeneralReportContentTest, UnknownStudentSaysSoAndReadsNothingMore) {
  auto* content = open(u"nobody"_s);
  EXPECT_EQ(content->mode(), u"notFound"_s);
  // The student is looked up before any score is read, so an unknown id costs neither the all-time
  // read nor a month's.
  EXPECT_EQ(overallReads, 0);
  EXPECT_TRUE(monthsAsked.empty());
}

TEST_F(StudentGeneralReportContentTest, ClosesOnlyItsOwnHoldersAndNamesTheGroups) {
  auto d = deps();
  // The original factory is kept and wrapped, so that the test gets hold of the cubit the content
  // makes for itself.
  auto make = d.makeReport;
  // Also keeps the cubit alive after the content is deleted; otherwise isClosed() could not be
  // asked below.
  std::shared_ptr<StudentDetailedReportCubit> made;
  d.makeReport = [&made, make] {
    made = make();
    return made;
  };
  // Borrowed: the account's groups, asked to load and never closed here.
  GroupsCubitHarness harness;
  StudentGroup algebra;
  algebra.id = u"g1"_s;
  algebra.name = u"Algebra"_s;
  harness.repository->groups = {algebra};
  auto groups = std::make_shared<GroupsCubit>(harness.dependencies());
  d.groups = groups;
  auto* content = open(u"s1"_s, false, std::move(d));
  ASSERT_NE(made, nullptr);
  // The names come from a load that ends later, so the map is empty at first.
  uikit::waitUntil([&] { return !content->groupNames().isEmpty(); });
  EXPECT_EQ(content->groupNames().value(u"g1"_s), u"Algebra"_s);
  EXPECT_FALSE(made->isClosed());
  delete content;
  EXPECT_TRUE(made->isClosed());
  // The content made the report cubit and closes it, but the groups were passed in and may have
  // other users.
  EXPECT_FALSE(groups->isClosed());
  groups->close();
}

TEST_F(StudentGeneralReportContentTest, FinanceLineAndItsCurrency) {
  FinanceLoaded loaded;
  loaded.summary.baseCurrency = u"USD"_s;
  FinanceStudentRow other;
  other.student.id = u"s2"_s;
  other.studentId = u"s2"_s;
  other.currency = u"EUR"_s;
  FinanceStudentRow first;
  first.student.id = u"s1"_s;
  first.studentId = u"s1"_s;
  first.currency = u"SAR"_s;
  first.amount = 500;
  first.paid = 200;
  first.remaining = 300;
  // Differs from the first line in currency alone, so only the currency tells which of the two was
  // taken.
  FinanceStudentRow second = first;
  second.currency = u"EGP"_s;
  // The order matters: another student's line comes first, to catch a lookup that ignores the id,
  // and SAR stands before EGP for s1.
  loaded.studentRows = {other, first, second};
  using C = StudentGeneralReportContent;
  struct Case {
    const char* what;
    FinanceState state;
    QString id;
    bool hasLine;
    QString currency;
  };
  // Loaded, but with no lines and no currency set.
  FinanceLoaded noBase;
  // The currency falls back in steps: the student's line (SAR), then the month's code (USD), then
  // EGP when neither is there.
  const Case cases[] = {
      {"the first line of the student, in its own currency", loaded, u"s1"_s, true, u"SAR"_s},
      {"no line: the month's code", loaded, u"s9"_s, false, u"USD"_s},
      {"not loaded yet", FinanceLoading{}, u"s1"_s, false, u"EGP"_s},
      {"a month without a code", noBase, u"s1"_s, false, u"EGP"_s},
  };
  for (const Case& c : cases) {
    const auto line = C::financeLineOf(c.state, c.id);
    EXPECT_EQ(line.has_value(), c.hasLine) << c.what;
    // Takes the line found above, so the two functions are checked together as a caller would
    // chain them.
    EXPECT_EQ(C::currencyOf(c.state, line), c.currency) << c.what;
    if (line) { EXPECT_EQ(line->remaining, 300) << c.what; }
  }
}

TEST_F(StudentGeneralReportContentTest, GroupLabelOwnGroupsFirstThenLessons) {
  const QMap<QString, QString> names{{u"g1"_s, u"Algebra"_s}, {u"g2"_s, u"Physics"_s}, {u"g3"_s, u"Chemistry"_s}};
  // Chemistry comes only from a lesson, g1 repeats one of the student's own groups, one lesson is
  // given no group, and "gone" has no name in the map.
  std::vector<SessionData> recorded{reportLesson(9, u"attended"_s, u"g3"_s), reportLesson(8, u"attended"_s, u"g1"_s),
                                    reportLesson(7, u"attended"_s), reportLesson(6, u"absent"_s, u"gone"_s)};
  // The own groups keep their order, g2 then g1. The lessons add only g3: g1 is already there and
  // "gone" has no name to show.
  EXPECT_EQ(StudentGeneralReportBody::groupLabel({u"g2"_s, u"g1"_s}, recorded, names),
            u"Physics · Algebra · Chemistry"_s);
  // Only a group without a name: the label is empty, not the raw id.
  EXPECT_EQ(StudentGeneralReportBody::groupLabel({u"gone"_s}, {}, {}), QString());
  Student s;
  s.paymentType = u"specific_sessions"_s;
  s.grade = u"Grade 9"_s;
  EXPECT_EQ(StudentGeneralReportBody::headerSubtitle(s, u"Physics"_s, true), u"Physics — Grade 9 — Every N sessions"_s);
  s.paymentType = u"per_session"_s;
  s.grade = u""_s;
  // The empty group and grade disappear together with their dashes, leaving the payment type
  // alone.
  EXPECT_EQ(StudentGeneralReportBody::headerSubtitle(s, {}, false), u"بالحصة"_s);
  // The picker's months: the current one, plus a different selected one.
  const QDateTime now(QDate(2026, 4, 2), QTime(9, 0));
  EXPECT_EQ(StudentGeneralReportBody::performanceMonths(now, std::nullopt).size(), 1u);
  const auto two = StudentGeneralReportBody::performanceMonths(now, QDate(2026, 3, 1).startOfDay());
  ASSERT_EQ(two.size(), 2u);
  // 2 April at 9:00 becomes 1 April, and the current month stands before the selected one.
  EXPECT_EQ(two[0].date(), QDate(2026, 4, 1));
  EXPECT_EQ(two[1].date(), QDate(2026, 3, 1));
}

TEST_F(StudentGeneralReportContentTest, PageLooksRightNarrowAndWide) {
  exams = {reportExamResult(u"Algebra"_s, 3, 8, 10), reportExamResult(u"Geometry"_s, 5, 4, 10),
           reportExamResult(u"Trig"_s, 7, std::nullopt, 10, true), reportExamResult(u"Final"_s, 9, 18, 20)};
  for (const bool en : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(en, dark);
      auto* screen = new StudentGeneralReportScreen(u"s1"_s, [] {}, deps());
      screen->resize(960, 1500);
      place(screen);
      ASSERT_TRUE(waitForFuture(screen->content()->loaded(), std::chrono::seconds(5)));
      // The list grows with each report opened in this test, so the newest entry belongs to this
      // screen. The wait above comes first because the request must exist before it can be
      // answered.
      answer(*monthReads.back(), overall);
      settle();
      uikit::waitUntil([&] { return screen->content()->periodPerformance().has_value(); });
      settle();
      // The same four figures fit in one row at a width of 960 and wrap to two a row at 420.
      EXPECT_EQ(screen->content()->body()->metricCardsPerRow(), 4);
      const QString tag = QString(en ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      renderToPng(*screen, screenshotPath(u"student_general_report_wide_"_s + tag + u".png"_s), QSize(960, 1500));
      screen->resize(420, 1900);
      settle();
      EXPECT_EQ(screen->content()->body()->metricCardsPerRow(), 2);
      renderToPng(*screen, screenshotPath(u"student_general_report_narrow_"_s + tag + u".png"_s), QSize(420, 1900));
      delete screen;
      // The student page's Report tab: the same report without header, figures or finance.
      auto* tab = new StudentGeneralReportContent(u"s1"_s, true, deps());
      tab->resize(960, 1200);
      place(tab);
      ASSERT_TRUE(waitForFuture(tab->loaded(), std::chrono::seconds(5)));
      // The tab has asked for its own month, so back() is now its request and not the deleted
      // screen's.
      answer(*monthReads.back(), overall);
      uikit::waitUntil([&] { return tab->periodPerformance().has_value(); });
      settle();
      renderToPng(*tab, screenshotPath(u"student_report_tab_wide_"_s + tag + u".png"_s), QSize(960, 1200));
      tab->resize(420, 1500);
      settle();
      renderToPng(*tab, screenshotPath(u"student_report_tab_narrow_"_s + tag + u".png"_s), QSize(420, 1500));
      delete tab;
    }
  }
}

}  // namespace
}  // namespace quorvi::testing
