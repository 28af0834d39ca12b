#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace quorvi {

class DatabaseConnection;
class FinanceRevisionService;
class MaintenanceCloudBackup;

/// Brings a private student's existing dues and lessons in line after the
/// teacher changed his billing start, his discount or exemption, or added a
/// lesson while a switch of billing model is still pending. Errors reach the
/// caller; each step is safe to repeat.
class PrivateBillingChanges final {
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

  explicit PrivateBillingChanges(Dependencies dependencies);

  /// After the billing start moved from `previousStart` to `newStart`: the
  /// private months from the earlier of the two through the current one are
  /// recalculated, the lessons from then on reconciled, and the dues before
  /// the stored start that never held money removed.
  void reconcilePrivateBillingStartChange(const QDateTime& newStart, const QDateTime& previousStart,
                                          const QString& studentId);
  /// After the discount or exemption changed: re-prices the open dues of the
  /// current month on that never held money; returns how many changed.
  int reapplyBillingAdjustment(const QString& studentId);
  /// For a private lesson just added before a pending switch of billing
  /// model takes effect: gives it the previous model and its price. True
  /// when the row changed.
  bool applyPendingSwitchBilling(const QString& sessionId);

private:
  /// Soft-deletes the due when no allocation ever named it.
  void removeDueWithoutHistory(const QString& dueId);
  [[nodiscard]] QDateTime now() const;

  Dependencies deps_;
};

}  // namespace quorvi
