/*
 * Assembles the cubit by filling its dependency struct with closures over two freshly created use
 * cases, the dues materializer and the revision service. Calls on the first two closures run on
 * the captured use cases, while the dues closures go through the service locator each time and
 * discard what the materializer returns.
 */
#include "core/di/student_finance_recipe.h"

#include "core/di/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"

namespace quorvi {

std::unique_ptr<StudentFinanceCubit> makeStudentFinanceCubit() {
  // Used only while this function runs: the dues closures call sl() again instead of capturing
  // this reference.
  ServiceLocator& l = sl();
  // Ownership passes into a shared_ptr that the closure copies, so the use case lives as long as
  // any copy of the closure does.
  std::shared_ptr<GetStudentFinance> read(l.create<GetStudentFinance>().release());
  std::shared_ptr<GetStudentSessionCycleHistory> cycles(l.create<GetStudentSessionCycleHistory>().release());
  // The materializer is looked up at the call, as the finance read does.
  return std::make_unique<StudentFinanceCubit>(StudentFinanceCubit::Dependencies{
      .readFinance =
          [read](const QString& studentId, const std::optional<QDateTime>& referenceDate, bool allMonths,
                 bool includeUnpaidArrears) {
            // Designated initialisers must follow the field order of Options; naming the fields
            // also keeps the two adjacent bools from being swapped unnoticed.
            return read->call(studentId, GetStudentFinance::Options{.referenceDate = referenceDate,
                                                                    .allMonths = allMonths,
                                                                    .includeUnpaidArrears = includeUnpaidArrears});
          },
      .readCycleHistory = [cycles](const QString& studentId) { return cycles->call(studentId); },
      .ensureGroupMonthlyDues =
          [](int year, int month, const QString& studentId) {
            (void)sl().get<AutomaticObligationMaterializerImpl>().ensureMonthlyGroupObligations(
                year, month, std::nullopt, studentId, false, false);
          },
      .ensurePrivateMonthlyDues =
          [](int year, int month, const QString& studentId) {
            (void)sl().get<AutomaticObligationMaterializerImpl>().ensurePrivateMonthlyObligations(year, month,
                                                                                                 studentId);
          },
      .revisions = &l.get<FinanceRevisionService>(),
  });
}

}  // namespace quorvi
