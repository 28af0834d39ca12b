/*
 * Checks the attendance log screen and its group totals through row counts, empty texts, figures
 * and stack pages. Most of the screen tests feed a cubit from the fixed repository, where a load
 * ends before the call returns. The test of the first view uses a read worker instead, holds back
 * the full log and waits on the event loop for each stage. The totals view is also tested alone,
 * with its exporter replaced.
 */
#include "features/attendance/presentation/pages/attendance_log_screen.h"
#include "features/attendance/presentation/widgets/attendance_log_list.h"
#include "features/attendance/presentation/widgets/group_attendance_totals_view.h"

#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/filters/app_search_field.h"

#include "attendance_log_test_support.h"
#include "attendance_screens_test_support.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <atomic>

namespace quorvi {
namespace {

using testing::FixedAttendanceLogRepository;
using testing::logRecord;

// Rows are placed by their distance from this noon: 60 seconds earlier is still the same day,
// while two days earlier falls under another day heading.
const QDateTime kViewNow(QDate(2026, 3, 9), QTime(12, 0));

class AttendanceLogViewTest : public ::testing::Test {
protected:
  // The expected empty texts are English literals, so the language is set before a test builds its
  // screen.
  void SetUp() override { testing::useAttendanceLanguage("en"); }
  std::shared_ptr<FixedAttendanceLogRepository> repo = std::make_shared<FixedAttendanceLogRepository>();
};

TEST_F(AttendanceLogViewTest, NothingTodayShowsTodaysEmptyTextWhileTheFullLogListsOlderRows) {
  repo->all = std::vector{logRecord("a", kViewNow.addDays(-2), "attended", "Ali", "Math")};
  AttendanceLogScreen screen(std::make_shared<AttendanceLogCubit>(repo), {});
  AttendanceLogView* view = screen.view();
  EXPECT_EQ(view->emptyTextOf(0), QStringLiteral("No attendance recorded today."));
  EXPECT_TRUE(view->emptyTextOf(1).isEmpty());
  ASSERT_NE(view->allList(), nullptr);
  EXPECT_EQ(view->allList()->logModel()->rowCount(), 3);  // strip, day, record
}

TEST_F(AttendanceLogViewTest, TheQueryIsTrimmedFiltersEveryTabAndANoMatchShowsTheEmptyText) {
  const auto ali = logRecord("a", kViewNow, "attended", "Ali", "Math");
  // One minute older than Ali's row but on the same day, so both share one day heading.
  const auto badr = logRecord("b", kViewNow.addSecs(-60), "absent", "Badr", "Math");
  repo->today = std::vector{ali, badr};
  repo->all = std::vector{ali, badr};
  AttendanceLogScreen screen(std::make_shared<AttendanceLogCubit>(repo), {});
  AttendanceLogView* view = screen.view();
  view->setQuery(QStringLiteral("   "));
  EXPECT_TRUE(view->query().isEmpty());
  // A query of blanks counts as no query: strip, one day and two records make 4.
  EXPECT_EQ(view->todayList()->logModel()->rowCount(), 4);
  view->setQuery(QStringLiteral("  bad "));
  EXPECT_EQ(view->query(), "bad");
  // "bad" finds "Badr" whatever the case, leaving strip, day and one record; the totals below
  // narrow to one student as well.
  EXPECT_EQ(view->todayList()->logModel()->rowCount(), 3);
  EXPECT_EQ(view->totalsView()->shown().size(), 1u);
  view->setQuery(QStringLiteral("zzz"));
  EXPECT_EQ(view->emptyTextOf(0), QStringLiteral("No attendance recorded today."));
  EXPECT_EQ(view->emptyTextOf(1), QStringLiteral("No earlier attendance records."));
  // With no student left the mean has nothing to divide by, and it must still read 0%.
  EXPECT_EQ(view->totalsView()->figures(), (QStringList{"0", "0", "0%"}));
  EXPECT_FALSE(view->totalsView()->exportButton()->isEnabled());
  // A reload keeps the query.
  screen.cubit().loadLogs();
  EXPECT_EQ(view->query(), "zzz");
  EXPECT_EQ(view->todayList()->logModel()->rowCount(), 0);
}

TEST_F(AttendanceLogViewTest, TodaysFailureShowsTheErrorViewAndRetryReadsAgain) {
  repo->all = std::vector{logRecord("a", kViewNow, "attended", "Ali")};
  repo->today = std::unexpected(Failure(FailureKind::Database, "Failed to load today attendance: busy"));
  AttendanceLogScreen screen(std::make_shared<AttendanceLogCubit>(repo), {});
  // The full log loaded well here, yet today's failure alone is enough to replace the whole body
  // with the error view.
  auto* error = qobject_cast<AppErrorState*>(screen.view()->body());
  ASSERT_NE(error, nullptr);
  // The good answer must be in place before the click, or the retry would fail again.
  repo->today = std::vector<AttendanceRecord>{};
  const int before = repo->reads;
  ASSERT_NE(error->retryButton(), nullptr);
  error->retryButton()->click();
  // One retry reads both lists. Nothing waits between the click and this check, so the reads have
  // to run inside the click.
  EXPECT_EQ(repo->reads, before + 2);
  EXPECT_NE(screen.view()->todayList(), nullptr);
}

// The first view of the full log: its newest rows, the search off and the
// totals loading; the full log then fills the same widgets, the search on.
TEST_F(AttendanceLogViewTest, TheFirstViewShowsTheNewestRowsThenTheFullLogTakesTheSameWidgets) {
  // Declared before the guard, so it is destroyed after it: the held read has been let go by the
  // time the worker goes away.
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  const auto ali = logRecord("a", kViewNow, "attended", "Ali", "Math");
  const auto badr = logRecord("b", kViewNow.addDays(-2), "absent", "Badr", "Math");
  // The full read sleeps on this flag while it is false; letGo sets it and then wakes the sleeper,
  // as changing the value alone wakes nobody.
  std::atomic<bool> release = false;
  const auto letGo = [&] {
    release = true;
    release.notify_all();
  };
  // The held read goes on however the test ends, so the worker can stop.
  const auto unhold = qScopeGuard(letGo);
  struct Case {
    const char* what;
    std::vector<AttendanceRecord> firstAll;
    int firstRows;  // of the full tab; -1: it shows the loading pane
  } cases[] = {{"newest rows first", {ali}, 2}, {"no rows yet", {}, -1}};
  for (const Case& c : cases) {
    // The first case left this true. Without the reset the second full read would not be held, and
    // the first view could be gone before it is checked.
    release = false;
    // The full-log reader comes first in the arguments but has to deliver last: it blocks, while
    // the second reader returns the first view at once.
    auto cubit = std::make_shared<AttendanceLogCubit>(
        worker,
        [&](DatabaseConnection&) -> Result<AttendanceLogLists> {
          release.wait(false);
          return AttendanceLogLists{std::vector{ali}, std::vector{ali, badr}};
        },
        [&](DatabaseConnection&) -> Result<AttendanceLogLists> {
          return AttendanceLogLists{std::vector{ali}, c.firstAll};
        });
    AttendanceLogScreen screen(cubit, {});
    AttendanceLogView* view = screen.view();
    // The reads run off this thread, so the wait keeps the event loop turning until the result has
    // reached the view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->allList() != nullptr; })) << c.what;
    // Kept to prove later that the full log fills this same list and does not build a new one.
    AttendanceLogList* allList = view->allList();
    EXPECT_EQ(view->todayList()->logModel()->rowCount(), 3) << c.what;  // strip, day, record
    EXPECT_FALSE(view->searchField()->isEnabled()) << c.what;
    // Nothing among the newest is no "nothing recorded" yet.
    EXPECT_TRUE(view->emptyTextOf(1).isEmpty()) << c.what;
    auto* allStack = qobject_cast<QStackedWidget*>(allList->parentWidget());
    ASSERT_NE(allStack, nullptr);
    // Page 2 of the stack is the loading pane and page 0 the list. Ali's single record gives 2
    // rows here, against 3 on the today tab.
    if (c.firstRows < 0) {
      EXPECT_EQ(allStack->currentIndex(), 2) << c.what;
    } else {
      EXPECT_EQ(allStack->currentIndex(), 0) << c.what;
      EXPECT_EQ(allList->logModel()->rowCount(), c.firstRows) << c.what;
    }
    // Climbs exactly three parents from the totals to their stack. A wrapper added or removed in
    // between makes the cast fail, and the assert then stops the test.
    auto* totalsStack = qobject_cast<QStackedWidget*>(view->totalsView()->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(totalsStack, nullptr) << c.what;
    EXPECT_EQ(totalsStack->currentIndex(), 1) << c.what;
    // True for the first case only, so the picture is written once.
    if (c.firstRows >= 0) {
      // The full tab as a person opening it sees it.
      auto* pages = qobject_cast<QStackedWidget*>(allStack->parentWidget());
      pages->setCurrentWidget(allStack);
      screen.resize(420, 640);
      testing::renderToPng(screen, testing::screenshotPath("attendance_log_first_view_en.png"));
      pages->setCurrentIndex(0);
    }

    letGo();
    // The search turning on is the sign that the full log has arrived; the checks after it rely on
    // that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->searchField()->isEnabled(); })) << c.what;
    EXPECT_EQ(view->allList(), allList) << c.what;
    EXPECT_EQ(allStack->currentIndex(), 0) << c.what;
    EXPECT_EQ(allList->logModel()->rowCount(), 5) << c.what;  // strip, two days, two records
    EXPECT_EQ(totalsStack->currentIndex(), 0) << c.what;
    EXPECT_EQ(view->totalsView()->shown().size(), 2u) << c.what;
    view->setQuery(QStringLiteral("badr"));
    EXPECT_EQ(allList->logModel()->rowCount(), 3) << c.what;
  }
}

TEST(GroupAttendanceTotalsViewTest, FiguresPickerFallbackAndExportThroughTheExporter) {
  testing::useAttendanceLanguage("en");
  std::vector<AttendanceRecord> records;
  // The first present lessons are attended and the rest absent, each a day older than the one
  // before. Badr with 6 and 3 attends days 0 to 2 and misses days 3 to 5.
  auto add = [&](const QString& student, int lessons, int present) {
    for (int i = 0; i < lessons; ++i) {
      auto r = logRecord(student + QString::number(i), kViewNow.addDays(-i), i < present ? "attended" : "absent",
                         student, "Math");
      // logRecord gave each row its own student. One shared id joins a student's rows, and lesson
      // ids such as "l0" are shared between students.
      r.studentId = student;
      r.sessionId = "l" + QString::number(i);
      records.push_back(r);
    }
  };
  // Counted over all rows, 12 of 15 attended would be 80%; the 83% expected below shows that the
  // mean is taken over students.
  add("Ali", 4, 4);
  add("Badr", 6, 3);
  add("Camila", 5, 5);
  // Has no group, so it must stay out of the figures; otherwise the student count would be 4.
  records.push_back(logRecord("p", kViewNow, "attended", "Private one"));
  GroupAttendanceTotalsView view;
  view.setData(records, QString());
  EXPECT_FALSE(view.isShowingEmpty());
  // 3 students, the largest count 6, mean of 100, 50, 100 = 83.33.
  EXPECT_EQ(view.figures(), (QStringList{"3", "6", "83%"}));
  // No row has this group id, so the view falls back to the one group the data holds.
  view.selectGroup("gone");
  EXPECT_EQ(view.effectiveGroupId(), "g-Math");

  QString exportedName;
  size_t exportedRows = 0;
  // Takes the place of the real export and reports success by returning no error. It receives the
  // group's name, "Math", not its id "g-Math".
  view.setExporter([&](QWidget*, const QString& name, const AppLocalizations&, const auto& shown) {
    exportedName = name;
    exportedRows = shown.size();
    return std::expected<void, QString>{};
  });
  view.exportShown();
  EXPECT_EQ(exportedName, "Math");
  EXPECT_EQ(exportedRows, 3u);
  EXPECT_FALSE(view.isExporting());

  // Only a row without a group is left, which leaves the totals nothing to show although the data
  // is not empty.
  view.setData({logRecord("p", kViewNow, "attended", "Private one")}, QString());
  EXPECT_TRUE(view.isShowingEmpty());
}

}  // namespace
}  // namespace quorvi
