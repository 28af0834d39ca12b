#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/payment_repository.h"

namespace quorvi {

/// Records a payment from a payment sheet; forwards to the repository.
class RecordAllocatedPayment final : public UseCase<QString, RecordPaymentRequest> {
public:
  explicit RecordAllocatedPayment(PaymentRepository& repository) : repository_(repository) {}
  Result<QString> call(const RecordPaymentRequest& request) override { return repository_.recordPayment(request); }

private:
  PaymentRepository& repository_;
};

}  // namespace quorvi
