#pragma once

#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/entities/record_payment_request.h"

#include <QHash>

#include <vector>

namespace quorvi {

/// Decides which dues a payment without an explicit split pays, and how
/// much goes to each. Writes and reads nothing; money it leaves over stays
/// with the student as credit.
class PaymentAllocationResolver final {
public:
  /// `allocatedAmounts`: net amount already applied per due (absent: 0).
  [[nodiscard]] static std::vector<AllocationRequest> resolve(const QHash<QString, qint64>& allocatedAmounts,
                                                              const std::vector<BillingObligation>& obligations,
                                                              const RecordPaymentRequest& request);
};

}  // namespace quorvi
