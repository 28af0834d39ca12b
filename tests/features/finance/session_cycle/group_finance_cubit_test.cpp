/*
 * Drives a GroupFinanceCubit through loads, reloads and published changes, and checks which months
 * it prepares and reads and which states it emits. The fixture gives the cubit a recording
 * materializer, a stub of the finance reads, a revision feed and a hand-driven scheduler, so
 * everything runs in the test's own thread of control. A load goes through the materializer and
 * then the reads, and each emitted state lands in a list the tests compare whole. Hooks inside the
 * two fakes start a second request in the middle of the first, which reproduces overlap without
 * threads.
 */
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"

#include "core/database/services/finance_revision_service.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "finance_reads_stub.h"
#include "manual_delays.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

// Month dues preparation that records what it was asked and may fail.
class RecordingMaterializer final : public AutomaticObligationMaterializer {
public:
  QStringList calls;
  bool throws = false;
  std::function<void()> during;
  int ensureMonthlyGroupObligations(int year, int month, const std::optional<QString>& groupId,
                                    const std::optional<QString>& studentId, bool, bool) override {
    // An absent id is written as "*", so preparing May 2026 for the whole of g1 gives
    // "2026-5:g1:*".
    calls << QStringLiteral("%1-%2:%3:%4").arg(year).arg(month).arg(groupId.value_or("*"), studentId.value_or("*"));
    // The hook is cleared before it runs, so a load started from it passes through here again
    // without calling it a second time.
    if (auto hook = std::exchange(during, nullptr)) hook();
    if (throws) throw std::runtime_error("database disk image is malformed");
    return 0;
  }
  int ensurePrivateMonthlyObligations(int, int, const std::optional<QString>&, bool) override { return 0; }
  void reconcileSession(const QString&, bool) override {}
  bool applyPendingSwitchBilling(const QString&) override { return false; }
  void reconcilePrivateBillingStartChange(const QDateTime&, const QDateTime&, const QString&) override {}
  int reapplyBillingAdjustment(const QString&) override { return 0; }
};

// One snapshot per read, tagged with the month read; a hook runs inside a
// read so a test can start another one meanwhile.
class MonthReads final : public testing::FinanceReadsStub {
public:
  QStringList reads;
  bool fails = false;
  std::function<void(int month)> duringRead;
  Result<std::vector<GroupFinanceSnapshot>> getGroupFinance(const QString& groupId, int month, int year) override {
    reads << QStringLiteral("%1:%2-%3").arg(groupId).arg(year).arg(month);
    // Runs before the snapshot is built, so a nested read finishes first and the outer one still
    // returns its own month afterwards.
    if (auto hook = std::exchange(duringRead, nullptr)) hook(month);
    if (fails) return std::unexpected(DatabaseFailure(QStringLiteral("database is locked")));
    GroupFinanceSnapshot s;
    s.groupId = groupId;
    s.currency = QStringLiteral("EGP");
    s.totalDue = month * 100;  // tells the months' rows apart
    return std::vector<GroupFinanceSnapshot>{s};
  }
};

class GroupFinanceCubitTest : public ::testing::Test {
protected:
  // Today is pinned to 18 March 2026, so a cubit with no month chosen falls back to March whatever
  // the real date.
  GroupFinanceCubitTest()
      : reads(std::make_shared<MonthReads>()),
        cubit("g1", &materializer, reads, &feed,
              {.today = [] { return QDate(2026, 3, 18); }, .delays = delays.scheduler()}) {
    recording = cubit.listen([this](const GroupFinanceState& s) { states.push_back(s); });
  }
  // Closes the cubit while the feed, scheduler and state list it may reach are all still alive.
  ~GroupFinanceCubitTest() override { cubit.close(); }

  // Must match what MonthReads returns field by field, since states are compared by value:
  // loaded(5) is 1 May 2026 with a total due of 500.
  static GroupFinanceState loaded(int month) {
    GroupFinanceSnapshot s;
    s.groupId = QStringLiteral("g1");
    s.currency = QStringLiteral("EGP");
    s.totalDue = month * 100;
    return GroupFinanceLoaded{QDate(2026, month, 1), {s}};
  }

  // Order matters: the cubit holds pointers to the materializer and feed, so they are declared
  // first and destroyed after it. The subscription comes last, so it ends before the list its
  // callback writes to.
  RecordingMaterializer materializer;
  std::shared_ptr<MonthReads> reads;
  FinanceRevisionService feed;
  testing::ManualDelays delays;
  GroupFinanceCubit cubit;
  std::vector<GroupFinanceState> states;
  Subscription recording;
};

TEST_F(GroupFinanceCubitTest, LoadPreparesTheMonthOfAnyDayThenReadsIt) {
  cubit.load(QDate(2026, 5, 27));
  EXPECT_EQ(materializer.calls, QStringList{"2026-5:g1:*"});
  EXPECT_EQ(reads->reads, QStringList{"g1:2026-5"});
  EXPECT_EQ(states, (std::vector<GroupFinanceState>{GroupFinanceLoading{}, loaded(5)}));
  EXPECT_EQ(cubit.selectedMonth(), QDate(2026, 5, 1));
}

TEST_F(GroupFinanceCubitTest, FailedPreparationStillReads) {
  materializer.throws = true;
  cubit.load(QDate(2026, 4, 1));
  EXPECT_EQ(cubit.state(), loaded(4));
}

TEST_F(GroupFinanceCubitTest, ReloadBeforeLoadReadsTheCurrentMonthWithoutLoading) {
  cubit.reload();
  // A reload skips the month's preparation and goes straight to the read.
  EXPECT_TRUE(materializer.calls.isEmpty());
  EXPECT_EQ(states, std::vector<GroupFinanceState>{loaded(3)});
  reads->fails = true;
  cubit.reload();
  EXPECT_EQ(cubit.state(), GroupFinanceState(GroupFinanceError{"database is locked"}));
}

TEST_F(GroupFinanceCubitTest, ChangesOfThisGroupOrNoGroupReloadAfterThePublish) {
  cubit.load(QDate(2026, 3, 1));
  reads->reads.clear();
  const struct {
    std::optional<QString> student;
    std::optional<QString> group;
    bool reloads;
  } cases[] = {{std::nullopt, "g2", false}, {"s1", std::nullopt, true}, {std::nullopt, "g1", true},
               {std::nullopt, std::nullopt, true}};
  for (const auto& c : cases) {
    reads->reads.clear();
    feed.publish(c.student, c.group);
    EXPECT_TRUE(reads->reads.isEmpty()) << "never inside the publish";
    // Advancing by zero runs the reload that the publish only queued.
    delays.advance(0);
    EXPECT_EQ(reads->reads.size(), c.reloads ? 1 : 0) << c.group.value_or("-").toStdString();
  }
  EXPECT_EQ(states.back(), loaded(3));
  cubit.close();
  reads->reads.clear();
  // The same publish caused a reload in the loop above, so the empty list shows that closing stops
  // it.
  feed.publish(std::nullopt, QStringLiteral("g1"));
  delays.advance(0);
  EXPECT_TRUE(reads->reads.isEmpty());
}

// A month is never labelled with another month's rows: a read that a later
// load or reload supersedes emits nothing.
TEST_F(GroupFinanceCubitTest, SupersededReadEmitsNothing) {
  const struct {
    const char* name;
    std::function<void(GroupFinanceCubit&)> meanwhile;
    std::vector<GroupFinanceState> states;
  } cases[] = {
      {"a later load", [](GroupFinanceCubit& c) { c.load(QDate(2026, 2, 10)); },
       {GroupFinanceLoading{}, loaded(2)}},
      {"a later reload", [](GroupFinanceCubit& c) { c.reload(); }, {GroupFinanceLoading{}, loaded(1)}},
  };
  for (const auto& c : cases) {
    cubit.load(QDate(2026, 6, 1));
    // Drops June's states, so the list holds just what the January load and its interruption emit.
    // The nested load adds no second loading state.
    states.clear();
    reads->duringRead = [&](int) { c.meanwhile(cubit); };
    cubit.load(QDate(2026, 1, 5));
    // The superseding read's answer stands; the January read started first
    // and finished last, yet shows nothing.
    EXPECT_EQ(states, c.states) << c.name;
  }
}

TEST_F(GroupFinanceCubitTest, LoadSupersededWhilePreparingDoesNotRead) {
  // August loads completely inside July's preparation. When control returns, July is no longer the
  // current request, so its read is skipped rather than made and discarded.
  materializer.during = [this] { cubit.load(QDate(2026, 8, 1)); };
  cubit.load(QDate(2026, 7, 1));
  EXPECT_EQ(reads->reads, QStringList{"g1:2026-8"});
  EXPECT_EQ(states, (std::vector<GroupFinanceState>{GroupFinanceLoading{}, loaded(8)}));
}

}  // namespace
}  // namespace quorvi
