/*
 * Hands a session-cycle payment request to the repository and returns its string result or its
 * error unchanged.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/session_cycle_payment_repository.h"

namespace quorvi {

/// Records a session-cycle payment; forwards to the repository.
class RecordSessionCyclePayment final : public UseCase<QString, SessionCyclePaymentRequest> {
public:
  explicit RecordSessionCyclePayment(SessionCyclePaymentRepository& repository) : repository_(repository) {}
  Result<QString> call(const SessionCyclePaymentRequest& request) override {
    return repository_.recordCyclePayment(request);
  }

private:
  // Held by reference, so the repository must outlive this use case.
  SessionCyclePaymentRepository& repository_;
};

}  // namespace quorvi
