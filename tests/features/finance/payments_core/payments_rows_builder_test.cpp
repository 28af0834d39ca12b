/*
 * Checks how payments become display rows and how the screen state filters those rows. The builder
 * combines payments with credits, groups, reversed amounts and students; the tests follow
 * clamping, rounding, ordering, allocation state and the fallbacks for missing data. The filter
 * tests build a row first and pass it through visibleRows, so they rely on the builder's defaults
 * too.
 */
#include "features/finance/presentation/bloc/payments_management_state.h"
#include "features/finance/presentation/bloc/payments_rows_builder.h"

#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/groups/domain/student_group.h"
#include "payments_core_fakes.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The ledger version is set so that a payment is not classed as legacy unless a test resets it.
// Without a valid date it counts as paid on 5 March 2025, which lies inside the date range used by
// the filter cases.
Payment rowsBuilderPayment(const QString& id, qint64 amount, qint64 base, QDateTime paidAt = {}) {
  Payment p;
  p.id = id;
  p.studentId = QStringLiteral("s1");
  p.amount = amount;
  p.amountInBaseCurrency = base;
  p.currency = QStringLiteral("USD");
  p.financeLedgerVersion = 2;
  p.paidAt = paidAt.isValid() ? paidAt : QDate(2025, 3, 5).startOfDay();
  return p;
}

// The amount and both reversed values are in the payment's own currency, while base and
// expectedNet are in the base currency.
struct NetCase {
  qint64 amount;
  qint64 base;
  qint64 reversed;
  qint64 expectedReversed;
  qint64 expectedNet;
};

TEST(PaymentsRowsBuilderTest, NetBaseAmountsAndClamping) {
  // The reversed amount is first clamped to 0..amount, then the net is base minus the rounded
  // value of base * reversed / amount. For {300, 600, 100} that is 600 - 200 = 400. For {4, 10, 1}
  // the share of 2.5 becomes 3 and leaves 7, where rounding down would leave 8.
  const NetCase cases[] = {
      {300, 600, 100, 100, 400},  // the share of the base that was taken back
      {4, 10, 1, 1, 7},           // 2.5 rounds away from zero
      {3, 10, 1, 1, 7},           // 3.33 rounds down
      {300, 600, 500, 300, 0},    // more than the payment: clamped to it
      {300, 600, -20, 0, 600},    // below 0: clamped to 0
      {300, 600, 0, 0, 600},
  };
  for (const auto& c : cases) {
    // Keyed by payment id, so the key has to equal the id of the payment built below.
    QHash<QString, qint64> reversed{{QStringLiteral("p"), c.reversed}};
    const auto rows =
        PaymentsRowsBuilder::build(QStringLiteral("EGP"), {}, {}, {rowsBuilderPayment(QStringLiteral("p"), c.amount, c.base)},
                                   {}, reversed, {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].reversedAmount, c.expectedReversed) << c.amount << "/" << c.reversed;
    EXPECT_EQ(rows[0].netAmountInBaseCurrency, c.expectedNet) << c.amount << "/" << c.reversed;
  }
}

TEST(PaymentsRowsBuilderTest, RowsOfStudentsGroupsAndCredit) {
  Student student = testing::paymentsCoreStudent(QStringLiteral("s1"), QStringLiteral("Mona"));
  // The group list passed to the builder holds gA but not gB, which makes gB an id without a known
  // name.
  student.groupIds = {QStringLiteral("gA"), QStringLiteral("gB")};
  student.enrollmentType = QStringLiteral("group");
  StudentGroup groupA;
  groupA.id = QStringLiteral("gA");
  groupA.name = QStringLiteral("Physics A");

  auto legacy = rowsBuilderPayment(QStringLiteral("legacy"), 100, 100, QDate(2025, 3, 1).startOfDay());
  // Neither this payment nor "allocated" has a credit entry. The missing ledger version is what
  // separates legacy from fully allocated.
  legacy.financeLedgerVersion.reset();
  auto allocated = rowsBuilderPayment(QStringLiteral("allocated"), 100, 100, QDate(2025, 3, 9).startOfDay());
  auto unallocated = rowsBuilderPayment(QStringLiteral("unallocated"), 100, 100, QDate(2025, 3, 3).startOfDay());
  auto partial = rowsBuilderPayment(QStringLiteral("partial"), 100, 100, QDate(2025, 3, 7).startOfDay());
  auto zero = rowsBuilderPayment(QStringLiteral("zero"), 0, 0);
  auto orphan = rowsBuilderPayment(QStringLiteral("orphan"), 50, 50, QDate(2025, 3, 2).startOfDay());
  orphan.studentId = QStringLiteral("deleted");
  partial.groupId = QStringLiteral("gB");
  // Credit is the part still free and allocated the part already used: 100 and 0 give unallocated,
  // 30 and 70 give partially allocated.
  std::vector<WorkspaceCredit> credits(2);
  credits[0].paymentId = QStringLiteral("unallocated");
  credits[0].credit = 100;
  credits[0].allocated = 0;
  credits[1].paymentId = QStringLiteral("partial");
  credits[1].credit = 30;
  credits[1].allocated = 70;

  const auto rows = PaymentsRowsBuilder::build(QStringLiteral("EGP"), credits, {groupA},
                                               {legacy, allocated, unallocated, partial, zero, orphan}, {}, {},
                                               {student});
  ASSERT_EQ(rows.size(), 5u);  // the payment of 0 makes no row
  // Newest paid first.
  EXPECT_EQ(rows[0].id, u"allocated");
  // The March dates are 9 for allocated, 7 for partial, 3 for unallocated, 2 for orphan and 1 for
  // legacy, so the input order cannot produce this result by chance.
  EXPECT_EQ(rows[1].id, u"partial");
  EXPECT_EQ(rows[4].id, u"legacy");
  EXPECT_EQ(rows[0].allocationState, PaymentAllocationState::allocated);
  EXPECT_EQ(rows[0].groupId, QStringLiteral("gA"));  // the student's first group
  EXPECT_EQ(rows[0].groupName, QStringLiteral("Physics A"));
  EXPECT_EQ(rows[0].studentType, u"group");
  EXPECT_EQ(rows[1].allocationState, PaymentAllocationState::partiallyAllocated);
  EXPECT_EQ(rows[1].unallocatedAmount, 30);
  // The payment's own group takes precedence over gA, the student's first group. Its name stays
  // unset because gB is not in the list, and no other group's name is put in its place.
  EXPECT_EQ(rows[1].groupId, QStringLiteral("gB"));
  EXPECT_FALSE(rows[1].groupName);
  EXPECT_EQ(rows[2].allocationState, PaymentAllocationState::unallocated);
  // A payment whose student is not in the list keeps its row, with a fixed Arabic label for a
  // deleted student and the type "individual". Dropping it would hide money that was received.
  EXPECT_EQ(rows[3].studentName, u"طالب محذوف");
  EXPECT_EQ(rows[3].studentType, u"individual");
  EXPECT_EQ(rows[4].allocationState, PaymentAllocationState::legacy);
}

// The filters go to the state, the method and date to the payment. An empty date turns into the
// helper's 5 March 2025.
struct VisibleCase {
  const char* name;
  PaymentsManagementState::Changes filters;
  std::optional<QString> method;
  QDateTime paidAt;
  bool kept;
};

TEST(PaymentsManagementStateTest, VisibleRowsFilters) {
  const QDate from(2025, 3, 1);
  const QDate to(2025, 3, 31);
  // The end date covers its whole day, so 23:30 on 31 March is kept and 1 April is not. A start
  // date alone filters nothing: a payment of 1 January passes a start of 31 March. The period
  // filter looks at the target month, which this payment lacks, and not at the date paid. The last
  // two rows fail because the payment is in USD and a payment without a known student counts as
  // "individual".
  const VisibleCase cases[] = {
      {"vodafone alias", {.methodFilter = QStringLiteral("vodafone_cash")}, QStringLiteral("vodafone"), {}, true},
      {"vodafone cash", {.methodFilter = QStringLiteral("vodafone_cash")}, QStringLiteral("vodafone_cash"), {}, true},
      {"other method", {.methodFilter = QStringLiteral("cash")}, QStringLiteral("instapay"), {}, false},
      {"23:30 on the last day", {.paymentDateFrom = from, .paymentDateTo = to}, {}, QDateTime(to, QTime(23, 30)), true},
      {"the day after", {.paymentDateFrom = from, .paymentDateTo = to}, {}, QDate(2025, 4, 1).startOfDay(), false},
      {"only a start date", {.paymentDateFrom = to}, {}, QDate(2025, 1, 1).startOfDay(), true},
      {"status partial", {.statusFilter = PaymentStatusFilter::partial}, {}, {}, false},
      {"status paid", {.statusFilter = PaymentStatusFilter::paid}, {}, {}, true},
      {"period without target", {.periodMonth = 3, .periodYear = 2025}, {}, {}, false},
      {"currency", {.currencyFilter = QStringLiteral("EGP")}, {}, {}, false},
      {"student type", {.studentTypeFilter = QStringLiteral("group")}, {}, {}, false},
  };
  for (const auto& c : cases) {
    auto payment = rowsBuilderPayment(QStringLiteral("p"), 100, 100, c.paidAt);
    payment.method = c.method;
    const auto rows = PaymentsRowsBuilder::build(QStringLiteral("EGP"), {}, {}, {payment}, {}, {}, {});
    // Starts from a default state, so the filters of one case cannot carry over into the next.
    const auto state = PaymentsManagementState{}.copyWith(c.filters);
    EXPECT_EQ(state.visibleRows(rows).size(), c.kept ? 1u : 0u) << c.name;
  }
}

TEST(PaymentsManagementStateTest, ClearFlagsWinOverValues) {
  // Each value arrives in the same change as the flag that clears it. The single clearPeriod flag
  // empties both the month and the year.
  const auto state = PaymentsManagementState{}.copyWith(
      {.groupFilter = QStringLiteral("g"), .periodMonth = 3, .periodYear = 2025, .clearGroupFilter = true,
       .clearPeriod = true});
  EXPECT_FALSE(state.groupFilter);
  EXPECT_FALSE(state.periodMonth);
  EXPECT_FALSE(state.periodYear);
}

}  // namespace
}  // namespace quorvi
