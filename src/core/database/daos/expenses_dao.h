#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/finance_tables.h"

#include <QString>

#include <vector>

namespace quorvi {

/// The teacher's expenses: insert, the month read, and soft deletion with
/// restoring. No row is ever removed here.
class ExpensesDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Live expenses whose stored `month` and `year` (the local month of
  /// `paid_at`, set by the writer) match; no order.
  [[nodiscard]] std::vector<Expense> getExpensesByMonth(int month, int year);
  /// A plain insert; absent columns take their defaults.
  void insert(const ExpensesCompanion& expense);
  /// Marks the expense deleted, stamping `deleted_at` and `updated_at` with
  /// one time; returns the rows changed. Throws LedgerStateError when no
  /// expense has the id.
  qint64 softDeleteExpense(const QString& id);
  /// Makes the expense live again and clears `deleted_at`; returns the rows
  /// changed. Throws LedgerStateError when no expense has the id.
  qint64 restoreExpense(const QString& id);
};

}  // namespace quorvi
