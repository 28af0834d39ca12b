// The student finance state holder over fake reads, a controlled clock and
// delays the test fires: which month a load asks for, how changes reload,
// and that an overtaken load shows nothing.
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"

#include "manual_delays.h"
#include "read_worker_lanes.h"
#include "test_support.h"

#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

struct FinanceRead {
  QString studentId;
  std::optional<QDateTime> referenceDate;
  bool allMonths = false;
  bool includeUnpaidArrears = false;
};

class StudentFinanceCubitTest : public ::testing::Test {
protected:
  // 10 March 2026, mid-morning.
  testing::FixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(10, 0))};
  testing::ManualDelays delays;
  FinanceRevisionService feed;
  std::vector<FinanceRead> reads;
  std::vector<std::pair<int, int>> ensured;
  std::vector<StudentFinanceState> states;
  /// Runs inside the n-th read (0-based) before it answers.
  std::function<void(std::size_t)> duringRead;
  bool failRead = false;
  bool failEnsure = false;
  bool failCycles = false;

  std::unique_ptr<StudentFinanceCubit> make() {
    auto cubit = std::make_unique<StudentFinanceCubit>(StudentFinanceCubit::Dependencies{
        .readFinance =
            [this](const QString& id, const std::optional<QDateTime>& ref, bool all,
                   bool arrears) -> Result<StudentFinanceSnapshot> {
              const std::size_t n = reads.size();
              reads.push_back({id, ref, all, arrears});
              if (duringRead) duringRead(n);
              if (failRead) return failed<StudentFinanceSnapshot>(DatabaseFailure(u"read failed"_s));
              StudentFinanceSnapshot s;
              s.balance.totalDue = qint64(n);  // tells the answers apart
              return s;
            },
        .readCycleHistory = [this](const QString&) -> Result<std::vector<SessionCycleSummary>> {
          if (failCycles) throw std::runtime_error("cycles");
          SessionCycleSummary c;
          c.sourceId = u"private:s1"_s;
          return std::vector<SessionCycleSummary>{c};
        },
        .ensureGroupMonthlyDues =
            [this](int year, int month, const QString&) {
              ensured.push_back({year, month});
              if (failEnsure) throw std::runtime_error("materializer down");
            },
        .ensurePrivateMonthlyDues = [this](int year, int month, const QString&) { ensured.push_back({year, month}); },
        .revisions = &feed,
        .delays = delays.scheduler(),
        .clock = clock.fn(),
    });
    subscription = cubit->listen([this](const StudentFinanceState& s) { states.push_back(s); });
    return cubit;
  }

  std::shared_ptr<DatabaseReadWorker> worker =
      std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  std::atomic<int> workerReads = 0;
  std::atomic<bool> readOnUiThread = false;
  std::atomic<bool> failWorkerRead = false;
  // The worker read of this number (1-based) waits until `releaseHeldRead`.
  std::atomic<qint64> heldRead = 0;
  std::atomic<bool> releaseHeldRead = false;
  void letTheHeldReadGo() {
    releaseHeldRead = true;
    releaseHeldRead.notify_all();
  }
  // A held read goes on however the test ends, so the worker can stop.
  void TearDown() override { letTheHeldReadGo(); }

  std::unique_ptr<StudentFinanceCubit> makeOnWorker() {
    QThread* ui = QThread::currentThread();
    StudentFinanceCubit::Dependencies deps{
        .ensureGroupMonthlyDues = [this](int year, int month, const QString&) { ensured.push_back({year, month}); },
        .revisions = &feed,
        .delays = delays.scheduler(),
        .clock = clock.fn(),
        .worker = worker,
        .readOnWorker =
            [this, ui](const QString& id, const std::optional<QDateTime>& ref, bool all,
                       bool arrears) -> StudentFinanceCubit::ReadOnWorker {
          reads.push_back({id, ref, all, arrears});
          const qint64 n = qint64(reads.size());
          return [this, ui, n](DatabaseConnection&) -> Result<StudentFinanceCubit::Reads> {
            if (QThread::currentThread() == ui) readOnUiThread = true;
            ++workerReads;
            if (n == heldRead) releaseHeldRead.wait(false);
            if (failWorkerRead) return failed<StudentFinanceCubit::Reads>(DatabaseFailure(u"database is locked"_s));
            StudentFinanceCubit::Reads out;
            out.snapshot.balance.totalDue = n;  // tells the answers apart
            out.cycles.resize(std::size_t(n));
            return out;
          };
        },
    };
    auto cubit = std::make_unique<StudentFinanceCubit>(std::move(deps));
    subscription = cubit->listen([this](const StudentFinanceState& s) { states.push_back(s); });
    return cubit;
  }

  // The event loop until the cubit has no read on the worker.
  static bool settle(const StudentFinanceCubit& cubit) {
    (void)QTest::qWaitFor([&] { return !cubit.isReadingElsewhere(); }, 10'000);  // told by the return below
    testing::processEvents();
    return !cubit.isReadingElsewhere();
  }

  static const StudentFinanceLoaded& loaded(const StudentFinanceState& s) { return std::get<StudentFinanceLoaded>(s); }

  Subscription subscription;
};

TEST_F(StudentFinanceCubitTest, FirstLoadShowsThisMonthAndAllMonthsSticks) {
  auto cubit = make();
  cubit->load(u"s1"_s);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<StudentFinanceLoading>(states[0]));
  EXPECT_EQ(loaded(states[1]).selectedPeriod, (FinancePeriod{2026, 3}));
  EXPECT_EQ(loaded(states[1]).cycleHistory.size(), 1u);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].referenceDate, QDate(2026, 3, 1).startOfDay());
  EXPECT_FALSE(reads[0].allMonths);
  // The dues of this month are made sure of first, group then private.
  EXPECT_EQ(ensured, (std::vector<std::pair<int, int>>{{2026, 3}, {2026, 3}}));

  cubit->selectPeriod(std::nullopt);
  EXPECT_TRUE(reads.back().allMonths);
  EXPECT_EQ(reads.back().referenceDate, std::nullopt);
  EXPECT_EQ(loaded(states.back()).selectedPeriod, std::nullopt);

  // A change, or a later load, keeps all months.
  feed.publish(u"s1"_s);
  delays.advance(0);
  cubit->load(u"s1"_s);
  EXPECT_TRUE(reads[2].allMonths);
  EXPECT_TRUE(reads[3].allMonths);
  EXPECT_EQ(loaded(states.back()).selectedPeriod, std::nullopt);
}

TEST_F(StudentFinanceCubitTest, UnpaidArrearsOnlyForThisMonth) {
  struct Case {
    const char* name;
    std::optional<FinancePeriod> period;
    bool arrears;
  };
  const Case cases[] = {
      {"this month", FinancePeriod{2026, 3}, true},
      {"last month", FinancePeriod{2026, 2}, false},
      {"this month a year ago", FinancePeriod{2025, 3}, false},
      {"next month", FinancePeriod{2026, 4}, false},
      {"all months", std::nullopt, false},
  };
  auto cubit = make();
  cubit->load(u"s1"_s);
  for (const Case& k : cases) {
    cubit->selectPeriod(k.period);
    EXPECT_EQ(reads.back().includeUnpaidArrears, k.arrears) << k.name;
    EXPECT_EQ(loaded(states.back()).selectedPeriod, k.period) << k.name;
  }
}

TEST_F(StudentFinanceCubitTest, ChangesReloadSilentlyAfterThePublish) {
  auto cubit = make();
  cubit->selectPeriod(FinancePeriod{2026, 1});  // before any load: nothing
  EXPECT_TRUE(states.empty());
  EXPECT_TRUE(reads.empty());
  feed.publish(u"s1"_s);
  EXPECT_EQ(delays.active(), 0);  // nothing loaded yet: ignored

  cubit->load(u"s1"_s);
  cubit->selectPeriod(FinancePeriod{2026, 1});
  const std::size_t shown = states.size();
  struct Case {
    const char* name;
    std::optional<QString> student;
    std::optional<QString> group;
    bool reloads;
  };
  const Case cases[] = {
      {"this student", u"s1"_s, std::nullopt, true},
      {"another student", u"s2"_s, u"g1"_s, false},
      {"a group, no student", std::nullopt, u"g1"_s, true},
      {"everything", std::nullopt, std::nullopt, true},
  };
  for (const Case& k : cases) {
    const std::size_t before = reads.size();
    feed.publish(k.student, k.group);
    EXPECT_EQ(reads.size(), before) << k.name << ": never inside the publish";
    delays.advance(0);
    EXPECT_EQ(reads.size(), before + (k.reloads ? 1 : 0)) << k.name;
    if (k.reloads) { EXPECT_EQ(reads.back().referenceDate, QDate(2026, 1, 1).startOfDay()) << k.name; }
  }
  // Silent: straight to the new answer, never a loading state.
  for (std::size_t i = shown; i < states.size(); ++i)
    EXPECT_TRUE(std::holds_alternative<StudentFinanceLoaded>(states[i])) << i;
  // No coalescing: two changes, two reloads.
  const std::size_t before = reads.size();
  feed.publish(u"s1"_s);
  feed.publish(u"s1"_s);
  delays.advance(0);
  EXPECT_EQ(reads.size(), before + 2);
}

TEST_F(StudentFinanceCubitTest, FailuresOfTheSideReadsAreIgnoredAndAFailedReadIsAnError) {
  failEnsure = true;
  failCycles = true;
  auto cubit = make();
  cubit->load(u"s1"_s);
  ASSERT_TRUE(std::holds_alternative<StudentFinanceLoaded>(states.back()));
  EXPECT_TRUE(loaded(states.back()).cycleHistory.empty());

  failRead = true;
  feed.publish();
  delays.advance(0);
  EXPECT_EQ(states.back(), StudentFinanceState(StudentFinanceError{u"read failed"_s}));
  failRead = false;
  cubit->load(u"s1"_s);
  EXPECT_TRUE(std::holds_alternative<StudentFinanceLoaded>(states.back()));
}

TEST_F(StudentFinanceCubitTest, AnOlderLoadFinishingLastShowsNothing) {
  auto cubit = make();
  cubit->load(u"s1"_s);
  // While the reload of March reads, the user picks January: January's
  // load finishes first, March's answer arrives last and is dropped.
  duringRead = [&](std::size_t n) {
    if (n == 1) cubit->selectPeriod(FinancePeriod{2026, 1});
  };
  states.clear();
  feed.publish(u"s1"_s);
  delays.advance(0);
  ASSERT_EQ(reads.size(), 3u);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<StudentFinanceLoading>(states[0]));
  EXPECT_EQ(loaded(states[1]).selectedPeriod, (FinancePeriod{2026, 1}));
  EXPECT_EQ(loaded(states[1]).snapshot.balance.totalDue, 2);  // January's own answer
  EXPECT_EQ(loaded(cubit->state()).selectedPeriod, (FinancePeriod{2026, 1}));
}

TEST_F(StudentFinanceCubitTest, CloseCancelsTheFeedAndDropsLateResults) {
  auto cubit = make();
  cubit->load(u"s1"_s);
  feed.publish(u"s1"_s);  // queued, not run
  cubit->close();
  const std::size_t before = reads.size();
  delays.advance(0);
  feed.publish(u"s1"_s);
  delays.advance(0);
  EXPECT_EQ(reads.size(), before);
  cubit->load(u"s1"_s);
  EXPECT_EQ(reads.size(), before);
}

// With a read worker (the tests below): this month's dues are made at once
// on this thread, the snapshot and the cycles are read on the worker's
// thread and land later; a load overtaken meanwhile lands nothing, a failed
// read is the error state and a close drops what is still in flight.
TEST_F(StudentFinanceCubitTest, TheReadsLandFromTheWorkerAndOnlyTheLatestShows) {
  auto cubit = makeOnWorker();
  cubit->load(u"s1"_s);
  // The dues first, here; the page shows the loading state meanwhile.
  EXPECT_EQ(ensured, (std::vector<std::pair<int, int>>{{2026, 3}}));
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<StudentFinanceLoading>(states[0]));
  EXPECT_TRUE(cubit->isReadingElsewhere());
  ASSERT_TRUE(settle(*cubit));
  EXPECT_FALSE(readOnUiThread);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(loaded(states[1]).selectedPeriod, (FinancePeriod{2026, 3}));
  EXPECT_EQ(loaded(states[1]).snapshot.balance.totalDue, 1);
  EXPECT_EQ(loaded(states[1]).cycleHistory.size(), 1u);
  EXPECT_EQ(reads[0].referenceDate, QDate(2026, 3, 1).startOfDay());
  EXPECT_TRUE(reads[0].includeUnpaidArrears);

  // March reloads silently, then January is picked before it lands: only
  // January's answer shows. The March read is held until then, however
  // fast the worker.
  states.clear();
  heldRead = 2;
  feed.publish(u"s1"_s);
  delays.advance(0);
  cubit->selectPeriod(FinancePeriod{2026, 1});
  letTheHeldReadGo();
  ASSERT_TRUE(settle(*cubit));
  ASSERT_EQ(reads.size(), 3u);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<StudentFinanceLoading>(states[0]));
  EXPECT_EQ(loaded(states[1]).selectedPeriod, (FinancePeriod{2026, 1}));
  EXPECT_EQ(loaded(states[1]).snapshot.balance.totalDue, 3);
  EXPECT_FALSE(reads[2].includeUnpaidArrears);
}

// Other pages' long reads on every lane of the worker (a roster, the
// overdue balances): the tab's read of one student still answers at once.
TEST_F(StudentFinanceCubitTest, TheTabAnswersWhileOtherPagesLongReadsHoldEveryLane) {
  std::atomic<int> longStarted = 0;
  std::atomic<bool> releaseLong = false;
  // The long reads go on however the test ends, so the worker can stop.
  const auto unhold = qScopeGuard([&] {
    releaseLong = true;
    releaseLong.notify_all();
  });
  int longLanded = 0;
  for (int i = 0; i < DatabaseReadWorker::kLanes; ++i) {
    worker->post<int>(
        [&](DatabaseConnection&) -> Result<int> {
          ++longStarted;
          releaseLong.wait(false);
          return 0;
        },
        [&](Result<int>) { ++longLanded; });
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return longStarted.load() == DatabaseReadWorker::kLanes; }, 10'000));
  ASSERT_EQ(longStarted.load(), DatabaseReadWorker::kLanes);
  auto cubit = makeOnWorker();
  cubit->load(u"s1"_s);
  const bool answered = settle(*cubit);
  releaseLong = true;
  releaseLong.notify_all();
  ASSERT_TRUE(answered);
  EXPECT_EQ(longLanded, 0);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(loaded(states.back()).snapshot.balance.totalDue, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return longLanded == DatabaseReadWorker::kLanes; }, 10'000));
  EXPECT_EQ(longLanded, DatabaseReadWorker::kLanes);
}

TEST_F(StudentFinanceCubitTest, AFailedReadIsTheErrorStateAndACloseDropsTheReadInFlight) {
  const testing::ReadWorkerLanes lanes(*worker);
  ASSERT_TRUE(lanes.found());
  auto cubit = makeOnWorker();
  failWorkerRead = true;
  cubit->load(u"s1"_s);
  ASSERT_TRUE(settle(*cubit));
  ASSERT_FALSE(states.empty());
  const auto* error = std::get_if<StudentFinanceError>(&states.back());
  ASSERT_NE(error, nullptr) << "a failed read is never an empty finance";
  EXPECT_EQ(error->message, u"database is locked"_s);

  failWorkerRead = false;
  cubit->load(u"s1"_s);
  const std::size_t shown = states.size();
  cubit->close();
  EXPECT_FALSE(cubit->isReadingElsewhere());
  EXPECT_TRUE(lanes.settle()) << "the read in flight landed or was dropped";
  EXPECT_EQ(states.size(), shown) << "nothing lands after the close";
}

}  // namespace
}  // namespace quorvi
