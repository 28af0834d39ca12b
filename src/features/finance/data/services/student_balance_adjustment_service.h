#pragma once

#include "core/error/result.h"

#include <QSet>
#include <QString>

#include <map>
#include <optional>

namespace quorvi {

class DatabaseConnection;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class WorkspaceSessionService;

/// Waiving what a student still owes up to this month, and setting one
/// due's amount by hand. Needs the finance permission; a write that changed
/// something marks the backup and publishes a change for the student.
class StudentBalanceAdjustmentService final {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// The permission gate; none refuses every write.
    const WorkspaceSessionService* session = nullptr;
    FinanceRevisionService* revisions = nullptr;
    MaintenanceCloudBackup* cloudBackup = nullptr;
  };

  explicit StudentBalanceAdjustmentService(Dependencies dependencies) : deps_(dependencies) {}

  /// What settleBalance would waive now, per currency; writes nothing.
  [[nodiscard]] Result<std::map<QString, qint64>> previewSettlement(const QString& studentId);
  /// Writes the open dues of this month and earlier down to what they
  /// received, all in one transaction or none; answers what was waived, per
  /// currency.
  [[nodiscard]] Result<std::map<QString, qint64>> settleBalance(const QString& studentId);
  /// Sets the due's amount by hand (0..its original amount); true when the
  /// due changed, false when it already asked that amount, a
  /// ValidationFailure when the due is gone. A repeat under the same
  /// operation id writes nothing.
  [[nodiscard]] Result<bool> setDueAmount(qint64 amount, const QString& obligationId, const QString& studentId,
                                          const std::optional<QString>& operationId = std::nullopt);

private:
  [[nodiscard]] std::optional<Failure> financeRefusal() const;
  void afterBalanceWrite(const QString& studentId);

  Dependencies deps_;
  /// Operation ids whose hand-set amount was written and published here.
  QSet<QString> doneOperations_;
};

}  // namespace quorvi
