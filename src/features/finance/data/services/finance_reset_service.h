#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/finance_reset_outcome.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace quorvi {

class DatabaseConnection;
class FinanceResetMarkerDao;
class FinanceResetTargetResolver;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class WorkspaceSessionService;

/// Clears the money records of one scope so the teacher can start that part
/// of the books again, leaving a reset marker behind. Nothing is removed
/// physically; a row an earlier reset already removed keeps its first
/// deletion time. Needs the finance permission.
class FinanceResetService final {
 public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    FinanceResetTargetResolver* resolver = nullptr;
    FinanceResetMarkerDao* markers = nullptr;
    /// None: the backup is not marked.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    FinanceRevisionService* revisions = nullptr;
    /// The permission gate; none refuses every reset.
    const WorkspaceSessionService* session = nullptr;
    /// Local "now"; the system clock when empty.
    std::function<QDateTime()> now;
  };

  explicit FinanceResetService(Dependencies dependencies);

  /// The targets as they are now; writes nothing.
  [[nodiscard]] Result<FinanceResetPreview> preview(const FinanceResetScope& scope, bool includeExpenses);
  /// Resets exactly `previewed` (the targets the teacher confirmed) in one
  /// transaction, then marks the backup and publishes one change. When the
  /// scope's targets are no longer `previewed`, fails with
  /// `financeResetTargetsChangedFailure()` and writes nothing; so does a
  /// refused permission.
  [[nodiscard]] Result<FinanceResetResult> execute(const FinanceResetScope& scope, bool includeExpenses,
                                                   FinanceResetMode mode, const FinanceResetTargets& previewed,
                                                   const std::optional<QString>& reason = std::nullopt);

  /// The marker's metadata JSON, keys in their stored order.
  [[nodiscard]] static std::string metadataJson(const FinanceResetTargets& targets);

 private:
  [[nodiscard]] QDateTime now() const;
  void shrinkKeptPayments(const FinanceResetTargets& targets);

  Dependencies deps_;
};

}  // namespace quorvi
