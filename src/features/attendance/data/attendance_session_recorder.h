#pragma once

#include "core/error/result.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

class AutomaticObligationMaterializer;
class DatabaseConnection;
class MaintenanceCloudBackup;
class ParentPortalSyncCoordinator;
class SessionNotificationScheduler;
class WorkspaceOutboxDao;
class WorkspaceSessionService;
class WorkspaceSessionsSyncService;

/// Writes one student's attendance in one lesson. The workspace gate and
/// the status are checked first; then the lesson, its time and the
/// student's eligibility; then the attendance row (only its status and
/// note), the lesson's status, the dues and the outbox rows commit in one
/// transaction. After the commit come the backup mark, the parent-portal
/// notice, the lesson's reminders and a sync start: their errors are
/// logged, and the mark stays a success.
class AttendanceSessionRecorder {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    /// The dues step; none is skipped with a log line.
    AutomaticObligationMaterializer* dues = nullptr;
    /// Optional follow-ups: an absent one is skipped.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    ParentPortalSyncCoordinator* parentPortal = nullptr;
    SessionNotificationScheduler* notifications = nullptr;
    WorkspaceSessionsSyncService* sessionsSync = nullptr;
    WorkspaceOutboxDao* outbox = nullptr;
    /// The permission gate; none refuses every mark.
    const WorkspaceSessionService* session = nullptr;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  explicit AttendanceSessionRecorder(Dependencies dependencies);
  virtual ~AttendanceSessionRecorder() = default;

  /// The whole mark with its checks and follow-ups; never throws.
  [[nodiscard]] virtual Result<Unit> record(const Student& student, const std::optional<QString>& sessionId,
                                            const std::optional<QString>& groupId, const QString& status);

  /// The statuses a mark may write.
  [[nodiscard]] static bool isSupportedStatus(const QString& status);

private:
  Dependencies deps_;
};

}  // namespace quorvi
