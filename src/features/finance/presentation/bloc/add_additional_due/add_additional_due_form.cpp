/*
 * Copies an add-due form with changes, checks whether it can be submitted and works out its total,
 * leaving all questions about recipients to the selection it holds.
 */
#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_form.h"

namespace quorvi {

// An argument left out keeps its field. Since an empty newAmount already means "keep", removing
// the amount needs clearAmount.
AddAdditionalDueForm AddAdditionalDueForm::copyWith(std::optional<qint64> newAmount, bool clearAmount,
                                                    std::optional<QString> newName,
                                                    std::optional<AssignAdditionalDueSelection> newSelection) const {
  AddAdditionalDueForm f = *this;
  if (clearAmount) {
    f.amount.reset();
  } else if (newAmount) {
    f.amount = newAmount;
  }
  if (newName) f.name = *newName;
  if (newSelection) f.selection = *newSelection;
  return f;
}

AddAdditionalDueFormValidation AddAdditionalDueForm::validation() const {
  if (name.trimmed().isEmpty()) return AddAdditionalDueFormValidation::emptyName;
  // The presence test comes first, so an empty amount is not dereferenced. Zero and negative
  // amounts are refused.
  if (!amount || *amount < 1) return AddAdditionalDueFormValidation::invalidAmount;
  switch (selection.validation()) {
    case AdditionalDueSelectionValidation::valid: return AddAdditionalDueFormValidation::valid;
    case AdditionalDueSelectionValidation::emptyStudentSelection:
      return AddAdditionalDueFormValidation::emptyStudentSelection;
    case AdditionalDueSelectionValidation::groupNotResolved: return AddAdditionalDueFormValidation::groupNotResolved;
    case AdditionalDueSelectionValidation::emptyGroup: return AddAdditionalDueFormValidation::emptyGroup;
  }
  return AddAdditionalDueFormValidation::valid;
}

int AddAdditionalDueForm::studentCount() const { return int(selection.effectiveStudentIds().size()); }

std::optional<qint64> AddAdditionalDueForm::checkedTotalAmount() const {
  if (!amount) return qint64(0);
  qint64 total = 0;
  // The builtin returns true on overflow. An amount of 2500 for 3 students gives 7500.
  if (__builtin_mul_overflow(*amount, qint64(studentCount()), &total)) return std::nullopt;
  return total;
}

// A zero can mean no amount, no students or an overflow; only checkedTotalAmount tells the
// overflow apart.
qint64 AddAdditionalDueForm::totalAmount() const { return checkedTotalAmount().value_or(0); }

}  // namespace quorvi
