/*
 * Assembles the students list page from whatever the service locator holds. Only StudentsCubit is
 * required; groups, session and sync are each checked first and left unset when not registered.
 * The screen gets its sync and export actions as callbacks, and those for sync hold shared
 * pointers so the service lives as long as they do.
 */
#include "features/students/students_list_services.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "core/workspace_sync/workspace_manual_sync.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/data/services/students_excel_service.h"
#include "features/students/data/services/students_pdf_service.h"
#include "features/students/data/workspace_student_sync_service_impl.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "core/access/workspace_session_service.h"

#include <QPointer>

namespace quorvi {

QWidget* studentsListRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  ServiceLocator& l = sl();
  if (!l.isRegistered<StudentsCubit>()) return new RoutePlaceholderPage(state.pattern, {}, parent);
  StudentsListScreen::Services services;
  services.students = l.getShared<StudentsCubit>();
  if (l.isRegistered<GroupsCubit>()) {
    services.groups = l.getShared<GroupsCubit>();
    // Loads only from the initial state, so opening the page again doesn't restart a load that has
    // already begun or finished.
    if (std::holds_alternative<GroupsInitial>(services.groups->state())) services.groups->loadGroups();
  }
  if (l.isRegistered<WorkspaceSessionService>()) services.session = &l.get<WorkspaceSessionService>();
  if (l.isRegistered<WorkspaceStudentSyncService>()) {
    std::shared_ptr<WorkspaceStudentSyncService> sync = l.getShared<WorkspaceStudentSyncService>();
    // The counts, the pull error and the manual run exist only on the concrete service; any other
    // implementation offers just syncNow.
    if (auto impl = std::dynamic_pointer_cast<WorkspaceStudentSyncServiceImpl>(sync)) {
      services.syncNow = [impl] { return impl->sync(); };
      services.pendingCount = [impl] { return impl->engine().pendingCount(); };
      // A plain pointer: the engine belongs to `impl`, which the callbacks beside it keep alive.
      services.pendingCountSource = &impl->engine();
      services.pullFailedCount = [impl] { return impl->engine().pullFailedCount(); };
      services.pullError = [impl] { return impl->engine().pullError(); };
      // The teacher's refresh syncs every workspace table, each trying its
      // rows set aside again.
      if (l.isRegistered<WorkspaceManualSync>()) {
        std::shared_ptr<WorkspaceManualSync> manual = l.getShared<WorkspaceManualSync>();
        services.syncManually = [manual] { return manual->run(); };
      } else {
        services.syncManually = [impl] { return impl->sync(WorkspaceSyncRun::manual); };
      }
    } else {
      // The future is ready at once, so it signals that the sync was asked for, not that it has
      // ended.
      services.syncNow = [sync] {
        sync->syncNow();
        return QtFuture::makeReadyFuture();
      };
    }
  }
  // The page may outlive the router; the QPointer then turns null and a push does nothing.
  QPointer<AppRouter> guard(&router);
  services.push = [guard](const QString& to, std::function<void(const std::any&)> onResult) {
    if (guard) guard->push(to, {}, std::move(onResult));
  };
  services.exportExcel = [](const std::vector<Student>& students, const AppLocalizations& l10n) {
    return StudentsExcelService().exportStudentsToExcel(students, l10n);
  };
  services.exportPdf = exportStudentsPdf;
  return new StudentsListScreen(std::move(services), parent);
}

std::expected<QString, QString> exportStudentsPdf(const std::vector<Student>& students, const AppLocalizations& l10n,
                                                  const QHash<QString, QString>& groupNames) {
  return StudentsPdfService().exportStudentsToPdf(students, l10n, groupNames);
}

}  // namespace quorvi
