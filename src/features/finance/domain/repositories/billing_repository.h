#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/billing_obligation.h"

#include <QStringList>

#include <vector>

namespace quorvi {

/// The billing reads the finance views build on.
class BillingRepository {
public:
  virtual ~BillingRepository() = default;
  /// The student's payable current lesson dues, by due date.
  [[nodiscard]] virtual Result<std::vector<BillingObligation>> getStudentObligations(const QString& studentId) = 0;
  /// The live allocations of the dues on live payments, each with its
  /// reversed amount.
  [[nodiscard]] virtual Result<std::vector<PaymentAllocation>> getAllocationsForObligations(
      const QStringList& obligationIds) = 0;
};

}  // namespace quorvi
