#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 3: WorkspaceStudentSyncService.
void registerStudentsSync(ServiceLocator& l);

/// Run 4: ParentPortalDocumentBuilder, ParentPortalSyncService (also as
/// ParentPortalDataSync and ParentPortalLinks), ParentPortalBulkLinkService
/// (also as ParentPortalBulkLinks), ParentPortalSyncCoordinatorImpl (dispose
/// action: dispose(); also as ParentPortalSyncCoordinator and
/// MaintenanceParentPortalSync).
void registerParentPortalSync(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 5: StudentLocalDataSource.
void registerStudentLocalData(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db, const UidReader& uid);

/// Run 7: GetAllStudents (the report use cases follow it).
void registerStudentsUseCases(ServiceLocator& l);
/// Run 7, after the report use cases: AddStudent, UpdateStudent, DeleteStudent.
void registerStudentEditUseCases(ServiceLocator& l);

/// Run 8: StudentsCubit (long-lived), StudentScheduleSetupCubit (factory).
void registerStudentsStateHolders(ServiceLocator& l);

}  // namespace quorvi
