#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/session_cycle_payment_repository.h"

namespace quorvi {

/// The cycle a quote is asked for, by its full identity.
struct SessionCyclePaymentQuoteParams {
  QString studentId;
  QString obligationId;
  QString sourceId;
  std::optional<QString> groupId;
  qint64 billingCycleIndex = 0;
  friend bool operator==(const SessionCyclePaymentQuoteParams&, const SessionCyclePaymentQuoteParams&) = default;
};

/// What a session cycle still needs; forwards to the repository.
class GetSessionCyclePaymentQuote final : public UseCase<SessionCyclePaymentQuote, SessionCyclePaymentQuoteParams> {
public:
  explicit GetSessionCyclePaymentQuote(SessionCyclePaymentRepository& repository) : repository_(repository) {}
  Result<SessionCyclePaymentQuote> call(const SessionCyclePaymentQuoteParams& p) override {
    return repository_.getPaymentQuote(p.billingCycleIndex, p.groupId, p.obligationId, p.sourceId, p.studentId);
  }

private:
  SessionCyclePaymentRepository& repository_;
};

}  // namespace quorvi
