#pragma once

// The teacher's expenses as the add-expense sheet hands them over, with the
// two enumerations stored in the expenses table.
#include <QDateTime>
#include <QString>
#include <QStringView>

namespace quorvi {

/// What an expense was for (`expenses.category`, stored as the value's name).
enum class ExpenseCategory { rent, internet, tools, centerCommission, subscriptions, transport, other };

/// How often an expense comes back (`expenses.recurrence`). Only stored:
/// nothing here creates the later occurrences.
enum class ExpenseRecurrence { once, monthly, yearly };

[[nodiscard]] QString toStorage(ExpenseCategory value);
[[nodiscard]] QString toStorage(ExpenseRecurrence value);

/// The category whose stored name equals `text` exactly; any other text
/// (another letter case, the empty text) is `other`.
[[nodiscard]] ExpenseCategory expenseCategoryFromString(QStringView text);
/// The label the expense screens show for a category.
[[nodiscard]] QString expenseCategoryLabel(ExpenseCategory category, bool arabic);

/// A new expense. The rate and source are the sheet's estimate; the
/// repository takes its own when storing.
struct ExpenseEntity {
  ExpenseCategory category = ExpenseCategory::other;
  QString description;
  /// Whole units of `currency`.
  qint64 amount = 0;
  QString currency = QStringLiteral("EGP");
  double exchangeRate = 1.0;
  QString exchangeRateSource;
  ExpenseRecurrence recurrence = ExpenseRecurrence::once;
  /// When the expense was paid; its local month files it.
  QDateTime date;

  friend bool operator==(const ExpenseEntity&, const ExpenseEntity&) = default;
};

}  // namespace quorvi
