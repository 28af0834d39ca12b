// The account scope's schedule entries, at their places in the table.

#include "features/schedule/schedule_wiring.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_read_worker.h"
#include "core/database/migration/schedule_repair_services.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/services/cloud_backup_service.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/groups/domain/groups_repository.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/data/print/weekly_schedule_pdf_service.h"
#include "features/schedule/data/print/weekly_schedule_print_repository_impl.h"
#include "features/schedule/data/services/group_schedule_reconciler.h"
#include "features/schedule/data/services/group_schedule_reconciler_impl.h"
#include "features/schedule/data/services/group_session_boundary_repair_service_impl.h"
#include "features/schedule/data/services/historical_session_backfill_service.h"
#include "features/schedule/data/services/historical_session_backfill_service_impl.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"
#include "features/schedule/data/services/schedule_engine.h"
#include "features/schedule/data/services/schedule_occurrence_dst_repair_service.h"
#include "features/schedule/data/services/session_cycle_renewal_service.h"
#include "features/schedule/data/services/session_cycle_round_service.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/schedule/domain/services/recurring_schedule_writer.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/schedule/domain/services/schedule_session_service.h"
#include "features/schedule/domain/services/session_cycle_round_updater.h"
#include "features/schedule/domain/usecases/print_weekly_schedule.h"
#include "features/schedule/presentation/bloc/schedule_cubit.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/presentation/print/weekly_schedule_print_dialog.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"
#include "features/students/domain/students_repository.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

namespace {

/// The weekly timetable's services, looked up when it is first asked for.
/// The engine and the write service stay alive with it, so a late call
/// after the scope closed finds them still there.
WeeklyScheduleCubit::Dependencies weeklyScheduleCubitDependencies() {
  // Everything below is resolved in one go when the cubit is built; the cubit receives finished
  // pointers and callbacks and so needs no locator of its own.
  ServiceLocator& locator = sl();
  WeeklyScheduleCubit::Dependencies deps;
  // A plain address, unlike the shared pointers below: the cubit takes no share in the settings
  // object, which therefore has to outlive it. The same goes for the DAO further down.
  deps.settings = &locator.get<QSettings>();
  auto engine = locator.getShared<ScheduleEngine>();
  // Both engine callbacks capture the shared pointer by value, so each holds its own share.
  // Capturing a reference to the local variable would dangle as soon as this function returns.
  deps.generateSessionsForMonth = [engine] { engine->generateSessionsForMonth(); };
  deps.stopRecurringSchedule = [engine](const QString& id) { engine->stopRecurringSchedule(id); };
  deps.insertSchedule = [writes = locator.getShared<RecurringScheduleWriteService>()](
                            const RecurringSchedulesCompanion& row) { return writes->insertSchedule(row); };
  deps.dao = &locator.get<RecurringSchedulesDao>();
  // The read worker is optional. Without a registration the field keeps its default, so the check
  // has to come before the lookup.
  if (locator.isRegistered<DatabaseReadWorker>()) deps.worker = locator.getShared<DatabaseReadWorker>();
  return deps;
}

}  // namespace

// Nothing is looked up during this call. The lookups sit inside the lambda, so the session and
// sync services may be registered later, as long as they are there when the write service is first
// requested.
void registerScheduleWrites(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db, const UidReader& uid) {
  l.registerLazySingleton<RecurringScheduleWriteService>([db, uid] {
    RecurringScheduleWriteService::Dependencies deps;
    // The service gets only the address of the connection. The database itself is held by the
    // shared pointer captured in the lambda, not through this field.
    deps.db = &db->connection();
    deps.workspace = &sl().get<WorkspaceSessionService>();
    deps.sync = &sl().get<WorkspaceSessionsSyncService>();
    // Hands over the reader itself instead of an id read here, which would be fixed at the moment
    // the service is built.
    deps.currentUserId = uid;
    return std::make_shared<RecurringScheduleWriteService>(std::move(deps));
  });
  // Other areas write weekly slots through this name.
  l.registerAlias<RecurringScheduleWriter, RecurringScheduleWriteService>();
}

// The order of the entries here doesn't matter, but the direction of their lookups does. The
// engine asks for the round service, and the renewal service asks for both. If the round service
// asked for the engine in turn, building either one would lead back to itself.
void registerScheduleEngine(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<ConflictDetector>([db] {
    ConflictDetector::Dependencies deps;
    deps.db = &db->connection();
    QSettings* settings = &sl().get<QSettings>();
    // The settings object is found once, when the detector is built, but the teacher id is read
    // again at each call. A changed setting is thus seen without rebuilding the detector.
    deps.teacherId = [settings] { return storedTeacherId(*settings); };
    return std::make_shared<ConflictDetector>(std::move(deps));
  });
  // The detector is looked up while the checker is being built, so asking for the checker alone is
  // enough to bring both into being.
  l.registerLazySingleton<RecurringSessionConflictChecker>(
      [] { return std::make_shared<RecurringSessionConflictChecker>(sl().get<ConflictDetector>()); });
  l.registerLazySingleton<ScheduleEngine>([db] {
    ScheduleEngine::Dependencies deps;
    deps.db = &db->connection();
    // These four are addresses of services the engine doesn't own. Asking for the engine resolves
    // each of them first, so all four must be registered by then.
    deps.notifications = &sl().get<SessionNotificationScheduler>();
    deps.writes = &sl().get<RecurringScheduleWriteService>();
    deps.sync = &sl().get<WorkspaceSessionsSyncService>();
    // This service is registered further down in the same function, which works because this line
    // runs only when the engine is built.
    deps.rounds = &sl().get<SessionCycleRoundService>();
    return std::make_shared<ScheduleEngine>(std::move(deps));
  });
  // Start-up maintenance asks for the engine through this name, the
  // students area through the next.
  l.registerAlias<MaintenanceScheduleEngine, ScheduleEngine>();
  l.registerAlias<ScheduleSessionService, ScheduleEngine>();
  l.registerLazySingleton<ScheduleOccurrenceDstRepairService>([db] {
    ScheduleOccurrenceDstRepairService::Dependencies deps;
    deps.db = &db->connection();
    deps.notifications = &sl().get<SessionNotificationScheduler>();
    deps.cloudBackup = registeredScopeService<MaintenanceCloudBackup>();
    // Same optional worker as for the weekly cubit, but here the repair service takes a share in
    // it.
    if (sl().isRegistered<DatabaseReadWorker>()) deps.reads = sl().getShared<DatabaseReadWorker>();
    return std::make_shared<ScheduleOccurrenceDstRepairService>(std::move(deps));
  });
  // Start-up maintenance asks for the repair through this name.
  l.registerAlias<MaintenanceScheduleDstRepair, ScheduleOccurrenceDstRepairService>();
  // No database is captured, because this service reaches the data through the other services.
  l.registerLazySingleton<SessionCycleRenewalService>([] {
    SessionCycleRenewalService::Dependencies deps;
    // The engine is given this same singleton, so a renewal and the engine work with one round
    // service and not with two separate copies.
    deps.rounds = &sl().get<SessionCycleRoundService>();
    deps.engine = &sl().get<ScheduleEngine>();
    deps.reconciler = registeredScopeService<SessionCycleReconciler>();
    return std::make_shared<SessionCycleRenewalService>(std::move(deps));
  });
  // Needs only the connection and the notification scheduler, which keeps it at the bottom of the
  // lookup chain described above.
  l.registerLazySingleton<SessionCycleRoundService>([db] {
    SessionCycleRoundService::Dependencies deps;
    deps.db = &db->connection();
    deps.notifications = &sl().get<SessionNotificationScheduler>();
    return std::make_shared<SessionCycleRoundService>(std::move(deps));
  });
  l.registerAlias<SessionCycleRoundUpdater, SessionCycleRoundService>();
  // The interface is the key and the implementation is named only inside the lambda, so callers
  // have to ask for HistoricalSessionBackfillService. The boundary repair and the group reconciler
  // follow the same pattern.
  l.registerLazySingleton<HistoricalSessionBackfillService>([db] {
    HistoricalSessionBackfillServiceImpl::Dependencies deps;
    deps.db = &db->connection();
    deps.sync = &sl().get<WorkspaceSessionsSyncService>();
    return std::make_shared<HistoricalSessionBackfillServiceImpl>(std::move(deps));
  });
  // The reconciler's boundary repair when a group's start moves later.
  l.registerLazySingleton<GroupSessionBoundaryRepairService>(
      [db] { return std::make_shared<GroupSessionBoundaryRepairServiceImpl>(db->connection()); });
  l.registerLazySingleton<GroupScheduleReconciler>([db] {
    GroupScheduleReconcilerImpl::Dependencies deps;
    deps.db = &db->connection();
    // Comes from registerScheduleWrites, so that function must have run before the reconciler is
    // first requested.
    deps.writes = &sl().get<RecurringScheduleWriteService>();
    deps.notifications = &sl().get<SessionNotificationScheduler>();
    deps.boundaryRepair = registeredScopeService<GroupSessionBoundaryRepairService>();
    deps.sync = &sl().get<WorkspaceSessionsSyncService>();
    return std::make_shared<GroupScheduleReconcilerImpl>(std::move(deps));
  });
}

// The print entries form a chain: the use case asks for the repository, and the repository asks
// for the PDF service and the teacher DAO.
void registerScheduleStateHolders(ServiceLocator& l) {
  l.registerLazySingleton<WeeklySchedulePdfService>([] { return std::make_shared<WeeklySchedulePdfService>(); });
  l.registerLazySingleton<WeeklySchedulePrintRepository>([] {
    // The printer is passed as a function, so each call makes a fresh dialog printer owned by
    // whoever called it. The PDF service is shared instead.
    return std::make_shared<WeeklySchedulePrintRepositoryImpl>(WeeklySchedulePrintRepositoryImpl::Dependencies{
        .teachers = &sl().get<TeacherDao>(),
        .pdf = sl().getShared<WeeklySchedulePdfService>(),
        .printer = [] { return std::make_unique<DialogWeeklySchedulePrinter>(); }});
  });
  l.registerLazySingleton<PrintWeeklySchedule>(
      [] { return std::make_shared<PrintWeeklySchedule>(sl().getShared<WeeklySchedulePrintRepository>()); });
  // The dependencies are gathered inside the lambda, not at registration, so the engine and the
  // write service aren't created before the cubit is wanted.
  registerLongLivedStateHolder<WeeklyScheduleCubit>(l, QStringLiteral("WeeklyScheduleCubit"), [] {
    return std::make_shared<WeeklyScheduleCubit>(weeklyScheduleCubitDependencies());
  });
}

void registerScheduleCubit(ServiceLocator& l) {
  // A factory hands out a new cubit, owned by the caller, for each request. The lookups below
  // therefore run every time, though the lazy singletons among them are built only once.
  l.registerFactory<ScheduleCubit>([] {
    // Resolved (so created) and not kept: the form it stands for needs them.
    ServiceLocator& locator = sl();
    (void)locator.get<RecurringScheduleWriteService>();
    (void)locator.get<RecurringSchedulesDao>();
    (void)locator.get<RecurringSessionConflictChecker>();
    (void)locator.get<ScheduleEngine>();
    (void)locator.get<GroupsRepository>();
    (void)locator.get<StudentsRepository>();
    (void)locator.get<CloudBackupService>();
    (void)locator.get<HistoricalSessionBackfillService>();
    // Reached only when all the lookups above have succeeded; an exception from one of them leaves
    // the caller without a cubit.
    return std::make_unique<ScheduleCubit>();
  });
}

}  // namespace quorvi
