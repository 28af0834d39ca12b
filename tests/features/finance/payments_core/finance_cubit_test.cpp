/*
 * Drives FinanceCubit with hand-moved delays, a scripted report reader and a live revision
 * service, then checks its states and the report ranges it asked for. The fixture's make() wires
 * these together and records emitted states. With no history function supplied, the month and the
 * eleven before it come from the scripted reader on the test thread. With one supplied, they go
 * through a real DatabaseReadWorker, so those tests spin the event loop or wait for the worker's
 * lanes before looking at results. Two tests build their cubit by hand because they need
 * dependencies that make() does not offer.
 */
#include "features/finance/presentation/bloc/finance_cubit.h"

#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "manual_delays.h"
#include "payments_core_fakes.h"
#include "read_worker_lanes.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <atomic>

#include <QTest>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

namespace quorvi {
namespace {

using testing::ManualDelays;
using testing::PaymentsCoreFinance;
using testing::PaymentsCoreReads;

// Hands back a copy of whatever the list holds at call time, so a test can fill it through the
// shared pointer before loading. Left alone, it gives an empty list as a success, not a failure.
class FixedStudents final : public UseCase<std::vector<Student>, NoParams> {
public:
  Result<std::vector<Student>> call(const NoParams&) override { return students; }
  std::vector<Student> students;
};

// The remainder is derived, so 40 with 10 paid leaves 30, but the status is taken as passed and
// not checked against the amounts.
FinancePeriodRow financeCubitRow(const QString& student, const QString& currency, qint64 amount, qint64 paid,
                                 PaymentStatus status) {
  FinancePeriodRow row;
  row.studentId = student;
  row.currency = currency;
  row.amount = amount;
  row.paid = paid;
  row.remaining = amount - paid;
  row.status = status;
  return row;
}

class FinanceCubitTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Captures the fixture, so rows and onReport are read when a report is requested. A test may
    // therefore change either one after make().
    reads->periodReport = [this](const QDateTime& from, const QDateTime& to) -> Result<FinancePeriodReport> {
      // Runs before the report is built, which lets a test call back into the cubit while a month
      // is still being read.
      if (onReport) onReport(from);
      FinancePeriodReport report;
      report.from = from;
      report.to = to;
      report.baseCurrency = QStringLiteral("EGP");
      // Ties the total to the month, so March gives 300 and February 200. The year plays no part.
      report.expectedTotal = 100 * from.date().month();
      report.rows = rows;
      return report;
    };
  }

  using HistoryRead = decltype(FinanceCubit::Dependencies::readHistory);

  // Builds a cubit whose clock stands still at the given time. Worker and history reader are set
  // as a pair when a history function is passed; otherwise both keep their defaults and history
  // goes through the scripted reader.
  std::unique_ptr<FinanceCubit> make(QDateTime now = QDate(2025, 3, 10).startOfDay(), HistoryRead history = {}) {
    FinanceCubit::Dependencies deps;
    if (history) {
      deps.worker = worker;
      deps.readHistory = std::move(history);
    }
    deps.getAllStudents = students;
    deps.dues.ensureMonthlyGroupObligations = [this](int, int) {
      ++ensureCalls;
      // Mimics dues creation announcing a change in the middle of a load. If the cubit reacted to
      // it, loading would schedule another load, which would publish again.
      if (publishOnEnsure) revisions.publish();
    };
    deps.reads = reads;
    deps.finance = finance;
    // A plain pointer to a fixture member. It stays valid because the cubits are locals of the
    // test body and die before the fixture does.
    deps.revisions = &revisions;
    deps.delays = delays.scheduler();
    deps.clock = [now] { return now; };
    auto cubit = std::make_unique<FinanceCubit>(std::move(deps));
    subscription = cubit->listen([this](const FinanceState& s) { states.push_back(s); });
    return cubit;
  }

  /// Reads of the report that starts at the 1st of `month`.
  int readsOf(int year, int month) const {
    // Compares the start date alone, ignoring time and range end. Months read for the history
    // count too, since they pass through the same reader.
    int n = 0;
    for (const auto& [from, to] : reads->reportRanges) n += from.date() == QDate(year, month, 1) ? 1 : 0;
    return n;
  }

  std::shared_ptr<DatabaseReadWorker> worker =
      std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  std::shared_ptr<PaymentsCoreReads> reads = std::make_shared<PaymentsCoreReads>();
  std::shared_ptr<PaymentsCoreFinance> finance = std::make_shared<PaymentsCoreFinance>();
  std::shared_ptr<FixedStudents> students = std::make_shared<FixedStudents>();
  FinanceRevisionService revisions;
  // Time moves when a test calls advance(), so the debounce checks are exact to the millisecond
  // and need no sleeping.
  ManualDelays delays;
  std::vector<FinancePeriodRow> rows;
  std::function<void(const QDateTime&)> onReport;
  bool publishOnEnsure = false;
  int ensureCalls = 0;
  std::vector<FinanceState> states;
  // Declared after states, so it is destroyed first and its callback cannot outlive the vector it
  // appends to.
  Subscription subscription;
};

TEST_F(FinanceCubitTest, ThreeChangesThirtyMillisecondsApartGiveOneReloadEightyAfterTheLast) {
  publishOnEnsure = true;  // ignored while loading, and again each time
  auto cubit = make();
  cubit->loadCurrentMonth();
  delays.advance(0);
  ASSERT_NE(financeLoadedOf(cubit->state()), nullptr);
  // One read despite the publish made during the load, which shows the load did not trigger
  // itself.
  EXPECT_EQ(readsOf(2025, 3), 1);
  publishOnEnsure = false;

  revisions.publish(QStringLiteral("s1"));
  delays.advance(30);
  revisions.publish();
  delays.advance(30);
  revisions.publish(std::nullopt, QStringLiteral("g1"));
  // The changes fall at 0, 30 and 60 ms, and this reaches 139. A timer that did not restart on
  // each change would have fired at 80 and shown up as a second read here; the next millisecond,
  // 140, is 80 after the last change.
  delays.advance(79);
  EXPECT_EQ(readsOf(2025, 3), 1);
  delays.advance(1);
  EXPECT_EQ(readsOf(2025, 3), 2);
  // Leaves ample time for a leftover timer from the first two changes to show itself as a third
  // read.
  delays.advance(1000);
  EXPECT_EQ(readsOf(2025, 3), 2);
}

TEST_F(FinanceCubitTest, ChangesBeforeTheFirstLoadAreIgnored) {
  auto cubit = make();
  revisions.publish();
  // Well past the 80 ms debounce, so a scheduled reload would have run by now.
  delays.advance(200);
  EXPECT_TRUE(std::holds_alternative<FinanceInitial>(cubit->state()));
  EXPECT_TRUE(reads->reportRanges.empty());
}

TEST_F(FinanceCubitTest, AQuickDoubleMonthChangeShowsTheSecond) {
  auto cubit = make();
  cubit->loadCurrentMonth();
  delays.advance(0);
  // The second change arrives while the first month is still being read.
  onReport = [&](const QDateTime& from) {
    if (from.date() == QDate(2025, 1, 1)) {
      onReport = nullptr;
      cubit->changeMonth(QDate(2025, 2, 1).startOfDay());
    }
  };
  // Drops the finished March states, which would otherwise fail the loop below that expects
  // February.
  states.clear();
  // The 15th is passed, yet the hook matches the 1st, because a report starts at the beginning of
  // its month.
  cubit->changeMonth(QDate(2025, 1, 15).startOfDay());
  delays.advance(0);

  const FinanceLoaded* loaded = financeLoadedOf(cubit->state());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->selectedMonth.date(), QDate(2025, 2, 1));
  EXPECT_EQ(loaded->summary.month, 2);
  EXPECT_FALSE(loaded->isFetching);
  ASSERT_EQ(loaded->last12Months.size(), 12u);
  EXPECT_EQ(loaded->last12Months.back().month, 2);
  for (const auto& s : states) {
    // States still fetching may show an earlier month, so they are skipped. A settled state for
    // January would mean the overtaken load had been published.
    if (const auto* l = financeLoadedOf(s); l && !l->isFetching) { EXPECT_EQ(l->summary.month, 2); }
  }
}

TEST_F(FinanceCubitTest, JanuaryHistoryStartsInFebruaryOfTheYearBefore) {
  auto cubit = make();
  cubit->changeMonth(QDate(2025, 1, 20).startOfDay());
  delays.advance(0);
  const FinanceLoaded* loaded = financeLoadedOf(cubit->state());
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->last12Months.size(), 12u);
  EXPECT_EQ(loaded->last12Months.front().month, 2);
  EXPECT_EQ(loaded->last12Months.front().year, 2024);
  // The window is twelve months ending with the chosen one: index 0 is February 2024, index 10
  // December 2024 and index 11 January 2025.
  EXPECT_EQ(loaded->last12Months[10].month, 12);
  EXPECT_EQ(loaded->last12Months.back().month, 1);
  EXPECT_EQ(loaded->last12Months.back().year, 2025);
}

TEST_F(FinanceCubitTest, AFailingHistoryReadLeavesOneEntry) {
  auto cubit = make();
  // Copied before the replacement below, which delegates to it. Calling reads->periodReport from
  // inside the new function would recurse without end.
  auto ok = reads->periodReport;
  reads->periodReport = [&](const QDateTime& from, const QDateTime& to) -> Result<FinancePeriodReport> {
    // September 2024 lies in the middle of the window from April 2024 to March 2025. One bad month
    // discards the whole history instead of leaving a gap, and the chosen month still shows.
    if (from.date() == QDate(2024, 9, 1)) return std::unexpected(testing::paymentsCoreFailure("disk I/O error"));
    return ok(from, to);
  };
  cubit->loadCurrentMonth();
  delays.advance(0);
  const FinanceLoaded* loaded = financeLoadedOf(cubit->state());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->last12Months.size(), 1u);
}

// With a read worker: the month shows with its own summary alone, then the
// eleven months before it land from the worker (oldest first, the month
// last); a failed history read leaves the month alone and no error; a
// history overtaken by a newer load is dropped.
TEST_F(FinanceCubitTest, OnTheReadWorkerTheHistoryLandsAfterTheMonth) {
  const testing::ReadWorkerLanes lanes(*worker);
  ASSERT_TRUE(lanes.found());
  auto history = [](DatabaseConnection&, const QDateTime& month, int months) -> Result<std::vector<FinancePeriodSummary>> {
    std::vector<FinancePeriodSummary> out;
    // Counts down so the oldest month comes first. For March 2025 and 11 months, it runs from
    // April 2024 to February 2025, and the cubit adds March itself as the twelfth entry.
    for (int n = months; n >= 1; --n) {
      FinancePeriodSummary s;
      const QDate first = QDate(month.date().year(), month.date().month(), 1).addMonths(-n);
      s.month = first.month();
      s.year = first.year();
      out.push_back(s);
    }
    return out;
  };
  auto cubit = make(QDate(2025, 3, 10).startOfDay(), history);
  cubit->loadCurrentMonth();
  const FinanceLoaded* loaded = financeLoadedOf(cubit->state());
  ASSERT_NE(loaded, nullptr);
  // Checked before events are processed again, while the worker's result has yet to reach the
  // cubit.
  EXPECT_EQ(loaded->last12Months.size(), 1u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return financeLoadedOf(cubit->state())->last12Months.size() == 12u; }));
  // Fetched again because the earlier pointer belongs to a state that has since been replaced.
  loaded = financeLoadedOf(cubit->state());
  EXPECT_EQ(loaded->last12Months.front().month, 4);
  EXPECT_EQ(loaded->last12Months.front().year, 2024);
  EXPECT_EQ(loaded->last12Months.back().month, 3);
  EXPECT_EQ(loaded->last12Months.back().year, 2025);
  EXPECT_EQ(readsOf(2024, 9), 0);  // nothing of the history on this thread

  auto failing = make(QDate(2025, 3, 10).startOfDay(),
                      [](DatabaseConnection&, const QDateTime&, int) -> Result<std::vector<FinancePeriodSummary>> {
                        return std::unexpected(testing::paymentsCoreFailure("disk I/O error"));
                      });
  failing->loadCurrentMonth();
  // Waiting matters here: a single entry is also what shows before the history lands, so checking
  // at once would prove nothing about the failure.
  EXPECT_TRUE(lanes.settle()) << "the failed history read has landed";
  ASSERT_NE(financeLoadedOf(failing->state()), nullptr);
  EXPECT_EQ(financeLoadedOf(failing->state())->last12Months.size(), 1u);

  // Two loads in a row: only the second one's history is shown; a close
  // drops the one in flight.
  cubit->changeMonth(QDate(2025, 1, 5).startOfDay());
  cubit->changeMonth(QDate(2025, 2, 5).startOfDay());
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const FinanceLoaded* l = financeLoadedOf(cubit->state());
    // Twelve entries could also belong to another month's state, so the selected month is part of
    // the condition.
    return l && l->last12Months.size() == 12u && l->selectedMonth.date().month() == 2;
  }));
  EXPECT_EQ(financeLoadedOf(cubit->state())->last12Months.back().month, 2);
  cubit->loadCurrentMonth();
  cubit->close();
  EXPECT_TRUE(lanes.settle()) << "the history read in flight landed or was dropped";
  // The closed cubit keeps its last state, the month alone, even after the worker has settled.
  EXPECT_EQ(financeLoadedOf(cubit->state())->last12Months.size(), 1u);
}

// With a month read as well: the dues are made here first, the loading
// state (or the shown month while fetching) stays until the month lands,
// nothing of the month is read on this thread; a failed month read is the
// error state; the close drops a month in flight.
TEST_F(FinanceCubitTest, OnTheReadWorkerTheMonthLandsAfterItsDuesAreMade) {
  const testing::ReadWorkerLanes lanes(*worker);
  ASSERT_TRUE(lanes.found());
  auto history = [](DatabaseConnection&, const QDateTime&, int) -> Result<std::vector<FinancePeriodSummary>> {
    return std::vector<FinancePeriodSummary>{};
  };
  // Acts as a gate for the month read. It starts open; hold(true) makes the worker block in
  // wait(false), and hold(false) sets it and wakes the worker.
  std::atomic<bool> release = true;
  const auto hold = [&](bool held) {
    release = !held;
    release.notify_all();
  };
  // The held read goes on however the test ends, so the worker can stop.
  const auto unhold = qScopeGuard([&] { hold(false); });
  // Atomic because the test thread writes it while the worker thread reads it.
  std::atomic<bool> fail = false;
  FinanceCubit::Dependencies deps;
  deps.worker = worker;
  deps.readHistory = history;
  // Works in two steps: the outer call receives the month, and the function it returns runs later
  // on the worker. The month is captured by value because the outer parameter is gone by then.
  deps.readMonth = [&](const QDateTime& month) -> std::function<Result<FinanceLoaded>(DatabaseConnection&)> {
    return [&, month](DatabaseConnection&) -> Result<FinanceLoaded> {
      release.wait(false);
      if (fail.load()) return std::unexpected(testing::paymentsCoreFailure("disk I/O error"));
      FinanceLoaded loaded;
      loaded.summary.month = month.date().month();
      // Differs from the 300 the scripted reader would give for March, so seeing 4200 proves where
      // the month came from.
      loaded.summary.expectedTotal = 4200;
      loaded.last12Months = {loaded.summary};
      return loaded;
    };
  };
  deps.getAllStudents = students;
  deps.dues.ensureMonthlyGroupObligations = [this](int, int) { ++ensureCalls; };
  deps.reads = reads;
  deps.finance = finance;
  deps.revisions = &revisions;
  deps.delays = delays.scheduler();
  deps.clock = [] { return QDate(2025, 3, 10).startOfDay(); };
  FinanceCubit cubit(std::move(deps));
  hold(true);
  cubit.loadCurrentMonth();
  // The read is still held at the gate, so this count shows the dues were made before it could
  // finish.
  EXPECT_EQ(ensureCalls, 1);
  EXPECT_TRUE(std::holds_alternative<FinanceLoading>(cubit.state()));
  hold(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return financeLoadedOf(cubit.state()) != nullptr; }));
  EXPECT_EQ(financeLoadedOf(cubit.state())->summary.expectedTotal, 4200);
  // The worker's result leaves this field alone, so the cubit fills it in, keeping the clock's day
  // and not moving it to the 1st.
  EXPECT_EQ(financeLoadedOf(cubit.state())->selectedMonth.date(), QDate(2025, 3, 10));
  EXPECT_TRUE(reads->reportRanges.empty());

  // A reload shows the month it has, fetching, until the new one lands.
  hold(true);
  cubit.changeMonth(QDate(2025, 2, 1).startOfDay());
  ASSERT_NE(financeLoadedOf(cubit.state()), nullptr);
  EXPECT_TRUE(financeLoadedOf(cubit.state())->isFetching);
  hold(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return financeLoadedOf(cubit.state())->summary.month == 2; }));
  EXPECT_FALSE(financeLoadedOf(cubit.state())->isFetching);

  fail = true;
  cubit.loadCurrentMonth();
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<FinanceError>(cubit.state()); }));

  fail = false;
  hold(true);
  cubit.loadCurrentMonth();
  // Closing before the gate opens guarantees that the result arrives at a closed cubit. The state
  // must then stay at loading.
  cubit.close();
  hold(false);
  EXPECT_TRUE(lanes.settle()) << "the month read in flight landed or was dropped";
  EXPECT_TRUE(std::holds_alternative<FinanceLoading>(cubit.state()));
}

TEST_F(FinanceCubitTest, LinesPerStudentAndCurrencyWithTheDeletedStudentPlaceholder) {
  students->students = {testing::paymentsCoreStudent(QStringLiteral("s1"), QStringLiteral("Omar"))};
  rows = {financeCubitRow(QStringLiteral("s1"), QStringLiteral("EGP"), 500, 500, PaymentStatus::paid),
          financeCubitRow(QStringLiteral("s1"), QStringLiteral("USD"), 40, 10, PaymentStatus::partial),
          financeCubitRow(QStringLiteral("gone"), QStringLiteral("EGP"), 300, 0, PaymentStatus::overdue),
          financeCubitRow(QStringLiteral("s1"), QStringLiteral("EGP"), 100, 0, PaymentStatus::pending)};
  auto cubit = make();
  cubit->loadCurrentMonth();
  // No delay is advanced first: without a month reader the month is ready when loadCurrentMonth()
  // returns.
  const FinanceLoaded* loaded = financeLoadedOf(cubit->state());
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->studentRows.size(), 3u);
  EXPECT_EQ(loaded->studentRows[0].currency, u"EGP");
  // The two EGP rows of s1 merge, 500 + 100 = 600. The settled row does not make the line paid
  // while the other is pending. USD stays on its own line.
  EXPECT_EQ(loaded->studentRows[0].amount, 600);
  EXPECT_EQ(loaded->studentRows[0].status, PaymentStatus::pending);
  EXPECT_EQ(loaded->studentRows[1].currency, u"USD");
  EXPECT_EQ(loaded->studentRows[2].student.name, u"طالب محذوف");
  EXPECT_EQ(loaded->studentRows[2].student.enrollmentType, u"individual");
  EXPECT_EQ(loaded->studentRows[2].amount, 300);
  EXPECT_EQ(loaded->summary.paidStudentCount, 0);
  // These counts go by line, not by person: s1 in EGP, s1 in USD and the deleted student make
  // three, though just two student ids occur.
  EXPECT_EQ(loaded->summary.unpaidStudentCount, 3);
}

TEST_F(FinanceCubitTest, AFailedStudentReadShowsItsMessage) {
  struct Failing final : UseCase<std::vector<Student>, NoParams> {
    Result<std::vector<Student>> call(const NoParams&) override {
      return std::unexpected(testing::paymentsCoreFailure("students unreadable"));
    }
  };
  // Worker, dues and clock keep their defaults here. The failing student list turns the whole load
  // into an error carrying the failure's own message.
  FinanceCubit cubit({.getAllStudents = std::make_shared<Failing>(),
                      .reads = reads,
                      .finance = finance,
                      .revisions = &revisions,
                      .delays = delays.scheduler()});
  cubit.loadCurrentMonth();
  ASSERT_TRUE(std::holds_alternative<FinanceError>(cubit.state()));
  EXPECT_EQ(std::get<FinanceError>(cubit.state()).message, u"students unreadable");
}

// Africa/Cairo moves its clocks at midnight: 1 August 2014 began at 01:00,
// and 28 April 2023 lost its first hour.
TEST_F(FinanceCubitTest, CairoMonthBoundsOnItsDaylightSavingDays) {
  const QByteArray previous = qgetenv("TZ");
  qputenv("TZ", "Africa/Cairo");
  // The C library picks up a changed TZ through this call, and local times from startOfDay()
  // depend on it.
  tzset();
  const auto cairo = QTimeZone("Africa/Cairo");

  const auto [julyStart, julyEnd] = FinanceCubit::monthBounds(QDate(2014, 7, 20).startOfDay());
  // Cairo was two hours ahead of UTC at the start of July 2014, so local midnight on the 1st is
  // 22:00 UTC the day before.
  EXPECT_EQ(julyStart.toUTC(), QDateTime(QDate(2014, 6, 30), QTime(22, 0), QTimeZone::utc()));
  EXPECT_EQ(julyEnd.toUTC(), QDateTime(QDate(2014, 7, 31), QTime(22, 0), QTimeZone::utc()));
  EXPECT_EQ(julyEnd.toTimeZone(cairo).time(), QTime(1, 0));
  const auto [augustStart, augustEnd] = FinanceCubit::monthBounds(QDate(2014, 8, 5).startOfDay());
  // The end of a month is exactly the start of the next, so there is neither gap nor overlap, even
  // where the day begins at 01:00.
  EXPECT_EQ(augustStart, julyEnd);

  const auto [aprilStart, aprilEnd] = FinanceCubit::monthBounds(QDate(2023, 4, 28).startOfDay());
  // Thirty days less the skipped hour is 719 hours, or 2,588,400 seconds. Adding thirty full days
  // to the start would overshoot by an hour.
  EXPECT_EQ(aprilStart.secsTo(aprilEnd), (30 * 24 - 1) * 3600);

  // The report asked for is that month, closed one millisecond before the next.
  auto cubit = make(QDate(2014, 7, 31).startOfDay());
  cubit->loadCurrentMonth();
  ASSERT_FALSE(reads->reportRanges.empty());
  EXPECT_EQ(reads->reportRanges.front().first, julyStart);
  // monthBounds() gives an exclusive end while the report range includes its last instant, hence
  // the millisecond taken off.
  EXPECT_EQ(reads->reportRanges.front().second, julyEnd.addMSecs(-1));

  // qgetenv() returns an empty array for an unset variable, so that case is restored by unsetting
  // it, followed by tzset() to reload the zone.
  if (previous.isEmpty()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", previous);
  }
  tzset();
}

}  // namespace
}  // namespace quorvi
