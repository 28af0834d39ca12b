/*
 * Builds the payments state holders from the service locator and supplies two month reads that run
 * over a given database connection. Each make function looks up its collaborators at the call, so
 * they must be registered by then. With a DatabaseReadWorker registered, makeFinanceCubit hands
 * both month reads to its cubit, and makeCreditBalancesCubit passes a read of its own. Those reads
 * build a short-lived repository over the connection they get and report failures as Result
 * values.
 */
#include "features/finance/payments_state_holder_recipes.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/expenses_dao.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/finance_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/presentation/bloc/credit_balances_cubit.h"
#include "features/finance/presentation/bloc/exchange_rate_cubit.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/students/domain/usecases/get_all_students.h"

namespace quorvi {

namespace {

// The month's group and private dues, through the scope's materializer
// looked up at the call.
MonthlyDuesEnsurer paymentsRecipeMonthlyDues() {
  // Neither lambda captures anything: the materializer is fetched anew on each run, and its return
  // value is dropped, so holders of these hooks get no result from them.
  return MonthlyDuesEnsurer{
      .ensureMonthlyGroupObligations =
          [](int year, int month) {
            (void)sl().get<AutomaticObligationMaterializerImpl>().ensureMonthlyGroupObligations(
                year, month, std::nullopt, std::nullopt, false, false);
          },
      .ensurePrivateMonthlyObligations =
          [](int year, int month) {
            (void)sl().get<AutomaticObligationMaterializerImpl>().ensurePrivateMonthlyObligations(year, month);
          },
  };
}

// GetAllStudents keeps its repository alive with it.
std::shared_ptr<UseCase<std::vector<Student>, NoParams>> paymentsRecipeAllStudents() {
  // The use case is built from a reference to the repository, so `repository` must stay declared
  // first: members are built in order and destroyed in reverse.
  struct Owned {
    std::shared_ptr<StudentsRepository> repository = sl().getShared<StudentsRepository>();
    GetAllStudents useCase{*repository};
  };
  auto owned = std::make_shared<Owned>();
  // Aliasing constructor: the pointer leads to `useCase` but shares ownership of the whole Owned,
  // so the repository stays held until the last copy is gone.
  return std::shared_ptr<UseCase<std::vector<Student>, NoParams>>(owned, &owned->useCase);
}

}  // namespace

// Adds one summary per earlier month and leaves `month` itself out. For 15 March 2024 and months =
// 2, `first` is 1 March, n = 2 reads January and n = 1 reads February. One failed report ends the
// whole read with its error, and the summaries gathered so far are dropped.
Result<std::vector<FinancePeriodSummary>> readFinanceHistory(DatabaseConnection& db, const QDateTime& month,
                                                             int months) {
  // Made here for the one read: stored and built-in rates over this
  // connection, never the network.
  ExchangeRateService rates(db.dao<ExchangeRatesDao>(), nullptr, {});
  // `reads` is given the address of `rates`, so `rates` is declared before it and destroyed after
  // it.
  FinanceReadRepositoryImpl reads(FinanceReadRepositoryImpl::Dependencies{.database = &db, .rates = &rates});
  std::vector<FinancePeriodSummary> history;
  // A negative count would turn into a huge size_t, so it is raised to 0; the loop does not run
  // then either, and the list comes back empty.
  history.reserve(size_t(std::max(0, months)));
  const QDate first(month.date().year(), month.date().month(), 1);
  for (int n = months; n >= 1; --n) {
    const auto [start, next] = FinanceCubit::monthBounds(first.addMonths(-n).startOfDay());
    // The end passed is the last millisecond before `next`, which keeps `next` itself out of the
    // range.
    auto report = reads.getPeriodReport(start, next.addMSecs(-1));
    if (!report) return std::unexpected(report.error());
    const std::vector<Expense> expenses = db.dao<ExpensesDao>().getExpensesByMonth(start.date().month(), start.date().year());
    history.push_back(FinanceCubit::summaryOf(*report, expenses));
  }
  return history;
}

// Reads the students, then the report, then the expenses; a failure of either of the first two
// returns its error before `loaded` is filled. An empty `readStudents` is allowed and leaves
// studentRowsOf with no students.
Result<FinanceLoaded> readFinanceMonth(
    DatabaseConnection& db, const QDateTime& month,
    const std::function<Result<std::vector<Student>>(DatabaseConnection&)>& readStudents) {
  // As the history: stored and built-in rates over this connection.
  ExchangeRateService rates(db.dao<ExchangeRatesDao>(), nullptr, {});
  FinanceReadRepositoryImpl reads(FinanceReadRepositoryImpl::Dependencies{.database = &db, .rates = &rates});
  std::vector<Student> students;
  if (readStudents) {
    auto read = readStudents(db);
    if (!read) return std::unexpected(read.error());
    students = std::move(*read);
  }
  const auto [start, next] = FinanceCubit::monthBounds(month);
  auto report = reads.getPeriodReport(start, next.addMSecs(-1));
  if (!report) return std::unexpected(report.error());
  FinanceLoaded loaded;
  loaded.expenses = db.dao<ExpensesDao>().getExpensesByMonth(start.date().month(), start.date().year());
  // Needs loaded.expenses already filled, since the summary joins the report with them.
  loaded.summary = FinanceCubit::summaryOf(*report, loaded.expenses);
  loaded.studentRows = FinanceCubit::studentRowsOf(*report, students);
  // Only this month goes in here; the months before it are what readFinanceHistory returns.
  loaded.last12Months = {loaded.summary};
  loaded.selectedMonth = month;
  loaded.isFetching = false;
  return loaded;
}

std::shared_ptr<FinanceCubit> makeFinanceCubit() {
  ServiceLocator& l = sl();
  FinanceCubit::Dependencies deps{
      .getAllStudents = paymentsRecipeAllStudents(),
      .dues = paymentsRecipeMonthlyDues(),
      .reads = l.getShared<FinanceReadRepository>(),
      .finance = l.getShared<FinanceRepository>(),
      .revisions = &l.get<FinanceRevisionService>(),
  };
  // The year's history grows with the account: it is read on the worker.
  if (l.isRegistered<DatabaseReadWorker>()) {
    deps.worker = l.getShared<DatabaseReadWorker>();
    deps.readHistory = readFinanceHistory;
    // So does the month's overview (a report over every student of the
    // month); its dues are still made on this thread first.
    deps.readMonth = [students = l.getShared<StudentsRepository>()](const QDateTime& month) {
      // The outer lambda takes the student read from the repository; the returned one carries just
      // the month and that function, and reads over the connection it is handed.
      return [month, readStudents = students->allStudentsReadElsewhere()](DatabaseConnection& db) {
        return readFinanceMonth(db, month, readStudents);
      };
    };
  }
  return std::make_shared<FinanceCubit>(std::move(deps));
}

// The revision service goes in as a plain pointer, so the locator's instance must outlive the
// cubit.
std::unique_ptr<StudentPaymentsCubit> makeStudentPaymentsCubit() {
  ServiceLocator& l = sl();
  return std::make_unique<StudentPaymentsCubit>(l.getShared<FinanceReadRepository>(), l.getShared<PaymentRepository>(),
                                                &l.get<FinanceRevisionService>());
}

// Both callbacks hold the service by reference, so it must outlive the cubit made here.
std::unique_ptr<ExchangeRateCubit> makeExchangeRateCubit() {
  ExchangeRateService& service = sl().get<ExchangeRateService>();
  return std::make_unique<ExchangeRateCubit>(ExchangeRateCubit::Dependencies{
      .rateDetails = [&service](const QString& from, const QString& to) -> std::optional<ExchangeRateQuote> {
        const auto details = service.getRateDetails(from, to);
        if (!details) return std::nullopt;
        return ExchangeRateQuote{details->rate, details->source};
      },
      .convert = [&service](const QString& from, const QString& to,
                            double amount) { return service.convert(from, to, amount); },
  });
}

std::unique_ptr<PaymentsManagementCubit> makePaymentsManagementCubit() {
  ServiceLocator& l = sl();
  return std::make_unique<PaymentsManagementCubit>(PaymentsManagementCubit::Dependencies{
      .dues = paymentsRecipeMonthlyDues(),
      .payments = l.getShared<PaymentRepository>(),
      .reads = l.getShared<FinanceReadRepository>(),
      .finance = l.getShared<FinanceRepository>(),
      .revisions = &l.get<FinanceRevisionService>(),
  });
}

std::unique_ptr<CreditBalancesCubit> makeCreditBalancesCubit() {
  ServiceLocator& l = sl();
  if (!l.isRegistered<DatabaseReadWorker>())
    return std::make_unique<CreditBalancesCubit>(l.getShared<FinanceReadRepository>(), &l.get<FinanceRevisionService>());
  // Every credit of the account: read on the worker, over its connection.
  return std::make_unique<CreditBalancesCubit>(
      l.getShared<FinanceReadRepository>(), &l.get<FinanceRevisionService>(), qtDelayScheduler(),
      l.getShared<DatabaseReadWorker>(), [](DatabaseConnection& db) {
        // `.rates` is left unset here, unlike in the two month reads, and the repository lives for
        // this one call.
        FinanceReadRepositoryImpl reads(FinanceReadRepositoryImpl::Dependencies{.database = &db});
        return reads.getStudentsWithAvailableCredit();
      });
}

}  // namespace quorvi
