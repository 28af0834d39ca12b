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
#include "features/groups/data/services/workspace_exams_sync_service_impl.h"
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include <QDebug>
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

}  // namespace quorvi
