// The workspace sync of the lesson and exam tables: it spans the lessons,
// attendance, billing and groups areas.

#include "app/composition/account_scope_registrations.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"
#include "core/di/service_locator.h"
#include "core/platform/hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "features/attendance/data/group_session_attendance_workspace_adapter.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/daily_followup/data/daily_follow_up_workspace_adapter.h"
#include "core/platform/future_support.h"
#include "core/workspace_sync/workspace_manual_sync.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "features/groups/data/services/workspace_exams_sync_service_impl.h"
#include "features/groups/data/workspace_groups_sync_service_impl.h"
#include "features/schedule/data/services/recurring_schedule_workspace_adapter.h"
#include "features/students/data/workspace_student_sync_service_impl.h"
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPromise>
#include <QSettings>

namespace quorvi {

void registerLessonTablesSync(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<WorkspaceSessionsSyncService>([db] {
    WorkspaceSessionsSyncServiceImpl::Dependencies deps;
    deps.db = &db->connection();
    deps.outbox = &sl().get<WorkspaceOutboxDao>();
    deps.settings = &sl().get<QSettings>();
    deps.session = &sl().get<WorkspaceSessionService>();
    deps.revisions = &sl().get<WorkspaceServerRevisionDao>();
    // Asked at the first run: the backend may come up after the writers.
    deps.remoteTable = [](const QString& remoteTable) {
      return std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(sl().get<HostedBackendClient>(), remoteTable);
    };
    // The billing engine's dues step, once it is registered in the scope.
    deps.reconcileSession = [](const QString& sessionId, bool fromRemoteChange) {
      if (auto* dues = registeredScopeService<AutomaticObligationMaterializer>()) {
        dues->reconcileSession(sessionId, fromRemoteChange);
      }
    };
    deps.scheduleAdapter = std::make_shared<RecurringScheduleWorkspaceAdapter>(db->connection(), *deps.settings);
    deps.rosterAdapter = std::make_shared<GroupSessionRosterWorkspaceAdapter>(db->connection());
    deps.attendanceAdapter = std::make_shared<GroupSessionAttendanceWorkspaceAdapter>(db->connection());
    deps.attendancePayload = [](const GroupAttendanceData& row) {
      return GroupSessionAttendanceWorkspaceAdapter::payloadOf(row, std::nullopt);
    };
    deps.followUpAdapter = std::make_shared<DailyFollowUpWorkspaceAdapter>(db->connection(), deps.session);
    return std::make_shared<WorkspaceSessionsSyncServiceImpl>(std::move(deps));
  });
  l.registerLazySingleton<WorkspaceExamsSyncService>([db] {
    WorkspaceExamsSyncServiceImpl::Dependencies deps;
    deps.db = &db->connection();
    deps.outbox = &sl().get<WorkspaceOutboxDao>();
    deps.settings = &sl().get<QSettings>();
    deps.session = &sl().get<WorkspaceSessionService>();
    deps.revisions = &sl().get<WorkspaceServerRevisionDao>();
    deps.remoteTable = [](const QString& remoteTable) {
      return std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(sl().get<HostedBackendClient>(), remoteTable);
    };
    // The lesson tables sync first; their run is awaited.
    deps.syncSessions = [] {
      auto* lessons = dynamic_cast<WorkspaceSessionsSyncServiceImpl*>(
          registeredScopeService<WorkspaceSessionsSyncService>());
      return lessons ? lessons->sync() : QtFuture::makeReadyFuture();
    };
    return std::make_shared<WorkspaceExamsSyncServiceImpl>(std::move(deps));
  });
}

namespace {

// Runs the steps one after another, each awaited, whatever each one's end.
void runManualSyncSteps(std::shared_ptr<std::vector<std::function<QFuture<void>()>>> steps, std::size_t next,
                        std::shared_ptr<QPromise<void>> promise) {
  while (next < steps->size()) {
    QFuture<void> step;
    try {
      step = (*steps)[next]();
    } catch (...) {
      qDebug().noquote() << QStringLiteral("[WorkspaceManualSync] step not started: ") +
                                describeException(std::current_exception());
      ++next;
      continue;
    }
    // A failed step is logged by its own service; the next one goes on.
    onFinished(step, QCoreApplication::instance(),
               [steps, next, promise](const QFuture<void>&) { runManualSyncSteps(steps, next + 1, promise); });
    return;
  }
  promise->finish();
}

}  // namespace

void registerWorkspaceManualSync(ServiceLocator& l) {
  l.registerLazySingleton<WorkspaceManualSync>([] {
    return std::make_shared<WorkspaceManualSync>([]() -> QFuture<void> {
      auto* students = dynamic_cast<WorkspaceStudentSyncServiceImpl*>(registeredScopeService<WorkspaceStudentSyncService>());
      auto* groups = dynamic_cast<WorkspaceGroupsSyncServiceImpl*>(registeredScopeService<WorkspaceGroupsSyncService>());
      auto* lessons =
          dynamic_cast<WorkspaceSessionsSyncServiceImpl*>(registeredScopeService<WorkspaceSessionsSyncService>());
      auto* exams = dynamic_cast<WorkspaceExamsSyncServiceImpl*>(registeredScopeService<WorkspaceExamsSyncService>());
      // Every table's next pull tries its rows set aside; then the tables
      // sync in their usual order (the exams run the lessons first).
      if (groups) groups->retrySetAsideAtNextPull();
      if (lessons) lessons->retrySetAsideAtNextPull();
      if (exams) exams->retrySetAsideAtNextPull();
      auto steps = std::make_shared<std::vector<std::function<QFuture<void>()>>>();
      if (students) steps->push_back([students] { return students->sync(WorkspaceSyncRun::manual); });
      if (groups) steps->push_back([groups] { return groups->sync(); });
      if (exams) {
        steps->push_back([exams] { return exams->sync(); });
      } else if (lessons) {
        steps->push_back([lessons] { return lessons->sync(); });
      }
      auto promise = std::make_shared<QPromise<void>>();
      promise->start();
      QFuture<void> done = promise->future();
      runManualSyncSteps(steps, 0, promise);
      return done;
    });
  });
}

}  // namespace quorvi
