#pragma once

#include "core/database/daos/ledger_credit_values.h"
#include "core/database/tables/ledger_tables.h"
#include "core/error/result.h"
#include "features/finance/domain/entities/record_payment_request.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// A due that a correction would reopen, with what it holds of the payment.
struct AffectedObligationImpact {
  QString obligationId;
  QString description;
  qint64 allocatedAmount = 0;
  friend bool operator==(const AffectedObligationImpact&, const AffectedObligationImpact&) = default;
};

/// What the correction sheet shows before the teacher confirms.
struct PaymentCorrectionImpact {
  qint64 paymentAmount = 0;
  qint64 allocatedAmount = 0;
  qint64 availableCredit = 0;
  QString currency;
  /// Oldest allocation first: the order in which a correction releases.
  std::vector<AffectedObligationImpact> affectedObligations;
  friend bool operator==(const PaymentCorrectionImpact&, const PaymentCorrectionImpact&) = default;
};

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

  // Moving money after recording; a repeat under the same operation id
  // writes and publishes nothing and succeeds.

  /// Applies the payment's free credit to the chosen dues.
  [[nodiscard]] virtual Result<Unit> settleCreditToObligations(const std::vector<ObligationAllocationRequest>& allocations,
                                                               const QString& paymentId,
                                                               const std::optional<QString>& operationId = std::nullopt) = 0;
  /// Marks part of a payment as recorded in error; allocations are released,
  /// oldest first, where the free credit does not cover it.
  [[nodiscard]] virtual Result<Unit> correctPayment(qint64 amount, const QString& paymentId, const QString& reason,
                                                    const std::optional<QString>& operationId = std::nullopt) = 0;
  /// Marks part of a payment's free credit as paid back.
  [[nodiscard]] virtual Result<Unit> refundCredit(qint64 amount, const QString& paymentId,
                                                  const std::optional<QString>& reason,
                                                  const std::optional<QString>& operationId = std::nullopt) = 0;
  [[nodiscard]] virtual Result<PaymentCorrectionImpact> getCorrectionImpact(const QString& paymentId) = 0;
};

/// Schedules the upload of a student's parent-portal data.
class ParentPortalSyncCoordinator {
public:
  virtual ~ParentPortalSyncCoordinator() = default;
  virtual void notifyStudent(const QString& studentId) = 0;
  /// Queues every live student of the group; errors are only logged.
  virtual void notifyGroup(const QString& groupId) = 0;
};

}  // namespace quorvi
