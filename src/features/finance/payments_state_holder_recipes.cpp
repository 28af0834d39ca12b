#include "features/finance/payments_state_holder_recipes.h"

#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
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
  struct Owned {
    std::shared_ptr<StudentsRepository> repository = sl().getShared<StudentsRepository>();
    GetAllStudents useCase{*repository};
  };
  auto owned = std::make_shared<Owned>();
  return std::shared_ptr<UseCase<std::vector<Student>, NoParams>>(owned, &owned->useCase);
}

}  // namespace

std::shared_ptr<FinanceCubit> makeFinanceCubit() {
  ServiceLocator& l = sl();
  return std::make_shared<FinanceCubit>(FinanceCubit::Dependencies{
      .getAllStudents = paymentsRecipeAllStudents(),
      .dues = paymentsRecipeMonthlyDues(),
      .reads = l.getShared<FinanceReadRepository>(),
      .finance = l.getShared<FinanceRepository>(),
      .revisions = &l.get<FinanceRevisionService>(),
  });
}

std::unique_ptr<StudentPaymentsCubit> makeStudentPaymentsCubit() {
  ServiceLocator& l = sl();
  return std::make_unique<StudentPaymentsCubit>(l.getShared<FinanceReadRepository>(), l.getShared<PaymentRepository>(),
                                                &l.get<FinanceRevisionService>());
}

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
  return std::make_unique<CreditBalancesCubit>(l.getShared<FinanceReadRepository>(), &l.get<FinanceRevisionService>());
}

}  // namespace quorvi
