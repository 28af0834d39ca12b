#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 3: WorkspaceGroupsSyncService.
void registerGroupsSync(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 7: LoadGroupAttendance, SaveGroupAttendance.
void registerGroupAttendanceUseCases(ServiceLocator& l);

/// Run 8: StudentGroupTransferCubit, StudentGroupTransferHistoryCubit
/// (factories).
void registerStudentGroupTransferStateHolders(ServiceLocator& l);

/// Run 9: GetActiveStudentIdsForGroup (factory).
void registerGroupUseCases(ServiceLocator& l);

/// Run 10: ExamsCubit (factory).
void registerExamsStateHolder(ServiceLocator& l);

/// Run 10: GroupAttendanceEditorCubit (factory).
void registerGroupAttendanceEditor(ServiceLocator& l);

}  // namespace quorvi
