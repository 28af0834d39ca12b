#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"

#include "core/di/finance_revision_service.h"

namespace quorvi {

StudentFinanceCubit::StudentFinanceCubit(Dependencies deps)
    : SafeEmitMixin(StudentFinanceInitial{}), deps_(std::move(deps)) {}

StudentFinanceCubit::~StudentFinanceCubit() = default;

void StudentFinanceCubit::load(const QString& studentId, bool) { studentId_ = studentId; }

void StudentFinanceCubit::selectPeriod(const std::optional<FinancePeriod>& period) {
  if (studentId_) selectedPeriod_ = period;
}

void StudentFinanceCubit::close() {
  changes_.cancel();
  SafeEmitMixin::close();
}

QDateTime StudentFinanceCubit::referenceDateOf(const FinancePeriod& period) {
  return QDate(period.year, period.month, 1).startOfDay();
}

void StudentFinanceCubit::ensureMonthlyObligations(const QString&) {}

std::vector<SessionCycleSummary> StudentFinanceCubit::loadCycleHistory(const QString&) { return {}; }

}  // namespace quorvi
