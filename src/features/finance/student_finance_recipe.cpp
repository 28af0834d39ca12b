#include "features/finance/student_finance_recipe.h"

#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"
#include "features/finance/data/services/student_balance_adjustment_service.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"

namespace quorvi {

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

std::unique_ptr<StudentFinanceCubit> makeStudentFinanceCubit() {
  ServiceLocator& l = sl();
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
