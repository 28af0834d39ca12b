#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "core/workspace_sync/workspace_sync_adapter.h"
#include "core/workspace_sync/workspace_sync_types.h"
#include "features/sessions/data/session_workspace_adapter.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include <QFuture>
#include <QSet>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QSettings;
template <class T>
class QPromise;

namespace quorvi {

class DatabaseConnection;
class WorkspaceOutboxDao;
class WorkspaceServerRevisionDao;
class WorkspaceSessionService;
class WorkspaceSyncAdapterBase;
class WorkspaceSyncCoordinator;
class WorkspaceSyncEngine;
class WorkspaceTableRemoteDataSource;

/// The five lesson tables mirrored to the workspace, one table sync engine
/// each, run one after another: schedules, lessons, rosters, attendance,
/// daily follow-ups. Afterwards the dues of every lesson that a pull
/// changed (a new lesson, a changed outcome, an attendance row) are brought
/// in line, once each.
class WorkspaceSessionsSyncServiceImpl final : public WorkspaceSessionsSyncService {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    WorkspaceOutboxDao* outbox = nullptr;
    /// Holds the pull cursors and the "teacher_id" of pulled new rows.
    QSettings* settings = nullptr;
    const WorkspaceSessionService* session = nullptr;
    WorkspaceServerRevisionDao* revisions = nullptr;
    /// The remote source of a remote table, e.g. "workspace_sessions".
    std::function<std::unique_ptr<WorkspaceTableRemoteDataSource>(const QString& remoteTable)> remoteTable;
    /// The weekly slots' adapter, from the schedule area; synced first.
    std::shared_ptr<WorkspaceSyncAdapter<RecurringScheduleData>> scheduleAdapter;
    // The adapters of the roster, attendance and follow-up tables belong to
    // their own areas; a table without one is not synced yet.
    std::shared_ptr<WorkspaceSyncAdapterBase> rosterAdapter;
    std::shared_ptr<WorkspaceSyncAdapterBase> attendanceAdapter;
    std::shared_ptr<WorkspaceSyncAdapterBase> followUpAdapter;
    /// The attendance adapter's payload of a row, without workspace id;
    /// without it every attendance change is a whole-record change.
    std::function<RemoteRow(const GroupAttendanceData&)> attendancePayload;
    /// Brings the dues of one lesson in line with its row (the billing
    /// engine's reconcileSession); none: no dues step.
    std::function<void(const QString& sessionId, bool fromRemoteChange)> reconcileSession;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit WorkspaceSessionsSyncServiceImpl(Dependencies deps);
  ~WorkspaceSessionsSyncServiceImpl() override;

  void syncNow() override;
  /// The same run, for a caller that waits. Runs may overlap (each engine
  /// syncs one table at a time); the lessons touched meanwhile are
  /// reconciled once the last of the overlapping runs has finished, and
  /// every one of them finishes then.
  [[nodiscard]] QFuture<void> sync();
  /// The next pull of each lesson table tries its rows set aside again.
  /// Builds the engines when no run has yet; a failure to build is logged.
  void retrySetAsideAtNextPull();

  [[nodiscard]] std::optional<QStringList> sessionChangedFields(const std::optional<SessionData>& before,
                                                                const SessionData& after) override;
  [[nodiscard]] std::optional<QStringList> attendanceChangedFields(const std::optional<GroupAttendanceData>& before,
                                                                   const GroupAttendanceData& after) override;
  [[nodiscard]] std::optional<QStringList> recurringScheduleChangedFields(
      const std::optional<RecurringScheduleData>& before, const RecurringScheduleData& after) override;

  /// The engines in their run order (a table without adapter has none),
  /// once the first run has built them.
  [[nodiscard]] const std::vector<std::unique_ptr<WorkspaceSyncEngine>>& engines() const { return engines_; }

private:
  void ensureEngines();
  void addEngine(WorkspaceSyncAdapterBase& adapter, const QString& remoteTable, bool withRevisions,
                 std::function<void(const RemoteRow&)> onApplied = {});
  void touch(const QString& sessionId);
  void runEnded(const QFuture<void>& done);

  Dependencies deps_;
  SessionWorkspaceAdapter sessionAdapter_;
  std::vector<std::unique_ptr<WorkspaceTableRemoteDataSource>> remotes_;
  std::vector<std::unique_ptr<WorkspaceSyncEngine>> engines_;
  std::unique_ptr<WorkspaceSyncCoordinator> coordinator_;
  /// Lessons touched by the runs under way (or by a failed run), in order.
  QStringList touched_;
  QSet<QString> touchedSet_;
  int runsUnderWay_ = 0;
  /// The first failure among the runs under way.
  std::exception_ptr failure_;
  std::vector<std::shared_ptr<QPromise<void>>> waiting_;
};

}  // namespace quorvi
