// The account scope's repositories: they reach across the students, groups,
// lessons, schedule, attendance, billing and finance areas.

#include "app/composition/account_scope_registrations.h"

#include "core/access/permission_service.h"
#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/services/entity_purge_service.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/utils/billing_period.h"
#include "features/attendance/data/attendance_repository_impl.h"
#include "features/attendance/data/attendance_scan_context_loader.h"
#include "features/attendance/data/attendance_session_recorder.h"
#include "features/attendance/domain/attendance_repository.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/groups/data/groups_repository_impl.h"
#include "features/groups/data/repositories/group_attendance_repository_impl.h"
#include "features/groups/data/repositories/student_group_transfer_repository_impl.h"
#include "features/groups/data/services/exams_write_service.h"
#include "features/groups/data/services/workspace_exams_sync_service.h"
#include "features/groups/data/workspace_groups_sync_service.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/domain/student_group_transfer_repository.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/private_students/data/private_exam_service.h"
#include "features/private_students/domain/private_lesson_payment_reads.h"
#include "features/private_students/domain/private_lesson_repricing.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/domain/services/recurring_schedule_writer.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/schedule/domain/services/schedule_session_service.h"
#include "features/schedule/domain/services/session_cycle_round_updater.h"
#include "features/sessions/data/session_local_data_source.h"
#include "features/sessions/data/sessions_repository_impl.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"
#include "features/students/data/student_local_data_source.h"
#include "features/students/data/student_schedule_setup_repository_impl.h"
#include "features/students/data/students_repository_impl.h"
#include "features/students/domain/students_repository.h"
#include "features/students/domain/workspace_student_sync_service.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

namespace {

// The private lesson lists read their payment states through finance's
// reader; the private students feature does not reach into finance data.
class AccountPrivateLessonPaymentReads final : public PrivateLessonPaymentReads {
public:
  explicit AccountPrivateLessonPaymentReads(std::shared_ptr<AppDatabase> db) : db_(std::move(db)) {}
  PrivateLessonPaymentStateMap read(const QStringList& lessonIds, const QString& studentId) override {
    PrivateLessonPaymentStateMap out;
    const auto states = LessonPaymentStateReader(db_->connection()).read(lessonIds, studentId);
    for (auto it = states.cbegin(); it != states.cend(); ++it)
      out.insert(it.key(), PrivateLessonPaymentState{it->amount, it->status, it->currency});
    return out;
  }

private:
  std::shared_ptr<AppDatabase> db_;
};

// The re-price banner's view of the dues engine.
class AccountPrivateLessonRepricing final : public PrivateLessonRepricing {
public:
  PrivateRepricePlan plan(const QString& studentId) override {
    const PrivateLessonRepricePlan plan = sl().get<LessonDueReconciler>().privateLessonRepricePlan(studentId);
    return PrivateRepricePlan{plan.sessionIds, plan.price, plan.currency};
  }
  int apply(const QString& studentId) override {
    return sl().get<LessonDueReconciler>().applyPrivateLessonReprice(studentId);
  }
};

}  // namespace

void registerTeachingRepositories(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db, const UidReader& uid) {
  l.registerLazySingleton<StudentsRepository>([db] {
    // The sync, the backup and the billing engine may not be registered yet:
    // looked up when built, an absent one is skipped.
    return std::make_shared<StudentsRepositoryImpl>(StudentsRepositoryImpl::Dependencies{
        .dataSource = &sl().get<StudentLocalDataSource>(),
        .database = &db->connection(),
        .session = &sl().get<WorkspaceSessionService>(),
        .permissions = &sl().get<PermissionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .parentPortal = registeredScopeService<ParentPortalSyncCoordinator>(),
        .schedules = &sl().get<ScheduleSessionService>(),
        .sync = registeredScopeService<WorkspaceStudentSyncService>(),
        .reconciler = registeredScopeService<SessionCycleReconciler>(),
        .materializer = registeredScopeService<AutomaticObligationMaterializer>(),
        .purge = &sl().get<EntityPurgeService>(),
        .revisions = &sl().get<FinanceRevisionService>()});
  });
  l.registerLazySingleton<StudentScheduleSetupRepository>([db] {
    // The backup, the portal and the billing engine may not be registered
    // yet: looked up when built, an absent one is skipped.
    return std::make_shared<StudentScheduleSetupRepositoryImpl>(StudentScheduleSetupRepositoryImpl::Dependencies{
        .database = &db->connection(),
        .students = &sl().get<StudentLocalDataSource>(),
        .session = &sl().get<WorkspaceSessionService>(),
        .writes = &sl().get<RecurringScheduleWriter>(),
        .conflicts = &sl().get<RecurringSessionConflictChecker>(),
        .engine = &sl().get<ScheduleSessionService>(),
        .rounds = &sl().get<SessionCycleRoundUpdater>(),
        .materializer = registeredScopeService<AutomaticObligationMaterializer>(),
        .reminders = &sl().get<SessionNotificationScheduler>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .parentPortal = registeredScopeService<ParentPortalSyncCoordinator>()});
  });
  l.registerLazySingleton<SessionsRepository>([uid] {
    // The backup, the portal, the billing engine and the sync may not be
    // registered yet: looked up when built, an absent one is skipped.
    return std::make_shared<SessionsRepositoryImpl>(SessionsRepositoryImpl::Dependencies{
        .local = &sl().get<SessionLocalDataSource>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .parentPortal = registeredScopeService<ParentPortalSyncCoordinator>(),
        .dues = registeredScopeService<AutomaticObligationMaterializer>(),
        .notifications = &sl().get<SessionNotificationScheduler>(),
        .outbox = &sl().get<WorkspaceOutboxDao>(),
        .sync = registeredScopeService<WorkspaceSessionsSyncService>(),
        .session = &sl().get<WorkspaceSessionService>(),
        .currentUserId = uid});
  });
  l.registerLazySingleton<GroupsRepository>([db, uid] {
    // The sync, the backup and the billing engine may not be registered yet:
    // looked up when built, an absent one is skipped.
    return std::make_shared<GroupsRepositoryImpl>(GroupsRepositoryImpl::Dependencies{
        .database = &db->connection(),
        .session = &sl().get<WorkspaceSessionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .reconciler = registeredScopeService<SessionCycleReconciler>(),
        .materializer = registeredScopeService<AutomaticObligationMaterializer>(),
        .sync = registeredScopeService<WorkspaceGroupsSyncService>(),
        .schedules = &sl().get<RecurringScheduleWriter>(),
        .purge = &sl().get<EntityPurgeService>(),
        .revisions = &sl().get<FinanceRevisionService>(),
        .currentUserId = uid});
  });
  l.registerLazySingleton<StudentGroupTransferRepository>([db] {
    // The backup, the billing engine, the syncs and the portal may not be
    // registered yet: looked up when built, an absent one is skipped.
    return std::make_shared<StudentGroupTransferRepositoryImpl>(StudentGroupTransferRepositoryImpl::Dependencies{
        .database = &db->connection(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .revisions = &sl().get<FinanceRevisionService>(),
        .reconciler = registeredScopeService<SessionCycleReconciler>(),
        .periods = BillingPeriodResolver{},
        .session = &sl().get<WorkspaceSessionService>(),
        .groupsSync = registeredScopeService<WorkspaceGroupsSyncService>(),
        .studentsSync = registeredScopeService<WorkspaceStudentSyncService>(),
        .parentPortal = registeredScopeService<ParentPortalSyncCoordinator>()});
  });
  l.registerLazySingleton<GroupAttendanceRepository>([db] {
    // The backup, the portal, the billing engine and the syncs may not be
    // registered yet: looked up when built, an absent one is skipped.
    return std::make_shared<GroupAttendanceRepositoryImpl>(GroupAttendanceRepositoryImpl::Dependencies{
        .db = &db->connection(),
        .dues = registeredScopeService<AutomaticObligationMaterializer>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .parentPortal = registeredScopeService<ParentPortalSyncCoordinator>(),
        .outbox = &sl().get<WorkspaceOutboxDao>(),
        .sessionsSync = registeredScopeService<WorkspaceSessionsSyncService>(),
        .examsSync = registeredScopeService<WorkspaceExamsSyncService>(),
        .session = &sl().get<WorkspaceSessionService>(),
        .notifications = &sl().get<SessionNotificationScheduler>()});
  });
  // The exam writes of ExamsCubit, behind the same gate and outbox. The
  // portal may not be registered yet: looked up when built, an absent one
  // is skipped.
  l.registerLazySingleton<ExamsWriteService>([db] {
    return std::make_shared<ExamsWriteService>(ExamsWriteService::Dependencies{
        .db = &db->connection(),
        .outbox = &sl().get<WorkspaceOutboxDao>(),
        .sync = registeredScopeService<WorkspaceExamsSyncService>(),
        .session = &sl().get<WorkspaceSessionService>(),
        .parentPortal = registeredScopeService<ParentPortalSyncCoordinator>()});
  });
  // One per account scope, so the sheet and every exams section share one
  // change counter. The backup and the portal may not be registered yet:
  // looked up when built, an absent one is skipped.
  l.registerLazySingleton<PrivateExamService>([db] {
    return std::make_shared<PrivateExamService>(PrivateExamService::Dependencies{
        .database = db.get(),
        .session = &sl().get<WorkspaceSessionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .parentPortal = registeredScopeService<ParentPortalSyncCoordinator>()});
  });
  l.registerAlias<PrivateExams, PrivateExamService>();
  l.registerLazySingleton<PrivateLessonRepricing>([] { return std::make_shared<AccountPrivateLessonRepricing>(); });
  l.registerLazySingleton<PrivateLessonPaymentReads>(
      [db] { return std::make_shared<AccountPrivateLessonPaymentReads>(db); });
  l.registerLazySingleton<AttendanceScanContextLoader>(
      [db] { return std::make_shared<AttendanceScanContextLoader>(db->connection()); });
  l.registerLazySingleton<AttendanceSessionRecorder>([db] {
    // The backup, the portal, the billing engine and the sync may not be
    // registered yet: looked up when built, an absent one is skipped.
    return std::make_shared<AttendanceSessionRecorder>(AttendanceSessionRecorder::Dependencies{
        .db = &db->connection(),
        .dues = registeredScopeService<AutomaticObligationMaterializer>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .parentPortal = registeredScopeService<ParentPortalSyncCoordinator>(),
        .notifications = &sl().get<SessionNotificationScheduler>(),
        .sessionsSync = registeredScopeService<WorkspaceSessionsSyncService>(),
        .outbox = &sl().get<WorkspaceOutboxDao>(),
        .session = &sl().get<WorkspaceSessionService>()});
  });
  l.registerLazySingleton<AttendanceRepository>([db] {
    return std::make_shared<AttendanceRepositoryImpl>(
        AttendanceRepositoryImpl::Dependencies{.db = &db->connection(),
                                               .loader = &sl().get<AttendanceScanContextLoader>(),
                                               .recorder = &sl().get<AttendanceSessionRecorder>()});
  });
}

}  // namespace quorvi
