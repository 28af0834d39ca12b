#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/session_cycle_payment.h"

#include <QString>

#include <optional>

namespace quorvi {

/// The narrow payment road of session cycles: a quote, then one payment
/// that goes whole to the quoted cycle.
class SessionCyclePaymentRepository {
public:
  virtual ~SessionCyclePaymentRepository() = default;
  /// What the cycle still needs; refused when the identity does not match,
  /// the cycle cannot be paid or is already paid.
  [[nodiscard]] virtual Result<SessionCyclePaymentQuote> getPaymentQuote(qint64 billingCycleIndex,
                                                                         const std::optional<QString>& groupId,
                                                                         const QString& obligationId,
                                                                         const QString& sourceId,
                                                                         const QString& studentId) = 0;
  /// Records the payment with one allocation of its whole amount; answers
  /// the payment id (the first payment's on a retry of the same request).
  [[nodiscard]] virtual Result<QString> recordCyclePayment(const SessionCyclePaymentRequest& request) = 0;
};

}  // namespace quorvi
