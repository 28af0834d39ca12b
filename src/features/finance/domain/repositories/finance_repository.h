#pragma once

#include "core/database/tables/finance_tables.h"
#include "core/database/tables/ledger_tables.h"
#include "core/error/result.h"
#include "features/finance/domain/entities/expense_entity.h"

#include <QString>

#include <functional>
#include <vector>

namespace quorvi {

class DatabaseConnection;

/// The teacher's expenses and the two month reads of payments. None of the
/// reads orders its rows.
class FinanceRepository {
public:
  virtual ~FinanceRepository() = default;

  /// Stores the expense with its amount in the base currency at today's rate.
  [[nodiscard]] virtual Result<Unit> addExpense(const ExpenseEntity& expense) = 0;
  /// Soft-deletes the expense; an unknown id fails.
  [[nodiscard]] virtual Result<Unit> deleteExpense(const QString& id) = 0;
  /// Undoes a delete; an unknown id fails.
  [[nodiscard]] virtual Result<Unit> restoreExpense(const QString& id) = 0;
  /// Live expenses filed under the month (1..12) and year.
  [[nodiscard]] virtual Result<std::vector<Expense>> getExpensesByMonth(int month, int year) = 0;
  /// Live payments made for the period or paid inside its local month.
  [[nodiscard]] virtual Result<std::vector<Payment>> getPaymentsForWorkspaceMonth(int month, int year) = 0;
  /// Live payments made for the period; those without a period never appear.
  [[nodiscard]] virtual Result<std::vector<Payment>> getPaymentsByMonth(int month, int year) = 0;
  /// getPaymentsByMonth made to run on another thread over that thread's
  /// own connection. None where the repository cannot read that way.
  [[nodiscard]] virtual std::function<Result<std::vector<Payment>>(DatabaseConnection&)> paymentsByMonthReadElsewhere(
      int month, int year) {
    (void)month;
    (void)year;
    return {};
  }
};

}  // namespace quorvi
