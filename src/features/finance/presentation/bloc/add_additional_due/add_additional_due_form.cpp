#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_form.h"

#include <limits>

namespace quorvi {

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
  if (__builtin_mul_overflow(*amount, qint64(studentCount()), &total)) return std::nullopt;
  return total;
}

qint64 AddAdditionalDueForm::totalAmount() const { return checkedTotalAmount().value_or(0); }

std::optional<qint64> AddAdditionalDueForm::parseAmount(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  qint64 value = 0;
  for (const QChar c : trimmed) {
    // digitValue reads Western, Eastern Arabic and Persian digits alike.
    const int d = c.digitValue();
    if (d < 0) return std::nullopt;
    if (value > (std::numeric_limits<qint64>::max() - d) / 10) return std::nullopt;
    value = value * 10 + d;
  }
  return value;
}

}  // namespace quorvi
