#pragma once

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <optional>

namespace quorvi {

// What the account's maintenance after sign-in needs of services that other
// areas build (schedule engine, billing, payments, notifications, parent
// portal, backup, device identity). Each area registers its service in the
// account scope under the interface here; while one is not registered, the
// step that needs it is skipped with a log line.

/// The cloud backup of the account.
class MaintenanceCloudBackup {
public:
  virtual ~MaintenanceCloudBackup() = default;
  /// The cloud baseline is known; the first automatic check follows 20 s later.
  virtual void markCloudBaselineResolved() = 0;
  /// Follows the application lifecycle (pause, close, resume).
  virtual void startLifecycleWatch() = 0;
  /// The local data changed; an upload follows.
  virtual void markDirty() = 0;
};

/// The installation's stable device id.
class MaintenanceDeviceIdentity {
public:
  virtual ~MaintenanceDeviceIdentity() = default;
  /// The stored id, created and stored first when missing.
  [[nodiscard]] virtual QFuture<QString> getOrCreateDeviceId() = 0;
};

/// Counts of a rolling-horizon materialisation.
struct MaterializationCounts {
  int created = 0;
  int existing = 0;
  friend bool operator==(const MaterializationCounts&, const MaterializationCounts&) = default;
};

/// The schedule engine's occurrence generation and its orphan repair.
class MaintenanceScheduleEngine {
public:
  virtual ~MaintenanceScheduleEngine() = default;
  /// Materialises the recurring schedules' lessons between the two instants.
  [[nodiscard]] virtual QFuture<void> generateSessionsForRange(const QDateTime& start, const QDateTime& end) = 0;
  /// Makes sure occurrences exist from now up to the horizon's end.
  [[nodiscard]] virtual QFuture<MaterializationCounts> materializeRollingHorizon() = 0;
  /// Deactivates deleted students' schedules and removes their future lessons.
  [[nodiscard]] virtual QFuture<void> repairOrphanPrivateSchedules() = 0;
};

struct DstRepairCounts {
  int retired = 0;
  int moved = 0;
  int kept = 0;  // the occurrences protected from the repair
  friend bool operator==(const DstRepairCounts&, const DstRepairCounts&) = default;
};

/// Repairs schedule occurrences shifted by daylight-saving changes.
class MaintenanceScheduleDstRepair {
public:
  virtual ~MaintenanceScheduleDstRepair() = default;
  [[nodiscard]] virtual QFuture<DstRepairCounts> repair() = 0;
};

/// Moves a session-cycle group's billing start back to the group's start.
class MaintenanceSessionCycleStartDateRepair {
public:
  virtual ~MaintenanceSessionCycleStartDateRepair() = default;
  [[nodiscard]] virtual QFuture<void> repair() = 0;
};

/// Repairs zero-priced session cycles of groups with a session price.
class MaintenanceSessionCycleZeroPriceRepair {
public:
  virtual ~MaintenanceSessionCycleZeroPriceRepair() = default;
  [[nodiscard]] virtual QFuture<void> repair() = 0;
};

/// Recounts every group's session cycles once per account.
class MaintenanceSessionCycleGroupRecount {
public:
  virtual ~MaintenanceSessionCycleGroupRecount() = default;
  [[nodiscard]] virtual QFuture<void> runOnce() = 0;
};

/// Repairs legacy finance resets.
class MaintenanceFinanceResetRepair {
public:
  virtual ~MaintenanceFinanceResetRepair() = default;
  [[nodiscard]] virtual QFuture<void> repairLegacyResets() = 0;
};

struct GroupTransferDuesRepairCounts {
  int scanned = 0;
  int preserved = 0;
  int cancelled = 0;
  int flagged = 0;
  int ambiguous = 0;
  friend bool operator==(const GroupTransferDuesRepairCounts&, const GroupTransferDuesRepairCounts&) = default;
};

/// Repairs the dues of group transfers once per account; none when it had
/// already run.
class MaintenanceGroupTransferDuesRepair {
public:
  virtual ~MaintenanceGroupTransferDuesRepair() = default;
  [[nodiscard]] virtual QFuture<std::optional<GroupTransferDuesRepairCounts>> runOnce() = 0;
};

struct PrivateEnrollmentDuesLeakRepairCounts {
  int scanned = 0;
  int cancelled = 0;
  int flagged = 0;
  friend bool operator==(const PrivateEnrollmentDuesLeakRepairCounts&,
                         const PrivateEnrollmentDuesLeakRepairCounts&) = default;
};

/// Repairs dues that leaked from private enrolments once per account; none
/// when it had already run.
class MaintenancePrivateEnrollmentDuesLeakRepair {
public:
  virtual ~MaintenancePrivateEnrollmentDuesLeakRepair() = default;
  [[nodiscard]] virtual QFuture<std::optional<PrivateEnrollmentDuesLeakRepairCounts>> runOnce() = 0;
};

/// The local notification engine.
class MaintenanceNotificationEngine {
public:
  virtual ~MaintenanceNotificationEngine() = default;
  [[nodiscard]] virtual QFuture<void> init() = 0;
  /// Asks the platform for the notification permissions.
  [[nodiscard]] virtual QFuture<void> requestPermissions() { return QtFuture::makeReadyFuture(); }
};

/// Remote push for the signed-in user.
class MaintenanceRemotePush {
public:
  virtual ~MaintenanceRemotePush() = default;
  [[nodiscard]] virtual QFuture<void> start() = 0;
};

/// Uploads the parent-portal links that are not uploaded yet.
class MaintenanceParentPortalSync {
public:
  virtual ~MaintenanceParentPortalSync() = default;
  [[nodiscard]] virtual QFuture<void> retryUnsyncedLinks() = 0;
};

/// The automatic local backup.
class MaintenanceLocalBackup {
public:
  virtual ~MaintenanceLocalBackup() = default;
  /// Writes a local backup when one is due.
  [[nodiscard]] virtual QFuture<void> checkAndRunAutoBackup() = 0;
};

}  // namespace quorvi
