/*
 * Checks the calculations behind the payments page without a widget or a database.
 * GroupPaymentRows turns students and per-currency snapshots into ordered rows, chip counts and
 * summary figures, while GroupPaymentsViewCubit holds the chosen month, search, filter and
 * additional-dues switch. The helpers build just enough of each value for that. A row points into
 * the snapshots it was built from, so these have to outlive the rows.
 */
#include "features/groups/presentation/bloc/group_payments_view_cubit.h"

#include "features/finance/presentation/bloc/quick_payment_draft.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_services.h"
#include "features/students/domain/student.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvi {
namespace {

Student payStudent(const QString& id, const QString& name, const QString& currency = QStringLiteral("EGP")) {
  Student s;
  s.id = id;
  s.name = name;
  s.currency = currency;
  s.groupIds = {QStringLiteral("g1")};
  return s;
}

// Every line is due 100 and, unless paid, has 100 outstanding, even as credit or exempt. The order
// and the filters tested below can therefore come only from the status, not from the amounts.
GroupStudentFinance payLine(const QString& studentId, PaymentStatus status, const QString& currency = "EGP") {
  GroupStudentFinance line;
  line.studentId = studentId;
  line.currency = currency;
  line.status = status;
  line.totalDue = 100;
  line.outstanding = status == PaymentStatus::paid ? 0 : 100;
  return line;
}

// The totals keep their defaults; a test that checks summaries sets them itself, as the rows are
// built from the lines.
GroupFinanceSnapshot paySnapshot(const QString& currency, std::vector<GroupStudentFinance> lines) {
  GroupFinanceSnapshot s;
  s.groupId = QStringLiteral("g1");
  s.currency = currency;
  s.students = std::move(lines);
  return s;
}

// Joins id and currency, as in "a:USD", because one student can have a row in each currency.
QStringList rowIds(const std::vector<GroupPaymentRow>& rows) {
  QStringList ids;
  for (const GroupPaymentRow& row : rows) ids << row.line.studentId + u':' + row.line.currency;
  return ids;
}

// Seven students, one per status, listed out of rank order; "h" has no line.
struct GroupPaymentsRowsFixture {
  std::vector<Student> students{payStudent("ex", "Exempt Ezz"),   payStudent("pd", "Paid Pia"),
                                payStudent("cr", "Credit Cy"),     payStudent("pa", "Partial Pam"),
                                payStudent("pe", "Pending Pete"),  payStudent("ov", "Overdue Omar"),
                                payStudent("h", "Hala Noline")};
  std::vector<GroupFinanceSnapshot> snapshots{paySnapshot(
      "EGP", {payLine("ex", PaymentStatus::exempt), payLine("pd", PaymentStatus::paid),
              payLine("cr", PaymentStatus::credit), payLine("pa", PaymentStatus::partial),
              payLine("pe", PaymentStatus::pending), payLine("ov", PaymentStatus::overdue),
              payLine("gone", PaymentStatus::overdue)})};
};

// The line of "gone" belongs to nobody in the student list and is dropped; being overdue, it would
// otherwise stand among the first rows. Students without dues come after credit and before exempt.
TEST(GroupPaymentsViewCubitTest, BuildRowsOrdersByStatusRankAndSkipsStrangers) {
  GroupPaymentsRowsFixture f;
  const auto rows = GroupPaymentRows::buildRows("g1", "", f.snapshots, f.students);
  EXPECT_EQ(rowIds(rows), (QStringList{"ov:EGP", "pe:EGP", "pa:EGP", "pd:EGP", "cr:EGP", "h:EGP", "ex:EGP"}));
  // The student without a line gets a zero no-dues row on the snapshot of her currency.
  EXPECT_EQ(rows[5].line.status, PaymentStatus::noDue);
  EXPECT_EQ(rows[5].line.totalOutstanding(), 0);
  // Compares addresses: the row refers to the caller's snapshot and not to a copy.
  EXPECT_EQ(rows[5].snapshot, &f.snapshots[0]);
}

// Credit, no-due and exempt rows are in neither "due" nor "paid". "additional" does not narrow the
// rows, as it is not a status.
TEST(GroupPaymentsViewCubitTest, FiltersKeepTheirStatuses) {
  GroupPaymentsRowsFixture f;
  const struct {
    const char* filter;
    QStringList ids;
  } cases[] = {
      {"due", {"ov:EGP", "pe:EGP", "pa:EGP"}},
      {"paid", {"pd:EGP"}},
      {"additional", {"ov:EGP", "pe:EGP", "pa:EGP", "pd:EGP", "cr:EGP", "h:EGP", "ex:EGP"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rowIds(GroupPaymentRows::buildRows("g1", "", f.snapshots, f.students, c.filter)), c.ids) << c.filter;
}

TEST(GroupPaymentsViewCubitTest, CountsFollowTheTrimmedCaseFreeSearch) {
  GroupPaymentsRowsFixture f;
  // All seven, then the three that owe (overdue, pending, partial), then the one paid.
  EXPECT_EQ(GroupPaymentRows::counts("g1", "", f.snapshots, f.students), (GroupPaymentCounts{7, 3, 1}));
  // "pa" is in "Paid Pia" and "Partial Pam" only; the chosen filter plays no part.
  const auto counts = GroupPaymentRows::counts("g1", "  PA ", f.snapshots, f.students);
  // Pam is partial and counts as due, Pia as paid, so two matches split into one and one.
  EXPECT_EQ(counts, (GroupPaymentCounts{2, 1, 1}));
  EXPECT_EQ(rowIds(GroupPaymentRows::buildRows("g1", "  PA ", f.snapshots, f.students, "paid")),
            QStringList{"pd:EGP"});
  // No number for this filter is different from zero: its chip shows no count.
  EXPECT_EQ(counts.forFilter("additional"), std::nullopt);
  EXPECT_EQ(counts.forFilter("due"), 1);
}

// Amal has a line in both currencies and so gets two rows. Nour has none and gets a single no-dues
// row in her own currency, dollars.
TEST(GroupPaymentsViewCubitTest, TwoCurrenciesGiveTwoRowsAndTwoSummaries) {
  std::vector<Student> students{payStudent("a", "Amal"), payStudent("n", "Nour", "USD")};
  GroupFinanceSnapshot egp = paySnapshot("EGP", {payLine("a", PaymentStatus::pending)});
  egp.totalDue = 300;
  egp.totalPaid = 100;
  egp.totalOutstanding = 200;
  egp.previousArrears = 50;
  GroupFinanceSnapshot usd = paySnapshot("USD", {payLine("a", PaymentStatus::paid, "USD")});
  usd.totalDue = 20;
  usd.totalPaid = 20;
  std::vector<GroupFinanceSnapshot> snapshots{egp, usd};

  const auto rows = GroupPaymentRows::buildRows("g1", "", snapshots, students);
  EXPECT_EQ(rowIds(rows), (QStringList{"a:EGP", "a:USD", "n:USD"}));
  EXPECT_EQ(rows[2].snapshot, &snapshots[1]);  // Nour has no line: her currency's snapshot
  // Counts rows and not people: two students make three here.
  EXPECT_EQ(GroupPaymentRows::counts("g1", "", snapshots, students).all, 3);

  const QDate may(2026, 5, 1);
  const auto sums = GroupPaymentRows::summaries(snapshots, students, may);
  ASSERT_EQ(sums.size(), 2u);
  // The fifth figure is the month's open 200 plus the 50 of earlier arrears, 250. The final flag,
  // for the month arrows, is true for the first summary only.
  EXPECT_EQ(sums[0], (GroupPaymentSummaryFigures{300, 100, 200, 50, 250, "EGP", may, true}));
  EXPECT_EQ(sums[1], (GroupPaymentSummaryFigures{20, 20, 0, 0, 0, "USD", may, false}));
}

// With nothing loaded there is still one summary, so the month arrows have a place. Its currency
// comes from the students, or is EGP when there are none.
TEST(GroupPaymentsViewCubitTest, NoSnapshotsGiveOneSummaryOfZeros) {
  const QDate may(2026, 5, 1);
  EXPECT_EQ(GroupPaymentRows::summaries({}, {}, may),
            (std::vector<GroupPaymentSummaryFigures>{{0, 0, 0, 0, 0, "EGP", may, true}}));
  EXPECT_EQ(GroupPaymentRows::summaries({}, {payStudent("n", "Nour", "USD")}, may).front().currency, "USD");
  // A student without lines and no snapshot of her currency: a snapshot of her own.
  const auto rows = GroupPaymentRows::buildRows("g1", "", {}, {payStudent("n", "Nour", "USD")});
  ASSERT_EQ(rows.size(), 1u);
  // There is no snapshot to point into, so the row carries one itself and its snapshot pointer is
  // still usable. The arguments above were temporaries, so the row could not rely on them either.
  ASSERT_TRUE(rows[0].ownSnapshot);
  EXPECT_EQ(rows[0].snapshot->currency, "USD");
  EXPECT_EQ(rows[0].snapshot->groupId, "g1");
}

TEST(GroupPaymentsViewCubitTest, MonthsMoveAcrossYearsAndKeepTheFirstDay) {
  GroupPaymentsViewCubit cubit([] { return QDate(2026, 12, 15); });
  EXPECT_EQ(cubit.state(), GroupPaymentsViewState::initial(QDate(2026, 12, 1)));
  EXPECT_EQ(cubit.state().selectedMonth, QDate(2026, 12, 1));
  EXPECT_EQ(cubit.state().selectedFilter, "all");
  cubit.changeMonth(cubit.state().selectedMonth.addMonths(1));
  EXPECT_EQ(cubit.state().selectedMonth, QDate(2027, 1, 1));
  // Any day is moved to the first of its month, here 31 March to 1 March.
  cubit.changeMonth(QDate(1999, 3, 31));
  EXPECT_EQ(cubit.state().selectedMonth, QDate(1999, 3, 1));
  cubit.search(" Om ");
  cubit.changeFilter("paid");
  cubit.showAllAdditionalDues(true);
  // Each setter changes its own field and leaves the others, and the search keeps its blanks;
  // trimming happens when the rows are matched.
  EXPECT_EQ(cubit.state(), (GroupPaymentsViewState{QDate(1999, 3, 1), " Om ", "paid", true}));
}

TEST(GroupPaymentsViewCubitTest, OldestUnpaidPeriodIsTheEarliestNamedDueMonth) {
  GroupFinanceSnapshot snapshot = paySnapshot("EGP", {});
  auto due = [](const char* id, std::optional<qint64> month, std::optional<qint64> year) {
    BillingObligation o;
    o.id = id;
    o.targetMonth = month;
    o.targetYear = year;
    return o;
  };
  // "undated" has a year but no month and cannot be placed in time. "other" is the oldest of all
  // but is named by no line, so it must not win.
  snapshot.obligations = {due("now", 1, 2027), due("dec", 12, 2026), due("nov", 11, 2026), due("undated", {}, 2020),
                          due("other", 1, 2020)};
  GroupStudentFinance line = payLine("a", PaymentStatus::overdue);
  // A line that names no obligations has no oldest period, even though the snapshot holds some.
  EXPECT_EQ(GroupPaymentRows::oldestUnpaidPeriod(line, snapshot), std::nullopt);
  line.obligationIds = {"now"};
  line.previousObligationIds = {"dec", "nov", "undated"};
  // Current and previous ids are weighed together: November 2026 comes before December 2026 and
  // January 2027.
  EXPECT_EQ(GroupPaymentRows::oldestUnpaidPeriod(line, snapshot), QDate(2026, 11, 1));
  line.previousObligationIds = {"undated"};
  // The only previous due left has no month and is passed over, so the current one decides.
  EXPECT_EQ(GroupPaymentRows::oldestUnpaidPeriod(line, snapshot), QDate(2027, 1, 1));
}

}  // namespace
}  // namespace quorvi
