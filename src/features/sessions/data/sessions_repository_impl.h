#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "features/sessions/domain/sessions_repository.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvi {

class AutomaticObligationMaterializer;
class Failure;
class MaintenanceCloudBackup;
class ParentPortalSyncCoordinator;
class SessionLocalDataSource;
class SessionNotificationScheduler;
class WorkspaceOutboxDao;
class WorkspaceSessionService;
class WorkspaceSessionsSyncService;
enum class WorkspacePermission;

/// The lessons repository. A write passes the workspace gate before it
/// reads anything, then writes the row and runs, in this order, the dues
/// step, the cloud-backup mark, the reminders, the parent-portal notice,
/// the outbox row and the sync request (not awaited). A failure after the
/// write is reported although the row stays written.
class SessionsRepositoryImpl final : public SessionsRepository {
public:
  struct Dependencies {
    SessionLocalDataSource* local = nullptr;
    /// Optional: an absent one is skipped with a debug line.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    /// Optional until the parent portal lands.
    ParentPortalSyncCoordinator* parentPortal = nullptr;
    /// Optional until the billing engine lands: no dues follow a lesson.
    AutomaticObligationMaterializer* dues = nullptr;
    SessionNotificationScheduler* notifications = nullptr;
    WorkspaceOutboxDao* outbox = nullptr;
    /// Optional: without it nothing asks for a sync (the outbox still queues)
    /// and every queued change names the whole record.
    WorkspaceSessionsSyncService* sync = nullptr;
    /// The permission gate; none refuses every write.
    const WorkspaceSessionService* session = nullptr;
    /// The signed-in account's uid, stamped on added lessons.
    std::function<QString()> currentUserId;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  explicit SessionsRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<std::vector<Session>> getSessionsByDate(const QDateTime& date) override;
  [[nodiscard]] ResultStream<std::vector<Session>> watchSessionsByDate(const QDateTime& date) override;
  [[nodiscard]] Result<std::optional<Session>> getSessionById(const QString& id) override;
  [[nodiscard]] Result<std::vector<Session>> getSessionsByStudent(const QString& studentId,
                                                                  bool includeIndividualSessions,
                                                                  bool includeGroupSessions,
                                                                  const std::optional<QDateTime>& from,
                                                                  const std::optional<QDateTime>& to) override;
  [[nodiscard]] Result<std::vector<Session>> getScheduledGroupSessionsWithoutAttendance(const QString& studentId,
                                                                                        const QDateTime& from,
                                                                                        const QDateTime& to) override;
  [[nodiscard]] Result<Unit> addSession(const Session& session) override;
  [[nodiscard]] Result<Unit> updateSession(const Session& session) override;
  [[nodiscard]] Result<Unit> updateSessionStatus(const QString& sessionId, const QString& status,
                                                 const std::optional<int>& performanceScore,
                                                 const std::optional<QString>& notes,
                                                 const std::optional<bool>& isHomeworkDone) override;
  [[nodiscard]] Result<std::vector<Session>> getUnrecordedPastSessions() override;
  [[nodiscard]] ResultStream<std::vector<Session>> watchUnrecordedSessions() override;

private:
  [[nodiscard]] std::optional<Failure> permissionRefusal(WorkspacePermission needed) const;
  [[nodiscard]] std::optional<QString> workspaceIdForNewRecord() const;
  void applyPendingSwitchBilling(const QString& sessionId);
  void reconcileDues(const QString& sessionId);
  void markBackupDirty();
  void reconcileReminders(const Session& session);
  void notifyPortalForSession(const std::optional<QString>& groupId, const std::optional<QString>& studentId);
  [[nodiscard]] std::optional<QStringList> changedFields(const std::optional<SessionData>& before,
                                                         const SessionData& after);
  void enqueueSessionSync(const QString& recordId, const std::optional<QString>& workspaceId,
                          const std::optional<QStringList>& changedFields);

  Dependencies deps_;
};

}  // namespace quorvi
