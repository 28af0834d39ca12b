/*
 * Changes the workspace's filters without reading any data. Each change copies the state, edits
 * the copy and emits it once, so fields that belong together, such as a month and its year, never
 * appear half changed. The setters also keep dependent fields in step, which the count of active
 * filters relies on.
 */
#include "features/finance/presentation/bloc/payments_management_cubit.h"

namespace quorvi {

// Adds one for each filter away from its default; the quick filter and the workspace mode are not
// counted. An overdue status, a chosen group and a period of March 2025 give 3.
int PaymentsManagementState::activeFilterCount() const {
  // The period and the date range count once each.
  return int(statusFilter != PaymentStatusFilter::all) + int(studentTypeFilter != u"all") +
         int(groupFilter.has_value()) + int(groupTypeFilter != u"all") + int(categoryFilter.has_value()) +
         int(billingModeFilter.has_value()) + int(periodMonth.has_value()) + int(methodFilter.has_value()) +
         int(currencyFilter.has_value()) + int(paymentDateFrom.has_value());
}

void PaymentsManagementCubit::changeStatusFilter(PaymentStatusFilter filter) {
  auto next = state();
  next.statusFilter = filter;
  emit(std::move(next));
}

void PaymentsManagementCubit::changeStudentTypeFilter(const QString& type) {
  auto next = state();
  next.studentTypeFilter = type;
  // A group read still under way is dropped as well, because loadSelectedGroupSummary compares the
  // filter with its own group id before emitting.
  if (type == u"individual") {
    // Private students belong to no group: the group filter and its finance go.
    next.groupFilter.reset();
    next.selectedGroupSnapshots.clear();
    next.isGroupSummaryLoading = false;
  }
  emit(std::move(next));
}

void PaymentsManagementCubit::changeCategoryFilter(const std::optional<QString>& value) {
  auto next = state();
  // Assigning the optional directly lets an absent value clear the filter.
  next.categoryFilter = value;
  emit(std::move(next));
}

void PaymentsManagementCubit::changeBillingModeFilter(const std::optional<QString>& value) {
  auto next = state();
  next.billingModeFilter = value;
  emit(std::move(next));
}

void PaymentsManagementCubit::changeMethodFilter(const std::optional<QString>& value) {
  auto next = state();
  next.methodFilter = value;
  emit(std::move(next));
}

void PaymentsManagementCubit::changeCurrencyFilter(const std::optional<QString>& value) {
  auto next = state();
  next.currencyFilter = value;
  emit(std::move(next));
}

void PaymentsManagementCubit::changePeriod(std::optional<int> month, std::optional<int> year) {
  auto next = state();
  // The month decides: a year without a month is ignored and clears both, so the count can look at
  // the month alone.
  if (!month) {
    next.periodMonth.reset();
    next.periodYear.reset();
  } else {
    next.periodMonth = month;
    next.periodYear = year;
  }
  emit(std::move(next));
}

void PaymentsManagementCubit::changePaymentDateRange(const std::optional<QDate>& from,
                                                     const std::optional<QDate>& to) {
  auto next = state();
  if (!from) {
    next.paymentDateFrom.reset();
    next.paymentDateTo.reset();
  } else {
    next.paymentDateFrom = from;
    // A start without an end becomes a single day: from 5 March alone gives 5 March to 5 March.
    // The end is therefore set exactly when the start is.
    next.paymentDateTo = to ? to : from;
  }
  emit(std::move(next));
}

void PaymentsManagementCubit::clearFilters() {
  // The month's data, the mode and what the screen keeps stay; every filter goes.
  auto next = state();
  next.quickFilter = QuickPaymentFilter::all;
  next.statusFilter = PaymentStatusFilter::all;
  next.studentTypeFilter = QStringLiteral("all");
  next.groupTypeFilter = QStringLiteral("all");
  next.groupFilter.reset();
  // The summary belongs to the group filter cleared above; left in place it would describe a group
  // no longer chosen.
  next.selectedGroupSnapshots.clear();
  next.isGroupSummaryLoading = false;
  next.categoryFilter.reset();
  next.billingModeFilter.reset();
  next.periodMonth.reset();
  next.periodYear.reset();
  next.methodFilter.reset();
  next.currencyFilter.reset();
  next.paymentDateFrom.reset();
  next.paymentDateTo.reset();
  emit(std::move(next));
}

}  // namespace quorvi
