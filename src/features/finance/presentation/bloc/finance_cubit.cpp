#include "features/finance/presentation/bloc/finance_cubit.h"

#include "core/di/finance_revision_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/finance_repository.h"

namespace quorvi {

FinanceCubit::FinanceCubit(Dependencies deps) : SafeEmitMixin(FinanceInitial{}), deps_(std::move(deps)) {
  selectedMonth_ = deps_.clock ? deps_.clock() : QDateTime::currentDateTime();
}

FinanceCubit::~FinanceCubit() = default;

void FinanceCubit::loadCurrentMonth() { load(selectedMonth_); }

void FinanceCubit::changeMonth(const QDateTime& month) {
  selectedMonth_ = month;
  load(month);
}

bool FinanceCubit::addExpense(const ExpenseEntity&) { return false; }

void FinanceCubit::close() { SafeEmitMixin::close(); }

std::pair<QDateTime, QDateTime> FinanceCubit::monthBounds(const QDateTime& month) {
  const QDate first(month.date().year(), month.date().month(), 1);
  return {first.startOfDay(), first.addMonths(1).startOfDay()};
}

FinancePeriodSummary FinanceCubit::summaryOf(const FinancePeriodReport&, const std::vector<Expense>&) { return {}; }

std::vector<FinanceStudentRow> FinanceCubit::studentRowsOf(const FinancePeriodReport&, const std::vector<Student>&) {
  return {};
}

Student FinanceCubit::placeholderStudent(const QString& studentId) {
  Student s;
  s.id = studentId;
  return s;
}

void FinanceCubit::load(const QDateTime&) {}
void FinanceCubit::onFinanceChange() {}
void FinanceCubit::loadHistoryStep(int, QDateTime, int, std::vector<FinancePeriodSummary>, FinancePeriodSummary) {}
std::optional<FinancePeriodReport> FinanceCubit::readReport(const QDateTime&, int, bool) { return std::nullopt; }
std::optional<std::vector<Expense>> FinanceCubit::readExpenses(const QDateTime&, int, bool) { return std::nullopt; }
void FinanceCubit::emitError(const QString&, int) {}

}  // namespace quorvi
