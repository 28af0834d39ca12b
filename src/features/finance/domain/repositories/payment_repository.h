#pragma once

#include "core/database/tables/ledger_tables.h"
#include "core/error/result.h"
#include "features/finance/domain/entities/record_payment_request.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The one road by which money enters the ledger and moves in it.
class PaymentRepository {
public:
  virtual ~PaymentRepository() = default;

  /// Records the payment with its allocations; answers the id of the
  /// payment that stands for the request (the first one on a retry with
  /// the same operation id).
  [[nodiscard]] virtual Result<QString> recordPayment(const RecordPaymentRequest& request) = 0;

  /// The student's live payments, newest payment date first.
  [[nodiscard]] virtual Result<std::vector<Payment>> getPaymentsByStudent(const QString& studentId) = 0;
  /// Writes the edited row. Once a payment has ledger activity only its
  /// date, method and notes may change. A repeat under the same operation
  /// id answers the first result without writing.
  [[nodiscard]] virtual Result<Unit> updatePayment(const Payment& payment,
                                                   const std::optional<QString>& operationId = std::nullopt) = 0;
  /// Soft-deletes a payment without ledger activity.
  [[nodiscard]] virtual Result<Unit> deletePayment(const QString& paymentId,
                                                   const std::optional<QString>& operationId = std::nullopt) = 0;
  /// Brings a deleted payment back; refused once it has ledger activity.
  [[nodiscard]] virtual Result<Unit> restorePayment(const QString& paymentId,
                                                    const std::optional<QString>& operationId = std::nullopt) = 0;
};

/// Schedules the upload of a student's parent-portal data.
class ParentPortalSyncCoordinator {
public:
  virtual ~ParentPortalSyncCoordinator() = default;
  virtual void notifyStudent(const QString& studentId) = 0;
};

}  // namespace quorvi
