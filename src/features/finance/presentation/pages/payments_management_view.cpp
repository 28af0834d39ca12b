/*
 * Stateless calculations behind the payments workspace: each function works only from its
 * arguments and returns a new value. filteredSummary and filterStudentItems both rest on
 * TeacherPaymentStudent::matchesFilters but pass it different filters, so the summary and the
 * visible list can cover different lines. buildVisibleRows hands the work to PaymentsRowsBuilder
 * and lets the state decide which rows stay. The remaining functions do the month arithmetic, tell
 * whether a payment already has financial effects, and word the delete question.
 */
#include "features/finance/presentation/pages/payments_management_view.h"

#include "features/finance/presentation/bloc/payments_rows_builder.h"
#include "features/groups/domain/student_group.h"

#include <algorithm>

namespace quorvi {

// The group filter wins over the type filter: once a group is set, groupTypeFilter is not read and
// the figure comes from the group's snapshots instead of the items.
PaymentsSummaryFigures PaymentsManagementView::filteredSummary(const PaymentsManagementState& state,
                                                               const std::vector<TeacherPaymentStudent>& items,
                                                               const std::vector<StudentGroup>& groups,
                                                               const FinancePeriodSummary& summary) {
  PaymentsSummaryFigures out;
  out.currency = summary.baseCurrency;
  if (!state.groupFilter) {
    if (state.groupTypeFilter == u"all") {
      // These totals come straight from the period summary; the items are not summed here.
      out.figures.push_back(
          {summary.baseCurrency, summary.expectedTotal, summary.collectedTotal, summary.outstandingTotal});
      return out;
    }
    // Lines of several currencies are summed per currency, never under one label.
    for (const TeacherPaymentStudent& item : items) {
      // Query, billing mode and group are passed as "no filter", so a billing mode chosen for the
      // list does not narrow these sums.
      if (!item.matchesFilters(QString(), std::nullopt, std::nullopt, state.groupTypeFilter)) continue;
      auto it = std::find_if(out.figures.begin(), out.figures.end(),
                             [&](const PaymentsDuesFigure& f) { return f.currency == item.currency; });
      // A currency seen for the first time gets a zero figure, and the iterator is fetched again
      // because push_back may invalidate it. Dues of 50 USD, 30 EUR and 10 USD give USD 60, then
      // EUR 30. With no matching line the figures stay empty and only out.currency is set.
      if (it == out.figures.end()) {
        out.figures.push_back({item.currency, 0, 0, 0});
        it = std::prev(out.figures.end());
      }
      it->required += item.totalDue;
      it->collected += item.paid;
      it->remaining += item.remaining;
    }
    return out;
  }
  // Stays empty when the chosen group is not in the list; no snapshot can then match by currency,
  // and the first one is taken below.
  std::optional<QString> groupCurrency;
  for (const StudentGroup& g : groups) {
    if (g.id == *state.groupFilter) {
      groupCurrency = g.currency;
      break;
    }
  }
  const GroupFinanceSnapshot* chosen = nullptr;
  for (const GroupFinanceSnapshot& s : state.selectedGroupSnapshots) {
    if (groupCurrency && s.currency == *groupCurrency) {
      chosen = &s;
      break;
    }
  }
  if (!chosen && !state.selectedGroupSnapshots.empty()) chosen = &state.selectedGroupSnapshots.front();
  out.loading = state.isGroupSummaryLoading;
  // The label follows the snapshot that supplies the amounts, not the group. A USD group whose
  // only snapshot is in EUR shows EUR, so amounts never appear under a foreign currency. The base
  // currency is used only when both snapshot and group are absent.
  out.currency = chosen ? chosen->currency : groupCurrency.value_or(summary.baseCurrency);
  out.figures.push_back({out.currency, chosen ? chosen->totalDue : 0, chosen ? chosen->totalPaid : 0,
                         chosen ? chosen->totalOutstanding : 0});
  return out;
}

// Applies every dues filter, billing mode and group included, unlike the per-currency sums in
// filteredSummary.
std::vector<TeacherPaymentStudent> PaymentsManagementView::filterStudentItems(
    const PaymentsManagementState& state, const std::vector<TeacherPaymentStudent>& items, const QString& query) {
  std::vector<TeacherPaymentStudent> out;
  out.reserve(items.size());
  for (const TeacherPaymentStudent& item : items) {
    if (item.matchesFilters(query, state.billingModeFilter, state.groupFilter, state.groupTypeFilter))
      out.push_back(item);
  }
  return out;
}

std::vector<PaymentRow> PaymentsManagementView::buildVisibleRows(const PaymentsManagementState& state,
                                                                 const FinanceLoaded& overview,
                                                                 const std::vector<Student>& students,
                                                                 const std::vector<StudentGroup>& groups) {
  // A static empty list gives the reference below something lasting to bind to when there is no
  // workspace, and keeps the conditional from copying the credits when there is one.
  static const std::vector<WorkspaceCredit> kNoCredits;
  const std::vector<WorkspaceCredit>& credits = state.workspace ? state.workspace->credits : kNoCredits;
  // Filtered while built (the builder's order is the visible one), so the
  // dropped rows are never copied.
  return PaymentsRowsBuilder::build(overview.summary.baseCurrency, credits, groups, state.payments,
                                    overview.studentRows, state.reversedByPayment, students,
                                    [&state](const PaymentRow& row) { return state.keepsRow(row); });
}

// The day is ignored. December 2024 seen from January 2025 gives true by the year alone; the
// current month and later ones give false.
bool PaymentsManagementView::canGoToNextMonth(const QDateTime& selectedMonth, const QDateTime& now) {
  const QDate s = selectedMonth.date();
  const QDate n = now.date();
  return s.year() < n.year() || (s.year() == n.year() && s.month() < n.month());
}

// Starting from the 1st keeps addMonths from having to clamp the day: 31 March with delta -1 gives
// 1 February. Years roll over too, so January with -1 gives 1 December of the year before.
QDate PaymentsManagementView::shiftedMonth(const QDateTime& selectedMonth, int delta) {
  const QDate s = selectedMonth.date();
  return QDate(s.year(), s.month(), 1).addMonths(delta);
}

bool PaymentsManagementView::hasFinancialActivity(const PaymentRow& row) {
  return row.allocationState == PaymentAllocationState::allocated ||
         row.allocationState == PaymentAllocationState::partiallyAllocated || row.reversedAmount > 0;
}

QString PaymentsManagementView::deletePaymentMessage(const PaymentRow& row, bool english) {
  return deletePaymentMessage(row.amount, row.currency, row.studentName, english);
}

QString PaymentsManagementView::deletePaymentMessage(qint64 amount, const QString& currency,
                                                     const QString& studentName, bool english) {
  // QString::number adds no digit grouping and ignores the locale, so 25000 in USD reads "25000
  // USD" in both languages.
  const QString money = QString::number(amount) + u' ' + currency;
  if (english) {
    return QStringLiteral("This will delete the ") + money + QStringLiteral(" payment from ") + studentName +
           QStringLiteral("'s record, and the balance and financial reports will update automatically.");
  }
  return QStringLiteral("سيتم حذف دفعة بقيمة ") + money + QStringLiteral(" من سجل الطالب ") + studentName +
         QStringLiteral("، وسيتم تحديث الرصيد والتقارير المالية تلقائيًا.");
}

}  // namespace quorvi
