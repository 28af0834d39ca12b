#pragma once

#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/domain/repositories/session_cycle_payment_repository.h"

#include "core/access/workspace_permission.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class ExchangeRateService;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class WorkspaceSessionService;
struct BillingObligation;

/// The ledger's payment road. Checks the workspace permission before any
/// read, validates before any read, settles retries inside the ledger
/// write, and runs its side effects (backup mark, parent portal, finance
/// change) only for a payment created now, after the commit. No exception
/// leaves it. It is also the session cycles' payment road.
class PaymentRepositoryImpl final : public PaymentRepository, public SessionCyclePaymentRepository {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    ExchangeRateService* rates = nullptr;
    /// The permission gate; none refuses every write.
    const WorkspaceSessionService* session = nullptr;
    /// Optional: an absent one is skipped with a debug line.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    ParentPortalSyncCoordinator* parentPortal = nullptr;
    FinanceRevisionService* revisions = nullptr;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  explicit PaymentRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<QString> recordPayment(const RecordPaymentRequest& request) override;
  [[nodiscard]] Result<std::vector<Payment>> getPaymentsByStudent(const QString& studentId) override;
  [[nodiscard]] Result<Unit> updatePayment(const Payment& payment,
                                           const std::optional<QString>& operationId = std::nullopt) override;
  [[nodiscard]] Result<Unit> deletePayment(const QString& paymentId,
                                           const std::optional<QString>& operationId = std::nullopt) override;
  [[nodiscard]] Result<Unit> restorePayment(const QString& paymentId,
                                            const std::optional<QString>& operationId = std::nullopt) override;
  [[nodiscard]] Result<Unit> settleCreditToObligations(const std::vector<ObligationAllocationRequest>& allocations,
                                                       const QString& paymentId,
                                                       const std::optional<QString>& operationId = std::nullopt) override;
  [[nodiscard]] Result<Unit> correctPayment(qint64 amount, const QString& paymentId, const QString& reason,
                                            const std::optional<QString>& operationId = std::nullopt) override;
  [[nodiscard]] Result<Unit> refundCredit(qint64 amount, const QString& paymentId, const std::optional<QString>& reason,
                                          const std::optional<QString>& operationId = std::nullopt) override;
  [[nodiscard]] Result<PaymentCorrectionImpact> getCorrectionImpact(const QString& paymentId) override;

  [[nodiscard]] Result<SessionCyclePaymentQuote> getPaymentQuote(qint64 billingCycleIndex,
                                                                 const std::optional<QString>& groupId,
                                                                 const QString& obligationId, const QString& sourceId,
                                                                 const QString& studentId) override;
  /// Needs the add-payments permission; a refusal writes nothing.
  [[nodiscard]] Result<QString> recordCyclePayment(const SessionCyclePaymentRequest& request) override;

private:
  /// The side effects after a committed payment write, in their order.
  void afterPaymentWrite(const QString& studentId, const std::optional<QString>& groupId);
  /// The common body of a correction and a refund.
  [[nodiscard]] Result<Unit> reverse(qint64 amount, const QString& kind, const QString& paymentId,
                                     const std::optional<QString>& reason, const std::optional<QString>& operationId);
  /// None when the account may write with `permission`, else the refusal.
  [[nodiscard]] std::optional<Failure> permissionRefusal(WorkspacePermission permission) const;
  /// The base currency and the rate to it, or the "no rate" refusal.
  [[nodiscard]] Result<std::pair<double, QString>> rateToBase(const QString& currency);
  /// Whose payment a committed sheet write changed: the follow-ups' target.
  struct ChangedPayment {
    QString studentId;
    std::optional<QString> groupId;
  };
  using SheetWrite = std::function<Result<std::optional<ChangedPayment>>()>;
  /// Runs a sheet write once per operation id, recorded with the write in
  /// one transaction: a repeat of a succeeded request writes nothing and
  /// succeeds; the same id with another request is an idempotency conflict.
  /// The follow-ups run after the commit, for a first write only.
  [[nodiscard]] Result<Unit> onceForOperation(const std::optional<QString>& operationId, const QString& kind,
                                              const QString& requestKey, const SheetWrite& write);

  Dependencies deps_;
};


}  // namespace quorvi
