/*
 * Assembles the student finance cubit in one of two forms: with reads that run as jobs on a
 * database worker, or with reads called directly through use cases from the locator. Both forms
 * use the same functions for creating monthly dues and the same revision service, so only the way
 * of reading differs. Balance writes are handed out apart from the cubit, as a set of functions
 * that stays unset when the service for them is not registered.
 */
#include "features/finance/student_finance_recipe.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/repositories/session_cycle_read_repository_impl.h"
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/data/services/student_balance_adjustment_service.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"

#include <QDebug>

namespace quorvi {

// The service is fetched when the function runs, not when it is made, so a stored function uses
// whatever is registered by then. The result is dropped, so a failure is not reported to the
// caller from here.
GetStudentFinance::EnsureMonthlyDues studentGroupMonthlyDues() {
  return [](int year, int month, const QString& studentId) {
    (void)sl().get<AutomaticObligationMaterializerImpl>().ensureMonthlyGroupObligations(year, month, std::nullopt,
                                                                                      studentId, false, false);
  };
}

GetStudentFinance::EnsureMonthlyDues studentPrivateMonthlyDues() {
  return [](int year, int month, const QString& studentId) {
    (void)sl().get<AutomaticObligationMaterializerImpl>().ensurePrivateMonthlyObligations(year, month, studentId);
  };
}

// Callers must check that a function is set before calling it. Registration is tested once, here,
// while the service is fetched at each call, so the functions may be used only as long as it stays
// registered.
StudentBalanceWrites registeredStudentBalanceWrites() {
  StudentBalanceWrites writes;
  if (!sl().isRegistered<StudentBalanceAdjustmentService>()) return writes;
  // Looked up at each call: the service belongs to the open account.
  writes.setDueAmount = [](qint64 amount, const QString& obligationId, const QString& studentId,
                           const QString& operationId) {
    return sl().get<StudentBalanceAdjustmentService>().setDueAmount(amount, obligationId, studentId, operationId);
  };
  writes.previewSettlement = [](const QString& studentId) {
    return sl().get<StudentBalanceAdjustmentService>().previewSettlement(studentId);
  };
  writes.settleBalance = [](const QString& studentId) {
    return sl().get<StudentBalanceAdjustmentService>().settleBalance(studentId);
  };
  return writes;
}

namespace {

// One load's reads over a worker's connection, with repositories made for
// it: stored and built-in rates only, and no dues made (that is a write).
Result<StudentFinanceCubit::Reads> readStudentFinanceOn(DatabaseConnection& db, const QString& studentId,
                                                        const GetStudentFinance::Options& options) {
  // These objects point to one another and to the connection, so each is declared after those it
  // uses, and none outlives the call.
  ExchangeRateService rates(db.dao<ExchangeRatesDao>(), nullptr, {});
  FinanceReadRepositoryImpl reads(FinanceReadRepositoryImpl::Dependencies{.database = &db, .rates = &rates});
  BillingRepositoryImpl billing(db);
  GetStudentFinance finance(GetStudentFinance::Dependencies{.reads = &reads, .billing = &billing});
  Result<StudentFinanceSnapshot> snapshot = finance.call(studentId, options);
  // A failed finance read ends the load with its error, before the cycles are read; the cycle
  // history alone may fail without spoiling the result.
  if (!snapshot) return std::unexpected(snapshot.error());
  StudentFinanceCubit::Reads out{std::move(*snapshot), {}};
  SessionCycleReadRepositoryImpl cycles(db);
  // As on the UI thread: a failed cycle read leaves the history empty.
  if (auto history = cycles.getStudentCycleHistory(studentId)) out.cycles = std::move(*history);
  else qWarning().noquote() << "[StudentFinance] cycle history read failed:" << history.error().message();
  return out;
}

}  // namespace

// Falls back to direct reads when no worker is registered. Otherwise the direct read functions
// stay unset and readOnWorker takes their place. The cubit shares ownership of the worker but only
// points to the revision service.
std::unique_ptr<StudentFinanceCubit> makeStudentFinanceCubitReadingOnWorker() {
  if (!sl().isRegistered<DatabaseReadWorker>()) return makeStudentFinanceCubit();
  ServiceLocator& l = sl();
  return std::make_unique<StudentFinanceCubit>(StudentFinanceCubit::Dependencies{
      .ensureGroupMonthlyDues = studentGroupMonthlyDues(),
      .ensurePrivateMonthlyDues = studentPrivateMonthlyDues(),
      .revisions = &l.get<FinanceRevisionService>(),
      .worker = l.getShared<DatabaseReadWorker>(),
      .readOnWorker =
          [](const QString& studentId, const std::optional<QDateTime>& referenceDate, bool allMonths,
             bool includeUnpaidArrears) -> StudentFinanceCubit::ReadOnWorker {
        // Reading takes two steps: this outer function gets the request and returns a job, which
        // later receives the worker's connection. The job holds copies of the id and the options,
        // since the references passed in may be gone when it runs.
        const GetStudentFinance::Options options{
            .referenceDate = referenceDate, .allMonths = allMonths, .includeUnpaidArrears = includeUnpaidArrears};
        return [studentId, options](DatabaseConnection& db) { return readStudentFinanceOn(db, studentId, options); };
      },
  });
}

std::unique_ptr<StudentFinanceCubit> makeStudentFinanceCubit() {
  ServiceLocator& l = sl();
  // Moved from unique to shared ownership because the lambdas below capture the use cases and have
  // to be copyable. The use cases then live as long as the functions do, and the same instances
  // serve every load of this cubit.
  std::shared_ptr<GetStudentFinance> read(l.create<GetStudentFinance>().release());
  std::shared_ptr<GetStudentSessionCycleHistory> cycles(l.create<GetStudentSessionCycleHistory>().release());
  return std::make_unique<StudentFinanceCubit>(StudentFinanceCubit::Dependencies{
      .readFinance =
          [read](const QString& studentId, const std::optional<QDateTime>& referenceDate, bool allMonths,
                 bool includeUnpaidArrears) {
            return read->call(studentId, GetStudentFinance::Options{.referenceDate = referenceDate,
                                                                    .allMonths = allMonths,
                                                                    .includeUnpaidArrears = includeUnpaidArrears});
          },
      .readCycleHistory = [cycles](const QString& studentId) { return cycles->call(studentId); },
      .ensureGroupMonthlyDues = studentGroupMonthlyDues(),
      .ensurePrivateMonthlyDues = studentPrivateMonthlyDues(),
      .revisions = &l.get<FinanceRevisionService>(),
  });
}

}  // namespace quorvi
