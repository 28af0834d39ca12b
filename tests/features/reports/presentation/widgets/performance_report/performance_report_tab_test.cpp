// The performance tab over a real reports state holder with a scripted use
// case: which layout each state of the selected period shows, and the order
// of the sections by the kind of period.
#include "features/reports/presentation/widgets/reports_main/performance_report_tab.h"

#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/widgets/performance_report/performance_dashboard_view.h"
#include "features/reports/presentation/widgets/performance_report/performance_period_bar.h"

#include "../../../../../core/widgets/motion/ui_kit_test_support.h"

#include <QAbstractButton>
#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace quorvi {
namespace perf_tab_test {

using namespace Qt::StringLiterals;

// Answers each call from a queue per period key; a missing answer fails.
class ScriptedDashboards final : public UseCase<PerformanceDashboard, PerformanceReportPeriod> {
public:
  Result<PerformanceDashboard> call(const PerformanceReportPeriod& period) override {
    // Counted before the queue is looked at, so unscripted calls show up in the count too.
    ++calls[period.key()];
    auto& queue = answers[period.key()];
    if (queue.empty()) return failed<PerformanceDashboard>(DatabaseFailure(u"unscripted"_s));
    // auto makes a copy here, which is needed because pop_front destroys the element that front()
    // refers to.
    auto answer = queue.front();
    queue.pop_front();
    return answer;
  }
  std::map<QString, std::deque<Result<PerformanceDashboard>>> answers;
  std::map<QString, int> calls;
};

StudentPeriodPerformance student(const QString& id) {
  StudentPeriodPerformance s;
  s.studentId = id;
  s.studentName = id;
  return s;
}

// Without students both the list and the overview count keep their defaults, which is how a test
// asks for the empty layout.
PerformanceDashboard dashboardOf(const PerformanceReportPeriod& period, bool withStudents = true) {
  PerformanceDashboard d{.period = period};
  if (withStudents) {
    d.students = {student(u"s1"_s), student(u"s2"_s)};
    d.overview.studentCount = 2;
  }
  return d;
}

// Runs the tab over a real ReportsCubit whose only scripted part is the dashboard use case. The
// clock stands at 18 March 2026, so the current month, week and day are fixed. Answers must be
// queued before open(), because the tab starts loading by itself.
class PerformanceReportTabTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    cubit = std::make_shared<ReportsCubit>(ReportsCubit::Dependencies{
        .useCases = ReportUseCases{.performance = dashboards}, .runner = {}, .clock = clock.fn()});
  }
  // The tab goes first because it uses the cubit, and the window's own teardown comes last.
  // Deleting a null tab is harmless, so a test may clean up by itself, provided it sets the
  // pointer to null and leaves a cubit to close.
  void TearDown() override {
    delete tab;
    cubit->close();
    UiKitTest::TearDown();
  }
  PerformanceReportTab* open() {
    tab = new PerformanceReportTab({cubit, nullptr, clock.fn(), {}});
    tab->resize(900, 1400);
    layout->addWidget(tab);
    return tab;
  }
  // Lets the load and the updates that follow it run over several turns. Deferred deletions are
  // then sent explicitly, since processEvents outside a running event loop does not carry out
  // deleteLater.
  void settle() {
    for (int i = 0; i < 5; ++i) testing::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  PerformanceReportPeriod month() const { return PerformanceReportPeriod::currentMonth(clock.fn()); }
  // Needs the dashboard layout to be showing, so tests settle the tab before they ask.
  QStringList sections() const { return tab->dashboardView()->sectionNames(); }

  testing::FixedClock clock{QDateTime(QDate(2026, 3, 18), QTime(10, 0))};
  std::shared_ptr<ScriptedDashboards> dashboards = std::make_shared<ScriptedDashboards>();
  std::shared_ptr<ReportsCubit> cubit;
  PerformanceReportTab* tab = nullptr;
};

TEST_F(PerformanceReportTabTest, EachStateOfTheSelectedPeriodHasItsLayout) {
  const auto m = month();
  // A single answer is queued, enough for the load that open() starts. The failing one is added
  // only after the first dashboard is up.
  dashboards->answers[m.key()] = {dashboardOf(m)};
  open();
  // Started on the current month of the clock; loading until the answer.
  EXPECT_EQ(tab->selectedPeriod(), m);
  EXPECT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::loading);
  ASSERT_NE(tab->periodBar(), nullptr);
  settle();
  ASSERT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::dashboard);
  EXPECT_FALSE(tab->dashboardView()->showsProgress());
  EXPECT_TRUE(tab->dashboardView()->errorLine().isEmpty());

  // A forced refresh keeps the dashboard under the thin progress bar.
  dashboards->answers[m.key()] = {failed<PerformanceDashboard>(DatabaseFailure(u"disk"_s))};
  // The true forces a new call although the month is already cached, which brings the count to 2
  // at the end.
  tab->load(m, true);
  settle();
  ASSERT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::dashboard);
  // The refresh failed: the cached dashboard stays under the error line.
  EXPECT_EQ(tab->dashboardView()->errorLine(), u"تعذر تحميل تقرير الأداء."_s);
  EXPECT_FALSE(tab->dashboardView()->showsProgress());
  EXPECT_EQ(dashboards->calls[m.key()], 2);
}

TEST_F(PerformanceReportTabTest, RefreshingShowsTheProgressBarUntilTheAnswer) {
  const auto m = month();
  // One answer for the first load and one for the forced refresh.
  dashboards->answers[m.key()] = {dashboardOf(m), dashboardOf(m)};
  open();
  settle();
  tab->load(m, true);
  // The job runs on a later turn: meanwhile the state is refreshing.
  ASSERT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::dashboard);
  EXPECT_TRUE(tab->dashboardView()->showsProgress());
  settle();
  EXPECT_FALSE(tab->dashboardView()->showsProgress());
}

TEST_F(PerformanceReportTabTest, AFailedFirstLoadShowsTryAgainWhichForcesALoad) {
  const auto m = month();
  // The first load takes the failure and the retry takes the dashboard. With nothing cached, a
  // failure fills the whole tab instead of adding a line above older figures.
  dashboards->answers[m.key()] = {failed<PerformanceDashboard>(DatabaseFailure(u"disk"_s)), dashboardOf(m)};
  open();
  settle();
  ASSERT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::error);
  ASSERT_NE(tab->retryButton(), nullptr);
  EXPECT_EQ(static_cast<QAbstractButton*>(tab->retryButton())->text(), u"إعادة المحاولة"_s);
  // The period bar stays available in the error layout, so another period can still be chosen.
  ASSERT_NE(tab->periodBar(), nullptr);
  static_cast<QAbstractButton*>(tab->retryButton())->click();
  settle();
  EXPECT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::dashboard);
  // Two calls show that the button really asked again and did not replay the stored failure.
  EXPECT_EQ(dashboards->calls[m.key()], 2);
}

TEST_F(PerformanceReportTabTest, AStateOfAnotherPeriodCountsAsNoState) {
  const auto m = month();
  // Today lies inside the current month but has a key of its own, so it is answered, counted and
  // cached separately.
  const auto today = PerformanceReportPeriod::today(clock.fn());
  dashboards->answers[m.key()] = {dashboardOf(m)};
  dashboards->answers[today.key()] = {dashboardOf(today)};
  open();
  settle();
  ASSERT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::dashboard);
  // Choosing today selects it: until its answer the tab is loading.
  tab->load(today);
  EXPECT_EQ(tab->selectedPeriod(), today);
  EXPECT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::loading);
  settle();
  EXPECT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::dashboard);
  // The month again: shown at once from the cache, without a call.
  tab->load(m);
  settle();
  EXPECT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::dashboard);
  EXPECT_EQ(tab->dashboardView()->periodBar()->selectedChoice(), PerformancePeriodBar::Choice::thisMonth);
  // Still the one call from open(). The month's queue is empty by now, so a second call would have
  // received the unscripted failure and raised the count.
  EXPECT_EQ(dashboards->calls[m.key()], 1);
}

TEST_F(PerformanceReportTabTest, SectionOrderFollowsThePeriodKind) {
  const auto m = month();
  const auto today = PerformanceReportPeriod::today(clock.fn());
  PerformanceDashboard monthly = dashboardOf(m);
  // Two students but none that can be ranked: this is what brings the noAssessments section in
  // after the overview.
  monthly.overview.rankableCount = 0;
  PerformanceDashboard daily = dashboardOf(today);
  dashboards->answers[m.key()] = {monthly};
  dashboards->answers[today.key()] = {daily};
  open();
  settle();
  // A month puts groups and the pair ahead of the trend and leaves activity for later.
  EXPECT_EQ(sections(), (QStringList{u"overview"_s, u"noAssessments"_s, u"highlights"_s, u"attention"_s, u"groups"_s,
                                     u"pair"_s, u"trend"_s, u"lessons"_s, u"activity"_s, u"attendance"_s, u"summary"_s}));
  // For a day, activity moves up to second place, directly after the overview.
  tab->load(today);
  settle();
  // A day without a trend and without movers has no pair and no groups.
  EXPECT_EQ(sections(), (QStringList{u"overview"_s, u"activity"_s, u"highlights"_s, u"attention"_s, u"trend"_s,
                                     u"lessons"_s, u"attendance"_s, u"summary"_s}));
}

// Covers the conditions the order test leaves out: a month with ranked students, a week without
// students and a day with a mover.
TEST_F(PerformanceReportTabTest, RankedMonthHasNoAssessmentNoteAndEmptyStudentsShowOnlyLessons) {
  const auto m = month();
  const auto week = PerformanceReportPeriod::currentWeek(clock.fn());
  const auto today = PerformanceReportPeriod::today(clock.fn());
  PerformanceDashboard monthly = dashboardOf(m);
  monthly.overview.rankableCount = 2;
  PerformanceDashboard daily = dashboardOf(today);
  // A single improved student is enough to bring the pair section into a day.
  daily.mostImproved = {student(u"s1"_s)};
  dashboards->answers[m.key()] = {monthly};
  // The week's dashboard has no students, so the sections about them give way to one emptyStudents
  // section, and only lessons remains beside it.
  dashboards->answers[week.key()] = {dashboardOf(week, false)};
  dashboards->answers[today.key()] = {daily};
  open();
  settle();
  EXPECT_FALSE(sections().contains(u"noAssessments"_s));
  EXPECT_TRUE(sections().contains(u"pair"_s));
  tab->load(week);
  settle();
  EXPECT_EQ(sections(), (QStringList{u"emptyStudents"_s, u"lessons"_s}));
  tab->load(today);
  settle();
  // A day with a mover shows the pair after the follow-up section.
  EXPECT_EQ(sections().mid(3, 2), (QStringList{u"attention"_s, u"pair"_s}));
}

// Takes screenshots of the loading, error and dashboard layouts in each mix of language and theme.
// Loads are held back by a runner that the test releases, so the loading layout can be drawn for
// as long as needed.
TEST_F(PerformanceReportTabTest, ScreensInBothLanguages) {
  const auto m = month();
  PerformanceDashboard d = dashboardOf(m);
  d.overview.averageScore = 78.4;
  d.overview.attendanceRate = 91;
  // Above zero, so the pictured month is shown without the noAssessments section.
  d.overview.rankableCount = 2;
  d.overview.lessonCount = 24;
  for (const auto& [english, dark] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, false},
                                      std::pair{true, true}}) {
    // Set before the tab is built, so its widgets are created in this language and theme.
    uikit::useTheme(english, dark);
    const QString tag = QString(english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
    // A new holder each time, so the first load is seen again.
    delete tab;
    // Must be null again, because TearDown deletes whatever the pointer holds.
    tab = nullptr;
    cubit->close();
    // Each load waits until released, so the first one can be seen loading.
    std::vector<std::function<void()>> held;
    // Stores each job instead of running it and hands back a future that finishes on release. The
    // runner refers to held, which lives for one pass of the loop, so this cubit has to be closed
    // and replaced before the pass ends.
    ReportsCubit::Runner runner = [&held, this](ReportsCubit::Job job) {
      // QPromise can only be moved, while std::function needs something it can copy, hence the
      // shared pointer. It also keeps the promise alive until the held job has run.
      auto promise = std::make_shared<QPromise<void>>();
      promise->start();
      held.push_back([promise, job, this] {
        // The job works on the fixture's scripted use case, so the queued answers apply here just
        // as they do without a runner.
        job(ReportUseCases{.performance = dashboards});
        promise->finish();
      });
      return promise->future();
    };
    cubit = std::make_shared<ReportsCubit>(ReportsCubit::Dependencies{
        .useCases = ReportUseCases{.performance = dashboards}, .runner = runner, .clock = clock.fn()});
    auto release = [&held, this] {
      // The jobs are moved out first, so a load started while they run goes into held for the next
      // release and does not disturb this loop.
      auto jobs = std::move(held);
      held.clear();
      for (auto& job : jobs) job();
      // Finishing the promise does not update the tab by itself; the cubit and the widgets get
      // their turns here.
      settle();
    };
    // Assigning the queue replaces anything left from the pass before. The first release takes the
    // failure and the second takes the filled dashboard.
    dashboards->answers[m.key()] = {failed<PerformanceDashboard>(DatabaseFailure(u"disk"_s)), d};
    open();
    window->resize(1000, 1800);
    testing::processEvents();
    // Events have been processed but the job is still held, so the tab has to be loading.
    EXPECT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::loading);
    testing::renderToPng(*window, testing::screenshotPath(u"performance_tab_loading_"_s + tag + u".png"_s));
    release();
    EXPECT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::error);
    testing::renderToPng(*window, testing::screenshotPath(u"performance_tab_error_"_s + tag + u".png"_s));
    // Forced, as the retry button does it. The new job is held as well, so the dashboard appears
    // only after the next release.
    tab->load(m, true);
    release();
    EXPECT_EQ(tab->shownLayout(), PerformanceReportTab::Layout::dashboard);
    testing::renderToPng(*window, testing::screenshotPath(u"performance_tab_month_"_s + tag + u".png"_s));
    // The tab goes before the holder it borrows.
    delete tab;
    tab = nullptr;
    cubit->close();
    // Leaves a cubit with an empty runner behind, which no longer refers to held. The next pass
    // and TearDown both call close() on it, so the pointer must not stay empty.
    cubit = std::make_shared<ReportsCubit>(ReportsCubit::Dependencies{
        .useCases = ReportUseCases{.performance = dashboards}, .runner = {}, .clock = clock.fn()});
  }
}

}  // namespace perf_tab_test
}  // namespace quorvi
