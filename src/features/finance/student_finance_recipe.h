#pragma once

// Offered for reuse by other features.

#include "core/error/result.h"
#include "features/finance/domain/usecases/get_student_finance.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace quorvi {

class StudentFinanceCubit;

/// One student's monthly group dues, or private dues, of a month, through
/// the scope's materializer looked up at the call.
[[nodiscard]] GetStudentFinance::EnsureMonthlyDues studentGroupMonthlyDues();
[[nodiscard]] GetStudentFinance::EnsureMonthlyDues studentPrivateMonthlyDues();

/// The balance adjustment writes of the account scope, as the adjust sheet
/// and the settle flow call them; empty functions outside an account.
struct StudentBalanceWrites {
  std::function<Result<bool>(qint64 amount, const QString& obligationId, const QString& studentId,
                             const QString& operationId)>
      setDueAmount;
  std::function<Result<std::map<QString, qint64>>(const QString& studentId)> previewSettlement;
  std::function<Result<std::map<QString, qint64>>(const QString& studentId)> settleBalance;
};
[[nodiscard]] StudentBalanceWrites registeredStudentBalanceWrites();

/// A new student finance state holder over the account scope's finance
/// read, cycle history, dues materializer and change feed.
[[nodiscard]] std::unique_ptr<StudentFinanceCubit> makeStudentFinanceCubit();

/// The same, reading the snapshot and the cycles on the account's read
/// worker when it has one (this month's dues are still made on this
/// thread first), for a page that opens with the student's finance.
[[nodiscard]] std::unique_ptr<StudentFinanceCubit> makeStudentFinanceCubitReadingOnWorker();

}  // namespace quorvi
