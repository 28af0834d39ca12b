/*
 * Feeds plain values to static functions of the payments view, so no widget, database or cubit is
 * needed. The summary cases pass a filter state, student lines, groups and a month summary
 * together and check which of these the figures come from. The remaining tests cover how a payment
 * row is judged and described, and the month arithmetic behind the navigation buttons.
 */
#include "features/finance/presentation/pages/payments_management_view.h"

#include "features/groups/domain/student_group.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Builds a student with one group whose id and type both come from groupType, so a filter on the
// type decides whether the line counts. The remainder is derived: 500 due and 200 paid leave 300.
TeacherPaymentStudent paymentsViewLine(const QString& id, const QString& currency, qint64 due, qint64 paid,
                                       const QString& groupType) {
  TeacherPaymentStudent line;
  line.student.id = id;
  line.student.name = id;
  line.student.enrollmentType = QStringLiteral("group");
  line.student.groupIds = {QStringLiteral("g-") + groupType};
  line.groups = {{QStringLiteral("g-") + groupType, QStringLiteral("G"), groupType, QStringLiteral("monthly")}};
  line.currency = currency;
  line.totalDue = due;
  line.paid = paid;
  line.remaining = due - paid;
  return line;
}

// These totals deliberately differ from the sum of the lines (their EGP dues come to 1500), so a
// result of 9000 can come only from this summary.
FinancePeriodSummary paymentsViewSummary() {
  FinancePeriodSummary s;
  s.baseCurrency = QStringLiteral("EGP");
  s.expectedTotal = 9000;
  s.collectedTotal = 4000;
  s.outstandingTotal = 5000;
  return s;
}

TEST(PaymentsManagementViewTest, TheSummaryByFilterNeverAddsCurrenciesUnderOneLabel) {
  // Under the center filter, a and c add up to 800 due, 200 paid and 600 left in EGP. The USD line
  // b stays a figure of its own, and d is online and left out.
  const std::vector<TeacherPaymentStudent> items = {
      paymentsViewLine("a", "EGP", 500, 200, "center"),
      paymentsViewLine("b", "USD", 20, 20, "center"),
      paymentsViewLine("c", "EGP", 300, 0, "center"),
      paymentsViewLine("d", "EGP", 700, 700, "online"),
  };
  StudentGroup group;
  group.id = QStringLiteral("g1");
  group.currency = QStringLiteral("USD");
  // The EGP snapshot is put first in the list below while the group is in USD. Picking USD
  // therefore shows a choice by currency and not by position.
  GroupFinanceSnapshot egp{.groupId = "g1", .currency = "EGP", .totalDue = 100, .totalPaid = 50, .totalOutstanding = 50};
  GroupFinanceSnapshot usd{.groupId = "g1", .currency = "USD", .totalDue = 30, .totalPaid = 10, .totalOutstanding = 20};

  struct Case {
    const char* name;
    PaymentsManagementState state;
    std::vector<PaymentsDuesFigure> figures;
    QString currency;
    bool loading;
  };
  PaymentsManagementState all;
  PaymentsManagementState center;
  center.groupTypeFilter = QStringLiteral("center");
  PaymentsManagementState byGroup;
  byGroup.groupFilter = QStringLiteral("g1");
  byGroup.selectedGroupSnapshots = {egp, usd};
  // Without a snapshot in the group's own currency, the first one stands in and brings its own
  // currency label, EGP.
  PaymentsManagementState otherCurrency = byGroup;
  otherCurrency.selectedGroupSnapshots = {egp};
  // With no snapshot yet, the view still gives one figure: zeros in the group's currency, with the
  // loading flag set.
  PaymentsManagementState loading;
  loading.groupFilter = QStringLiteral("g1");
  loading.isGroupSummaryLoading = true;
  const Case cases[] = {
      {"all: the month's base summary", all, {{"EGP", 9000, 4000, 5000}}, "EGP", false},
      // One figure per currency, in first-seen order; the online line stays out.
      {"center: per currency", center, {{"EGP", 800, 200, 600}, {"USD", 20, 20, 0}}, "EGP", false},
      {"group: its own currency", byGroup, {{"USD", 30, 10, 20}}, "USD", false},
      {"group: else the first", otherCurrency, {{"EGP", 100, 50, 50}}, "EGP", false},
      {"group: nothing read yet", loading, {{"USD", 0, 0, 0}}, "USD", true},
  };
  for (const Case& k : cases) {
    const PaymentsSummaryFigures out =
        PaymentsManagementView::filteredSummary(k.state, items, {group}, paymentsViewSummary());
    EXPECT_EQ(out.figures, k.figures) << k.name;
    EXPECT_EQ(out.currency, k.currency) << k.name;
    EXPECT_EQ(out.loading, k.loading) << k.name;
  }
}

// A row counts as active when it is allocated in full or in part, or when some of it has been
// reversed. A reversed amount of 1 is enough, whatever the allocation state.
TEST(PaymentsManagementViewTest, FinancialActivityDecidesBetweenDeletingAndCorrecting) {
  const struct {
    PaymentAllocationState state;
    qint64 reversed;
    bool activity;
  } cases[] = {
      {PaymentAllocationState::legacy, 0, false},
      {PaymentAllocationState::unallocated, 0, false},
      {PaymentAllocationState::allocated, 0, true},
      {PaymentAllocationState::partiallyAllocated, 0, true},
      // Reversed in part: the edit lock and the delete both treat it as active.
      {PaymentAllocationState::unallocated, 1, true},
      {PaymentAllocationState::legacy, 50, true},
  };
  for (const auto& k : cases) {
    PaymentRow row;
    row.amount = 100;
    row.allocationState = k.state;
    row.reversedAmount = k.reversed;
    EXPECT_EQ(PaymentsManagementView::hasFinancialActivity(row), k.activity)
        << int(k.state) << " reversed " << k.reversed;
  }
}

// The flag picks the language: true is English. The amount stays 1500 in both, without grouping or
// Arabic digits, and the currency is written as its code.
TEST(PaymentsManagementViewTest, TheDeleteMessageWritesPlainDigitsAndTheRowsName) {
  PaymentRow row;
  row.amount = 1500;
  row.currency = QStringLiteral("EGP");
  row.studentName = QStringLiteral("Ali Hassan");
  EXPECT_EQ(PaymentsManagementView::deletePaymentMessage(row, true),
            "This will delete the 1500 EGP payment from Ali Hassan's record, and the balance and financial reports "
            "will update automatically.");
  EXPECT_EQ(PaymentsManagementView::deletePaymentMessage(row, false),
            "سيتم حذف دفعة بقيمة 1500 EGP من سجل الطالب Ali Hassan، وسيتم تحديث الرصيد والتقارير المالية تلقائيًا.");
}

TEST(PaymentsManagementViewTest, MonthStepsRollOverTheYearAndStopAtTheCurrentMonth) {
  const QDateTime now(QDate(2026, 3, 15), QTime(10, 0));
  // The comparison goes by month and not by day: 1 March is earlier than now, 15 March, yet there
  // is no next step from it. A month already in the future has none either.
  const struct {
    QDate selected;
    bool next;
  } navigation[] = {{{2026, 3, 1}, false}, {{2026, 4, 1}, false}, {{2026, 2, 1}, true}, {{2025, 12, 1}, true}};
  for (const auto& k : navigation)
    EXPECT_EQ(PaymentsManagementView::canGoToNextMonth(k.selected.startOfDay(), now), k.next) << k.selected.toString().toStdString();
  // A step back from January lands in December of the year before, and a step forward from
  // December in January of the year after.
  EXPECT_EQ(PaymentsManagementView::shiftedMonth(QDate(2026, 1, 1).startOfDay(), -1), QDate(2025, 12, 1));
  EXPECT_EQ(PaymentsManagementView::shiftedMonth(QDate(2025, 12, 1).startOfDay(), +1), QDate(2026, 1, 1));
}

}  // namespace
}  // namespace quorvi
