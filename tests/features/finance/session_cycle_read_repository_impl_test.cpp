/*
 * Runs the session cycle repository against a real SQLite database that the ledger fixture sets
 * up, then feeds its results to the arrears calculator. Cycles, payments and reversals go in
 * through the fixture's helpers, and states these do not cover are set with plain SQL. Each call
 * to history() or series() reads the database again, so a test must ask anew after every change.
 * The ledger's invariants are checked between steps to show that the arranged data is consistent.
 */
#include "features/finance/data/repositories/session_cycle_read_repository_impl.h"

#include "features/finance/domain/services/session_cycle_arrears_calculator.h"

#include "../../core/database/daos/ledger_credit_fixture.h"
#include "../../core/database/daos/ledger_invariants.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace quorvi {
namespace {

// Counts the statements run on the connection while it lives.
class CycleReadStatementCounter {
public:
  // Registers this object's address with the connection, so the counter has to stay where it was
  // built.
  explicit CycleReadStatementCounter(DatabaseConnection& db) : handle_(db.handle()) {
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &CycleReadStatementCounter::onStatement, this);
  }
  // The connection outlives the counter; without this, the next statement would call back into a
  // destroyed object.
  ~CycleReadStatementCounter() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
  // A copy would not be registered itself, and its destructor would switch off the original's
  // counting.
  CycleReadStatementCounter(const CycleReadStatementCounter&) = delete;
  CycleReadStatementCounter& operator=(const CycleReadStatementCounter&) = delete;
  [[nodiscard]] int count() const { return count_; }

private:
  // Static because SQLite takes a plain function pointer; the counter comes back through the
  // context argument.
  static int onStatement(unsigned, void* self, void*, void*) {
    ++static_cast<CycleReadStatementCounter*>(self)->count_;
    return 0;
  }
  sqlite3* handle_;
  int count_ = 0;
};

class SessionCycleReadRepositoryImplTest : public testing::LedgerCreditFixture {
protected:
  void SetUp() override {
    // The base opens the database, so it has to run before c() is used for the inserts.
    LedgerCreditFixture::SetUp();
    for (const char* id : {"l1", "l2", "l3", "l4"})
      c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status) VALUES (?, '1', 'g1', ?,"
                  " 'completed')",
                  {id, QDateTime::fromSecsSinceEpoch(1'710'000'000)});
  }
  void consume(const QString& cycle, const QString& lesson) {
    // A failed assertion here leaves only this helper; the calling test goes on with the lesson
    // missing.
    ASSERT_TRUE(billing().insertConsumption(
        ObligationConsumptionsCompanion::insert(cycle, lesson, QDateTime::fromSecsSinceEpoch(1'710'003'600))));
  }
  void complete(const QString& cycle) {
    // Completion and due date get the same moment, and the lifecycle becomes due, as for a
    // postpaid cycle whose lessons are used up.
    c().execute("UPDATE billing_obligations SET lifecycle = 'due', completed_at = ?, became_due_at = ? WHERE id = ?",
                {completedAt, completedAt, cycle});
  }
  void payCycleDue(const QString& payment, const QString& cycle, qint64 index, qint64 amount) {
    // The operation id is derived from the payment id, so each payment in a test needs an id of
    // its own. The index has to be that of the cycle being paid.
    payCycle({.paymentId = payment, .amount = amount, .operationId = QStringLiteral("op-") + payment, .obligationId = cycle,
              .index = index});
  }
  std::vector<SessionCycleSummary> history() {
    auto read = repository().getStudentCycleHistory(QStringLiteral("s1"));
    EXPECT_TRUE(read.has_value()) << read.error().message().toStdString();
    // A failed read is recorded above and then continues as an empty history.
    return read.value_or(std::vector<SessionCycleSummary>{});
  }
  SessionCycleArrearsSnapshot series() {
    return SessionCycleArrearsCalculator().forSeries(QStringLiteral("s1"), QStringLiteral("group:g1"), history());
  }
  static QStringList idsOf(const std::vector<SessionCycleSummary>& summaries) {
    QStringList ids;
    for (const auto& s : summaries) ids << s.id;
    return ids;
  }
  QStringList ledgerViolations() { return testing::ledgerInvariantViolations(c(), billing()); }

  const QDateTime completedAt = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
  // Built once the fixture has opened the database.
  std::optional<SessionCycleReadRepositoryImpl> reads;
  // Built on first use and kept, so later reads in a test share one instance.
  SessionCycleReadRepositoryImpl& repository() { return reads ? *reads : reads.emplace(c()); }
};

TEST_F(SessionCycleReadRepositoryImplTest, APostpaidSeriesThroughItsCycles) {
  addCycle({.id = "c1", .index = 1});
  addCycle({.id = "c2", .index = 2});
  addCycle({.id = "c3", .index = 3, .lifecycle = "upcoming"});
  complete("c1");
  complete("c2");
  // Written directly because only c3 should have a start date; c2 is expected without one.
  c().execute("UPDATE billing_obligations SET started_at = ? WHERE id = 'c3'", {completedAt});
  payCycleDue("p1", "c1", 1, 300);
  payCycleDue("p2", "c2", 2, 100);
  consume("c3", "l1");
  consume("c3", "l2");
  EXPECT_EQ(ledgerViolations(), QStringList{});

  const auto all = history();
  EXPECT_EQ(idsOf(all), (QStringList{"c1", "c2", "c3"}));
  // Every field is spelled out, so the comparison covers the whole mapping. c2 can be paid
  // although it is not current: 300 - 100 = 200 is outstanding on a due cycle.
  SessionCycleSummary second{.id = "c2", .studentId = "s1", .sourceId = "group:g1", .groupId = "g1",
                             .cycleIndex = 2, .billingMode = BillingMode::postpaidSessionCycle,
                             .collectionTiming = SessionCycleCollectionTiming::after,
                             .lifecycle = BillingObligationLifecycle::due, .unitCount = 4, .consumedUnits = 0,
                             .originalAmount = 300, .adjustedAmount = 300, .currency = "EGP", .paidAmount = 100,
                             .remainingAmount = 200, .outstandingAmount = 200,
                             .settlement = SessionCycleSettlement::partial, .startedAt = std::nullopt,
                             .becameDueAt = completedAt, .completedAt = completedAt, .isCurrent = false,
                             .canPay = true, .canPayEarly = false, .exempt = false};
  EXPECT_EQ(all.at(1), second);
  EXPECT_EQ(all.at(2).consumedUnits, 2);
  EXPECT_TRUE(all.at(2).canPayEarly);
  EXPECT_EQ(all.at(2).startedAt, completedAt);

  SessionCycleArrearsSnapshot s = series();
  ASSERT_TRUE(s.current.has_value());
  EXPECT_EQ(s.current->id, "c3");
  // Newest first, the reverse of the history's order. The paid c1 is listed here but not among the
  // historical cycles, which hold only those with a debt.
  EXPECT_EQ(idsOf(s.otherCycles), (QStringList{"c2", "c1"}));
  EXPECT_EQ(idsOf(s.historicalCycles), QStringList{"c2"});
  EXPECT_EQ(s.historicalArrears(), 200);
  EXPECT_EQ(s.totalArrears(), 200);  // the running cycle owes nothing yet
  EXPECT_EQ(s.partialCycleCount(), 1);
  EXPECT_EQ(s.currency(), "EGP");

  // Cycle 2 paid, cycle 3 completes unpaid: it owes its whole amount.
  payCycleDue("p3", "c2", 2, 200);
  complete("c3");
  // The snapshot from before does not follow the database, so it is read again after the payment
  // and the completion.
  s = series();
  ASSERT_TRUE(s.current.has_value());
  EXPECT_EQ(s.current->outstandingAmount, 300);
  EXPECT_TRUE(s.historicalCycles.empty());
  EXPECT_EQ(s.totalArrears(), 300);
  // The result holds an optional: the outer value says that the read worked, the inner one that
  // there is a current cycle.
  EXPECT_EQ(repository().getCurrentCycle("s1", "group:g1")->value().id, "c3");
  EXPECT_EQ(ledgerViolations(), QStringList{});

  // The latest cycle completed and paid: no current cycle.
  payCycleDue("p4", "c3", 3, 300);
  s = series();
  EXPECT_FALSE(s.current.has_value());
  EXPECT_EQ(s.totalArrears(), s.historicalArrears());
  // A successful read with an empty optional, which is not the same as a failed read.
  EXPECT_EQ(repository().getCurrentCycle("s1", "group:g1").value(), std::optional<SessionCycleSummary>());

  // A cancelled latest cycle is never current.
  addCycle({.id = "c4", .index = 4, .lifecycle = "cancelled"});
  // c4 is now the newest, so the series has no current cycle and the earlier ones do not move up.
  s = series();
  EXPECT_FALSE(s.current.has_value());
  EXPECT_EQ(idsOf(s.otherCycles), (QStringList{"c4", "c3", "c2", "c1"}));
  EXPECT_EQ(ledgerViolations(), QStringList{});
}

TEST_F(SessionCycleReadRepositoryImplTest, WhatCountsAsPaidConsumedAndACycle) {
  addCycle({.id = "c1", .index = 1});
  payCycleDue("p1", "c1", 1, 100);
  payCycleDue("p2", "c1", 1, 50);
  // Takes back 30 of the first payment's 100, which leaves 70 of it on the cycle.
  reverseAllocation(allocationId("p1", "c1"), 30, "rev");
  // Marks the payment itself as deleted and leaves its allocation alone, so the read has to look
  // at the payment to drop the 50.
  c().execute("UPDATE payments SET is_deleted = 1 WHERE id = 'p2'");
  consume("c1", "l1");
  consume("c1", "l2");
  consume("c1", "l3");
  c().execute("UPDATE obligation_consumptions SET is_deleted = 1 WHERE session_id = 'l3'");
  EXPECT_EQ(ledgerViolations(), QStringList{});

  // Left out: no unit count, a monthly due with a series, a deleted cycle.
  addCycle({.id = "sizeless", .sourceId = "group:g2", .units = std::nullopt});
  addCycle({.id = "monthly", .sourceId = "group:g3", .mode = "monthly"});
  addCycle({.id = "gone", .index = 2, .deleted = true});
  // Another series of s1 and a cycle of s2 in the same group.
  addCycle({.id = "private", .group = std::nullopt, .sourceId = "private:s1", .mode = "prepaid_session_package",
            .sourceType = "package"});
  // The reverse: present in the history of g1, absent from that of s1.
  addCycle({.id = "badr", .student = "s2"});

  std::vector<SessionCycleSummary> all;
  {
    // Two cycles are read with three statements; separate queries for each cycle would need more.
    // The inner scope ends this counter before the next one is attached, because a connection has
    // a single trace callback and this destructor would clear the later one.
    CycleReadStatementCounter statements(c());
    all = history();
    EXPECT_EQ(statements.count(), 3);  // the dues, their consumptions, their paid amounts
  }
  EXPECT_EQ(idsOf(all), (QStringList{"c1", "private"}));
  EXPECT_EQ(all.at(0).paidAmount, 70);  // 100 less 30 reversed; the deleted payment's 50 not at all
  EXPECT_EQ(all.at(0).consumedUnits, 2);
  EXPECT_EQ(all.at(1).collectionTiming, SessionCycleCollectionTiming::before);
  EXPECT_FALSE(all.at(1).canPayEarly);  // a package is paid before, not early

  const auto group = repository().getGroupCycleHistory("g1");
  ASSERT_TRUE(group.has_value());
  EXPECT_EQ(idsOf(*group), (QStringList{"c1", "badr"}));
  EXPECT_EQ(SessionCycleArrearsCalculator().byStudent(*group).size(), 2);

  // A student without cycles reads without a query beyond the first.
  CycleReadStatementCounter statements(c());
  // With no dues found, the reads of consumptions and paid amounts are skipped.
  EXPECT_TRUE(repository().getStudentCycleHistory("nobody")->empty());
  EXPECT_EQ(statements.count(), 1);
}

TEST_F(SessionCycleReadRepositoryImplTest, AFailingReadIsADatabaseFailureWithTheErrorText) {
  // The cycle is needed for the failure: without one, the read would stop after its first
  // statement and never reach the dropped table.
  addCycle({.id = "c1"});
  c().execute("DROP TABLE obligation_consumptions");
  const auto read = repository().getStudentCycleHistory("s1");
  ASSERT_FALSE(read.has_value());
  EXPECT_TRUE(read.error().is<DatabaseFailure>());
  EXPECT_TRUE(read.error().message().contains("obligation_consumptions")) << read.error().message().toStdString();
  // The failure has to come through here too, rather than look like a series without a current
  // cycle.
  EXPECT_FALSE(repository().getCurrentCycle("s1", "group:g1").has_value());
}

}  // namespace
}  // namespace quorvi
