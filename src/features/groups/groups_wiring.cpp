// The account scope's groups entries, at their places in the table.

#include "features/groups/groups_wiring.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/exams_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/di/service_locator.h"
#include "core/platform/hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"
#include "features/groups/data/services/exams_write_service.h"
#include "features/groups/data/workspace_groups_sync_service.h"
#include "features/groups/data/workspace_groups_sync_service_impl.h"
#include "features/groups/domain/attendance/group_attendance_use_cases.h"
#include "features/groups/domain/get_active_student_ids_for_group.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/domain/student_group_transfer_repository.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/bloc/student_group_transfer_cubit.h"
#include "features/groups/presentation/bloc/student_group_transfer_history_cubit.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

// The lambda runs at the first request for the service, not here. Backend, outbox, settings and
// session may therefore be registered after this call, but must be there by that first request.
// Capturing `db` as a shared pointer keeps the database alive as long as the registration, since
// the service is given only a reference.
void registerGroupsSync(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<WorkspaceGroupsSyncService>([db] {
    // One client serves two remote sources, one for the groups table and one for the members
    // table.
    HostedBackendClient& backend = sl().get<HostedBackendClient>();
    return std::make_shared<WorkspaceGroupsSyncServiceImpl>(
        *db, std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(backend, QStringLiteral("workspace_groups")),
        std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(backend, QStringLiteral("workspace_group_members")),
        sl().get<WorkspaceOutboxDao>(), sl().get<QSettings>(), sl().get<WorkspaceSessionService>());
  });
}

// Both use cases are lazy singletons: later requests share the instance made first. The attendance
// repository has to be registered before either is asked for.
void registerGroupAttendanceUseCases(ServiceLocator& l) {
  l.registerLazySingleton<LoadGroupAttendance>(
      [] { return std::make_shared<LoadGroupAttendance>(sl().get<GroupAttendanceRepository>()); });
  l.registerLazySingleton<SaveGroupAttendance>(
      [] { return std::make_shared<SaveGroupAttendance>(sl().get<GroupAttendanceRepository>()); });
}

// Factories make a new cubit per request, so two open pages do not share state. The repository is
// the part they share, handed over with shared ownership.
void registerStudentGroupTransferStateHolders(ServiceLocator& l) {
  l.registerFactory<StudentGroupTransferCubit>(
      [] { return std::make_unique<StudentGroupTransferCubit>(sl().getShared<StudentGroupTransferRepository>()); });
  l.registerFactory<StudentGroupTransferHistoryCubit>([] {
    return std::make_unique<StudentGroupTransferHistoryCubit>(sl().getShared<StudentGroupTransferRepository>());
  });
}

// Made per request over the registered groups repository, which is looked up at that time.
void registerGroupUseCases(ServiceLocator& l) {
  l.registerFactory<GetActiveStudentIdsForGroup>(
      [] { return std::make_unique<GetActiveStudentIdsForGroup>(sl().get<GroupsRepository>()); });
}

// The two dependencies differ in ownership: `exams` is a plain pointer into the locator's object,
// which must outlive the cubit, while `writes` is shared.
void registerExamsStateHolder(ServiceLocator& l) {
  l.registerFactory<ExamsCubit>([] {
    return std::make_unique<ExamsCubit>(
        ExamsCubit::Dependencies{.exams = &sl().get<ExamsDao>(), .writes = sl().getShared<ExamsWriteService>()});
  });
}

// Depends on registerGroupAttendanceUseCases: each new editor receives the same load and save
// singletons, and only the editor's own state is fresh.
void registerGroupAttendanceEditor(ServiceLocator& l) {
  l.registerFactory<GroupAttendanceEditorCubit>([] {
    return std::make_unique<GroupAttendanceEditorCubit>(
        sl().getShared<LoadGroupAttendance>(), sl().getShared<SaveGroupAttendance>(),
        sl().getShared<DailyFollowUpDraftLoader>());
  });
}

}  // namespace quorvi
