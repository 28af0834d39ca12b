#pragma once

#include <QDateTime>

#include <functional>

namespace quorvi {

class DatabaseConnection;
class MaintenanceCloudBackup;
class SessionCycleReconcilerImpl;

/// Moves the counting start of session-cycle groups whose start was set to
/// the group's creation although the group started earlier, then replays
/// the group's held lessons. A group's new start and its replays commit
/// together, so a failure leaves the group in the repair's selection for
/// the next start. Records nothing; finds nothing once the data is right.
class SessionCycleStartDateRepairService final {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    SessionCycleReconcilerImpl* reconciler = nullptr;
    /// None: the backup is not marked.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    std::function<QDateTime()> now;
  };

  explicit SessionCycleStartDateRepairService(Dependencies dependencies);

  /// The number of groups repaired; errors reach the caller.
  int repair();

private:
  Dependencies deps_;
};

}  // namespace quorvi
