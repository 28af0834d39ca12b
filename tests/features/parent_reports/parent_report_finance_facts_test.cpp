/*
 * Checks how a student's stored finance records become the one snapshot a report shows. The
 * payment type picks the path: monthly adds up dues and their balance entries, specific_sessions
 * reads the session cycles. The repositories answer from plain lists that each test fills, and the
 * use cases between them and the code under test are real. A result has three outcomes kept apart
 * here: a snapshot, success with nothing to show, and a failure.
 */
#include "features/parent_reports/data/parent_report_finance_facts.h"

#include "features/finance/domain/repositories/billing_repository.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"

#include "finance_reads_stub.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// The finance engine's stored answers; the use cases in front of them are real.
class StoredDues final : public BillingRepository {
public:
  // The student id is ignored, so a due of another student placed in the list does reach the code
  // under test.
  Result<std::vector<BillingObligation>> getStudentObligations(const QString&) override {
    if (failure) return std::unexpected(*failure);
    return dues;
  }
  // No allocations are stored, so paid amounts come from the balance entries alone.
  Result<std::vector<PaymentAllocation>> getAllocationsForObligations(const QStringList&) override {
    return std::vector<PaymentAllocation>{};
  }
  std::vector<BillingObligation> dues;
  std::optional<Failure> failure;
};

class StoredBalance final : public testing::FinanceReadsStub {
public:
  Result<StudentFinanceBalance> getStudentBalance(const QString&) override { return balance; }
  Result<StudentCreditLedger> getStudentCreditLedger(const QString&) override { return StudentCreditLedger{}; }
  StudentFinanceBalance balance;
};

class StoredCycles final : public SessionCycleReadRepository {
public:
  Result<std::vector<SessionCycleSummary>> getStudentCycleHistory(const QString&) override {
    if (failure) return std::unexpected(*failure);
    return cycles;
  }
  Result<std::vector<SessionCycleSummary>> getGroupCycleHistory(const QString&) override { return cycles; }
  // Never names a current cycle. The index in the snapshots below therefore has to come from the
  // isCurrent flag in the history.
  Result<std::optional<SessionCycleSummary>> getCurrentCycle(const QString&, const QString&) override {
    return std::optional<SessionCycleSummary>();
  }
  std::vector<SessionCycleSummary> cycles;
  std::optional<Failure> failure;
};

// Student and group both start as monthly in EGP. A test moves to the cycle path by changing the
// payment type of one of them.
class ParentReportFinanceFactsTest : public ::testing::Test {
protected:
  ParentReportFinanceFactsTest() {
    student.id = u"s1"_s;
    student.name = u"Ali"_s;
    student.paymentType = u"monthly"_s;
    student.currency = u"EGP"_s;
    group.id = u"g1"_s;
    group.paymentType = u"monthly"_s;
    group.currency = u"EGP"_s;
  }

  // A due of `month` 2025 (0: no month at all) with its balance entry.
  void addDue(const QString& id, int month, qint64 amount, qint64 paid, PaymentStatus status,
              std::optional<QString> groupId = std::nullopt, const std::function<void(BillingObligation&)>& edit = {}) {
    BillingObligation due;
    due.id = id;
    due.studentId = u"s1"_s;
    due.groupId = std::move(groupId);
    due.sourceType = BillingSourceType::monthlyPeriod;
    due.originalAmount = due.adjustedAmount = amount;
    due.currency = u"EGP"_s;
    if (month > 0) {
      due.targetMonth = month;
      due.targetYear = 2025;
    }
    // Runs after the defaults and can override any of them. The balance entry below uses the
    // arguments, so an edit of the id or the amount would put the two lists out of step.
    if (edit) edit(due);
    dues.dues.push_back(due);
    // The fourth figure is what remains: 400 with 150 paid leaves 250.
    balances.balance.balances.push_back({id, amount, paid, amount - paid, status});
  }
  SessionCycleSummary cycle(qint64 index, qint64 outstanding, qint64 paid, bool current,
                            const QString& source = u"group:g1"_s) {
    SessionCycleSummary s;
    s.id = u"c"_s + QString::number(index) + source;
    s.studentId = u"s1"_s;
    s.sourceId = source;
    // Takes the part after the colon: "group:g1" gives g1. A private source such as "private:s1"
    // would give s1, which is no group, so the private test resets this field.
    s.groupId = source.mid(source.indexOf(u':') + 1);
    s.cycleIndex = index;
    s.currency = u"EGP"_s;
    s.outstandingAmount = outstanding;
    s.paidAmount = paid;
    s.isCurrent = current;
    return s;
  }

  // Builds the use cases anew on each call over the fixture's current lists, so a test may change
  // the data and ask again.
  Result<std::optional<ParentReportFinanceSnapshot>> finance(const std::optional<StudentGroupData>& g) {
    GetStudentFinance studentFinance({.reads = &balances, .billing = &dues});
    GetStudentSessionCycleHistory history(cycles);
    const ParentReportFinanceFacts facts({.studentFinance = &studentFinance, .cycleHistory = &history});
    return facts.finance(student, g, reportDate);
  }

  StudentData student;
  StudentGroupData group;
  StoredDues dues;
  StoredBalance balances;
  StoredCycles cycles;
  // The last millisecond of 15 March 2025. Dues of March still count, those of April do not.
  QDateTime reportDate{QDate(2025, 3, 15), QTime(23, 59, 59, 999), Qt::LocalTime};
};

TEST_F(ParentReportFinanceFactsTest, OpenDuesUpToTheReportMonth) {
  // January unpaid and overdue, February partly paid, all else settled or later.
  addDue(u"jan"_s, 1, 500, 0, PaymentStatus::overdue);
  addDue(u"feb"_s, 2, 400, 150, PaymentStatus::partial);
  // Moved to December 2024 by the edit, so it lies before the report month and is left out only
  // because it is paid.
  addDue(u"dec"_s, 12, 300, 300, PaymentStatus::paid, std::nullopt, [](BillingObligation& d) { d.targetYear = 2024; });
  addDue(u"apr"_s, 4, 450, 0, PaymentStatus::pending);
  const auto result = finance(std::nullopt);
  ASSERT_TRUE(result) << result.error().message().toStdString();
  // January and February make 500 + 400 = 900, of which 150 is paid and 500 + 250 = 750 is open.
  // The next 500 is the overdue January part. Without a group the source is the private one, and
  // there is no cycle index.
  EXPECT_EQ(*result, (ParentReportFinanceSnapshot{u"EGP"_s, 900, 150, 750, 500, u"private:s1"_s, std::nullopt}));
}

TEST_F(ParentReportFinanceFactsTest, OnlyOpenDuesOfTheReportScopeCount) {
  using L = BillingObligationLifecycle;
  addDue(u"kept"_s, 3, 200, 0, PaymentStatus::pending, u"g1"_s);
  // With neither a month nor a due date there is nothing to place it after the report, so it
  // counts.
  addDue(u"noMonth"_s, 0, 100, 0, PaymentStatus::pending, u"g1"_s);
  // Without a target month the due date decides: 10 February is before the report date, while 10
  // April in the next entry is after it.
  addDue(u"byDueDate"_s, 0, 50, 0, PaymentStatus::overdue, u"g1"_s,
         [](BillingObligation& d) { d.dueDate = QDateTime(QDate(2025, 2, 10), QTime(0, 0)); });
  addDue(u"laterDueDate"_s, 0, 70, 0, PaymentStatus::pending, u"g1"_s,
         [](BillingObligation& d) { d.dueDate = QDateTime(QDate(2025, 4, 10), QTime(0, 0)); });
  addDue(u"upcoming"_s, 3, 60, 0, PaymentStatus::pending, u"g1"_s, [](BillingObligation& d) { d.lifecycle = L::upcoming; });
  addDue(u"cancelled"_s, 3, 60, 0, PaymentStatus::pending, u"g1"_s, [](BillingObligation& d) { d.lifecycle = L::cancelled; });
  addDue(u"cycle"_s, 3, 60, 0, PaymentStatus::pending, u"g1"_s,
         [](BillingObligation& d) { d.sourceType = BillingSourceType::cycle; });
  // A due without a group belongs to the private scope and stays out of a group's report.
  addDue(u"private"_s, 3, 60, 0, PaymentStatus::pending);
  addDue(u"otherGroup"_s, 3, 60, 0, PaymentStatus::pending, u"g2"_s);
  // Another currency and another student, but out of scope: never looked at.
  addDue(u"otherGroupUsd"_s, 3, 60, 0, PaymentStatus::pending, u"g2"_s, [](BillingObligation& d) { d.currency = u"USD"_s; });
  // Added by hand because addDue() would also write a balance entry. Its 999 must not show up in
  // the total.
  BillingObligation unbalanced;
  unbalanced.id = u"noBalance"_s;
  unbalanced.studentId = u"s1"_s;
  unbalanced.groupId = u"g1"_s;
  unbalanced.adjustedAmount = 999;
  dues.dues.push_back(unbalanced);

  const auto result = finance(group);
  ASSERT_TRUE(result) << result.error().message().toStdString();
  // 200 + 100 + 50 = 350, nothing paid; the final 50 is the one overdue due.
  EXPECT_EQ(*result, (ParentReportFinanceSnapshot{u"EGP"_s, 350, 0, 350, 50, u"group:g1"_s, std::nullopt}));

  // Both lists are cleared together, since each due and its balance entry are matched by id.
  dues.dues.clear();
  balances.balance.balances.clear();
  addDue(u"paid"_s, 2, 300, 300, PaymentStatus::paid, u"g1"_s);
  // Success with no snapshot, rather than a snapshot of zeros.
  EXPECT_EQ(*finance(group), std::nullopt);
}

// One mismatched due within the scope fails the whole result, even next to a good one. This
// differs from the USD due of another group above, which is simply passed over.
TEST_F(ParentReportFinanceFactsTest, InScopeDueOfAnotherCurrencyOrStudentFailsTheBuild) {
  const std::function<void(BillingObligation&)> edits[] = {
      [](BillingObligation& d) { d.currency = u"USD"_s; },
      [](BillingObligation& d) { d.studentId = u"s2"_s; },
  };
  for (const auto& edit : edits) {
    dues.dues.clear();
    balances.balance.balances.clear();
    addDue(u"ok"_s, 2, 100, 0, PaymentStatus::pending);
    addDue(u"odd"_s, 2, 100, 0, PaymentStatus::pending, std::nullopt, edit);
    const auto result = finance(std::nullopt);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), ValidationFailure(u"Finance obligation projection scope/currency mismatch"_s));
  }
  // The group's currency is the report's.
  group.currency = u"USD"_s;
  dues.dues.clear();
  balances.balance.balances.clear();
  addDue(u"egp"_s, 2, 100, 0, PaymentStatus::pending, u"g1"_s);
  // The same EGP due would pass for an EGP group; the group's currency is the measure, not the
  // student's, which is still EGP.
  EXPECT_EQ(finance(group).error(), ValidationFailure(u"Finance obligation projection scope/currency mismatch"_s));
}

TEST_F(ParentReportFinanceFactsTest, SessionCyclesOfTheReportSeries) {
  group.paymentType = u"specific_sessions"_s;
  // Listed out of order on purpose: the current cycle is found by its flag, not by position. The
  // g2 cycle is current as well, but belongs to another series.
  cycles.cycles = {cycle(2, 150, 50, false), cycle(3, 200, 100, true), cycle(1, 0, 300, false),
                   cycle(7, 999, 0, true, u"group:g2"_s)};
  const auto result = finance(group);
  ASSERT_TRUE(result) << result.error().message().toStdString();
  // 200 and 100 are the open and paid amounts of current cycle 3. All open cycles of the series
  // give 150 + 200 = 350, and the 150 after it is what cycle 2 left behind.
  EXPECT_EQ(*result, (ParentReportFinanceSnapshot{u"EGP"_s, 200, 100, 350, 150, u"group:g1"_s, 3}));

  cycles.cycles = {cycle(2, 150, 50, false)};
  EXPECT_EQ(*finance(group), std::nullopt);  // no current cycle
  cycles.cycles = {cycle(7, 999, 0, true, u"group:g2"_s)};
  EXPECT_EQ(*finance(group), std::nullopt);  // only another group's series

  SessionCycleSummary usd = cycle(3, 200, 100, true);
  usd.currency = u"USD"_s;
  cycles.cycles = {usd};
  EXPECT_EQ(finance(group).error(), ValidationFailure(u"Session-cycle finance projection scope mismatch"_s));
  // The source still says group:g1 but the group id says g9. A record that contradicts itself is a
  // failure, unlike one that plainly belongs to another series.
  SessionCycleSummary otherGroup = cycle(3, 200, 100, true);
  otherGroup.groupId = u"g9"_s;
  cycles.cycles = {otherGroup};
  EXPECT_EQ(finance(group).error(), ValidationFailure(u"Session-cycle finance projection scope mismatch"_s));
}

TEST_F(ParentReportFinanceFactsTest, PaymentTypeOfTheGroupUnlessItHasNone) {
  cycles.cycles = {cycle(1, 80, 20, true)};
  // An open due is needed here: without one the monthly path gives an empty optional and value()
  // would throw.
  addDue(u"feb"_s, 2, 100, 0, PaymentStatus::pending, u"g1"_s);
  student.paymentType = u"specific_sessions"_s;
  EXPECT_EQ(finance(group)->value().cycleIndex, std::nullopt);  // the monthly group decides
  group.paymentType = QString();
  EXPECT_EQ(finance(group)->value().cycleIndex, 1);  // no type of its own: the student's

  // A private student billed by cycles reads the private series.
  cycles.cycles = {cycle(4, 60, 0, true, u"private:s1"_s)};
  cycles.cycles[0].groupId.reset();
  // The private series is matched by the student's id in the source, and the single open cycle
  // gives 60 with nothing left from earlier ones.
  EXPECT_EQ(*finance(std::nullopt), (ParentReportFinanceSnapshot{u"EGP"_s, 60, 0, 60, 0, u"private:s1"_s, 4}));
}

TEST_F(ParentReportFinanceFactsTest, FailuresOfTheFinanceReadsComeBackUnchanged) {
  dues.failure = DatabaseFailure(u"dues unreadable"_s);
  EXPECT_EQ(finance(group).error(), DatabaseFailure(u"dues unreadable"_s));
  group.paymentType = u"specific_sessions"_s;
  // The dues failure is still set at this point, so getting the cycles failure back shows that the
  // cycle path reports its own read.
  cycles.failure = DatabaseFailure(u"cycles unreadable"_s);
  EXPECT_EQ(finance(group).error(), DatabaseFailure(u"cycles unreadable"_s));
}

}  // namespace
}  // namespace quorvi
