/*
 * Stores, soft-deletes and restores expenses, and reads expenses and payments by month. A write
 * first asks financeRefusal, then runs inside guardRepository, calls its DAO and last queues the
 * follow-ups through afterExpenseWrite; a refusal or a thrown error leaves before that queueing.
 * The reads skip the permission gate and go straight to the DAO. The methods share deps_, whose
 * pointers are borrowed: the database must be set, while the other services are tested for null
 * before use.
 */
#include "features/finance/data/repositories/finance_repository_impl.h"

#include "core/database/daos/expenses_dao.h"
#include "core/database/daos/ledger_money.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_connection.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/error/repository_guard.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>

namespace quorvi {

FinanceRepositoryImpl::FinanceRepositoryImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {}

std::optional<Failure> FinanceRepositoryImpl::financeRefusal() const {
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(WorkspacePermission::manageFinance);
}

// The lambda copies the two pointers instead of capturing this, so it does not need the repository
// to exist when the commit comes; the two services must still exist then.
void FinanceRepositoryImpl::afterExpenseWrite() {
  deps_.database->runAfterCommit([backup = deps_.cloudBackup, revisions = deps_.revisions] {
    if (backup)
      backup->markDirty();
    else
      qDebug() << "[Expenses] no cloud backup registered; not marking it";
    if (revisions) revisions->publish();
  });
}

Result<Unit> FinanceRepositoryImpl::addExpense(const ExpenseEntity& expense) {
  if (auto refusal = financeRefusal()) return failed<Unit>(*refusal);
  return guardRepository<Unit>(FailureKind::Database, QString(), [&]() -> Result<Unit> {
    // Without a teacher row the expense is still accepted: the base currency falls back to EGP and
    // the teacher id is stored empty.
    const auto teacher = deps_.database->dao<TeacherDao>().getTeacher();
    const QString base = teacher ? teacher->currency : QStringLiteral("EGP");
    // The sheet's own estimate is not trusted: the rate is taken now. With
    // no rate known at all the expense is refused rather than stored at a
    // made-up 1.0, which would put a wrong amount into the month's totals.
    const auto rate = deps_.rates ? deps_.rates->getRateDetails(expense.currency, base) : std::nullopt;
    if (!rate)
      return failed<Unit>(
          DatabaseFailure(QStringLiteral("No exchange rate is known for %1 to %2.").arg(expense.currency, base)));

    // Month and year are taken from the local day, not the UTC one. With a local zone of UTC+3, 31
    // January 22:30 UTC is 1 February 01:30, so the row gets month 2.
    const QDate localDay = expense.date.toLocalTime().date();
    auto row = ExpensesCompanion::insert(teacher ? teacher->id : QString(), toStorage(expense.category),
                                         expense.description, expense.amount, expense.date, localDay.month(),
                                         localDay.year());
    row.currency = expense.currency;
    // The converted amount, the rate and its source come from one lookup, so the row shows how its
    // base amount was made.
    row.amountInBaseCurrency = ledgerAmountInBase(expense.amount, rate->rate);
    row.exchangeRateUsed = rate->rate;
    row.exchangeRateSource = rate->source;
    row.recurrence = toStorage(expense.recurrence);
    deps_.database->dao<ExpensesDao>().insert(row);
    afterExpenseWrite();
    return Unit{};
  });
}

// The member pointer selects the DAO write, so delete and restore cannot drift apart in permission
// or follow-ups. The number the DAO returns is ignored.
Result<Unit> FinanceRepositoryImpl::changeExpenseState(const QString& id, qint64 (ExpensesDao::*write)(const QString&)) {
  if (auto refusal = financeRefusal()) return failed<Unit>(*refusal);
  return guardRepository<Unit>(FailureKind::Database, QString(), [&] {
    // The storage refuses an id that matches no expense: nothing is published.
    (deps_.database->dao<ExpensesDao>().*write)(id);
    afterExpenseWrite();
    return Unit{};
  });
}

Result<Unit> FinanceRepositoryImpl::deleteExpense(const QString& id) {
  return changeExpenseState(id, &ExpensesDao::softDeleteExpense);
}

Result<Unit> FinanceRepositoryImpl::restoreExpense(const QString& id) {
  return changeExpenseState(id, &ExpensesDao::restoreExpense);
}

Result<std::vector<Expense>> FinanceRepositoryImpl::getExpensesByMonth(int month, int year) {
  return guardRepository<std::vector<Expense>>(FailureKind::Database, QString(), [&] {
    return deps_.database->dao<ExpensesDao>().getExpensesByMonth(month, year);
  });
}

Result<std::vector<Payment>> FinanceRepositoryImpl::getPaymentsForWorkspaceMonth(int month, int year) {
  return guardRepository<std::vector<Payment>>(FailureKind::Database, QString(), [&] {
    return deps_.database->dao<PaymentDao>().getPaymentsForWorkspaceMonth(month, year);
  });
}

Result<std::vector<Payment>> FinanceRepositoryImpl::getPaymentsByMonth(int month, int year) {
  return guardRepository<std::vector<Payment>>(FailureKind::Database, QString(), [&] {
    return deps_.database->dao<PaymentDao>().getPaymentsByBillingPeriod(month, year);
  });
}

std::function<Result<std::vector<Payment>>(DatabaseConnection&)> FinanceRepositoryImpl::paymentsByMonthReadElsewhere(
    int month, int year) {
  // A plain read: no rates, rights or change feed are needed there.
  return [month, year](DatabaseConnection& db) {
    // The temporary repository works on the caller's connection alone. The returned function holds
    // just the two numbers, so it uses nothing of the repository that made it.
    FinanceRepositoryImpl reads(Dependencies{.database = &db});
    return reads.getPaymentsByMonth(month, year);
  };
}

}  // namespace quorvi
