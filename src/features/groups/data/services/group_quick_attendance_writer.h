#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "core/error/result.h"
#include "features/groups/domain/attendance/group_quick_attendance_mark.h"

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

/// Writes single marks into a group's current lesson, outside the full
/// attendance editor but under its rules: the workspace gate first (closed
/// when no gate is given), then in one transaction the attendance row (only
/// status, rating and homework), the lesson's status (its notes, score and
/// homework kept) and the outbox rows of both; after the commit the
/// reminders, the dues and the parent portal, and in every case the backup
/// mark and a sessions sync start, so the mark reaches the workspace.
class GroupQuickAttendanceWriter {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    /// Optional: an absent one is skipped.
    AutomaticObligationMaterializer* dues = nullptr;
    MaintenanceCloudBackup* cloudBackup = nullptr;
    ParentPortalSyncCoordinator* parentPortal = nullptr;
    SessionNotificationScheduler* notifications = nullptr;
    WorkspaceSessionsSyncService* sessionsSync = nullptr;
    WorkspaceOutboxDao* outbox = nullptr;
    /// The permission gate; none refuses every mark.
    const WorkspaceSessionService* session = nullptr;
  };

  explicit GroupQuickAttendanceWriter(Dependencies dependencies);
  virtual ~GroupQuickAttendanceWriter() = default;

  /// None when the account may record attendance, else the permission
  /// failure: only an account without a workspace skips the check.
  [[nodiscard]] std::optional<Failure> permissionRefusal() const;
  /// The group's latest lesson that has started and may be recorded; throws
  /// on a database error.
  [[nodiscard]] std::optional<SessionData> targetLesson(const QString& groupId) const;
  /// The status of the student's live attendance row in the lesson; a
  /// deleted row counts as none. Throws on a database error.
  [[nodiscard]] std::optional<QString> earlierStatus(const QString& sessionId, const QString& studentId) const;

  /// The whole mark; never throws. A refusal of the stored state fails with
  /// "Bad state: " and its text, any other error with the error's text.
  [[nodiscard]] Result<Unit> mark(const GroupQuickAttendanceMark& mark);

private:
  void commitMark(const GroupQuickAttendanceMark& mark);
  void runFollowUps(const GroupQuickAttendanceMark& mark);
  void startSync(const QString& sessionId);

  Dependencies deps_;
};

}  // namespace quorvi
