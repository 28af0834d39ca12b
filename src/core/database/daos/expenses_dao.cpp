/*
 * Records expenses, reads them by month, and marks them deleted or live again. Both changes of
 * state go by id and pass their row count through requireChanged, which turns a count of zero into
 * an error.
 */
#include "core/database/daos/expenses_dao.h"

#include "core/database/daos/ledger_errors.h"
#include "core/database/daos/ledger_money.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

const ExpensesTable& expenses() { return ExpensesTable::instance(); }

// An undo or a delete of an expense that is not there must not pass for done.
qint64 requireChanged(qint64 changed, const QString& id) {
  if (changed == 0) throw LedgerStateError(u"Expense not found: "_s + id);
  return changed;
}

}  // namespace

std::vector<Expense> ExpensesDao::getExpensesByMonth(int month, int year) {
  return db().select(expenses(), "SELECT * FROM expenses WHERE is_deleted = 0 AND month = ? AND year = ?",
                     {month, year});
}

void ExpensesDao::insert(const ExpensesCompanion& expense) {
  // Only present amounts are checked, and before the insert, so an amount that fails the check is
  // never written.
  if (expense.amount.present()) checkLedgerMoney(expense.amount.value());
  if (expense.amountInBaseCurrency.present()) checkLedgerMoney(expense.amountInBaseCurrency.value());
  db().insert(expenses(), expense);
}

qint64 ExpensesDao::softDeleteExpense(const QString& id) {
  const QDateTime now = QDateTime::currentDateTime();
  ExpensesCompanion c;
  c.isDeleted = true;
  c.deletedAt = now;
  c.updatedAt = now;
  // The condition does not look at is_deleted, so deleting an already deleted expense succeeds and
  // renews its times.
  return requireChanged(db().update(expenses(), c, "id = ?", {id}), id);
}

qint64 ExpensesDao::restoreExpense(const QString& id) {
  ExpensesCompanion c;
  c.isDeleted = false;
  // Assigning nullopt writes NULL; leaving the field alone would keep the old deletion time.
  c.deletedAt = std::nullopt;
  c.updatedAt = QDateTime::currentDateTime();
  return requireChanged(db().update(expenses(), c, "id = ?", {id}), id);
}

}  // namespace quorvi
