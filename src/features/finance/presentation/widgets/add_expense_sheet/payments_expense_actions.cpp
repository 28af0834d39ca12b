/*
 * Asks before deleting an expense, deletes it through steps supplied by the caller, and offers an
 * undo. Each step may be empty and is checked before its call. The confirmation and the undo run
 * later than the call that set them up, so they hold the widget by a guarded pointer and the steps
 * by copy.
 */
#include "features/finance/presentation/widgets/add_expense_sheet/payments_expense_actions.h"

#include "core/database/tables/finance_tables.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "l10n/app_localizations.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

namespace quorvi {

// A description of spaces alone counts as empty and is replaced by the general word. Otherwise it
// is quoted untrimmed: Rent gives "Rent" in quotes.
QString PaymentsExpenseActions::deleteMessage(const QString& description, bool en) {
  const QString label = description.trimmed().isEmpty() ? (en ? QStringLiteral("Expenses") : QStringLiteral("المصاريف"))
                                                        : description;
  const QString quoted = u'"' + label + u'"';
  if (en) return quoted + QStringLiteral(" will be removed from this month's expenses.");
  return QStringLiteral("سيتم حذف ") + quoted + QStringLiteral(" من مصروفات الشهر.");
}

void PaymentsExpenseActions::showDeletedWithUndo(QWidget* context, const QString& message, DeleteSteps steps) {
  const bool en = AppLocalizations::of(context).isEnglish();
  QPointer<QWidget> view(context);
  AppSnackBar::showSuccessWithUndo(
      context, message,
      [view, steps] {
        if (!steps.restore) return;
        // The restore runs even when the view is gone; only the error message and the reload are
        // then left out.
        const Result<Unit> restored = steps.restore();
        if (!view) return;
        if (!restored) {
          // A failed undo must not pass silently: the record stays deleted.
          const AppLocalizations& l10n = AppLocalizations::of(view);
          // The caller may explain the error in words of its own; without an explanation the
          // general message is shown.
          const std::optional<QString> why = steps.refusal ? steps.refusal(restored.error(), l10n) : std::nullopt;
          AppSnackBar::showError(view, why.value_or(l10n.pick(u"حدث خطأ", u"An error occurred")));
          return;
        }
        if (steps.reload) steps.reload();
      },
      en ? QStringLiteral("Undo") : QStringLiteral("تراجع"));
}

void PaymentsExpenseActions::handleDeleteExpense(QWidget* context, const Expense& expense, DeleteSteps steps) {
  const bool en = AppLocalizations::of(context).isEnglish();
  QPointer<QWidget> view(context);
  ConfirmationDialog::show(context, en ? QStringLiteral("Delete expense?") : QStringLiteral("حذف المصروف؟"),
                           deleteMessage(expense.description, en), {}, {}, true)
      .then(context, [view, steps](bool yes) {
        if (!yes || !view) return;
        if (!steps.remove || !steps.remove()) return;  // a failed delete shows nothing
        if (steps.reload) steps.reload();
        // The reload may destroy the view, so it is checked again before being used as context.
        if (!view) return;
        const bool english = AppLocalizations::of(view).isEnglish();
        showDeletedWithUndo(view, english ? QStringLiteral("Expense deleted") : QStringLiteral("تم حذف المصروف"), steps);
      });
}

}  // namespace quorvi
