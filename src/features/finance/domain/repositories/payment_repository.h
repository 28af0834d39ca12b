#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/record_payment_request.h"

#include <QString>

namespace quorvi {

/// The one road by which money enters the ledger and moves in it.
class PaymentRepository {
public:
  virtual ~PaymentRepository() = default;

  /// Records the payment with its allocations; answers the id of the
  /// payment that stands for the request (the first one on a retry with
  /// the same operation id).
  [[nodiscard]] virtual Result<QString> recordPayment(const RecordPaymentRequest& request) = 0;
};

/// Schedules the upload of a student's parent-portal data.
class ParentPortalSyncCoordinator {
public:
  virtual ~ParentPortalSyncCoordinator() = default;
  virtual void notifyStudent(const QString& studentId) = 0;
};

}  // namespace quorvi
