/*
 * Copies a loaded overview with selected fields replaced, and finds the loaded overview inside a
 * state.
 */
#include "features/finance/presentation/bloc/finance_state.h"

namespace quorvi {

FinanceLoaded FinanceLoaded::copyWith(const Changes& changes) const {
  FinanceLoaded next = *this;
  // Tests whether a value was given, not the value itself, so false is applied too.
  if (changes.isFetching) next.isFetching = *changes.isFetching;
  if (changes.last12Months) next.last12Months = *changes.last12Months;
  if (changes.selectedMonth) next.selectedMonth = *changes.selectedMonth;
  return next;
}

const FinanceLoaded* financeLoadedOf(const FinanceState& state) { return std::get_if<FinanceLoaded>(&state); }

}  // namespace quorvi
