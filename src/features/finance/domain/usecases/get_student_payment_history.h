#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/finance_read_repository.h"

namespace quorvi {

/// Every payment of a student with its dues and the per-currency totals;
/// forwards to the repository.
class GetStudentPaymentHistory final : public UseCase<StudentPaymentHistorySnapshot, QString> {
public:
  explicit GetStudentPaymentHistory(FinanceReadRepository& repository) : repository_(repository) {}
  Result<StudentPaymentHistorySnapshot> call(const QString& studentId) override {
    return repository_.getStudentPaymentHistory(studentId);
  }

private:
  FinanceReadRepository& repository_;
};

}  // namespace quorvi
