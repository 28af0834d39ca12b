#pragma once

#include "features/billing/domain/private_billing_changes.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace quorvi {

class DatabaseConnection;
class FinanceRevisionService;
class MaintenanceCloudBackup;

/// The private billing changes over the account's file; the monthly run and
/// the lesson step it repeats are the billing engine's, passed in.
class PrivateBillingChangesImpl final : public PrivateBillingChanges {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// Absent: not marked (a debug line).
    MaintenanceCloudBackup* cloudBackup = nullptr;
    /// Absent: nothing published (a debug line).
    FinanceRevisionService* revisions = nullptr;
    /// The private monthly run of one student and month, recalculating
    /// what exists.
    std::function<void(int year, int month, const QString& studentId)> recalculatePrivateMonth;
    /// The dues of one lesson, as a local change.
    std::function<void(const QString& sessionId)> reconcileSession;
    /// "Now"; empty: the system clock.
    std::function<QDateTime()> clock;
  };

  explicit PrivateBillingChangesImpl(Dependencies dependencies);

  void reconcilePrivateBillingStartChange(const QDateTime& newStart, const QDateTime& previousStart,
                                          const QString& studentId) override;
  int reapplyBillingAdjustment(const QString& studentId) override;
  bool applyPendingSwitchBilling(const QString& sessionId) override;

private:
  /// Soft-deletes the due when no allocation ever named it.
  void removeDueWithoutHistory(const QString& dueId);
  [[nodiscard]] QDateTime now() const;

  Dependencies deps_;
};

}  // namespace quorvi
