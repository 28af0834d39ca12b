#pragma once

#include "features/finance/presentation/bloc/add_additional_due/additional_due_selection.h"

#include <QtGlobal>

namespace quorvi {

enum class AddAdditionalDueFormValidation { valid, emptyName, invalidAmount, emptyStudentSelection, groupNotResolved, emptyGroup };

/// What the teacher typed and chose on the add-due sheet.
struct AddAdditionalDueForm {
  QString name;
  std::optional<qint64> amount;
  AssignAdditionalDueSelection selection;

  /// `clearAmount` wins over a given amount.
  [[nodiscard]] AddAdditionalDueForm copyWith(std::optional<qint64> newAmount = std::nullopt, bool clearAmount = false,
                                              std::optional<QString> newName = std::nullopt,
                                              std::optional<AssignAdditionalDueSelection> newSelection = std::nullopt) const;

  /// Name first, then amount, then recipients.
  [[nodiscard]] AddAdditionalDueFormValidation validation() const;
  [[nodiscard]] bool canSubmit() const { return validation() == AddAdditionalDueFormValidation::valid; }
  [[nodiscard]] int studentCount() const;
  /// Amount times students; nothing when the product does not fit.
  [[nodiscard]] std::optional<qint64> checkedTotalAmount() const;
  /// 0 without an amount (and when the product would overflow).
  [[nodiscard]] qint64 totalAmount() const;

  friend bool operator==(const AddAdditionalDueForm&, const AddAdditionalDueForm&) = default;
};

}  // namespace quorvi
