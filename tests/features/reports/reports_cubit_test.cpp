/*
 * Tests how the reports cubit loads, caches, shares and drops report results. Gated fake use cases
 * hold each computation on its thread until the test answers it, so the states between start and
 * result can be checked without timing luck. The usual path is a load call, an immediate loading
 * state, an answer, a wait on the returned future, and then a check of the states and of the
 * number of computations. The fixture's listener records the emitted states in order; tests that
 * build their own cubits read the state directly or add a listener. Answers are matched to calls
 * by key and ticket, so a repeated computation needs the next ticket.
 */
#include "features/reports/presentation/bloc/reports_cubit.h"

#include "core/di/async_support.h"

#include "backend_peer_wait.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// A use case whose calls wait, on the thread they run on, until the test
// answers them: per period key for the dashboard, in call order for the
// attendance report.
template <class T, class P>
class GatedUseCase final : public UseCase<T, P> {
public:
  using KeyOf = std::function<QString(const P&)>;
  // keyOf reduces the parameters to the string under which calls are counted and answered; calls
  // with equal keys share one run of tickets.
  explicit GatedUseCase(KeyOf keyOf) : keyOf_(std::move(keyOf)) {}

  // Blocks the calling thread until its answer exists. On the application thread it would
  // therefore hang unless the answer was stored beforehand.
  Result<T> call(const P& params) override {
    const QString key = keyOf_(params);
    std::unique_lock lock(mutex_);
    ++calls_[key];
    // Once set, the flag stays set, so one call on the application thread is enough to show up at
    // the end of a test.
    onAppThread_ = onAppThread_ || QThread::currentThread() == QCoreApplication::instance()->thread();
    // The ticket is taken under the lock before waiting, so concurrent calls for one key get 0, 1,
    // 2 and so on in the order they arrive.
    const int ticket = tickets_[key]++;
    // Waiting releases the mutex, so other calls and answer() can proceed meanwhile. The predicate
    // covers an answer stored before the call, and sends back a thread woken by an answer meant
    // for another call.
    answered_.wait(lock, [&] { return answers_.count({key, ticket}) > 0; });
    Result<T> answer = answers_.at({key, ticket});
    // An answer serves one call and is then removed, so a further call for the key waits on its
    // own ticket.
    answers_.erase({key, ticket});
    return answer;
  }

  // The `ticket`-th call for the key (0 first) returns `answer`.
  void answer(const QString& key, Result<T> answer, int ticket = 0) {
    {
      std::lock_guard lock(mutex_);
      // An answer may come before its call, and a second one for the same ticket replaces the
      // first while it is unused.
      answers_.insert_or_assign(std::pair{key, ticket}, std::move(answer));
    }
    // Waiting threads may be after different keys or tickets, so all are woken and each checks for
    // its own; waking a single one might pick the wrong thread.
    answered_.notify_all();
  }
  // Counts calls that have started, including those still waiting for an answer. Asking about an
  // unknown key gives 0.
  int calls(const QString& key) {
    std::lock_guard lock(mutex_);
    return calls_[key];
  }
  bool ranOnAppThread() {
    std::lock_guard lock(mutex_);
    return onAppThread_;
  }

private:
  KeyOf keyOf_;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::map<QString, int> calls_;
  // Tickets and call counts rise together, but tickets hand out the number before the increment,
  // so the first call has ticket 0 when calls() gives 1.
  std::map<QString, int> tickets_;
  std::map<std::pair<QString, int>, Result<T>> answers_;
  bool onAppThread_ = false;
};

using FakeDashboards = GatedUseCase<PerformanceDashboard, PerformanceReportPeriod>;
using FakeAttendance = GatedUseCase<AttendanceReportData, ReportParams>;

// The version goes into the lesson total, which makes two dashboards of the same period unequal
// and shows which computation a state came from.
PerformanceDashboard dashboard(const PerformanceReportPeriod& period, int version) {
  PerformanceDashboard d{.period = period};
  d.lessonStatistics.total = version;
  return d;
}

AttendanceReportData attendance(int streak) {
  AttendanceReportData data;
  data.longestStreak = streak;
  return data;
}

// Wires a cubit to the two gated use cases with worker threads and a fixed clock, and records what
// it emits.
class ReportsCubitTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The struct is copied into the runner and from there into each job, so a running job keeps
    // the fakes alive through their shared pointers even after the cubit is destroyed.
    ReportUseCases useCases{.attendance = attendanceReports, .performance = dashboards};
    // As in the app: each job on a worker thread.
    cubit = std::make_unique<ReportsCubit>(ReportsCubit::Dependencies{
        .useCases = useCases,
        .runner = [useCases](ReportsCubit::Job job) {
          return runOnWorkerThread([useCases, job = std::move(job)] { job(useCases); });
        },
        .clock = clock.fn(),
    });
    // States are recorded from here on, so the initial state is not in the list and the first
    // load's loading state is at index 0.
    subscription = cubit->listen([this](const ReportsState& s) { states.push_back(s); });
  }
  void TearDown() override {
    // Release whatever is still waiting so the pool's threads end.
    for (int t = 0; t < 4; ++t) {
      // Tickets 0 to 3 are answered for each key the fixture knows. A call left waiting would
      // otherwise keep its worker thread blocked; answers that nobody waits for are harmless.
      for (const QString& key : {a.key(), b.key(), month.key()}) dashboards->answer(key, failed<PerformanceDashboard>(DatabaseFailure(u"end"_s)), t);
      for (const QString& key : {u"all"_s, u"g1"_s})
        attendanceReports->answer(key, failed<AttendanceReportData>(DatabaseFailure(u"end"_s)), t);
    }
    // The pool is shared by the process, so its threads get up to five seconds to finish before
    // the next test uses it.
    appWorkerPool().waitForDone(5000);
  }

  // Waits at most five seconds, so a future that never finishes fails the test instead of hanging
  // it.
  bool settle(const QFuture<void>& f) { return waitForFuture(f, std::chrono::milliseconds(5000)); }

  // Builds an expected performance state. The dashboard gets a new shared pointer each time, so
  // the comparisons in the tests depend on state equality looking at its content, not its address.
  static PerformanceReportState performance(const PerformanceReportPeriod& p, PerformanceReportStatus status,
                                            std::optional<PerformanceDashboard> d = std::nullopt,
                                            std::optional<Failure> failure = std::nullopt) {
    return PerformanceReportState{
        p, status, d ? std::make_shared<const PerformanceDashboard>(*d) : nullptr, std::move(failure)};
  }

  // 12 March 2025 makes March the current month; a and b below are January and February, so
  // neither is the period the cubit starts with.
  FixedClock clock{QDateTime(QDate(2025, 3, 12), QTime(10, 0))};
  std::shared_ptr<FakeDashboards> dashboards =
      std::make_shared<FakeDashboards>([](const PerformanceReportPeriod& p) { return p.key(); });
  // Attendance calls are told apart by group alone, with "all" for no group, so two periods with
  // the same group share one run of tickets.
  std::shared_ptr<FakeAttendance> attendanceReports =
      std::make_shared<FakeAttendance>([](const ReportParams& p) { return p.groupId().value_or(u"all"_s); });
  std::unique_ptr<ReportsCubit> cubit;
  Subscription subscription;
  std::vector<ReportsState> states;

  const PerformanceReportPeriod a = PerformanceReportPeriod::month(QDateTime(QDate(2025, 1, 10), QTime(9, 0)));
  const PerformanceReportPeriod b = PerformanceReportPeriod::month(QDateTime(QDate(2025, 2, 10), QTime(9, 0)));
  const PerformanceReportPeriod month = PerformanceReportPeriod::month(QDateTime(QDate(2025, 3, 12), QTime(9, 0)));
  const PerformanceReportStatus initialLoading = PerformanceReportStatus::initialLoading;
  const PerformanceReportStatus refreshing = PerformanceReportStatus::refreshing;
  const PerformanceReportStatus loaded = PerformanceReportStatus::loaded;
};

TEST_F(ReportsCubitTest, StartsWithTheCurrentMonthAndNothingSelected) {
  EXPECT_EQ(cubit->state(), ReportsState(ReportsInitial{}));
  EXPECT_EQ(cubit->currentType(), ReportType::general);
  EXPECT_EQ(cubit->currentParams(), ReportParams::thisMonth(clock.fn()));
  EXPECT_FALSE(cubit->selectedPerformancePeriod().has_value());
}

TEST_F(ReportsCubitTest, FirstLoadComputesOnAWorkerThenACacheHitComputesNothing) {
  // The loading state is emitted within the call itself, so it can be checked before the
  // computation is answered.
  const QFuture<void> first = cubit->loadPerformanceReport(a);
  EXPECT_EQ(states, (std::vector<ReportsState>{performance(a, initialLoading)}));
  // Choosing a performance period also moves the general parameters to its bounds, which keeps the
  // other report on the same dates.
  EXPECT_EQ(cubit->currentParams(), ReportParams(a.start(), a.end()));
  EXPECT_EQ(cubit->selectedPerformancePeriod(), a);
  dashboards->answer(a.key(), dashboard(a, 1));
  ASSERT_TRUE(settle(first));
  EXPECT_EQ(states.back(), ReportsState(performance(a, loaded, dashboard(a, 1))));
  EXPECT_FALSE(dashboards->ranOnAppThread());

  const QFuture<void> again = cubit->loadPerformanceReport(a);
  // A cached period needs no job, so the future has already finished on return. Its loaded state
  // equals the current one, and the list stays at two entries.
  EXPECT_TRUE(again.isFinished());
  EXPECT_EQ(states.size(), 2u) << "an equal state is not emitted again";
  EXPECT_EQ(dashboards->calls(a.key()), 1);
  ASSERT_NE(cubit->cachedPerformanceReport(a), nullptr);
  EXPECT_EQ(*cubit->cachedPerformanceReport(a), dashboard(a, 1));
  EXPECT_EQ(cubit->cachedPerformanceReport(b), nullptr);
}

TEST_F(ReportsCubitTest, AForcedRefreshShowsTheCacheThenTheNewDashboardOrKeepsTheOldOneOnFailure) {
  // Answered ahead of the call, so the first computation passes the gate at once and the test
  // starts with a filled cache.
  dashboards->answer(a.key(), dashboard(a, 1), 0);
  ASSERT_TRUE(settle(cubit->loadPerformanceReport(a)));

  // The second argument forces a computation despite the cache. Until it ends, the old dashboard
  // stays visible under the refreshing status.
  const QFuture<void> refresh = cubit->loadPerformanceReport(a, true);
  EXPECT_EQ(states.back(), ReportsState(performance(a, refreshing, dashboard(a, 1))));
  dashboards->answer(a.key(), dashboard(a, 2), 1);
  ASSERT_TRUE(settle(refresh));
  EXPECT_EQ(states.back(), ReportsState(performance(a, loaded, dashboard(a, 2))));

  const DatabaseFailure failure(u"disk I/O error"_s);
  const QFuture<void> failing = cubit->loadPerformanceReport(a, true);
  dashboards->answer(a.key(), failed<PerformanceDashboard>(failure), 2);
  ASSERT_TRUE(settle(failing));
  // A failed refresh carries both the failure and the last good dashboard, so the page can report
  // the error without losing its figures.
  EXPECT_EQ(states.back(),
            ReportsState(performance(a, PerformanceReportStatus::refreshError, dashboard(a, 2), failure)));
  EXPECT_EQ(*cubit->cachedPerformanceReport(a), dashboard(a, 2)) << "the cache keeps the previous dashboard";

  // Served from the cache afterwards, without a computation.
  EXPECT_TRUE(cubit->loadPerformanceReport(a).isFinished());
  // An ordinary load afterwards clears the failure from the state. The count remains three: the
  // first load and two forced ones.
  EXPECT_EQ(states.back(), ReportsState(performance(a, loaded, dashboard(a, 2))));
  EXPECT_EQ(dashboards->calls(a.key()), 3);
}

TEST_F(ReportsCubitTest, AFailureWithNothingCachedIsAnErrorAndTheNextLoadTriesAgain) {
  const DatabaseFailure failure(u"no such table: sessions"_s);
  const QFuture<void> first = cubit->loadPerformanceReport(a);
  dashboards->answer(a.key(), failed<PerformanceDashboard>(failure), 0);
  ASSERT_TRUE(settle(first));
  EXPECT_EQ(states.back(), ReportsState(performance(a, PerformanceReportStatus::error, std::nullopt, failure)));

  // A failure isn't cached, so a plain load computes again without being forced. It shows
  // initialLoading with no failure, since there is still no dashboard to display.
  const QFuture<void> retry = cubit->loadPerformanceReport(a);
  EXPECT_EQ(states.back(), ReportsState(performance(a, initialLoading)));
  dashboards->answer(a.key(), dashboard(a, 1), 1);
  ASSERT_TRUE(settle(retry));
  EXPECT_EQ(states.back(), ReportsState(performance(a, loaded, dashboard(a, 1))));
}

TEST_F(ReportsCubitTest, TwoCallersOfOnePeriodShareOneComputation) {
  const QFuture<void> first = cubit->loadPerformanceReport(a);
  // Even a forced call joins the computation already running for its period rather than starting
  // another, so one answer finishes both futures.
  const QFuture<void> second = cubit->loadPerformanceReport(a, true);
  EXPECT_EQ(states.size(), 1u) << "the joining call emits nothing while nothing is cached";
  dashboards->answer(a.key(), dashboard(a, 1));
  ASSERT_TRUE(settle(first));
  ASSERT_TRUE(settle(second));
  EXPECT_EQ(dashboards->calls(a.key()), 1);
  EXPECT_EQ(states, (std::vector<ReportsState>{performance(a, initialLoading), performance(a, loaded, dashboard(a, 1))}));
}

TEST_F(ReportsCubitTest, AResultForAPeriodNoLongerSelectedIsOnlyCached) {
  const QFuture<void> loadA = cubit->loadPerformanceReport(a);
  // Selecting b while a is still computing gives two blocked calls under separate keys, so the
  // test can choose to finish the older one first.
  const QFuture<void> loadB = cubit->loadPerformanceReport(b);
  dashboards->answer(a.key(), dashboard(a, 1));
  ASSERT_TRUE(settle(loadA));
  // Whether a result is shown depends on the period selected when it arrives, not on which call
  // was answered first.
  EXPECT_EQ(states.back(), ReportsState(performance(b, initialLoading))) << "A's result is not shown";
  ASSERT_NE(cubit->cachedPerformanceReport(a), nullptr);

  dashboards->answer(b.key(), dashboard(b, 1));
  ASSERT_TRUE(settle(loadB));
  EXPECT_EQ(states.back(), ReportsState(performance(b, loaded, dashboard(b, 1))));

  EXPECT_TRUE(cubit->loadPerformanceReport(a).isFinished());
  EXPECT_EQ(states.back(), ReportsState(performance(a, loaded, dashboard(a, 1))));
  // Coming back to a costs no computation, because its result was cached even though it was never
  // shown on arrival.
  EXPECT_EQ(dashboards->calls(a.key()), 1);
}

TEST_F(ReportsCubitTest, ClosedDuringAComputationItEmitsNothingYetFillsTheCache) {
  const QFuture<void> load = cubit->loadPerformanceReport(a);
  // Closing stops emission but doesn't cancel the job. The single state is the loading one from
  // before the close, and the result still reaches the cache.
  cubit->close();
  dashboards->answer(a.key(), dashboard(a, 1));
  ASSERT_TRUE(settle(load));
  EXPECT_EQ(states.size(), 1u);
  ASSERT_NE(cubit->cachedPerformanceReport(a), nullptr);
}

TEST_F(ReportsCubitTest, DestroyedDuringAComputationItsCallersAreStillReleased) {
  const QFuture<void> load = cubit->loadPerformanceReport(a);
  // The subscription is ended before its cubit is destroyed. The worker's result then arrives with
  // no cubit left to receive it, yet the future must finish so that callers don't wait forever.
  subscription.cancel();
  cubit.reset();
  dashboards->answer(a.key(), dashboard(a, 1));
  EXPECT_TRUE(settle(load));
}

// A page opened later over the same account shows what an earlier one
// computed, while the file is unchanged and the dashboard still holds;
// otherwise it computes again.
TEST_F(ReportsCubitTest, ALaterPageOfTheAccountShowsAKeptDashboardUntilTheFileOrTheTimeMovesOn) {
  // The memo outlives the pages and is what they share; each page is a separate cubit with its own
  // cache. The fixture's cubit and its recorded states play no part here.
  auto memo = std::make_shared<PerformanceDashboardMemo>();
  // Captured by reference in each page's contentStamp, so changing this variable later looks to
  // them like a change to the database.
  DatabaseConnection::ContentStamp stamp{.ownCommits = 1, .otherCommits = 1};
  const auto page = [&] {
    ReportUseCases useCases{.attendance = attendanceReports, .performance = dashboards};
    return std::make_unique<ReportsCubit>(ReportsCubit::Dependencies{
        .useCases = useCases,
        .runner = [useCases](ReportsCubit::Job job) {
          return runOnWorkerThread([useCases, job = std::move(job)] { job(useCases); });
        },
        .clock = clock.fn(),
        .memo = memo,
        .contentStamp = [&stamp] { return std::optional(stamp); },
    });
  };
  PerformanceDashboard computed = dashboard(a, 1);
  // The dashboard holds for an hour by the fixed clock, so time plays no part until the clock is
  // moved below.
  computed.validUntil = clock.fn()().addSecs(3600);

  auto first = page();
  const QFuture<void> load = first->loadPerformanceReport(a);
  dashboards->answer(a.key(), computed, 0);
  ASSERT_TRUE(settle(load));
  // The first page is destroyed before the second opens, so the result can only have survived in
  // the memo.
  first.reset();

  auto second = page();
  // Same stamp and still within its time, so the kept dashboard is shown at once, with no loading
  // state and no new computation.
  EXPECT_TRUE(second->loadPerformanceReport(a).isFinished());
  EXPECT_EQ(second->state(), ReportsState(performance(a, loaded, computed)));
  EXPECT_EQ(dashboards->calls(a.key()), 1);

  // One differing counter is enough to make the kept dashboard stale, although its hour hasn't
  // passed.
  stamp.otherCommits = 2;  // a write since
  auto third = page();
  const QFuture<void> again = third->loadPerformanceReport(a);
  EXPECT_EQ(third->state(), ReportsState(performance(a, initialLoading)));
  PerformanceDashboard recomputed = dashboard(a, 2);
  recomputed.validUntil = computed.validUntil;
  dashboards->answer(a.key(), recomputed, 1);
  ASSERT_TRUE(settle(again));
  EXPECT_EQ(third->state(), ReportsState(performance(a, loaded, recomputed)));

  // The clock is set exactly to validUntil, which shows that the limit itself is already too late.
  // The stamp hasn't changed since the third page, so time alone causes the third computation.
  clock.set(*computed.validUntil);  // the next lesson has started
  auto fourth = page();
  const QFuture<void> late = fourth->loadPerformanceReport(a);
  EXPECT_EQ(fourth->state(), ReportsState(performance(a, initialLoading)));
  dashboards->answer(a.key(), recomputed, 2);
  ASSERT_TRUE(settle(late));
  EXPECT_EQ(dashboards->calls(a.key()), 3);
}

// A page opened while another page of the account computes the same period
// over the same content waits for that computation instead of starting its
// own; when that one fails, it computes its own.
TEST_F(ReportsCubitTest, ALaterPageJoinsTheComputationAnEarlierPageIsRunning) {
  auto memo = std::make_shared<PerformanceDashboardMemo>();
  const DatabaseConnection::ContentStamp stamp{.ownCommits = 1, .otherCommits = 1};
  const auto page = [&] {
    ReportUseCases useCases{.attendance = attendanceReports, .performance = dashboards};
    return std::make_unique<ReportsCubit>(ReportsCubit::Dependencies{
        .useCases = useCases,
        .runner = [useCases](ReportsCubit::Job job) {
          return runOnWorkerThread([useCases, job = std::move(job)] { job(useCases); });
        },
        .clock = clock.fn(),
        .memo = memo,
        .contentStamp = [stamp] { return std::optional(stamp); },
    });
  };
  PerformanceDashboard computed = dashboard(a, 1);
  computed.validUntil = clock.fn()().addSecs(3600);

  // Both pages exist before either loads, and the answer is withheld, so the second load is sure
  // to find the first one still running.
  auto first = page();
  auto second = page();
  const QFuture<void> running = first->loadPerformanceReport(a);
  const QFuture<void> joined = second->loadPerformanceReport(a);
  // The joining page shows its own loading state while it waits, although it started no
  // computation.
  EXPECT_EQ(second->state(), ReportsState(performance(a, initialLoading)));
  dashboards->answer(a.key(), computed, 0);
  ASSERT_TRUE(settle(running));
  ASSERT_TRUE(settle(joined));
  EXPECT_EQ(second->state(), ReportsState(performance(a, loaded, computed)));
  EXPECT_EQ(dashboards->calls(a.key()), 1);

  // b is not kept while it fails.
  auto third = page();
  auto fourth = page();
  const QFuture<void> failing = third->loadPerformanceReport(b);
  const QFuture<void> waiting = fourth->loadPerformanceReport(b);
  dashboards->answer(b.key(), failed<PerformanceDashboard>(DatabaseFailure(u"database is locked"_s)), 0);
  ASSERT_TRUE(settle(failing));
  QElapsedTimer waited;
  waited.start();
  // The waiting page starts its own computation only after the failure has been handed over. That
  // may need this thread's event loop, so events are processed until the second call shows up or
  // five seconds pass.
  while (dashboards->calls(b.key()) < 2 && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_EQ(dashboards->calls(b.key()), 2);
  PerformanceDashboard other = dashboard(b, 2);
  other.validUntil = computed.validUntil;
  // Ticket 1 belongs to the waiting page's own attempt; ticket 0 was the failed one.
  dashboards->answer(b.key(), other, 1);
  ASSERT_TRUE(settle(waiting));
  EXPECT_EQ(fourth->state(), ReportsState(performance(b, loaded, other)));
}

TEST_F(ReportsCubitTest, LoadReportOfTheGeneralTypeShowsTheDashboardOfTheCurrentParameters) {
  // No period was chosen, so the current parameters apply: March 2025 from the clock.
  const QFuture<void> load = cubit->loadReport();
  const PerformanceReportPeriod custom =
      PerformanceReportPeriod::custom(cubit->currentParams().startDate(), cubit->currentParams().endDate());
  // The general report loads its bounds as a custom period, so the answer must use that period's
  // key; a month period isn't assumed to have the same one.
  dashboards->answer(custom.key(), dashboard(custom, 1));
  ASSERT_TRUE(settle(load));
  EXPECT_EQ(states.back(), ReportsState(performance(custom, loaded, dashboard(custom, 1))));
}

TEST_F(ReportsCubitTest, ChangeTabLoadsTheAttendanceReportOnceAndOpenTabAlwaysLoads) {
  const ReportParams thisMonth = ReportParams::thisMonth(clock.fn());
  // Without arguments changeTab switches from the general report to attendance, keeps the current
  // dates and loads.
  const QFuture<void> first = cubit->changeTab();
  EXPECT_EQ(cubit->currentType(), ReportType::attendance);
  EXPECT_EQ(states.back(), ReportsState(ReportsLoading{thisMonth, ReportType::attendance}));
  attendanceReports->answer(u"all"_s, attendance(4), 0);
  ASSERT_TRUE(settle(first));
  EXPECT_EQ(states.back(), ReportsState(AttendanceReportLoaded{attendance(4), thisMonth, ReportType::attendance}));

  // Attendance is already the current type, so this call returns a finished future and emits
  // nothing.
  EXPECT_TRUE(cubit->changeTab().isFinished());
  EXPECT_EQ(states.size(), 2u);

  // Unlike changeTab, openTab loads even with the same type and parameters, so it shows the
  // loading state again and takes ticket 1. The failure's message becomes the error text.
  const QFuture<void> reopened = cubit->openTab(thisMonth);
  EXPECT_EQ(states.back(), ReportsState(ReportsLoading{thisMonth, ReportType::attendance}));
  attendanceReports->answer(u"all"_s, failed<AttendanceReportData>(DatabaseFailure(u"database is locked"_s)), 1);
  ASSERT_TRUE(settle(reopened));
  EXPECT_EQ(states.back(), ReportsState(ReportsError{u"database is locked"_s}));
  EXPECT_EQ(attendanceReports->calls(u"all"_s), 2);
  EXPECT_FALSE(attendanceReports->ranOnAppThread());
}

TEST_F(ReportsCubitTest, AStaleAttendanceResultIsDropped) {
  const ReportParams march = ReportParams::thisMonth(clock.fn());
  const ReportParams grouped = march.copyWith(u"g1"_s);
  const QFuture<void> older = cubit->openTab(march);
  // Changing the period while March is loading replaces the parameters. The two requests have
  // different keys, all and g1, so the older can be answered first.
  const QFuture<void> newer = cubit->changePeriod(grouped);
  attendanceReports->answer(u"all"_s, attendance(2));
  ASSERT_TRUE(settle(older));
  EXPECT_EQ(states.back(), ReportsState(ReportsLoading{grouped, ReportType::attendance}));
  attendanceReports->answer(u"g1"_s, attendance(1));
  ASSERT_TRUE(settle(newer));
  EXPECT_EQ(states.back(), ReportsState(AttendanceReportLoaded{attendance(1), grouped, ReportType::attendance}));
  // Loading March, loading the group and the group's result make three; the late March result adds
  // no state.
  EXPECT_EQ(states.size(), 3u);
}

TEST_F(ReportsCubitTest, AJobThatCannotRunIsShownAsAFailure) {
  // The runner throws before a job starts, so the empty use cases are never called.
  ReportsCubit broken(ReportsCubit::Dependencies{
      .useCases = {},
      .runner = [](ReportsCubit::Job) -> QFuture<void> { throw std::runtime_error("the account's database is closed"); },
      .clock = clock.fn(),
  });
  std::vector<ReportsState> seen;
  Subscription s = broken.listen([&](const ReportsState& st) { seen.push_back(st); });
  // The exception must not escape the load call: it has to return a future that finishes, with the
  // exception's text in the failure shown.
  ASSERT_TRUE(settle(broken.loadPerformanceReport(a)));
  ASSERT_TRUE(settle(broken.changeTab()));
  // Each of the two loads emits a loading state and then a failure, so the failures are at indexes
  // 1 and 3.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1], ReportsState(performance(a, PerformanceReportStatus::error, std::nullopt,
                                              DatabaseFailure(u"the account's database is closed"_s))));
  EXPECT_EQ(seen[3], ReportsState(ReportsError{u"the account's database is closed"_s}));
}

TEST_F(ReportsCubitTest, WithoutARunnerTheJobsRunOnALaterTurnOfThisThread) {
  auto sync = std::make_shared<FakeDashboards>([](const PerformanceReportPeriod& p) { return p.key(); });
  // The answer must be stored first: the job runs on this thread, and waiting at the gate would
  // block the very thread that has to supply it.
  sync->answer(a.key(), dashboard(a, 7));
  ReportsCubit local(ReportsCubit::Dependencies{.useCases = {.performance = sync}, .clock = clock.fn()});
  const QFuture<void> load = local.loadPerformanceReport(a);
  EXPECT_EQ(sync->calls(a.key()), 0) << "the computation starts after the call";
  // Waiting lets this thread's event loop turn, which is when the queued job runs.
  ASSERT_TRUE(settle(load));
  EXPECT_EQ(local.state(), ReportsState(performance(a, loaded, dashboard(a, 7))));
  EXPECT_TRUE(sync->ranOnAppThread());
}

}  // namespace
}  // namespace quorvi::testing
