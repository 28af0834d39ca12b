#pragma once

#include "core/error/result.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quorvi {

class AppLocalizations;
struct Expense;

/// The payments workspace's delete-with-undo actions (expenses and payments).
class PaymentsExpenseActions final {
public:
  PaymentsExpenseActions() = delete;

  struct DeleteSteps {
    /// Soft-deletes; true on success.
    std::function<bool()> remove;
    /// Restores the deleted record; the store's failure otherwise.
    std::function<Result<Unit>()> restore;
    /// Why the store refused the restore, in the language of `l10n`; unset
    /// or none: "An error occurred".
    std::function<std::optional<QString>(const Failure&, const AppLocalizations&)> refusal;
    /// Reloads the finance month after a delete and after an undo.
    std::function<void()> reload;
  };

  /// Asks "Delete expense?" naming the expense; on confirmation deletes,
  /// reloads and offers "Undo". A failed delete shows nothing.
  static void handleDeleteExpense(QWidget* context, const Expense& expense, DeleteSteps steps);

  /// The success notice `message` with "Undo": undo restores, then reloads;
  /// a failed restore shows its refusal or "An error occurred" / "حدث خطأ".
  static void showDeletedWithUndo(QWidget* context, const QString& message, DeleteSteps steps);

  /// The confirmation's message for an expense description.
  [[nodiscard]] static QString deleteMessage(const QString& description, bool english);
};

}  // namespace quorvi
