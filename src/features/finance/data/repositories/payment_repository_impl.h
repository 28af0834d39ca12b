#pragma once

#include "features/finance/domain/repositories/payment_repository.h"

#include <QDateTime>

#include <functional>
#include <optional>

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
/// leaves it.
class PaymentRepositoryImpl final : public PaymentRepository {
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

private:
  /// The side effects after a committed payment write, in their order.
  void afterPaymentWrite(const QString& studentId, const std::optional<QString>& groupId);

  Dependencies deps_;
};


}  // namespace quorvi
