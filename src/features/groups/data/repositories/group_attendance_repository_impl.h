#pragma once

#include "core/database/tables/exam_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/groups/domain/attendance/group_attendance_repository.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvi {

class AutomaticObligationMaterializer;
class DatabaseConnection;
class MaintenanceCloudBackup;
class ParentPortalSyncCoordinator;
class SessionNotificationScheduler;
class WorkspaceExamsSyncService;
class WorkspaceOutboxDao;
class WorkspaceSessionService;
class WorkspaceSessionsSyncService;

/// Reads and saves the attendance of one lesson, group or private.
///
/// A save passes the workspace gate first, then checks the lesson, then
/// writes in one transaction the attendance (or the private lesson's own
/// columns), the lesson's status, its exam and scores, the dues and every
/// outbox row naming those rows; so a save that rolls back leaves nothing
/// queued. Only after the commit come, as best effort (a failure is logged),
/// the backup mark, the parent-portal notice, the lesson's reminders and
/// the starts of the syncs.
class GroupAttendanceRepositoryImpl final : public GroupAttendanceRepository {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    /// The dues step; none is skipped with a log line.
    AutomaticObligationMaterializer* dues = nullptr;
    /// Optional: an absent one is skipped with a log line.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    ParentPortalSyncCoordinator* parentPortal = nullptr;
    WorkspaceOutboxDao* outbox = nullptr;
    /// Optional: without them no sync starts and every outbox row names the
    /// whole record of a lesson or attendance row.
    WorkspaceSessionsSyncService* sessionsSync = nullptr;
    WorkspaceExamsSyncService* examsSync = nullptr;
    /// The permission gate; none refuses every save.
    const WorkspaceSessionService* session = nullptr;
    SessionNotificationScheduler* notifications = nullptr;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  explicit GroupAttendanceRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<GroupAttendanceWorkspace> load(const std::optional<QString>& groupId,
                                                      const std::optional<QString>& sessionId) override;
  [[nodiscard]] Result<Unit> save(const QString& sessionId, const std::optional<QString>& groupId,
                                  const std::vector<GroupAttendanceEntry>& entries,
                                  const std::optional<SessionExam>& sessionExam) override;

private:
  /// What follows a committed save.
  struct AfterCommit {
    QStringList studentIds;
    QString sessionId;
    bool examsTouched = false;
  };
  /// The lesson's exam as one save writes it.
  struct LessonExamWrite {
    const std::optional<SessionExam>& exam;
    const std::vector<GroupAttendanceEntry>& entries;
    std::optional<QString> groupId;
    std::optional<QString> studentId;
    QDateTime examDate;
    QString sessionId;
  };

  [[nodiscard]] GroupAttendanceWorkspace loadGroup(const QString& groupId, const std::optional<QString>& sessionId);
  [[nodiscard]] GroupAttendanceWorkspace loadPrivate(const std::optional<QString>& sessionId);
  [[nodiscard]] AfterCommit saveGroup(const QString& sessionId, const QString& groupId,
                                      const std::vector<GroupAttendanceEntry>& entries,
                                      const std::optional<SessionExam>& sessionExam);
  [[nodiscard]] AfterCommit savePrivate(const QString& sessionId, const std::vector<GroupAttendanceEntry>& entries,
                                        const std::optional<SessionExam>& sessionExam);
  /// Checks 7 and 8: a status that takes attendance, and the lesson started.
  void requireWritable(const SessionData& session) const;
  /// Writes or removes the lesson's exam and scores and queues them; true
  /// when anything was written.
  bool writeLessonExam(const LessonExamWrite& write);
  /// The lesson's live exam and its live scores.
  struct StoredLessonExam {
    std::optional<SessionExam> exam;
    std::vector<ExamScoreData> scores;
  };
  [[nodiscard]] StoredLessonExam readLessonExam(const QString& sessionId);
  [[nodiscard]] std::optional<QString> membershipWorkspaceId() const;
  [[nodiscard]] std::optional<QString> subjectName(const std::optional<QString>& subjectId);
  void reconcileDues(const QString& sessionId);
  void runAfterCommit(const AfterCommit& effects);

  Dependencies deps_;
};

}  // namespace quorvi
