/*
 * Builds the next form state by copying the current one and overwriting the fields whose change
 * carries a value, so an empty change set gives an equal state and the current one stays
 * untouched.
 */
#include "features/groups/presentation/bloc/create_group_form_state.h"

namespace quorvi {

namespace {

template <class T>
void replaceFormFieldIfGiven(T& field, const std::optional<T>& given) {
  // What counts is whether a value was given, not what it holds: an empty string, a zero or an
  // empty day list still replaces the old one.
  if (given) field = *given;
}

}  // namespace

CreateGroupFormState CreateGroupFormState::copyWith(const CreateGroupFormChanges& c) const {
  CreateGroupFormState next = *this;
  replaceFormFieldIfGiven(next.name, c.name);
  replaceFormFieldIfGiven(next.whatsappLink, c.whatsappLink);
  replaceFormFieldIfGiven(next.price, c.price);
  // The grade is optional in the state too, so the helper's T would be deduced as two different
  // types; this assigns the optional itself.
  if (c.selectedGrade) next.selectedGrade = c.selectedGrade;
  replaceFormFieldIfGiven(next.isActive, c.isActive);
  replaceFormFieldIfGiven(next.paymentType, c.paymentType);
  replaceFormFieldIfGiven(next.currency, c.currency);
  replaceFormFieldIfGiven(next.groupType, c.groupType);
  replaceFormFieldIfGiven(next.sessionsPerBillingCycle, c.sessionsPerBillingCycle);
  replaceFormFieldIfGiven(next.sessionCycleCollectionTiming, c.sessionCycleCollectionTiming);
  replaceFormFieldIfGiven(next.firstMonthBillingMode, c.firstMonthBillingMode);
  replaceFormFieldIfGiven(next.customFirstMonthAmount, c.customFirstMonthAmount);
  replaceFormFieldIfGiven(next.autoRenewSessionCycle, c.autoRenewSessionCycle);
  replaceFormFieldIfGiven(next.selectedDaySchedules, c.selectedDaySchedules);
  replaceFormFieldIfGiven(next.groupDuration, c.groupDuration);
  replaceFormFieldIfGiven(next.existingSchedules, c.existingSchedules);
  replaceFormFieldIfGiven(next.isLoadingSchedules, c.isLoadingSchedules);
  replaceFormFieldIfGiven(next.selectedColor, c.selectedColor);
  replaceFormFieldIfGiven(next.groupStartDate, c.groupStartDate);
  replaceFormFieldIfGiven(next.groupStartDatePreset, c.groupStartDatePreset);
  return next;
}

}  // namespace quorvi
