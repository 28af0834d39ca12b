#pragma once

#include "core/error/result.h"
#include "features/finance/presentation/bloc/finance_state.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

namespace quorvi {

class CreditBalancesCubit;
class DatabaseConnection;
class ExchangeRateCubit;
class FinanceCubit;
class PaymentsManagementCubit;
class StudentPaymentsCubit;

// The account scope's recipes of the payments state holders: each reads its
// collaborators from the scope once, when it is made.

[[nodiscard]] std::shared_ptr<FinanceCubit> makeFinanceCubit();
/// FinanceCubit's history as its read worker reads it: the summaries of the
/// `months` months before `month`, oldest first, over `db`.
[[nodiscard]] Result<std::vector<FinancePeriodSummary>> readFinanceHistory(DatabaseConnection& db,
                                                                           const QDateTime& month, int months);
/// FinanceCubit's month as its read worker reads it: the month's overview
/// (report, expenses, student rows) over `db`, the students by `readStudents`.
[[nodiscard]] Result<FinanceLoaded> readFinanceMonth(
    DatabaseConnection& db, const QDateTime& month,
    const std::function<Result<std::vector<Student>>(DatabaseConnection&)>& readStudents);
[[nodiscard]] std::unique_ptr<StudentPaymentsCubit> makeStudentPaymentsCubit();
[[nodiscard]] std::unique_ptr<ExchangeRateCubit> makeExchangeRateCubit();
[[nodiscard]] std::unique_ptr<PaymentsManagementCubit> makePaymentsManagementCubit();
[[nodiscard]] std::unique_ptr<CreditBalancesCubit> makeCreditBalancesCubit();

}  // namespace quorvi
