#pragma once

// The account scope's entries that the composition registers itself: those
// of the core, and those whose recipes reach into several features. The
// table in register_user_dependencies.cpp calls them at their places.

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 1: the account database's data-access objects.
void registerDataAccessObjects(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);
/// Run 2: CloudBackupService (dispose action: dispose()), DeviceIdentityService.
void registerAccountServices(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);
/// Run 3: WorkspaceSessionsSyncService, WorkspaceExamsSyncService.
void registerLessonTablesSync(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);
/// WorkspaceManualSync over the students, groups, lesson and exam syncs.
void registerWorkspaceManualSync(ServiceLocator& l);
/// Run 4: FinanceRevisionService, EntityPurgeService.
void registerChangeFeeds(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);
/// Run 4, after StudentBalanceAdjustmentService: ReportPdfService.
void registerReportPdfService(ServiceLocator& l);
/// Run 4: BackupRestoreService (also as MaintenanceLocalBackup).
void registerLocalBackup(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);
/// Run 4, last: AppRatingService, NuvarisPromoService, CriticalUpdateService,
/// ContactPickerService, DailyFollowUpReportService, DailyFollowUpDraftLoader,
/// DailyFollowUpHomeService.
void registerAppPrompts(ServiceLocator& l);
/// Run 6: StudentsRepository ... AttendanceRepository.
void registerTeachingRepositories(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db, const UidReader& uid);
/// Run 6: FinanceRepository ... SessionCycleActivationRepository.
void registerFinanceRepositories(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);
/// Run 6, after SessionCycleActivationRepository: ReportsRepository.
void registerReportsRepository(ServiceLocator& l);
/// Run 8, after StudentScheduleSetupCubit: ReportsCubit (factory; its
/// reports run on worker threads over connections of their own to `db`).
void registerReportsStateHolder(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);
/// The general student report's performance scores, read on workers.
void registerStudentReportPerformanceReads(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);
/// The daily tally tab's two reads, on the database read worker.
void registerDailyTallyReads(ServiceLocator& l);
/// Run 8: SessionsBloc (factory).
void registerSessionsBloc(ServiceLocator& l);
/// Run 8: GroupsCubit (long-lived).
void registerGroupsStateHolder(ServiceLocator& l);
/// Run 10: GroupSessionsCubit (factory).
void registerGroupSessionsCubit(ServiceLocator& l);

}  // namespace quorvi
