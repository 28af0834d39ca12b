#pragma once

#include "core/di/account_maintenance_services.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace quorvi {

class DatabaseConnection;
class DatabaseReadWorker;
class SessionNotificationScheduler;
struct OccurrenceDiagnosticReport;

struct ScheduleOccurrenceDstRepairResult {
  /// Lessons soft-deleted because their right slot already had a row.
  int retiredCount = 0;
  /// Lessons moved to their right day.
  int movedCount = 0;
  /// The generator's errors left alone because they carry data.
  int protectedCount = 0;
  friend bool operator==(const ScheduleOccurrenceDstRepairResult&, const ScheduleOccurrenceDstRepairResult&) = default;
};

/// Moves the lessons that daylight-saving time pushed one day early back to
/// their slot's day, or retires them when that occurrence already has a
/// row; only untouched "scheduled" lessons, in one transaction. Then fixes
/// their reminders, queues them for the workspace and marks the backup.
class ScheduleOccurrenceDstRepairService final : public MaintenanceScheduleDstRepair {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    /// None: no reminders to fix.
    SessionNotificationScheduler* notifications = nullptr;
    /// None: the backup is not marked.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// Where repair() reads its diagnosis, which scans every generated
    /// lesson; none: on `db`, on the caller's thread.
    std::shared_ptr<DatabaseReadWorker> reads;
  };

  explicit ScheduleOccurrenceDstRepairService(Dependencies deps);
  ~ScheduleOccurrenceDstRepairService() override;

  /// Errors propagate; then nothing is changed.
  ScheduleOccurrenceDstRepairResult repairNow();
  /// The start-up step's form of repairNow(): with a read worker, the
  /// diagnosis is read there and the few repairs are written here.
  [[nodiscard]] QFuture<DstRepairCounts> repair() override;

private:
  ScheduleOccurrenceDstRepairResult apply(const OccurrenceDiagnosticReport& report);

  Dependencies deps_;
  // Asked by a diagnosis that arrives after the service has gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
