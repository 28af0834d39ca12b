/*
 * Applies partial changes to the payments workspace state and decides which payment rows its
 * filters let through. The row path starts in visibleRows, which asks one shared helper for the
 * sort key and index of each row keepsRow accepts, then builds the result from those indices, by
 * copy or by move. keepsRow joins the separate match tests with a logical and, so a row must pass
 * them all, and a filter that is not set lets a row through. Nothing here changes the state
 * itself: copyWith returns an altered copy.
 */
#include "features/finance/presentation/bloc/payments_management_state.h"

#include "features/finance/presentation/bloc/payments_rows_builder.h"

#include <algorithm>

namespace quorvi {

PaymentsManagementState PaymentsManagementState::copyWith(const Changes& c) const {
  PaymentsManagementState next = *this;
  if (c.quickFilter) next.quickFilter = *c.quickFilter;
  if (c.statusFilter) next.statusFilter = *c.statusFilter;
  if (c.workspaceMode) next.workspaceMode = *c.workspaceMode;
  // Fields that are optional in the state take over the whole optional. Only a present one gets
  // this far, so an assignment here can replace such a value but never empty it.
  if (c.workspace) next.workspace = c.workspace;
  if (c.studentTypeFilter) next.studentTypeFilter = *c.studentTypeFilter;
  if (c.groupFilter) next.groupFilter = c.groupFilter;
  if (c.groupTypeFilter) next.groupTypeFilter = *c.groupTypeFilter;
  if (c.selectedGroupSnapshots) next.selectedGroupSnapshots = *c.selectedGroupSnapshots;
  if (c.isGroupSummaryLoading) next.isGroupSummaryLoading = *c.isGroupSummaryLoading;
  if (c.categoryFilter) next.categoryFilter = c.categoryFilter;
  if (c.billingModeFilter) next.billingModeFilter = c.billingModeFilter;
  if (c.periodMonth) next.periodMonth = c.periodMonth;
  if (c.periodYear) next.periodYear = c.periodYear;
  if (c.methodFilter) next.methodFilter = c.methodFilter;
  if (c.currencyFilter) next.currencyFilter = c.currencyFilter;
  if (c.paymentDateFrom) next.paymentDateFrom = c.paymentDateFrom;
  if (c.paymentDateTo) next.paymentDateTo = c.paymentDateTo;
  if (c.payments) next.payments = *c.payments;
  if (c.reversedByPayment) next.reversedByPayment = *c.reversedByPayment;
  if (c.loadedMonth) next.loadedMonth = c.loadedMonth;
  // The clear flags come after all assignments, which is how a flag beats a value given for the
  // same field in one change.
  if (c.clearGroupFilter) next.groupFilter.reset();
  if (c.clearGroupSnapshots) next.selectedGroupSnapshots.clear();
  if (c.clearCategoryFilter) next.categoryFilter.reset();
  if (c.clearBillingModeFilter) next.billingModeFilter.reset();
  if (c.clearMethodFilter) next.methodFilter.reset();
  if (c.clearCurrencyFilter) next.currencyFilter.reset();
  if (c.clearPeriod) {
    next.periodMonth.reset();
    next.periodYear.reset();
  }
  if (c.clearPaymentDate) {
    next.paymentDateFrom.reset();
    next.paymentDateTo.reset();
  }
  return next;
}

bool PaymentsManagementState::keepsRow(const PaymentRow& row) const {
  // Every payment row counts as paid.
  if (statusFilter != PaymentStatusFilter::all && statusFilter != PaymentStatusFilter::paid) return false;
  return matchesStudentType(row) && matchesGroup(row) && matchesCategory(row) && matchesPeriod(row) &&
         matchesMethod(row) && matchesCurrency(row) && matchesPaymentDate(row);
}

bool PaymentsManagementState::matchesStudentType(const PaymentRow& row) const {
  return studentTypeFilter == u"all" || studentTypeFilter == row.studentType;
}

// A row without a group fails once a group filter is set.
bool PaymentsManagementState::matchesGroup(const PaymentRow& row) const {
  return !groupFilter || (row.groupId && *row.groupId == *groupFilter);
}

bool PaymentsManagementState::matchesCategory(const PaymentRow& row) const {
  return !categoryFilter || *categoryFilter == row.category;
}

// The period filter needs both month and year; with just one of them set it lets rows through.
// Once active, a row lacking a target month or year is dropped.
bool PaymentsManagementState::matchesPeriod(const PaymentRow& row) const {
  if (!periodMonth || !periodYear) return true;
  return row.targetMonth && row.targetYear && *row.targetMonth == *periodMonth && *row.targetYear == *periodYear;
}

bool PaymentsManagementState::matchesMethod(const PaymentRow& row) const {
  if (!methodFilter) return true;
  static const QString kPaymentsNoMethod;
  const QString& method = row.method ? *row.method : kPaymentsNoMethod;
  // This filter value also takes rows stored as "vodafone". The reverse does not hold: a filter of
  // "vodafone" goes to the exact comparison below.
  if (*methodFilter == u"vodafone_cash") return method == u"vodafone_cash" || method == u"vodafone";
  return row.method && *methodFilter == method;
}

bool PaymentsManagementState::matchesCurrency(const PaymentRow& row) const {
  return !currencyFilter || *currencyFilter == row.currency;
}

// Both dates must be set for the filter to act, and both end days are included.
bool PaymentsManagementState::matchesPaymentDate(const PaymentRow& row) const {
  if (!paymentDateFrom || !paymentDateTo) return true;
  // The day is read after conversion to local time. A payment stored as 22:30 UTC on 31 March
  // counts as 1 April where local time is three hours ahead.
  const QDate day = row.paidAt.toLocalTime().date();
  return day >= *paymentDateFrom && day <= *paymentDateTo;
}

namespace {

// Sort key and index of each row the state keeps, newest paid first.
std::vector<std::pair<qint64, size_t>> paymentsVisibleOrder(const PaymentsManagementState& state,
                                                            const std::vector<PaymentRow>& rows) {
  std::vector<std::pair<qint64, size_t>> order;
  // Every payment row counts as paid.
  if (state.statusFilter != PaymentStatusFilter::all && state.statusFilter != PaymentStatusFilter::paid) return order;
  order.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const PaymentRow& row = rows[i];
    if (state.keepsRow(row)) {
      // A key of 0 is taken as not filled in, and the key is then computed from the paid time.
      order.emplace_back(row.paidAtSortKey != 0 ? row.paidAtSortKey : PaymentsRowsBuilder::paidAtSortKey(row.paidAt),
                         i);
    }
  }
  // The builder's rows come newest first already; a stable sort of them
  // would change nothing.
  const auto newerFirst = [](const auto& a, const auto& b) { return a.first > b.first; };
  // Rows with equal keys stay in the order they came in.
  if (!std::is_sorted(order.begin(), order.end(), newerFirst)) std::stable_sort(order.begin(), order.end(), newerFirst);
  return order;
}

}  // namespace

std::vector<PaymentRow> PaymentsManagementState::visibleRows(const std::vector<PaymentRow>& rows) const {
  const auto order = paymentsVisibleOrder(*this, rows);
  std::vector<PaymentRow> kept;
  kept.reserve(order.size());
  for (const auto& [key, index] : order) kept.push_back(rows[index]);
  return kept;
}

std::vector<PaymentRow> PaymentsManagementState::visibleRows(std::vector<PaymentRow>&& rows) const {
  const auto order = paymentsVisibleOrder(*this, rows);
  // Kept rows in their own order: closed up in place, no second list.
  const bool inRowOrder = std::is_sorted(order.begin(), order.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
  if (inRowOrder) {
    for (size_t k = 0; k < order.size(); ++k) {
      // Indices rise here, so order[k].second is at least k and a move never overwrites a row
      // still to be read. With rows 0, 2 and 3 kept, row 2 moves to place 1 and row 3 to place 2,
      // and the erase below cuts the list to three. The test skips moving a row onto itself.
      if (order[k].second != k) rows[k] = std::move(rows[order[k].second]);
    }
    rows.erase(rows.begin() + std::ptrdiff_t(order.size()), rows.end());
    return std::move(rows);
  }
  // Sorting has changed the order, so moving in place could overwrite a row needed later. Each
  // index occurs once, so no row is moved from twice.
  std::vector<PaymentRow> kept;
  kept.reserve(order.size());
  for (const auto& [key, index] : order) kept.push_back(std::move(rows[index]));
  return kept;
}

}  // namespace quorvi
