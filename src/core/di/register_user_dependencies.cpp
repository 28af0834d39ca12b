// The account scope's registrations: one table, in its fixed order.
//
// Eleven runs, registered in this order and in the order listed within each
// run. Registration builds nothing; a recipe may name an entry registered
// after it. Each area adds its own entries at the place its run lists them,
// so the order of closing (the reverse of registration) stays as designed:
// FinanceCubit, GroupsCubit, WeeklyScheduleCubit, UnrecordedSessionsCubit,
// TodaySessionsCubit, StudentsCubit, then ParentPortalSyncCoordinator,
// (WorkspaceFinanceSyncService,) CloudBackupService, and last the account
// database, which the scope registered before this table.
//
// Long-lived state holders (StudentsCubit, TodaySessionsCubit,
// UnrecordedSessionsCubit, WeeklyScheduleCubit, GroupsCubit, FinanceCubit and
// ParentReportCenterCubit) are registered with registerLongLivedStateHolder,
// so the scope closes each of them, bounded, when it closes.

#include "core/database/app_database.h"
#include "core/database/app_database_file.h"
#include "core/database/daos/additional_dues_dao.h"
#include "core/database/daos/app_preferences_dao.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/certificates_dao.h"
#include "core/database/daos/chat_messages_dao.h"
#include "core/database/daos/exams_dao.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/expenses_dao.h"
#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/monthly_summaries_dao.h"
#include "core/database/daos/notification_dao.h"
#include "core/database/daos/parent_daily_reports_dao.h"
#include "core/database/daos/parent_report_configuration_dao.h"
#include "core/database/daos/parent_report_logs_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/schedule_exceptions_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/daos/teacher_notes_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"
#include "core/database/migration/schedule_repair_services.h"
#include "core/database/services/entity_purge_service.h"
#include "core/di/finance_revision_service.h"
#include "core/di/finance_screen_gateways.h"
#include "core/di/register_cloud_backup.h"
#include "core/di/injection_container.h"
#include "core/di/payments_state_holder_recipes.h"
#include "core/di/student_finance_recipe.h"
#include "core/di/session_cycle_services.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "core/platform/local_notifications.h"
#include "core/platform/app_directories.h"
#include "core/platform/contact_picker_service.h"
#include "core/services/analytics_service.h"
#include "core/services/app_link_settings.h"
#include "core/services/app_preference_store.h"
#include "core/services/app_rating_service.h"
#include "core/services/backup_restore_service.h"
#include "core/services/critical_update_service.h"
#include "core/services/device_identity_service.h"
#include "core/services/nuvaris_promo_service.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "features/attendance/domain/attendance_repository.h"
#include "features/attendance/presentation/bloc/attendance_log_cubit.h"
#include "features/auth/domain/account_deletion_service.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/billing/domain/billing_obligation_factory.h"
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"
#include "features/finance/data/services/finance_maintenance_steps.h"
#include "features/finance/data/services/finance_reset_repair_service.h"
#include "features/finance/data/services/finance_reset_service.h"
#include "features/finance/data/services/finance_reset_target_resolver.h"
#include "features/finance/data/services/monthly_dues_repairs.h"
#include "features/finance/data/services/session_cycle_group_recount_runner.h"
#include "features/finance/data/services/session_cycle_start_date_repair_service.h"
#include "features/finance/data/services/session_cycle_zero_price_repair_service.h"
#include "features/finance/data/services/workspace_finance_sync_service.h"
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_cubit.h"
#include "features/finance/presentation/bloc/additional_dues_history/student_additional_dues_cubit.h"
#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"
#include "features/finance/presentation/bloc/additional_due_types/assign_additional_due_cubit.h"
#include "features/finance/presentation/bloc/credit_balances_cubit.h"
#include "features/finance/presentation/bloc/exchange_rate_cubit.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/finance/presentation/bloc/finance_reset/finance_reset_cubit.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/bloc/payment_history/student_payment_history_cubit.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/data/services/workspace_finance_sync_switch.h"
#include "features/groups/data/workspace_groups_sync_service_impl.h"
#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"
#include "features/groups/data/repositories/group_attendance_repository_impl.h"
#include "features/attendance/data/attendance_repository_impl.h"
#include "features/attendance/data/attendance_scan_context_loader.h"
#include "features/attendance/data/attendance_session_recorder.h"
#include "features/attendance/data/attendance_totals_excel_service.h"
#include "features/attendance/data/daily_follow_up_homework_writer.h"
#include "features/attendance/data/group_session_attendance_workspace_adapter.h"
#include "features/attendance/domain/attendance_use_cases.h"
#include "features/attendance/presentation/bloc/attendance_scan_cubit.h"
#include "features/groups/data/services/workspace_exams_sync_service_impl.h"
#include "features/groups/data/services/exams_write_service.h"
#include "features/groups/data/repositories/student_group_transfer_repository_impl.h"
#include "features/groups/domain/attendance/group_attendance_use_cases.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/bloc/group_sessions_cubit.h"
#include "features/groups/presentation/bloc/group_additional_dues_cubit.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/bloc/student_group_transfer_history_cubit.h"
#include "features/groups/presentation/bloc/student_group_transfer_cubit.h"
#include "features/groups/domain/student_group_transfer_repository.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/notifications/data/notification_engine.h"
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/data/scheduler_service.h"
#include "features/notifications/data/timezone_service.h"
#include "features/notifications/presentation/bloc/notification_history_cubit.h"
#include "features/notifications/presentation/bloc/notification_settings_cubit.h"
#include "features/notifications/remote_push/remote_push_service.h"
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
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/sessions/data/workspace_sessions_sync_service.h"
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"
#include "features/students/data/services/parent_portal_bulk_link_service.h"
#include "features/students/data/services/parent_portal_document_builder.h"
#include "features/students/data/services/parent_portal_sync_coordinator.h"
#include "features/students/data/services/parent_portal_sync_service.h"
#include "features/students/data/workspace_student_sync_service_impl.h"
#include "features/workspace/data/workspace_local_data_source.h"
#include "features/workspace/data/workspace_remote_data_source.h"
#include "features/workspace/data/workspace_repository_impl.h"
#include "features/workspace/domain/permission_service.h"
#include "features/workspace/domain/workspace_repository.h"
#include "features/workspace/domain/workspace_session_service.h"

#include "core/config/app_environment.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/payment_repository_impl.h"
#include "features/finance/data/repositories/additional_dues_repository_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/repositories/finance_repository_impl.h"
#include "features/finance/data/services/payment_receipt_service.h"
#include "features/finance/domain/usecases/get_all_additional_dues.h"
#include "features/finance/domain/usecases/get_current_student_finance_indicator.h"
#include "features/finance/domain/usecases/get_group_additional_dues.h"
#include "features/finance/domain/usecases/get_student_additional_dues.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/finance/domain/usecases/get_student_payment_history.h"
#include "features/finance/domain/usecases/issue_additional_due.h"
#include "features/finance/domain/usecases/issue_additional_due_by_name.h"
#include "features/finance/data/repositories/session_cycle_read_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/data/repositories/session_cycle_activation_repository_impl.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"
#include "features/finance/data/services/student_balance_adjustment_service.h"
#include "features/finance/domain/usecases/get_group_session_cycle_history.h"
#include "features/finance/domain/usecases/get_session_cycle_payment_quote.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/finance/domain/usecases/get_student_source_session_cycle.h"
#include "features/finance/domain/usecases/activate_group_session_cycle.h"
#include "features/finance/domain/usecases/activate_private_session_cycle.h"
#include "features/finance/domain/usecases/record_allocated_payment.h"
#include "features/finance/domain/usecases/record_session_cycle_payment.h"
#include "features/finance/data/services/payment_receipt_gateway_adapter.h"
#include "features/finance/presentation/bloc/record_payment_cubit.h"
#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_cubit.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/groups/data/groups_repository_impl.h"
#include "features/groups/data/workspace_groups_sync_service.h"
#include "features/groups/domain/get_active_student_ids_for_group.h"
#include "features/students/data/student_local_data_source.h"
#include "features/students/data/student_schedule_setup_repository_impl.h"
#include "features/students/data/students_repository_impl.h"
#include "features/students/data/workspace_student_sync_service.h"
#include "features/students/domain/usecases/add_student.h"
#include "features/students/domain/usecases/delete_student.h"
#include "features/students/domain/usecases/get_all_students.h"
#include "features/students/domain/usecases/update_student.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/sessions/data/session_local_data_source.h"
#include "features/sessions/data/sessions_repository_impl.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "core/services/cloud_backup_service.h"
#include "features/schedule/data/print/weekly_schedule_pdf_service.h"
#include "features/schedule/data/print/weekly_schedule_print_repository_impl.h"
#include "features/schedule/domain/usecases/print_weekly_schedule.h"
#include "features/schedule/presentation/bloc/schedule_cubit.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/presentation/print/weekly_schedule_print_dialog.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QSettings>

#include <stdexcept>

namespace quorvi {

namespace {

using Database = std::shared_ptr<AppDatabase>;

/// The registered service of type T, or null when none is registered.
template <class T>
T* registeredScopeService() {
  // The answer holds for the moment of the call. A recipe that stores this pointer while building
  // keeps what it found, null included, for as long as the built object lives; a function that
  // asks again on each run also sees entries added later. Asking for a registered entry that is
  // not built yet builds it, so two recipes that look each other up this way still form a circle.
  ServiceLocator& locator = sl();
  return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}

/// A service over the account's app preferences, kept together with the
/// store it reads them through.
template <class Service, class Make>
std::shared_ptr<Service> ownedWithItsPreferences(Make make) {
  // The store must stay declared before the service. Members are built in the order of declaration
  // and destroyed in reverse, so the service is given a finished store and is gone before the
  // store is.
  struct Owned {
    explicit Owned(Make& make) : store(sl().get<AppPreferencesDao>()), service(make(store)) {}
    DaoAppPreferenceStore store;
    Service service;
  };
  // The pair is created in its final place and not moved afterwards, so the reference to the store
  // that the service was made with stays valid for the whole life of the pair.
  auto owned = std::make_shared<Owned>(make);
  // This pointer shares ownership of the whole pair but points at the service inside it. Holding
  // the service therefore keeps its store alive, and both are destroyed when the last holder lets
  // go. The exchange rates, the portal document builder and the students use cases are handed out
  // in the same way further down.
  return std::shared_ptr<Service>(owned, &owned->service);
}

/// Who creates the owner's workspace when the account has no membership:
/// from the teacher row when the account's database file exists, else from
/// the signed-in identity. Catches nothing: a failed read fails the future.
QFuture<std::optional<WorkspaceBootstrapProfile>> loadWorkspaceBootstrapProfile(const UidReader& uid) {
  using Profile = std::optional<WorkspaceBootstrapProfile>;
  // The work is done at once, on the calling thread, and the future returned is already finished.
  // The try block also covers the uid reader and the identity service, so the caller meets a
  // failure in one form, as a failed future, and does not have to catch as well.
  try {
    const QString account = uid();
    const std::optional<IdentityUser> user = identityService().currentUser();
    WorkspaceBootstrapProfile profile;
    // The file decides which source is used. An account that has a database file but no teacher
    // row ends without a profile, even when a signed-in user could have supplied a name; the
    // identity branch below is for accounts without a file.
    if (userDatabaseExists(account)) {
      const std::optional<TeacherData> teacher = sl().get<AppDatabase>().teacherDao().getTeacher();
      if (!teacher) return QtFuture::makeReadyFuture(Profile());
      const QString centre = teacher->centerName.value_or(QString()).trimmed();
      // A centre name made of blanks counts as none: "  " trims to nothing and the teacher's own
      // name is taken, while " Alpha " gives a workspace called "Alpha".
      profile.workspaceName = centre.isEmpty() ? teacher->name : centre;
      // For the display name and the mail the signed-in identity comes first and the teacher row
      // fills the gaps. A user with a name but no mail gives the name from the identity and the
      // mail from the row; if the row has no mail either, the field stays an empty string.
      profile.displayName = user && !user->displayName.isEmpty() ? user->displayName : teacher->name;
      profile.email = user && !user->email.isEmpty() ? user->email : teacher->email.value_or(QString());
      return QtFuture::makeReadyFuture(Profile(profile));
    }
    if (!user) return QtFuture::makeReadyFuture(Profile());
    // Three sources are tried in turn for the workspace name: the display name, the part of the
    // mail before the first @, and a fixed word. The last one gives the workspace a name when the
    // user has neither of the others.
    if (!user->displayName.isEmpty()) {
      profile.workspaceName = user->displayName;
    } else if (!user->email.isEmpty()) {
      profile.workspaceName = user->email.section(u'@', 0, 0);
    } else {
      profile.workspaceName = QStringLiteral("المعلم");
    }
    // Tests for null, not for empty. A null display name takes over the workspace name chosen
    // above, while one that is empty but not null is passed on as it is.
    profile.displayName = user->displayName.isNull() ? profile.workspaceName : user->displayName;
    profile.email = user->email;
    return QtFuture::makeReadyFuture(Profile(profile));
  } catch (...) {
    return QtFuture::makeExceptionalFuture<Profile>(std::current_exception());
  }
}

/// A monthly dues repair: its service, its one-shot runner and the start-up
/// step that runs it.
template <class Service, class Runner, class Step, class Maintenance>
void registerMonthlyDuesRepair(ServiceLocator& l, const Database& db) {
  // Service, runner and step are built from the outside in: asking for Maintenance makes the step,
  // which asks for the runner, which asks for the service. Until that first request none of them
  // exists, so signing in does not pay for a repair that is not run.
  l.registerLazySingleton<Service>([db] {
    return std::make_shared<Service>(
        MonthlyDuesRepairDependencies{.database = &db->connection(),
                                      .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
                                      .revisions = &sl().get<FinanceRevisionService>()});
  });
  // The runner is given the service and the account's preferences by reference, so it relies on
  // both entries staying in the scope while it works. The preferences come from this account's
  // database, which keeps what a runner notes there separate for each account.
  l.registerLazySingleton<Runner>(
      [] { return std::make_shared<Runner>(sl().get<Service>(), sl().get<AppPreferencesDao>()); });
  // The entry carries the Maintenance name while the object made is a Step, so the start-up run
  // does not need to know the repair class behind it. The step shares ownership of the runner, so
  // holding the step is enough to keep the runner.
  l.registerLazySingleton<Maintenance>([] { return std::make_shared<Step>(sl().getShared<Runner>()); });
}

/// A data-access object that is the account database's own (its accessor's).
template <class Dao>
void registerAccessor(ServiceLocator& l, const Database& db, Dao& (AppDatabase::*accessor)()) {
  // The DAO is part of the database object, so the pointer returned here owns a share of the
  // database and merely points at the DAO. Whoever holds such a pointer keeps the whole
  // AppDatabase object in memory, and the DAO is not deleted on its own. The accessor itself is
  // not called before the first request.
  l.registerLazySingleton<Dao>([db, accessor] { return std::shared_ptr<Dao>(db, &(db.get()->*accessor)()); });
}

// 1. Data-access objects: TeacherDao, StudentDao, WorkspaceOutboxDao,
//    WorkspaceServerRevisionDao, SessionDao, PaymentDao, BillingDao,
//    AdditionalDuesDao, ExpensesDao, FinanceResetMarkerDao, MonthlySummariesDao,
//    ExchangeRatesDao, ReportsDao, RecurringSchedulesDao, ScheduleExceptionsDao,
//    GroupSessionAttendanceDao, GroupSessionRosterDao, ExamsDao, CertificatesDao,
//    ParentReportLogsDao, ParentDailyReportsDao, ParentReportConfigurationDao,
//    ParentDailyReportLocalDataSource, NotificationDao, TeacherNotesDao,
//    ChatMessagesDao, AppPreferencesDao (built anew over the database).
void registerDataAccessObjects(ServiceLocator& l, const Database& db) {
  // The entry's type is deduced from the accessor's return type, so passing studentDao, which
  // returns a StudentDao&, is what registers StudentDao. Two accessors with the same return type
  // would therefore claim the same entry.
  registerAccessor(l, db, &AppDatabase::teacherDao);
  registerAccessor(l, db, &AppDatabase::studentDao);
  registerAccessor(l, db, &AppDatabase::workspaceOutboxDao);
  registerAccessor(l, db, &AppDatabase::workspaceServerRevisionDao);
  registerAccessor(l, db, &AppDatabase::sessionDao);
  registerAccessor(l, db, &AppDatabase::paymentDao);
  registerAccessor(l, db, &AppDatabase::billingDao);
  registerAccessor(l, db, &AppDatabase::additionalDuesDao);
  registerAccessor(l, db, &AppDatabase::expensesDao);
  registerAccessor(l, db, &AppDatabase::financeResetMarkerDao);
  registerAccessor(l, db, &AppDatabase::monthlySummariesDao);
  registerAccessor(l, db, &AppDatabase::exchangeRatesDao);
  registerAccessor(l, db, &AppDatabase::reportsDao);
  registerAccessor(l, db, &AppDatabase::recurringSchedulesDao);
  registerAccessor(l, db, &AppDatabase::scheduleExceptionsDao);
  registerAccessor(l, db, &AppDatabase::groupSessionAttendanceDao);
  registerAccessor(l, db, &AppDatabase::groupSessionRosterDao);
  registerAccessor(l, db, &AppDatabase::examsDao);
  registerAccessor(l, db, &AppDatabase::certificatesDao);
  registerAccessor(l, db, &AppDatabase::parentReportLogsDao);
  registerAccessor(l, db, &AppDatabase::parentDailyReportsDao);
  registerAccessor(l, db, &AppDatabase::parentReportConfigurationDao);
  // ParentDailyReportLocalDataSource: here.
  registerAccessor(l, db, &AppDatabase::notificationDao);
  registerAccessor(l, db, &AppDatabase::teacherNotesDao);
  registerAccessor(l, db, &AppDatabase::chatMessagesDao);
  // The pointer made here owns this DAO alone and no share of the database, unlike the accessor
  // entries above. Holding it does not keep the database object in memory.
  l.registerLazySingleton<AppPreferencesDao>([db] { return std::make_shared<AppPreferencesDao>(*db); });
}

// 2. Account services: CloudBackupService (dispose action: dispose()),
//    DeviceIdentityService.
void registerAccountServices(ServiceLocator& l, const Database& db) {
  registerCloudBackupService(l, db);
  // The device id service is given the settings store and neither the database nor the uid, so it
  // is set up the same way whichever account is open.
  l.registerLazySingleton<DeviceIdentityService>(
      [] { return std::make_shared<DeviceIdentityService>(sl().get<QSettings>()); });
  // Post-sign-in maintenance asks for the device id through this name.
  l.registerAlias<MaintenanceDeviceIdentity, DeviceIdentityService>();
}

// 3. Workspace: WorkspaceLocalDataSource, WorkspaceContextStore (alias of
//    WorkspaceLocalDataSource), WorkspaceRemoteDataSource, WorkspaceRepository,
//    WorkspaceStudentSyncService, WorkspaceGroupsSyncService,
//    WorkspaceSessionsSyncService, WorkspaceExamsSyncService,
//    WorkspaceFinanceSyncService (dispose action; only with the finance-sync
//    build switch on, off in the desktop build), RecurringScheduleWriteService,
//    PermissionService, WorkspaceSessionService (given
//    notifyAccountScopeChanged), WorkspaceTeamCubit (factory),
//    WorkspaceTeamSettingsRepository, WorkspaceJoinCubit (factory).
void registerWorkspace(ServiceLocator& l, const Database& db, const UidReader& uid) {
  // The uid is passed as a function. The reader that openFreshUserScope supplies returns a fixed
  // uid, so this cache goes on naming its own account while the scope closes, when
  // liveAccountUid() is already empty.
  l.registerLazySingleton<WorkspaceLocalDataSource>(
      [uid] { return std::make_shared<WorkspaceLocalDataSource>(sl().get<QSettings>(), uid); });
  // A second name for the same object. The repository asks for WorkspaceContextStore and the
  // session service for WorkspaceLocalDataSource, and the two have to work on one cache; a
  // separate registration would give each its own.
  l.registerAlias<WorkspaceContextStore, WorkspaceLocalDataSource>();
  l.registerLazySingleton<WorkspaceRemoteDataSource>(
      [] { return std::make_shared<WorkspaceRemoteDataSource>(sl().get<HostedBackendClient>()); });
  // Both sources are held through shared pointers, so a repository that a caller still holds after
  // the scope closed keeps its remote source and its cache with it.
  l.registerLazySingleton<WorkspaceRepository>([] {
    return std::make_shared<WorkspaceRepositoryImpl>(sl().getShared<WorkspaceRemoteDataSource>(),
                                                     sl().getShared<WorkspaceContextStore>());
  });
  // WorkspaceSessionService is registered further down in this run. That works because the recipe
  // runs at the first request, when the whole table stands. The table source is handed over as a
  // unique pointer, so this sync has one of its own and shares just the backend client behind it.
  l.registerLazySingleton<WorkspaceStudentSyncService>([] {
    return std::make_shared<WorkspaceStudentSyncServiceImpl>(
        sl().get<StudentDao>(),
        std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(sl().get<HostedBackendClient>(),
                                                                 QStringLiteral("workspace_students")),
        sl().get<WorkspaceOutboxDao>(), sl().get<QSettings>(), sl().get<WorkspaceSessionService>());
  });
  // Groups and their memberships are two remote tables, so this sync owns two table sources over
  // one client. It takes the whole AppDatabase by reference, where the lesson sync below is given
  // the connection.
  l.registerLazySingleton<WorkspaceGroupsSyncService>([db] {
    HostedBackendClient& backend = sl().get<HostedBackendClient>();
    return std::make_shared<WorkspaceGroupsSyncServiceImpl>(
        *db, std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(backend, QStringLiteral("workspace_groups")),
        std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(backend, QStringLiteral("workspace_group_members")),
        sl().get<WorkspaceOutboxDao>(), sl().get<QSettings>(), sl().get<WorkspaceSessionService>());
  });
  l.registerLazySingleton<WorkspaceSessionsSyncService>([db] {
    // These dependencies are plain pointers into the scope and the database: the service owns none
    // of them and must not be used after they are gone. They are fetched with get, so building the
    // lesson sync also builds the outbox, the session service and the revision DAO if they do not
    // exist yet.
    WorkspaceSessionsSyncServiceImpl::Dependencies deps;
    deps.db = &db->connection();
    deps.outbox = &sl().get<WorkspaceOutboxDao>();
    deps.settings = &sl().get<QSettings>();
    deps.session = &sl().get<WorkspaceSessionService>();
    deps.revisions = &sl().get<WorkspaceServerRevisionDao>();
    // Asked at the first run: the backend may come up after the writers.
    deps.remoteTable = [](const QString& remoteTable) {
      // Makes a new table source for each name it is asked for and gives it to the caller. The
      // sync thus decides which remote tables it works with, and this table need not list them.
      return std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(sl().get<HostedBackendClient>(), remoteTable);
    };
    // The billing engine's dues step, once it is registered in the scope.
    deps.reconcileSession = [](const QString& sessionId, bool fromRemoteChange) {
      // Looked up on each call and not stored. The materializer is registered in run 6 and is
      // itself given a function that leads to LessonDueReconciler, so a synced lesson travels from
      // here through the materializer to the lesson dues. With no materializer registered the
      // lesson is still synced and the dues step is left out.
      if (auto* dues = registeredScopeService<AutomaticObligationMaterializer>()) {
        dues->reconcileSession(sessionId, fromRemoteChange);
      }
    };
    deps.rosterAdapter = std::make_shared<GroupSessionRosterWorkspaceAdapter>(db->connection());
    deps.attendanceAdapter = std::make_shared<GroupSessionAttendanceWorkspaceAdapter>(db->connection());
    deps.attendancePayload = [](const GroupAttendanceData& row) {
      return GroupSessionAttendanceWorkspaceAdapter::payloadOf(row, std::nullopt);
    };
    // The follow-up adapter joins here when its area lands.
    return std::make_shared<WorkspaceSessionsSyncServiceImpl>(std::move(deps));
  });
  l.registerLazySingleton<WorkspaceExamsSyncService>([db] {
    // The same shape as the lesson sync above, with its own remote table sources but the same
    // outbox, settings, session service and revision DAO. What it adds is the syncSessions step.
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
      // sync() is called on the implementation class, so the interface pointer has to be cast.
      // With no lesson sync registered the pointer is null and so is the cast; another
      // implementation also casts to null. In both cases a finished future is returned and the
      // exams go ahead without waiting.
      auto* lessons = dynamic_cast<WorkspaceSessionsSyncServiceImpl*>(
          registeredScopeService<WorkspaceSessionsSyncService>());
      return lessons ? lessons->sync() : QtFuture::makeReadyFuture();
    };
    return std::make_shared<WorkspaceExamsSyncServiceImpl>(std::move(deps));
  });
  // Only behind the finance-sync switch, which is off: the service is then
  // never built and the finance triggers queue nothing.
  if constexpr (kWorkspaceFinanceSyncEnabled) {
    // This is a plain function and not a template, so the compiler still checks this branch while
    // the switch is off: a change to the service's dependencies has to keep it building. With the
    // switch off no entry is added, so code that wants the service has to ask isRegistered first.
    l.registerLazySingleton<WorkspaceFinanceSyncService>(
        [db] {
          return std::make_shared<WorkspaceFinanceSyncService>(WorkspaceFinanceSyncService::Dependencies{
              .database = &db->connection(),
              .outbox = &sl().get<WorkspaceOutboxDao>(),
              .settings = &sl().get<QSettings>(),
              .revisions = &sl().get<WorkspaceServerRevisionDao>(),
              .session = &sl().get<WorkspaceSessionService>(),
              .remoteTable = [](const QString& remoteTable) -> std::unique_ptr<WorkspaceTableRemoteDataSource> {
                return std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(sl().get<HostedBackendClient>(),
                                                                                remoteTable);
              }});
        },
        [](std::shared_ptr<WorkspaceFinanceSyncService> service) {
          // The scope expects a future from a dispose action. dispose() is run to its return
          // first, and the ready future then tells the scope that it may go on with the next
          // entry.
          service->dispose();
          return readyFuture();
        });
  }
  l.registerLazySingleton<RecurringScheduleWriteService>([db, uid] {
    // The lesson sync is fetched outright and not looked up as optional, so building the schedule
    // writer builds the sync as well. Entries that take this writer, such as ScheduleEngine and
    // GroupsRepository, bring the sync into being in the same way.
    RecurringScheduleWriteService::Dependencies deps;
    deps.db = &db->connection();
    deps.workspace = &sl().get<WorkspaceSessionService>();
    deps.sync = &sl().get<WorkspaceSessionsSyncService>();
    deps.currentUserId = uid;
    return std::make_shared<RecurringScheduleWriteService>(std::move(deps));
  });
  l.registerLazySingleton<PermissionService>([] { return std::make_shared<PermissionService>(); });
  l.registerLazySingleton<WorkspaceSessionService>([uid] {
    WorkspaceSessionService::Dependencies deps;
    // Asked again on each call, and null when no repository is registered. The session service can
    // therefore be built, and start from the last known membership, without building the
    // repository and the backend client behind it.
    deps.repository = []() -> WorkspaceMembershipRepository* {
      ServiceLocator& locator = sl();
      return locator.isRegistered<WorkspaceRepository>() ? &locator.get<WorkspaceRepository>() : nullptr;
    };
    auto cache = sl().getShared<WorkspaceLocalDataSource>();
    // The last run's membership steers the routing until the backend
    // answers; it never counts as granted rights.
    deps.lastKnown = cache->readLastKnown();
    deps.store = cache;
    // The function copies the uid reader, so the profile is read for this scope's account. Nothing
    // is read here; the database or the identity is consulted when the session service calls it.
    deps.bootstrapProfile = [uid] { return loadWorkspaceBootstrapProfile(uid); };
    // Workspace changes raise the same revision as the opening and closing of the account scope. A
    // listener of accountScopeRevision() hears both kinds and has to look at the state itself to
    // learn which one it was.
    deps.onScopeChanged = [] { notifyAccountScopeChanged(); };
    return std::make_shared<WorkspaceSessionService>(std::move(deps));
  });
  // WorkspaceTeamCubit ... WorkspaceJoinCubit: here.
}

// The notification engine's part of the services: TimezoneService,
// SchedulerService, NotificationEngine, NotificationHelper and
// SessionNotificationScheduler, in that order. Its reads look the
// repositories up at the call, so nothing here is built before its turn.
void registerNotificationEngine(ServiceLocator& l, const Database& db) {
  l.registerLazySingleton<TimezoneService>([] { return std::make_shared<TimezoneService>(timeZoneDatabase()); });
  l.registerLazySingleton<SchedulerService>(
      [] { return std::make_shared<SchedulerService>(platformServices().notifications); });
  // The language is read from the settings on each call, so a change made while the app runs is
  // seen without rebuilding the engine or the helper. A missing key gives no locale at all, which
  // differs from a stored empty text.
  const auto storedLocale = []() -> std::optional<QString> {
    const QVariant stored = sl().get<QSettings>().value(QStringLiteral("appLocale"));
    return stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt;
  };
  l.registerLazySingleton<NotificationEngine>([db, storedLocale] {
    NotificationDataSources sources;
    // These reads must stay inside functions. SessionsRepository asks for
    // SessionNotificationScheduler while it is being built, which asks for this engine; if the
    // engine fetched SessionsRepository at that point, it would ask for an object that is still
    // under construction. The student list has the same circle, by way of StudentsRepository and
    // ScheduleEngine.
    sources.sessionsByDate = [](const QDateTime& day) { return sl().get<SessionsRepository>().getSessionsByDate(day); };
    sources.sessionsByStudent = [](const QString& studentId) {
      return sl().get<SessionsRepository>().getSessionsByStudent(studentId);
    };
    sources.groupName = [](const QString& groupId) -> std::optional<QString> {
      // Two cases end without a name: no groups repository is registered, or the id has no group.
      // The notice can then be written without the name.
      if (!sl().isRegistered<GroupsRepository>()) return std::nullopt;
      auto group = sl().get<GroupsRepository>().getGroupById(groupId);
      return group ? std::optional<QString>(group->name) : std::nullopt;
    };
    // Goes straight to the DAO, so looking up one name does not build StudentsRepository and the
    // services it brings along. The function copies the shared database pointer and so keeps the
    // database object for as long as the engine keeps the function.
    sources.studentName = [db](const QString& studentId) -> std::optional<QString> {
      auto row = db->studentDao().getStudentById(studentId);
      return row ? std::optional<QString>(row->name) : std::nullopt;
    };
    sources.allStudents = [] { return sl().get<StudentsRepository>().getAllStudents(); };
    sources.overdueStudents = [](const QDateTime& asOf) {
      return sl().get<FinanceReadRepository>().getOverdueStudents(asOf);
    };
    // The scheduler and the timezone service are fetched here and are therefore finished before
    // the engine is made. Of the things passed in, the DAO, the scheduler and the timezone service
    // are plain pointers, which have to outlive the engine.
    return std::make_shared<NotificationEngine>(NotificationEngine::Dependencies{
        .dao = &db->notificationDao(),
        .scheduler = &sl().get<SchedulerService>(),
        .timezone = &sl().get<TimezoneService>(),
        .sources = std::move(sources),
        // Planned against the clock the notices are delivered by.
        .clock = [] { return localNotifications().now(); },
        .storedLocale = storedLocale});
  });
  // A second name for the one engine. Notices planned by the maintenance after sign-in and those
  // planned by the screens thus come from the same object.
  l.registerAlias<MaintenanceNotificationEngine, NotificationEngine>();
  // Takes the same DAO, scheduler, timezone service, clock and locale reader as the engine, so the
  // two agree on time and language. It is given no data sources: lessons, students and groups are
  // the engine's part.
  l.registerLazySingleton<NotificationHelper>([db, storedLocale] {
    return std::make_shared<NotificationHelper>(NotificationHelper::Dependencies{.dao = &db->notificationDao(),
                                                                                 .scheduler = &sl().get<SchedulerService>(),
                                                                                 .timezone = &sl().get<TimezoneService>(),
                                                                                 .clock = [] { return localNotifications().now(); },
                                                                                 .storedLocale = storedLocale});
  });
  // The schedule and attendance services ask for this type and not for the engine. Its recipe
  // fetches the engine, so building one of those services also builds the notification engine with
  // its scheduler and timezone service.
  l.registerLazySingleton<SessionNotificationScheduler>(
      [] { return std::make_shared<NotificationEngineSessionScheduler>(sl().get<NotificationEngine>()); });
}

// 4. Services: AccountDeletionService, ExchangeRateService,
//    FinanceRevisionService, EntityPurgeService, PaymentReceiptService,
//    StudentBalanceAdjustmentService, ReportsPdfService, ReportsExcelService,
//    ParentPortalDocumentBuilder, ParentPortalSyncService (also as
//    ParentPortalDataSync), ParentPortalBulkLinkService,
//    ParentPortalSyncCoordinatorImpl (dispose action: dispose(); also as
//    ParentPortalSyncCoordinator and MaintenanceParentPortalSync),
//    BackupRestoreService, ConflictDetector, RecurringSessionConflictChecker,
//    ScheduleEngine, ScheduleOccurrenceDstRepairService,
//    SessionCycleRenewalService, SessionCycleRoundService,
//    HistoricalSessionBackfillService, GroupScheduleReconciler, TimezoneService,
//    SchedulerService, NotificationEngine, NotificationHelper,
//    SessionNotificationScheduler, PushDeviceRemoteDataSource,
//    RemotePushPlatform, RemotePushService, RemotePushRepository,
//    StartRemotePush, UnregisterRemotePush, AppRatingService,
//    NuvarisPromoService, CriticalUpdateService, ContactPickerService,
//    ReportShareService, DailyFollowUpReportService, DailyFollowUpDraftLoader,
//    DailyFollowUpHomeService, PerformancePeriodDataSource,
//    TopPerformersService, PerformanceDashboardDataSource,
//    CertificateAssetStore, CertificateExportService, CertificateAutofillService.
void registerServices(ServiceLocator& l, const Database& db) {
  l.registerLazySingleton<AccountDeletionService>([] {
    // None of these steps captures the database or another object of the scope. disposeUserScope
    // closes the very scope this service is registered in, and the file is then found from the uid
    // alone, which still works once the database entry is gone.
    AccountDeletionService::LocalSteps steps;
    steps.disposeUserScope = [] { return disposeUserScope(); };
    steps.databaseFile = [](const QString& uid) { return resolveUserDbFile(uid); };
    // This desktop build registers no Google sign-in client: the step is
    // logged as failed.
    steps.googleSignOut = [] {
      return failedFuture(std::make_exception_ptr(std::runtime_error("no Google sign-in client on this platform")));
    };
    steps.log = [](const QString& line) { qDebug().noquote() << line; };
    // The backend client, the settings store and the identity service belong to the process and
    // not to the account, so they are still there for the steps that come after the account scope
    // has been closed.
    return std::make_shared<AccountDeletionService>(hostedBackend().client(), sl().get<QSettings>(), identityService(),
                                                    std::move(steps));
  });
  l.registerLazySingleton<ExchangeRateService>([db] {
    // The rates keep their own network access; it lives as long as they do.
    struct Owned {
      // The network manager must stay declared before the rates. Its address goes into the
      // constructor of the rates, so it has to exist by then, and on destruction the rates go
      // first, while the manager is still there. Swapping the two members would reverse both.
      explicit Owned(AppDatabase& database)
          : rates(database.connection().dao<ExchangeRatesDao>(), &network,
                  ExchangeRateService::Options{.address = AppEnvironment::exchangeRateUrl()}) {}
      QNetworkAccessManager network;
      ExchangeRateService rates;
    };
    auto owned = std::make_shared<Owned>(*db);
    // Points at the rates but owns the pair, so a caller that keeps the rates also keeps the
    // network manager they send their requests through.
    return std::shared_ptr<ExchangeRateService>(owned, &owned->rates);
  });
  // One change feed per account scope.
  l.registerLazySingleton<FinanceRevisionService>([] { return std::make_shared<FinanceRevisionService>(); });
  // Shared by the students and groups repositories, which both fetch it outright, so both delete
  // through one purge service.
  l.registerLazySingleton<EntityPurgeService>([db] { return std::make_shared<EntityPurgeService>(*db); });
  l.registerLazySingleton<PaymentReceiptService>(
      [db] { return std::make_shared<PaymentReceiptService>(PaymentReceiptService::Dependencies{.database = &db->connection()}); });
  // The receipt prompt's view of it.
  l.registerLazySingleton<PaymentReceiptGateway>(
      [] { return std::make_shared<PaymentReceiptGateway>(paymentReceiptGatewayOf(sl().get<PaymentReceiptService>())); });
  // The backup is the one optional partner here and is null when none is registered at the time of
  // building. The session service and the revision feed are fetched outright, so they are built
  // along with this service if they were not before.
  l.registerLazySingleton<StudentBalanceAdjustmentService>([db] {
    return std::make_shared<StudentBalanceAdjustmentService>(StudentBalanceAdjustmentService::Dependencies{
        .database = &db->connection(),
        .session = &sl().get<WorkspaceSessionService>(),
        .revisions = &sl().get<FinanceRevisionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>()});
  });
  // ReportsPdfService ... ParentPortalBulkLinkService: here, in the order above.
  l.registerLazySingleton<ParentPortalDocumentBuilder>([db] {
    // The builder keeps the finance read it was made with.
    struct Owned {
      // create() makes a new GetStudentFinance through its factory in run 9, which is registered
      // long after this entry but before this recipe can run. The builder gets a plain pointer to
      // it, so finance has to stay declared before builder: it is then built first and destroyed
      // last.
      explicit Owned(AppDatabase& database)
          : finance(sl().create<GetStudentFinance>()),
            builder(ParentPortalDocumentBuilder::Dependencies{.database = &database, .finance = finance.get()}) {}
      std::unique_ptr<GetStudentFinance> finance;
      ParentPortalDocumentBuilder builder;
    };
    auto owned = std::make_shared<Owned>(*db);
    return std::shared_ptr<ParentPortalDocumentBuilder>(owned, &owned->builder);
  });
  l.registerLazySingleton<ParentPortalSyncService>([db] {
    // The first request for the sync also builds the document builder, and with it a
    // GetStudentFinance that the builder does not share with the screens. The backend client and
    // the identity service are objects of the process, passed by address.
    return std::make_shared<ParentPortalSyncService>(
        ParentPortalSyncService::Dependencies{.database = db.get(),
                                              .backend = &hostedBackend().client(),
                                              .identity = &identityService(),
                                              .documents = &sl().get<ParentPortalDocumentBuilder>()});
  });
  // The screens (the notes tab, the portal card, the group's roster) reach
  // it through these names.
  l.registerAlias<ParentPortalDataSync, ParentPortalSyncService>();
  l.registerAlias<ParentPortalLinks, ParentPortalSyncService>();
  // Given the sync service by reference, so links made in bulk and links made from a single
  // student's card pass through the same ParentPortalSyncService.
  l.registerLazySingleton<ParentPortalBulkLinkService>(
      [db] { return std::make_shared<ParentPortalBulkLinkService>(*db, sl().get<ParentPortalSyncService>()); });
  l.registerAlias<ParentPortalBulkLinks, ParentPortalBulkLinkService>();
  // Registered under the implementation type so that the dispose action and the two aliases below
  // all mean one object. Registering the two interface names on their own would make two
  // coordinators, each with its own work to close. The future from dispose() is passed on, so the
  // scope waits for it.
  l.registerLazySingleton<ParentPortalSyncCoordinatorImpl>(
      [db] {
        return std::make_shared<ParentPortalSyncCoordinatorImpl>(ParentPortalSyncCoordinatorImpl::Dependencies{
            .database = db.get(), .sync = &sl().get<ParentPortalSyncService>()});
      },
      [](std::shared_ptr<ParentPortalSyncCoordinatorImpl> coordinator) { return coordinator->dispose(); });
  // Writers queue through the interface; the post-sign-in run retries through the other.
  l.registerAlias<ParentPortalSyncCoordinator, ParentPortalSyncCoordinatorImpl>();
  l.registerAlias<MaintenanceParentPortalSync, ParentPortalSyncCoordinatorImpl>();
  l.registerLazySingleton<BackupRestoreService>([db] {
    // After a restore closed it, the account database takes no more work.
    auto closed = std::make_shared<bool>(false);
    BackupRestoreService::Dependencies deps;
    deps.settings = &sl().get<QSettings>();
    // The scope's own account, also while the identity service is between users.
    const QString uid = db->uid();
    // Worked out from the uid on each call and not asked of the open database, so the path can
    // still be had after closeDatabase has run.
    deps.databaseFile = [uid] { return resolveUserDbFile(uid); };
    deps.documentsFolder = [] { return AppDirectories::documentsPath(); };
    deps.temporaryFolder = [] { return AppDirectories::temporaryPath(); };
    // This function and teacherDao below copy a pointer to one flag, so a close made here is seen
    // there. The flag is set before close(): a second call returns at once, also after a close
    // that threw. From then on teacherDao gives null, and callers have to check for it.
    deps.closeDatabase = [db, closed] {
      if (*closed) return;
      *closed = true;
      db->close();
    };
    deps.teacherDao = [db, closed]() -> TeacherDao* { return *closed ? nullptr : &db->teacherDao(); };
    // With the scope opened for u1, an identity of u1 is returned whole, with its name and mail.
    // An identity of u2, or none at all, gives a user that carries the uid u1 and leaves the other
    // fields at their defaults. The result names u1 in each case.
    deps.currentUser = [uid]() -> std::optional<IdentityUser> {
      std::optional<IdentityUser> user = identityService().currentUser();
      if (user && user->uid == uid) return user;
      IdentityUser scopeUser;
      scopeUser.uid = uid;
      return scopeUser;
    };
    // This is the version the running program's database class declares, not one read from the
    // open file, so a backup can be measured against what this program is able to open.
    deps.schemaVersion = AppDatabase::schemaVersion;
    return std::make_shared<BackupRestoreService>(std::move(deps));
  });
  // The post-sign-in maintenance runs the automatic backup through this name.
  l.registerAlias<MaintenanceLocalBackup, BackupRestoreService>();
  l.registerLazySingleton<ConflictDetector>([db] {
    ConflictDetector::Dependencies deps;
    deps.db = &db->connection();
    // The pointer to the settings is taken once, but the teacher id is read on each call. An id
    // that is stored after the detector was built, for example by syncTeacherIdFromDb(), is
    // therefore picked up without building it again.
    QSettings* settings = &sl().get<QSettings>();
    deps.teacherId = [settings] { return storedTeacherId(*settings); };
    return std::make_shared<ConflictDetector>(std::move(deps));
  });
  // Holds the detector by reference, so one-off lessons checked by SessionsBloc and recurring ones
  // checked here are compared by the same ConflictDetector.
  l.registerLazySingleton<RecurringSessionConflictChecker>(
      [] { return std::make_shared<RecurringSessionConflictChecker>(sl().get<ConflictDetector>()); });
  l.registerLazySingleton<ScheduleEngine>([db] {
    // The engine rests on four services that are built before it: the reminders, the schedule
    // writer, the lesson sync and the round service. None of their recipes may ask for
    // ScheduleEngine while building, or neither side could be finished.
    ScheduleEngine::Dependencies deps;
    deps.db = &db->connection();
    deps.notifications = &sl().get<SessionNotificationScheduler>();
    deps.writes = &sl().get<RecurringScheduleWriteService>();
    deps.sync = &sl().get<WorkspaceSessionsSyncService>();
    deps.rounds = &sl().get<SessionCycleRoundService>();
    return std::make_shared<ScheduleEngine>(std::move(deps));
  });
  // Start-up maintenance asks for the engine through this name.
  l.registerAlias<MaintenanceScheduleEngine, ScheduleEngine>();
  l.registerLazySingleton<ScheduleOccurrenceDstRepairService>([db] {
    // The backup is looked up when the repair is first built. The reminders are fetched outright,
    // so running this repair on start-up also brings the notification engine into being.
    ScheduleOccurrenceDstRepairService::Dependencies deps;
    deps.db = &db->connection();
    deps.notifications = &sl().get<SessionNotificationScheduler>();
    deps.cloudBackup = registeredScopeService<MaintenanceCloudBackup>();
    return std::make_shared<ScheduleOccurrenceDstRepairService>(std::move(deps));
  });
  // Start-up maintenance asks for the repair through this name.
  l.registerAlias<MaintenanceScheduleDstRepair, ScheduleOccurrenceDstRepairService>();
  l.registerLazySingleton<SessionCycleRenewalService>([] {
    // Renewal sits on top: it asks for the round service and the engine, and neither of them asks
    // for it, so there is no circle. The cycle reconciler comes from run 6 and is optional, so a
    // renewal service without it must expect null.
    SessionCycleRenewalService::Dependencies deps;
    deps.rounds = &sl().get<SessionCycleRoundService>();
    deps.engine = &sl().get<ScheduleEngine>();
    deps.reconciler = registeredScopeService<SessionCycleReconciler>();
    return std::make_shared<SessionCycleRenewalService>(std::move(deps));
  });
  l.registerLazySingleton<SessionCycleRoundService>([db] {
    // Works with the database and the reminders and is given no schedule engine. That direction
    // has to stay, because the engine's recipe asks for this service. It is registered after the
    // engine, which does no harm, as neither is built before the first request.
    SessionCycleRoundService::Dependencies deps;
    deps.db = &db->connection();
    deps.notifications = &sl().get<SessionNotificationScheduler>();
    return std::make_shared<SessionCycleRoundService>(std::move(deps));
  });
  l.registerLazySingleton<HistoricalSessionBackfillService>([db] {
    // Takes the lesson sync but neither the reminders nor the engine. The groups state holder
    // later shares ownership of this service, so a backfill it starts late still finds it.
    HistoricalSessionBackfillServiceImpl::Dependencies deps;
    deps.db = &db->connection();
    deps.sync = &sl().get<WorkspaceSessionsSyncService>();
    return std::make_shared<HistoricalSessionBackfillServiceImpl>(std::move(deps));
  });
  // The reconciler's boundary repair when a group's start moves later.
  l.registerLazySingleton<GroupSessionBoundaryRepairService>(
      [db] { return std::make_shared<GroupSessionBoundaryRepairServiceImpl>(db->connection()); });
  l.registerLazySingleton<GroupScheduleReconciler>([db] {
    // The boundary repair is registered just above and is therefore found, yet it is looked up as
    // optional: without that entry the reconciler is still built and gets null. The schedule
    // writer, the reminders and the lesson sync are fetched outright.
    GroupScheduleReconcilerImpl::Dependencies deps;
    deps.db = &db->connection();
    deps.writes = &sl().get<RecurringScheduleWriteService>();
    deps.notifications = &sl().get<SessionNotificationScheduler>();
    deps.boundaryRepair = registeredScopeService<GroupSessionBoundaryRepairService>();
    deps.sync = &sl().get<WorkspaceSessionsSyncService>();
    return std::make_shared<GroupScheduleReconcilerImpl>(std::move(deps));
  });
  // The schedule entries above already name SessionNotificationScheduler, which is added by this
  // call. That is allowed because their recipes run later; the call stands here to give the
  // notification entries their place in the table.
  registerNotificationEngine(l, db);
  // PushDeviceRemoteDataSource: here. The desktop has no remote push, so
  // nothing registers a device.
  l.registerLazySingleton<RemotePushPlatform>([] { return std::make_shared<DesktopRemotePushPlatform>(); });
  l.registerLazySingleton<RemotePushService>([] {
    // StartRemotePush and UnregisterRemotePush both come here through one RemotePushRepository, so
    // starting and unregistering act on the same service. The platform object is shared with the
    // service, while the scheduler is passed as a plain pointer.
    RemotePushService::Dependencies deps;
    deps.scheduler = &sl().get<SchedulerService>();
    deps.platform = sl().getShared<RemotePushPlatform>();
    return std::make_shared<RemotePushService>(std::move(deps));
  });
  l.registerLazySingleton<RemotePushRepository>(
      [] { return std::make_shared<RemotePushRepositoryImpl>(sl().get<RemotePushService>()); });
  l.registerLazySingleton<StartRemotePush>(
      [] { return std::make_shared<StartRemotePush>(sl().get<RemotePushRepository>()); });
  // The post-sign-in steps start remote push through this name.
  l.registerAlias<MaintenanceRemotePush, StartRemotePush>();
  l.registerLazySingleton<UnregisterRemotePush>(
      [] { return std::make_shared<UnregisterRemotePush>(sl().get<RemotePushRepository>()); });
  l.registerLazySingleton<AppRatingService>([] {
    // The function is given a store that already reads this account's AppPreferencesDao, and the
    // service it returns becomes a member beside that store. The analytics service is fetched at
    // the same moment, which is the first request for the rating service and not the sign-in.
    return ownedWithItsPreferences<AppRatingService>(
        [](AppPreferenceStore& store) { return AppRatingService(store, sl().get<AnalyticsService>()); });
  });
  l.registerLazySingleton<NuvarisPromoService>([] {
    return ownedWithItsPreferences<NuvarisPromoService>([](AppPreferenceStore& store) {
      // The download page is taken from the link settings while the service is being built, once
      // for each account scope.
      return NuvarisPromoService(store, AppLinkSettings::current().nuvarisDownloadPage);
    });
  });
  l.registerLazySingleton<CriticalUpdateService>([] { return std::make_shared<CriticalUpdateService>(); });
  l.registerLazySingleton<ContactPickerService>([] { return std::make_shared<ContactPickerService>(); });
  // ContactPickerService ... DailyFollowUpReportService: here, in the order above.
  // Until the daily follow-up lands, lessons have no follow-up fields or drafts.
  l.registerLazySingleton<DailyFollowUpDraftLoader>([] { return std::make_shared<NoDailyFollowUpDrafts>(); });
  // DailyFollowUpHomeService ... CertificateAutofillService: here, in the order above.
}

// 5. Local data sources: StudentLocalDataSource, SessionLocalDataSource,
//    ReportsLocalDataSource.
void registerLocalDataSources(ServiceLocator& l, const Database& db, const UidReader& uid) {
  l.registerLazySingleton<StudentLocalDataSource>([db, uid] {
    // The database is captured and its DAO passed as a plain pointer. Both student paths,
    // StudentsRepository and the schedule set-up, are given this one data source, so new students
    // are stored in the same way from either.
    return std::make_shared<StudentLocalDataSourceImpl>(StudentLocalDataSourceImpl::Dependencies{
        .dao = &db->studentDao(),
        .session = &sl().get<WorkspaceSessionService>(),
        .currentUserId = [uid]() -> std::optional<QString> {
          // An unset reader is not called, since calling an empty std::function throws; it counts
          // as no uid. An empty uid also becomes none, so the data source has a single case for no
          // user: "" gives nothing and "u1" gives "u1".
          const QString current = uid ? uid() : QString();
          return current.isEmpty() ? std::nullopt : std::optional<QString>(current);
        }});
  });
  l.registerLazySingleton<SessionLocalDataSource>([db] {
    // The settings pointer is fixed when the recipe runs, while the teacher id is read again on
    // each call, as in ConflictDetector. Lessons written after the id changed therefore use the
    // new one.
    return std::make_shared<SessionLocalDataSourceImpl>(
        db->connection(), sl().get<SessionDao>(),
        [settings = &sl().get<QSettings>()] { return storedTeacherId(*settings); });
  });
  // ReportsLocalDataSource: here.
}

// 6. Repositories and finance services: StudentsRepository,
//    StudentScheduleSetupRepository, SessionsRepository, GroupsRepository,
//    StudentGroupTransferRepository, GroupAttendanceRepository,
//    PrivateExamService, AttendanceScanContextLoader, AttendanceSessionRecorder,
//    AttendanceRepository, FinanceRepository, BillingEngine,
//    BillingObligationFactory, SessionCycleReconciler,
//    AutomaticObligationMaterializer, LessonDueReconciler, FinanceRepairV2,
//    FinanceResetTargetResolver, FinanceResetService, FinanceResetRepairService,
//    SessionCycleStartDateRepairService, SessionCycleZeroPriceRepairService,
//    SessionCycleGroupRecountRunner, GroupTransferDuesRepairService,
//    GroupTransferDuesRepairRunner, PrivateEnrollmentDuesLeakRepairService,
//    PrivateEnrollmentDuesLeakRepairRunner, FinanceResetCubit (factory),
//    BillingRepository, AdditionalDuesRepository, GroupAdditionalDuesRepository
//    (a second, separate object), PaymentRepositoryImpl, PaymentRepository and
//    SessionCyclePaymentRepository (aliases of PaymentRepositoryImpl),
//    FinanceReadRepository, SessionCycleReadRepository,
//    SessionCycleActivationRepository, ReportsRepository,
//    TeacherNotesRepository, ParentReportConfigurationRepository,
//    ParentReportPortalPublisher, ParentReportsOverviewRepository,
//    ParentReportConfigResolver, CertificatesRepository,
//    CertificateSettingsRepository, CanonicalParentDailyReportRepository.
void registerRepositories(ServiceLocator& l, const Database& db, const UidReader& uid) {
  // ScheduleEngine is fetched outright, and with it the reminders and the notification engine,
  // which in turn lists students through this repository. No circle arises, because the engine
  // does that lookup when it plans notices and not while it is being built.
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
        .schedules = &sl().get<ScheduleEngine>(),
        .sync = registeredScopeService<WorkspaceStudentSyncService>(),
        .reconciler = registeredScopeService<SessionCycleReconciler>(),
        .materializer = registeredScopeService<AutomaticObligationMaterializer>(),
        .purge = &sl().get<EntityPurgeService>(),
        .revisions = &sl().get<FinanceRevisionService>()});
  });
  // The conflict checker, the schedule writer, the engine and the round service are fetched
  // outright, so they exist before the first set-up starts. The dues, the backup and the portal
  // may be null, and a set-up then goes ahead without telling them.
  l.registerLazySingleton<StudentScheduleSetupRepository>([db] {
    // The backup, the portal and the billing engine may not be registered
    // yet: looked up when built, an absent one is skipped.
    return std::make_shared<StudentScheduleSetupRepositoryImpl>(StudentScheduleSetupRepositoryImpl::Dependencies{
        .database = &db->connection(),
        .students = &sl().get<StudentLocalDataSource>(),
        .session = &sl().get<WorkspaceSessionService>(),
        .writes = &sl().get<RecurringScheduleWriteService>(),
        .conflicts = &sl().get<RecurringSessionConflictChecker>(),
        .engine = &sl().get<ScheduleEngine>(),
        .rounds = &sl().get<SessionCycleRoundService>(),
        .materializer = registeredScopeService<AutomaticObligationMaterializer>(),
        .reminders = &sl().get<SessionNotificationScheduler>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .parentPortal = registeredScopeService<ParentPortalSyncCoordinator>()});
  });
  // The uid reader is passed on unchanged as currentUserId, so it can return an empty text here;
  // the student data source, by contrast, turns that into no value first. The outbox is required
  // while the sync is optional, so a change has somewhere to be queued even if no sync was
  // registered.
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
  // The groups sync is optional, but the schedule writer is not, and the writer's recipe builds
  // the lesson sync. Building this repository therefore brings the lesson sync into being even
  // where the groups sync is absent.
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
        .schedules = &sl().get<RecurringScheduleWriteService>(),
        .purge = &sl().get<EntityPurgeService>(),
        .revisions = &sl().get<FinanceRevisionService>(),
        .currentUserId = uid});
  });
  // Two syncs are passed, one for the group tables and one for the student table, and either can
  // be null without the other. The period resolver is a plain value made on the spot and has no
  // entry of its own.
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
  // Attendance taken for a group can concern lessons and exams, so both syncs are handed in next
  // to the one outbox. The dues partner is the same materializer that the lesson sync calls, so
  // local and synced changes reach one set of due rules.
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
  // The exam writes of ExamsCubit, behind the same gate and outbox.
  l.registerLazySingleton<ExamsWriteService>([db] {
    // The DAO that ExamsCubit reads through is not passed here: this service has the connection
    // and the outbox, and the cubit keeps reads and writes on separate paths.
    return std::make_shared<ExamsWriteService>(ExamsWriteService::Dependencies{
        .db = &db->connection(),
        .outbox = &sl().get<WorkspaceOutboxDao>(),
        .sync = registeredScopeService<WorkspaceExamsSyncService>(),
        .session = &sl().get<WorkspaceSessionService>()});
  });
  // PrivateExamService: here, when built.
  l.registerLazySingleton<AttendanceScanContextLoader>(
      [db] { return std::make_shared<AttendanceScanContextLoader>(db->connection()); });
  // Has the dues, backup, portal, reminder, lesson sync and outbox partners of
  // GroupAttendanceRepository, without the exams sync. A lesson recorded by scanning and one
  // recorded from the group's screen therefore inform the same services.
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
    // The loader and the recorder are built before the repository, and through the recorder the
    // reminders and the outbox as well. The repository gets both as plain pointers; they remain
    // entries of their own that can be asked for separately.
    return std::make_shared<AttendanceRepositoryImpl>(
        AttendanceRepositoryImpl::Dependencies{.db = &db->connection(),
                                               .loader = &sl().get<AttendanceScanContextLoader>(),
                                               .recorder = &sl().get<AttendanceSessionRecorder>()});
  });
  // The exchange rates are required, so the first request for this repository also builds the rate
  // service together with its network manager. PaymentRepositoryImpl and FinanceReadRepository are
  // given the same rate object, so amounts are converted alike in reading and in writing.
  l.registerLazySingleton<FinanceRepository>([db] {
    // The backup is looked up when built; an absent one is skipped.
    return std::make_shared<FinanceRepositoryImpl>(FinanceRepositoryImpl::Dependencies{
        .database = &db->connection(),
        .rates = &sl().get<ExchangeRateService>(),
        .session = &sl().get<WorkspaceSessionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .revisions = &sl().get<FinanceRevisionService>()});
  });
  // BillingEngine: here, when built.
  l.registerLazySingleton<BillingObligationFactory>([] { return std::make_shared<BillingObligationFactory>(); });
  // Registered under the implementation type because later recipes need more than the interface:
  // the start-date and zero-price repairs, the recount runner, the lesson dues and the activation
  // repository. The alias below serves those that ask for SessionCycleReconciler, and both names
  // give one object.
  l.registerLazySingleton<SessionCycleReconcilerImpl>([db] {
    return std::make_shared<SessionCycleReconcilerImpl>(SessionCycleReconcilerImpl::Dependencies{
        .database = &db->connection(),
        .revisions = &sl().get<FinanceRevisionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>()});
  });
  l.registerAlias<SessionCycleReconciler, SessionCycleReconcilerImpl>();
  // Registered under the implementation type since LessonDueReconciler takes its rules from that
  // class. The repositories and the lesson sync ask for the interface through the alias below and
  // get the same object.
  l.registerLazySingleton<AutomaticObligationMaterializerImpl>([db] {
    // The due factory, the backup and the lesson dues may not be registered
    // yet: an absent factory is replaced by one on the system clock, an
    // absent backup is skipped, unwired lesson dues are no-ops.
    return std::make_shared<AutomaticObligationMaterializerImpl>(AutomaticObligationMaterializerImpl::Dependencies{
        .database = &db->connection(),
        .factory = registeredScopeService<BillingObligationFactory>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .revisions = &sl().get<FinanceRevisionService>(),
        // Looked up at the call: the lesson dues take their rules from here.
        .reconcileSession =
            [](const QString& sessionId, bool fromRemoteChange) {
              // A reference taken while building would close a circle: LessonDueReconciler's
              // recipe fetches this materializer, so neither could be finished. As the lookup is
              // done outright on each call, the function must not run once the scope's entries are
              // gone.
              sl().get<LessonDueReconciler>().reconcileSession(sessionId, fromRemoteChange);
            }});
  });
  l.registerAlias<AutomaticObligationMaterializer, AutomaticObligationMaterializerImpl>();
  l.registerLazySingleton<LessonDueReconciler>([db] {
    // Here the materializer and the due factory are fetched outright, the opposite of the late
    // lookup in the entry above. Building the lesson dues therefore always finds or makes the
    // materializer first, and the order between the two is settled.
    return std::make_shared<LessonDueReconciler>(LessonDueReconciler::Dependencies{
        .db = db.get(),
        .finance = &sl().get<FinanceRevisionService>(),
        .backup = registeredScopeService<MaintenanceCloudBackup>(),
        .factory = &sl().get<BillingObligationFactory>(),
        .rules = &sl().get<AutomaticObligationMaterializerImpl>(),
        // Session-cycle lessons belong to the cycle engine.
        .reconcileCycleSession =
            [cycles = sl().getShared<SessionCycleReconcilerImpl>()](const QString& sessionId) {
              // Tells the lesson dues whether the cycle engine took the lesson over: true means it
              // belongs to a session cycle and is dealt with there. The captured shared pointer
              // keeps the cycle engine alive for as long as this function is kept.
              return cycles->reconcileSession(sessionId).handled;
            },
        .clock = {}});
  });
  // The screens' confirmation previews lesson changes through this.
  l.registerLazySingleton<LessonChangePreviewService>([] {
    // The preview function is taken from the lesson dues while this entry is being built, so the
    // first request also builds LessonDueReconciler and, behind it, the materializer and the cycle
    // engine. The screens get a small struct with one function and not the reconciler itself.
    return std::make_shared<LessonChangePreviewService>(
        LessonChangePreviewService{sl().get<LessonDueReconciler>().previewLessonChangeFunction()});
  });
  // FinanceRepairV2: here, when built.
  l.registerLazySingleton<FinanceResetTargetResolver>(
      [db] { return std::make_shared<FinanceResetTargetResolver>(db->connection()); });
  // The marker DAO passed here is the same object that FinanceResetRepairService gets below, so a
  // reset and the later repair work on one set of markers. The resolver is an entry of its own and
  // reads through the same connection.
  l.registerLazySingleton<FinanceResetService>([db] {
    return std::make_shared<FinanceResetService>(FinanceResetService::Dependencies{
        .database = &db->connection(),
        .resolver = &sl().get<FinanceResetTargetResolver>(),
        .markers = &sl().get<FinanceResetMarkerDao>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .revisions = &sl().get<FinanceRevisionService>(),
        .session = &sl().get<WorkspaceSessionService>(),
        .now = {}});
  });
  l.registerLazySingleton<FinanceResetRepairService>([db] {
    // The materializer is fetched outright here, where the repositories above accept null: this
    // repair cannot be built without the billing entries.
    return std::make_shared<FinanceResetRepairService>(FinanceResetRepairService::Dependencies{
        .database = &db->connection(),
        .markers = &sl().get<FinanceResetMarkerDao>(),
        .materializer = &sl().get<AutomaticObligationMaterializer>(),
        .now = {}});
  });
  // Start-up maintenance runs the repairs through the Maintenance names.
  l.registerLazySingleton<MaintenanceFinanceResetRepair>(
      [] { return std::make_shared<FinanceResetRepairStep>(sl().getShared<FinanceResetRepairService>()); });
  // This repair is split in two, like its neighbours: a service that has the database, and a step
  // under a Maintenance name that shares ownership of the service. The maintenance can hold the
  // step alone, and the service stays alive behind it while it runs.
  l.registerLazySingleton<SessionCycleStartDateRepairService>([db] {
    return std::make_shared<SessionCycleStartDateRepairService>(SessionCycleStartDateRepairService::Dependencies{
        .database = &db->connection(),
        .reconciler = &sl().get<SessionCycleReconcilerImpl>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .now = {}});
  });
  l.registerLazySingleton<MaintenanceSessionCycleStartDateRepair>([] {
    return std::make_shared<SessionCycleStartDateRepairStep>(sl().getShared<SessionCycleStartDateRepairService>());
  });
  // Takes the same partners as the start-date repair. Both work through the one
  // SessionCycleReconcilerImpl, so a cycle put right by either is recounted by the same rules.
  l.registerLazySingleton<SessionCycleZeroPriceRepairService>([db] {
    return std::make_shared<SessionCycleZeroPriceRepairService>(SessionCycleZeroPriceRepairService::Dependencies{
        .database = &db->connection(),
        .reconciler = &sl().get<SessionCycleReconcilerImpl>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .now = {}});
  });
  l.registerLazySingleton<MaintenanceSessionCycleZeroPriceRepair>([] {
    return std::make_shared<SessionCycleZeroPriceRepairStep>(sl().getShared<SessionCycleZeroPriceRepairService>());
  });
  // There is no separate service for this repair: the runner is given the cycle reconciler itself,
  // together with the account's preferences. Both are references, so the runner has to be used
  // while their entries stand.
  l.registerLazySingleton<SessionCycleGroupRecountRunner>([] {
    return std::make_shared<SessionCycleGroupRecountRunner>(sl().get<SessionCycleReconcilerImpl>(),
                                                            sl().get<AppPreferencesDao>());
  });
  // The step shares ownership of the runner, but the reconciler behind the runner is not held by
  // it and stays the scope's to keep.
  l.registerLazySingleton<MaintenanceSessionCycleGroupRecount>(
      [] { return std::make_shared<SessionCycleGroupRecountStep>(sl().getShared<SessionCycleGroupRecountRunner>()); });
  // The order of the type arguments counts: service, runner, step, and last the Maintenance name
  // that start-up asks for. The call adds three entries; the step class is what the Maintenance
  // entry creates and has no entry under its own name.
  registerMonthlyDuesRepair<GroupTransferDuesRepairService, GroupTransferDuesRepairRunner,
                            GroupTransferDuesRepairStep, MaintenanceGroupTransferDuesRepair>(l, db);
  // The same three entries for the second repair. Since each type here differs from those of the
  // call above, the two repairs share no runner and can be run, or have been run, independently.
  registerMonthlyDuesRepair<PrivateEnrollmentDuesLeakRepairService, PrivateEnrollmentDuesLeakRepairRunner,
                            PrivateEnrollmentDuesLeakRepairStep, MaintenancePrivateEnrollmentDuesLeakRepair>(l, db);
  // A factory entry: each request makes a new cubit that belongs to the caller, while the reset
  // service behind it stays the scope's one object. The gateway is given a shared pointer, so a
  // screen that is still open when the scope closes keeps the service in memory.
  l.registerFactory<FinanceResetCubit>(
      [] { return std::make_unique<FinanceResetCubit>(financeResetGateway(sl().getShared<FinanceResetService>())); });
  // FinanceResetCubit ... GroupAdditionalDuesRepository before these, when built.
  l.registerLazySingleton<BillingRepositoryImpl>([db] { return std::make_shared<BillingRepositoryImpl>(db->connection()); });
  l.registerAlias<BillingRepository, BillingRepositoryImpl>();
  // Two separate objects over the one DAO: the group screens get their own.
  const auto additionalDues = [db] {
    // A named recipe, because two entries use it. It captures the shared database pointer, and
    // each entry gets its own copy of the function, so the second registration does not depend on
    // the first.
    return std::make_shared<AdditionalDuesRepositoryImpl>(AdditionalDuesRepositoryImpl::Dependencies{
        .database = &db->connection(),
        .session = &sl().get<WorkspaceSessionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .revisions = &sl().get<FinanceRevisionService>()});
  };
  // Registering one recipe under two types makes two objects, since each entry runs it for itself.
  // An alias would have given the group screens this object. What they do share is the database
  // connection, the backup and the revision feed, so a change written by one is announced to
  // listeners of the other.
  l.registerLazySingleton<AdditionalDuesRepository>(additionalDues);
  l.registerLazySingleton<GroupAdditionalDuesRepository>(additionalDues);
  // The session service, the rates and the revision feed are fetched outright; the portal
  // coordinator can be null. Where it is present it is the object whose dispose action is
  // registered in run 4, so its work is closed with the scope.
  l.registerLazySingleton<PaymentRepositoryImpl>([db] {
    // Backup and parent-portal sync are looked up when built; an absent one
    // is skipped with a debug line.
    return std::make_shared<PaymentRepositoryImpl>(PaymentRepositoryImpl::Dependencies{
        .database = &db->connection(),
        .rates = &sl().get<ExchangeRateService>(),
        .session = &sl().get<WorkspaceSessionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .parentPortal = registeredScopeService<ParentPortalSyncCoordinator>(),
        .revisions = &sl().get<FinanceRevisionService>()});
  });
  // RecordAllocatedPayment asks for PaymentRepository, and the session-cycle payment use cases ask
  // for SessionCyclePaymentRepository. Through the two aliases both kinds of payment are recorded
  // by one object with one set of partners.
  l.registerAlias<PaymentRepository, PaymentRepositoryImpl>();
  l.registerAlias<SessionCyclePaymentRepository, PaymentRepositoryImpl>();
  // A reader is given the database and the rates and has no session service, backup or revision
  // feed. The notification engine asks it for overdue students, and the finance use cases of run 9
  // read through it too.
  l.registerLazySingleton<FinanceReadRepository>([db] {
    return std::make_shared<FinanceReadRepositoryImpl>(FinanceReadRepositoryImpl::Dependencies{
        .database = &db->connection(), .rates = &sl().get<ExchangeRateService>()});
  });
  l.registerLazySingleton<SessionCycleReadRepository>(
      [db] { return std::make_shared<SessionCycleReadRepositoryImpl>(db->connection()); });
  l.registerLazySingleton<SessionCycleActivationRepository>([] {
    // No database is passed in: the repository reaches the cycles through the reconciler, the same
    // object that the repairs and the lesson dues use.
    return std::make_shared<SessionCycleActivationRepositoryImpl>(SessionCycleActivationRepositoryImpl::Dependencies{
        .reconciler = &sl().get<SessionCycleReconcilerImpl>(), .session = &sl().get<WorkspaceSessionService>()});
  });
  // ReportsRepository ... CanonicalParentDailyReportRepository: here, in the order above.
}

// 7. Use cases: GetAllStudents, GetSessionsReport, GetStudentsReport,
//    GetAttendanceReport, GetExamsReport, GetGeneralDashboardReport,
//    GetFinancialDashboardReport, GetPerformanceDashboard, ExportReportToPdf,
//    ExportReportToExcel, AddStudent, UpdateStudent, DeleteStudent,
//    ScanBarcodeUseCase, SearchStudentByNameUseCase,
//    SearchStudentByPhoneUseCase, RecordAttendanceUseCase,
//    ResolveAttendanceScanUseCase, RecordSessionHomeworkUseCase,
//    GetSessionsByDate, WatchSessionsByDate, GetUnrecordedPastSessions,
//    WatchUnrecordedSessions, GetSessionsByStudent, GetStudentSessions,
//    AddSession, UpdateSessionStatus, LoadGroupAttendance, SaveGroupAttendance,
//    UpdateSessionUseCase, CompleteSession.
void registerUseCases(ServiceLocator& l) {
  // The students use cases are given the repository by reference and are made anew on each
  // request, so holding one does not keep the repository. A caller that may still run after the
  // scope closed has to hold the repository as well, which studentsUseCaseWithItsRepository does.
  l.registerFactory<GetAllStudents>([] { return std::make_unique<GetAllStudents>(sl().get<StudentsRepository>()); });
  // GetSessionsReport ... ExportReportToExcel: here, in the order above.
  l.registerFactory<AddStudent>([] { return std::make_unique<AddStudent>(sl().get<StudentsRepository>()); });
  l.registerFactory<UpdateStudent>([] { return std::make_unique<UpdateStudent>(sl().get<StudentsRepository>()); });
  l.registerFactory<DeleteStudent>([] { return std::make_unique<DeleteStudent>(sl().get<StudentsRepository>()); });
  // From here on the attendance use cases are shared objects and not made for each caller, so
  // AttendanceScanCubit can take them as shared pointers. The five that are given
  // AttendanceRepository all lead to the same loader and recorder.
  l.registerLazySingleton<ScanBarcodeUseCase>(
      [] { return std::make_shared<ScanBarcodeUseCase>(sl().get<AttendanceRepository>()); });
  l.registerLazySingleton<SearchStudentByNameUseCase>(
      [] { return std::make_shared<SearchStudentByNameUseCase>(sl().get<AttendanceRepository>()); });
  l.registerLazySingleton<SearchStudentByPhoneUseCase>(
      [] { return std::make_shared<SearchStudentByPhoneUseCase>(sl().get<AttendanceRepository>()); });
  l.registerLazySingleton<RecordAttendanceUseCase>(
      [] { return std::make_shared<RecordAttendanceUseCase>(sl().get<AttendanceRepository>()); });
  l.registerLazySingleton<ResolveAttendanceScanUseCase>(
      [] { return std::make_shared<ResolveAttendanceScanUseCase>(sl().get<AttendanceRepository>()); });
  l.registerLazySingleton<SessionHomeworkWriter>([] {
    // This run is handed no database, so the connection is reached through the AppDatabase entry.
    // openFreshUserScope registers that entry before it calls this table, and it is the same
    // database that the other recipes captured.
    return std::make_shared<DailyFollowUpHomeworkWriter>(DailyFollowUpHomeworkWriter::Dependencies{
        .db = &sl().get<AppDatabase>().connection(),
        .outbox = &sl().get<WorkspaceOutboxDao>(),
        .sessionsSync = registeredScopeService<WorkspaceSessionsSyncService>()});
  });
  // Takes the writer by its interface, so a different SessionHomeworkWriter can be registered
  // above without a change to this use case or to the scan screen.
  l.registerLazySingleton<RecordSessionHomeworkUseCase>(
      [] { return std::make_shared<RecordSessionHomeworkUseCase>(sl().get<SessionHomeworkWriter>()); });
  // The lesson use cases that load, watch, add and update are all given one SessionsRepository. A
  // lesson saved through AddSession and one followed through WatchSessionsByDate thus meet in the
  // same object.
  l.registerLazySingleton<GetSessionsByDate>(
      [] { return std::make_shared<GetSessionsByDate>(sl().get<SessionsRepository>()); });
  l.registerLazySingleton<WatchSessionsByDate>(
      [] { return std::make_shared<WatchSessionsByDate>(sl().get<SessionsRepository>()); });
  l.registerLazySingleton<GetUnrecordedPastSessions>(
      [] { return std::make_shared<GetUnrecordedPastSessions>(sl().get<SessionsRepository>()); });
  // The unrecorded lessons have two entries, one that reads them once and one that follows them.
  // UnrecordedSessionsCubit takes both, so both have to stay registered.
  l.registerLazySingleton<WatchUnrecordedSessions>(
      [] { return std::make_shared<WatchUnrecordedSessions>(sl().get<SessionsRepository>()); });
  // GetSessionsByStudent: here.
  l.registerLazySingleton<GetStudentSessions>(
      [] { return std::make_shared<GetStudentSessions>(sl().get<SessionsRepository>()); });
  l.registerLazySingleton<AddSession>([] { return std::make_shared<AddSession>(sl().get<SessionsRepository>()); });
  l.registerLazySingleton<UpdateSessionStatus>(
      [] { return std::make_shared<UpdateSessionStatus>(sl().get<SessionsRepository>()); });
  // Loading and saving a group's attendance go to GroupAttendanceRepository and not to the
  // AttendanceRepository of the scan use cases above. Both repositories are given the same
  // database connection.
  l.registerLazySingleton<LoadGroupAttendance>(
      [] { return std::make_shared<LoadGroupAttendance>(sl().get<GroupAttendanceRepository>()); });
  l.registerLazySingleton<SaveGroupAttendance>(
      [] { return std::make_shared<SaveGroupAttendance>(sl().get<GroupAttendanceRepository>()); });
  l.registerLazySingleton<UpdateSessionUseCase>(
      [] { return std::make_shared<UpdateSessionUseCase>(sl().get<SessionsRepository>()); });
  // CompleteSession: here.
}

/// The groups state holder's services, looked up when it is first asked
/// for. The schedule steps keep their services alive, so a late call after
/// the scope closed finds them still there.
GroupsCubit::Dependencies groupsCubitDependencies() {
  ServiceLocator& locator = sl();
  GroupsCubit::Dependencies deps;
  // The state holder's callback carries the earlier auto-renew flag and the group id and nothing
  // more, so the service's third argument is filled with no value.
  deps.roundSettingsSaved = [rounds = locator.getShared<SessionCycleRoundService>()](bool previousAutoRenew,
                                                                                     const QString& groupId) {
    rounds->onSettingsSaved(previousAutoRenew, groupId, std::nullopt);
  };
  auto reconciler = locator.getShared<GroupScheduleReconciler>();
  // Currency, group id and teacher id are all strings, so the compiler does not notice when two of
  // them are swapped. The order has to be the same in the callback's type, in this parameter list
  // and in the call to createInitial.
  deps.createInitialSchedules = [reconciler](const QString& currency, const QString& groupId, const QDate& startDate,
                                             qint64 price, const std::vector<WeeklyScheduleSlot>& slots,
                                             const QString& teacherId) {
    reconciler->createInitial(currency, groupId, startDate, price, slots, teacherId);
  };
  // The two dates are of one type as well: the new start comes before the previous one, both in
  // the parameters and in the call. Swapped, a group moved from 1 March to 1 April would be
  // treated as moved back from April to March.
  deps.reconcileSchedules = [reconciler](const QString& currency, const QString& groupId, const QDate& newStart,
                                         const QDate& previousStart, qint64 price,
                                         const std::vector<WeeklyScheduleSlot>& slots, const QString& teacherId) {
    reconciler->reconcile(currency, groupId, newStart, previousStart, price, slots, teacherId);
  };
  // The backfill returns a result with more than one use; the state holder gets its created field
  // alone. The service is captured by shared pointer, so the function does not go back to the
  // locator when it is called.
  deps.backfillGroup = [backfill = locator.getShared<HistoricalSessionBackfillService>()](
                           const QDate& startDate, const QString& groupId) {
    return backfill->backfillGroup(startDate, groupId).created;
  };
  // A plain pointer is enough for the settings store: it comes from the base scope, and
  // initDependencies requires it to outlive the container's use of it. The repository belongs to
  // the account scope and is therefore shared.
  deps.settings = &locator.get<QSettings>();
  deps.repository = locator.getShared<GroupsRepository>();
  deps.generateSessionsForMonth = [engine = locator.getShared<ScheduleEngine>()] { engine->generateSessionsForMonth(); };
  return deps;
}

/// A students use case that keeps the repository it forwards to alive, so
/// a late call after the scope closed still finds it.
template <class StudentsUseCase>
std::shared_ptr<StudentsUseCase> studentsUseCaseWithItsRepository() {
  struct Owned {
    // The repository must stay the first member. It is fetched before the use case that refers to
    // it is made, and it is released after that use case has been destroyed.
    std::shared_ptr<StudentsRepository> repository = sl().getShared<StudentsRepository>();
    std::unique_ptr<StudentsUseCase> useCase = sl().create<StudentsUseCase>();
  };
  auto owned = std::make_shared<Owned>();
  // Points at the use case but owns the pair. The caller sees an ordinary shared use case, and
  // each copy of the pointer also keeps the repository alive.
  return std::shared_ptr<StudentsUseCase>(owned, owned->useCase.get());
}

/// The students state holder's services, looked up when it is first asked
/// for.
StudentsCubit::Dependencies studentsCubitDependencies() {
  ServiceLocator& locator = sl();
  StudentsCubit::Dependencies deps;
  // Each of these three calls makes its own pair, but the repository inside the pairs is the
  // scope's one StudentsRepository, so listing, updating and deleting work on the same object.
  deps.getAllStudents = studentsUseCaseWithItsRepository<GetAllStudents>();
  deps.updateStudent = studentsUseCaseWithItsRepository<UpdateStudent>();
  deps.deleteStudent = studentsUseCaseWithItsRepository<DeleteStudent>();
  // Without a finance reader registered, the field is left as the dependencies struct sets it up,
  // and the state holder is still built. The revision feed is fetched outright and passed as a
  // plain pointer.
  if (locator.isRegistered<FinanceReadRepository>()) deps.finance = locator.getShared<FinanceReadRepository>();
  deps.revisions = &locator.get<FinanceRevisionService>();
  return deps;
}

/// The weekly timetable's services, looked up when it is first asked for.
/// The engine and the write service stay alive with it, so a late call
/// after the scope closed finds them still there.
WeeklyScheduleCubit::Dependencies weeklyScheduleCubitDependencies() {
  ServiceLocator& locator = sl();
  WeeklyScheduleCubit::Dependencies deps;
  deps.settings = &locator.get<QSettings>();
  // One shared pointer serves both functions below. Calling through it, and not through sl(), is
  // what lets a late call work when the scope has already dropped its entry.
  auto engine = locator.getShared<ScheduleEngine>();
  deps.generateSessionsForMonth = [engine] { engine->generateSessionsForMonth(); };
  deps.stopRecurringSchedule = [engine](const QString& id) { engine->stopRecurringSchedule(id); };
  // The row is passed on as it is and the writer's result is returned, so the timetable learns
  // what became of the insert. Going through the writer and not through the DAO below brings in
  // its session service and lesson sync.
  deps.insertSchedule = [writes = locator.getShared<RecurringScheduleWriteService>()](
                            const RecurringSchedulesCompanion& row) { return writes->insertSchedule(row); };
  deps.dao = &locator.get<RecurringSchedulesDao>();
  return deps;
}

// 8. State holders and weekly-schedule printing: CertificatesHomeCubit,
//    CertificateSettingsCubit, AttendanceLogCubit (factories), StudentsCubit
//    (long-lived), StudentScheduleSetupCubit, ReportsCubit,
//    StudentDetailedReportCubit, NotificationHistoryCubit (its recipe starts
//    loadNotifications()), NotificationSettingsCubit (starts loadSettings()),
//    SessionsBloc (factories), TodaySessionsCubit, UnrecordedSessionsCubit
//    (long-lived), WeeklySchedulePdfService, WeeklySchedulePrintRepository,
//    PrintWeeklySchedule, WeeklyScheduleCubit, GroupsCubit (long-lived),
//    StudentGroupTransferCubit, StudentGroupTransferHistoryCubit (factories),
//    FinanceCubit (long-lived).
void registerStateHolders(ServiceLocator& l, const Database&) {
  // CertificatesHomeCubit, CertificateSettingsCubit: here, in the order above.
  l.registerLazySingleton<AttendanceTotalsExporter>([] { return std::make_shared<AttendanceTotalsExcelExporter>(); });
  // Each log screen gets a cubit of its own, which shares the scope's AttendanceRepository and
  // keeps it alive while the screen is open.
  l.registerFactory<AttendanceLogCubit>(
      [] { return std::make_unique<AttendanceLogCubit>(sl().getShared<AttendanceRepository>()); });
  // One object for each account scope, built at the first request; the function that gathers its
  // dependencies also runs then and not during registration. When the scope closes, the cubit's
  // close() is waited for up to the stateHolderClose limit. The label appears in the log, as in
  // "[DI] closed StudentsCubit 12ms".
  registerLongLivedStateHolder<StudentsCubit>(
      l, QStringLiteral("StudentsCubit"), [] { return std::make_shared<StudentsCubit>(studentsCubitDependencies()); });
  l.registerFactory<StudentScheduleSetupCubit>(
      [] { return std::make_unique<StudentScheduleSetupCubit>(sl().getShared<StudentScheduleSetupRepository>()); });
  // ReportsCubit, StudentDetailedReportCubit: here, in the order above.
  l.registerFactory<NotificationHistoryCubit>([] {
    auto cubit = std::make_unique<NotificationHistoryCubit>(sl().get<NotificationDao>());
    // The loading is started before the cubit is handed out. A listener attached by the screen
    // comes after this call, so the screen has to read the current state first and not wait for a
    // change.
    cubit->loadNotifications();
    return cubit;
  });
  l.registerFactory<NotificationSettingsCubit>([] {
    NotificationSettingsCubit::Dependencies deps;
    deps.dao = &sl().get<NotificationDao>();
    auto engine = sl().getShared<NotificationEngine>();
    // The engine answers with a future, and the cubit expects a plain call. waitForFinished()
    // holds the calling thread until the engine is done and passes a stored exception on, so the
    // cubit sees success or failure on return. The shared pointer keeps the engine alive during
    // the wait.
    deps.switchOff = [engine](const QString& key) { engine->switchOff(key).waitForFinished(); };
    deps.registerFixedDailyNotifications = [engine] { engine->registerFixedDailyNotifications().waitForFinished(); };
    deps.recoverAfterBoot = [engine] { engine->recoverAfterBoot().waitForFinished(); };
    auto cubit = std::make_unique<NotificationSettingsCubit>(std::move(deps));
    // Called after the dependencies were moved in, since loading reads through the DAO they carry.
    // As with the history cubit, the settings are requested before the screen can listen.
    cubit->loadSettings();
    return cubit;
  });
  l.registerFactory<SessionsBloc>([] {
    ServiceLocator& locator = sl();
    // The use cases are shared pointers to scope entries, so several blocs can be open at once,
    // each with its own state over the same use cases and the same conflict detector.
    SessionsBloc::Dependencies deps;
    deps.getSessionsByDate = locator.getShared<GetSessionsByDate>();
    deps.getStudentSessions = locator.getShared<GetStudentSessions>();
    deps.addSession = locator.getShared<AddSession>();
    deps.updateSessionStatus = locator.getShared<UpdateSessionStatus>();
    deps.updateSession = locator.getShared<UpdateSessionUseCase>();
    deps.conflicts = locator.getShared<ConflictDetector>();
    // The result of the engine is dropped on purpose with the void cast: the bloc asks for the
    // period to be filled in and reads the lessons afterwards. GroupSessionsCubit, in run 10,
    // passes the number of created lessons on instead.
    deps.ensureMaterialized = [engine = locator.getShared<ScheduleEngine>()](const QDateTime& from,
                                                                              const QDateTime& to) {
      (void)engine->ensureMaterialized(from, to);
    };
    return std::make_unique<SessionsBloc>(std::move(deps));
  });
  // TodaySessionsCubit, UnrecordedSessionsCubit: here, in the order above.
  registerLongLivedStateHolder<TodaySessionsCubit>(l, QStringLiteral("TodaySessionsCubit"), [] {
    return std::make_shared<TodaySessionsCubit>(sl().getShared<WatchSessionsByDate>());
  });
  registerLongLivedStateHolder<UnrecordedSessionsCubit>(l, QStringLiteral("UnrecordedSessionsCubit"), [] {
    // Both use cases are shared entries of run 7, so the cubit keeps them alive by itself and can
    // finish a late read while the scope is closing around it.
    ServiceLocator& locator = sl();
    return std::make_shared<UnrecordedSessionsCubit>(UnrecordedSessionsCubit::Dependencies{
        .watchUnrecordedSessions = locator.getShared<WatchUnrecordedSessions>(),
        .getUnrecordedPastSessions = locator.getShared<GetUnrecordedPastSessions>(),
        .delay = {}});
  });
  l.registerLazySingleton<WeeklySchedulePdfService>([] { return std::make_shared<WeeklySchedulePdfService>(); });
  l.registerLazySingleton<WeeklySchedulePrintRepository>([] {
    // The printer is passed as a function that makes a new dialog printer on each call. Building
    // this repository therefore creates no dialog; one is made when something is printed, and it
    // belongs to that print.
    return std::make_shared<WeeklySchedulePrintRepositoryImpl>(WeeklySchedulePrintRepositoryImpl::Dependencies{
        .teachers = &sl().get<TeacherDao>(),
        .pdf = sl().getShared<WeeklySchedulePdfService>(),
        .printer = [] { return std::make_unique<DialogWeeklySchedulePrinter>(); }});
  });
  l.registerLazySingleton<PrintWeeklySchedule>(
      [] { return std::make_shared<PrintWeeklySchedule>(sl().getShared<WeeklySchedulePrintRepository>()); });
  // The long-lived holders are closed in the reverse of this order: this one after FinanceCubit
  // and GroupsCubit, and before UnrecordedSessionsCubit, TodaySessionsCubit and StudentsCubit.
  // Moving a registration moves its place in the closing too.
  registerLongLivedStateHolder<WeeklyScheduleCubit>(l, QStringLiteral("WeeklyScheduleCubit"), [] {
    return std::make_shared<WeeklyScheduleCubit>(weeklyScheduleCubitDependencies());
  });
  // GroupsCubit holds shared pointers to the schedule services it calls, so closing it later than
  // planned does not leave its functions without a target.
  registerLongLivedStateHolder<GroupsCubit>(
      l, QStringLiteral("GroupsCubit"), [] { return std::make_shared<GroupsCubit>(groupsCubitDependencies()); });
  l.registerFactory<StudentGroupTransferCubit>(
      [] { return std::make_unique<StudentGroupTransferCubit>(sl().getShared<StudentGroupTransferRepository>()); });
  l.registerFactory<StudentGroupTransferHistoryCubit>([] {
    return std::make_unique<StudentGroupTransferHistoryCubit>(sl().getShared<StudentGroupTransferRepository>());
  });
  // The last long-lived holder registered in this run, so it is closed before the others here. Its
  // dependencies are put together in makeFinanceCubit(); what this call settles is its lifetime,
  // its label and its place.
  registerLongLivedStateHolder<FinanceCubit>(l, QStringLiteral("FinanceCubit"), [] { return makeFinanceCubit(); });
}

// 9. Finance and parent-report use cases: GetStudentFinance,
//    GetStudentPaymentHistory, GetCurrentStudentFinanceIndicator,
//    IssueAdditionalDue, IssueAdditionalDueByName, GetStudentAdditionalDues,
//    GetActiveStudentIdsForGroup, GetAllAdditionalDues, GetGroupAdditionalDues
//    (factories), RecordAllocatedPayment, GetSessionCyclePaymentQuote,
//    RecordSessionCyclePayment, GetStudentCurrentSessionCycles,
//    GetStudentSourceSessionCycle, GetGroupCurrentSessionCycles,
//    GetStudentSessionCycleHistory, GetGroupSessionCycleHistory,
//    BuildParentDailyReport, SaveParentDailyReportDraft,
//    ReopenParentDailyReportDraft, UpdateParentDailyReportPresentation,
//    ReviewParentDailyReport, PublishParentDailyReport,
//    GetParentDailyReportHistory, RecordParentReportDeliveryAttempt,
//    ActivateGroupSessionCycle, ActivatePrivateSessionCycle.
void registerFinanceUseCases(ServiceLocator& l) {
  // The two repositories are passed as plain pointers, so the use case must not be used after the
  // scope has closed. ParentPortalDocumentBuilder creates a copy of its own through this factory,
  // which means that a change here also reaches the portal documents.
  l.registerFactory<GetStudentFinance>([] {
    ServiceLocator& locator = sl();
    // The dues of this month are made sure of through the materializer
    // looked up at the call.
    return std::make_unique<GetStudentFinance>(GetStudentFinance::Dependencies{
        .reads = &locator.get<FinanceReadRepository>(),
        .billing = &locator.get<BillingRepository>(),
        .ensureGroupMonthlyDues = studentGroupMonthlyDues(),
        .ensurePrivateMonthlyDues = studentPrivateMonthlyDues()});
  });
  l.registerFactory<GetStudentPaymentHistory>(
      [] { return std::make_unique<GetStudentPaymentHistory>(sl().get<FinanceReadRepository>()); });
  l.registerFactory<GetCurrentStudentFinanceIndicator>(
      [] { return std::make_unique<GetCurrentStudentFinanceIndicator>(sl().get<FinanceReadRepository>()); });
  l.registerFactory<IssueAdditionalDue>(
      [] { return std::make_unique<IssueAdditionalDue>(sl().get<AdditionalDuesRepository>()); });
  l.registerFactory<IssueAdditionalDueByName>(
      [] { return std::make_unique<IssueAdditionalDueByName>(sl().get<AdditionalDuesRepository>()); });
  l.registerFactory<GetStudentAdditionalDues>([] {
    // Needs two repositories: the additional dues themselves and the billing side. The overview of
    // all dues just below is built from the same two, so both lists are drawn from the same
    // objects.
    return std::make_unique<GetStudentAdditionalDues>(sl().get<AdditionalDuesRepository>(), sl().get<BillingRepository>());
  });
  l.registerFactory<GetActiveStudentIdsForGroup>(
      [] { return std::make_unique<GetActiveStudentIdsForGroup>(sl().get<GroupsRepository>()); });
  l.registerFactory<GetAllAdditionalDues>([] {
    return std::make_unique<GetAllAdditionalDues>(sl().get<AdditionalDuesRepository>(), sl().get<BillingRepository>());
  });
  l.registerFactory<GetGroupAdditionalDues>([] {
    // Takes the group screens' own repository object and not the one IssueAdditionalDue writes
    // through. A due issued there is found here by reading the database, so neither object may
    // rely on keeping dues in memory.
    return std::make_unique<GetGroupAdditionalDues>(sl().get<GroupAdditionalDuesRepository>(),
                                                    sl().get<BillingRepository>());
  });
  l.registerFactory<RecordAllocatedPayment>(
      [] { return std::make_unique<RecordAllocatedPayment>(sl().get<PaymentRepository>()); });
  l.registerFactory<GetSessionCyclePaymentQuote>(
      [] { return std::make_unique<GetSessionCyclePaymentQuote>(sl().get<SessionCyclePaymentRepository>()); });
  // The quote above and the recording here are given the same repository object, so the amount
  // shown and the amount recorded are worked out in one place.
  l.registerFactory<RecordSessionCyclePayment>(
      [] { return std::make_unique<RecordSessionCyclePayment>(sl().get<SessionCyclePaymentRepository>()); });
  // GetStudentCurrentSessionCycles: here.
  l.registerFactory<GetStudentSourceSessionCycle>(
      [] { return std::make_unique<GetStudentSourceSessionCycle>(sl().get<SessionCycleReadRepository>()); });
  // GetGroupCurrentSessionCycles: here.
  l.registerFactory<GetStudentSessionCycleHistory>(
      [] { return std::make_unique<GetStudentSessionCycleHistory>(sl().get<SessionCycleReadRepository>()); });
  l.registerFactory<GetGroupSessionCycleHistory>(
      [] { return std::make_unique<GetGroupSessionCycleHistory>(sl().get<SessionCycleReadRepository>()); });
  // BuildParentDailyReport ... RecordParentReportDeliveryAttempt: here, in the order above.
  l.registerFactory<ActivateGroupSessionCycle>(
      [] { return std::make_unique<ActivateGroupSessionCycle>(sl().get<SessionCycleActivationRepository>()); });
  // Private and group activation are given one repository, which leads to the one cycle
  // reconciler. A cycle started for a single student thus follows the same engine as a cycle
  // started for a group.
  l.registerFactory<ActivatePrivateSessionCycle>(
      [] { return std::make_unique<ActivatePrivateSessionCycle>(sl().get<SessionCycleActivationRepository>()); });
}

// 10. Feature state holders and parent-report services: StudentPaymentsCubit,
//     StudentFinanceCubit, StudentPaymentHistoryCubit, AdditionalDueTypesCubit
//     (factories), AssignAdditionalDueCubit (two values), StudentAdditionalDuesCubit,
//     AdditionalDuesOverviewCubit (factories), GroupAdditionalDuesCubit,
//     AddAdditionalDueCubit (two values), RecordPaymentCubit (factory),
//     GroupFinanceCubit (two values), ExchangeRateCubit, PaymentsManagementCubit,
//     CreditBalancesCubit, ExamsCubit, DailyFollowUpCubit,
//     DailyFollowUpHomeCubit, FollowUpFieldSettingsCubit (factories),
//     ParentReportCenterCubit (long-lived: one object per scope, closed with
//     the scope like the other long-lived state holders),
//     ParentReportGroupPeriodSummaryService, ParentReportGroupSummaryCache,
//     ParentDailyReportCubit, ParentReportGroupBatchCubit, GroupSessionsCubit,
//     GroupAttendanceEditorCubit, ScheduleCubit, AttendanceScanCubit,
//     TeacherNotesCubit (factories).
void registerFeatureStateHolders(ServiceLocator& l, const Database&) {
  // The make function holds the list of dependencies. This line decides that each request gives a
  // new cubit, owned by the screen that asked, and that nothing closes it with the scope.
  l.registerFactory<StudentPaymentsCubit>([] { return makeStudentPaymentsCubit(); });
  l.registerFactory<StudentFinanceCubit>([] { return makeStudentFinanceCubit(); });
  l.registerFactory<StudentPaymentHistoryCubit>([] {
    // create() gives a new use case as a unique pointer, which is turned into a shared one for the
    // cubit. No entry of the scope holds it, so it lives as long as the cubit and the functions
    // that copy the pointer.
    return std::make_unique<StudentPaymentHistoryCubit>(
        std::shared_ptr<GetStudentPaymentHistory>(sl().create<GetStudentPaymentHistory>()));
  });
  l.registerFactory<AdditionalDueTypesCubit>(
      [] { return std::make_unique<AdditionalDueTypesCubit>(sl().getShared<AdditionalDuesRepository>()); });
  // AssignAdditionalDueCubit: the saved type and an optional preselected student.
  l.registerFactoryParam<AssignAdditionalDueCubit, AdditionalDueType, std::optional<QString>>(
      std::function<std::unique_ptr<AssignAdditionalDueCubit>(AdditionalDueType, std::optional<QString>)>(
          [](AdditionalDueType type, std::optional<QString> studentId) {
            // Both use cases are made for this one cubit. The due type and the student arrive by
            // value, so they can be moved on without touching the caller's objects; no student
            // means that the screen opens without a selection.
            return std::make_unique<AssignAdditionalDueCubit>(
                AssignAdditionalDueCubit::fromUseCases(
                    std::shared_ptr<IssueAdditionalDue>(sl().create<IssueAdditionalDue>()),
                    std::shared_ptr<GetActiveStudentIdsForGroup>(sl().create<GetActiveStudentIdsForGroup>())),
                std::move(type), std::move(studentId));
          }));
  l.registerFactory<StudentAdditionalDuesCubit>([] {
    // The use case is owned by the cubit, while the revision feed is a plain pointer to the
    // scope's entry. A subscription taken from the feed can still be dropped after the feed has
    // gone, since listen() ties it to the listeners by a weak pointer.
    return std::make_unique<StudentAdditionalDuesCubit>(
        std::shared_ptr<GetStudentAdditionalDues>(sl().create<GetStudentAdditionalDues>()),
        &sl().get<FinanceRevisionService>());
  });
  l.registerFactory<AdditionalDuesOverviewCubit>([] {
    // Unlike the cubit for a single student above, this one is given no revision feed, so a change
    // made elsewhere does not reach it through that channel.
    return std::make_unique<AdditionalDuesOverviewCubit>(
        std::shared_ptr<GetAllAdditionalDues>(sl().create<GetAllAdditionalDues>()));
  });
  // GroupAdditionalDuesCubit: the group id; the second value is not used.
  l.registerFactoryParam<GroupAdditionalDuesCubit, QString, std::nullptr_t>(
      std::function<std::unique_ptr<GroupAdditionalDuesCubit>(QString, std::nullptr_t)>(
          [](QString groupId, std::nullptr_t) {
            // The recipe's signature has two values, so a caller passes the group id and nullptr.
            // The use case is made for this cubit and reads through GroupAdditionalDuesRepository.
            return std::make_unique<GroupAdditionalDuesCubit>(
                std::move(groupId), std::shared_ptr<GetGroupAdditionalDues>(sl().create<GetGroupAdditionalDues>()));
          }));
  // AddAdditionalDueCubit: the preselected student and group; a typed name
  // issues in the teacher's own currency.
  l.registerFactoryParam<AddAdditionalDueCubit, std::optional<QString>, std::optional<QString>>(
      std::function<std::unique_ptr<AddAdditionalDueCubit>(std::optional<QString>, std::optional<QString>)>(
          [](std::optional<QString> studentId, std::optional<QString> groupId) {
            auto deps = AddAdditionalDueCubit::fromUseCases(
                std::shared_ptr<IssueAdditionalDueByName>(sl().create<IssueAdditionalDueByName>()),
                std::shared_ptr<GetActiveStudentIdsForGroup>(sl().create<GetActiveStudentIdsForGroup>()), [] {
                  // The teacher row is read on each call, so a currency changed in the profile
                  // applies to the next due without reopening the form. With no row the answer is
                  // a null string, which stands for no known currency.
                  const auto teacher = sl().get<TeacherDao>().getTeacher();
                  return teacher ? teacher->currency : QString();
                });
            return std::make_unique<AddAdditionalDueCubit>(std::move(deps), std::move(studentId), std::move(groupId));
          }));
  // RecordPaymentCubit: a new one for every payment sheet; a rate the
  // teacher types in place is kept as a hand-set rate.
  l.registerFactory<RecordPaymentCubit>([] {
    return std::make_unique<RecordPaymentCubit>(
        std::shared_ptr<RecordAllocatedPayment>(sl().create<RecordAllocatedPayment>()),
        [](const QString& from, const QString& to, double rate) {
          // Both currencies are strings, so their order is not checked by the compiler. Typing
          // 3.75 for USD to SAR calls setManualRate("USD", "SAR", 3.75); with the two swapped, the
          // same number would stand for SAR to USD. The rate service is looked up when the teacher
          // enters the rate.
          sl().get<ExchangeRateService>().setManualRate(from, to, rate);
        });
  });
  // GroupFinanceCubit: the group id; the second value is not used.
  l.registerFactoryParam<GroupFinanceCubit, QString, std::nullptr_t>(
      std::function<std::unique_ptr<GroupFinanceCubit>(QString, std::nullptr_t)>(
          [](QString groupId, std::nullptr_t) { return makeGroupFinanceCubit(groupId); }));
  l.registerFactory<ExchangeRateCubit>([] { return makeExchangeRateCubit(); });
  l.registerFactory<PaymentsManagementCubit>([] { return makePaymentsManagementCubit(); });
  l.registerFactory<CreditBalancesCubit>([] { return makeCreditBalancesCubit(); });
  l.registerFactory<ExamsCubit>([] {
    // Reads go straight to the DAO and writes go through ExamsWriteService, which brings in the
    // outbox and the session service. A write made through the DAO pointer would pass both by.
    return std::make_unique<ExamsCubit>(
        ExamsCubit::Dependencies{.exams = &sl().get<ExamsDao>(), .writes = sl().getShared<ExamsWriteService>()});
  });
  // DailyFollowUpCubit ... ParentReportGroupBatchCubit: here, in the order above.
  l.registerFactory<GroupSessionsCubit>([] {
    GroupSessionsCubit::Dependencies deps;
    deps.sessions = &sl().get<SessionDao>();
    deps.attendance = &sl().get<GroupSessionAttendanceDao>();
    deps.ensureMaterialized = [engine = sl().getShared<ScheduleEngine>()](const QString& groupId, const QDateTime& from,
                                                                           const QDateTime& to) {
      // The engine works at once and may throw, while the cubit expects a future. The number of
      // created lessons becomes a finished future, and an exception becomes a failed one, so it
      // does not escape into the screen. Note the order: the group id is the first parameter here
      // and the last argument of the engine's call.
      try {
        return QtFuture::makeReadyFuture(engine->ensureMaterialized(from, to, groupId).created);
      } catch (...) {
        return QtFuture::makeExceptionalFuture<int>(std::current_exception());
      }
    };
    return std::make_unique<GroupSessionsCubit>(std::move(deps));
  });
  l.registerFactory<GroupAttendanceEditorCubit>([] {
    // The three partners are shared entries, so two editors opened side by side save through one
    // SaveGroupAttendance. The draft loader registered in run 4 is NoDailyFollowUpDrafts;
    // registering another loader there changes the editors without a change here.
    return std::make_unique<GroupAttendanceEditorCubit>(
        sl().getShared<LoadGroupAttendance>(), sl().getShared<SaveGroupAttendance>(),
        sl().getShared<DailyFollowUpDraftLoader>());
  });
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
    // The cubit takes none of the objects resolved above. They stay in the scope as its entries,
    // already built when something else asks for them.
    return std::make_unique<ScheduleCubit>();
  });
  l.registerFactory<AttendanceScanCubit>([] {
    ServiceLocator& locator = sl();
    // The indicator comes from a factory, so it is made once for this cubit and moved into its
    // function. It is held as a shared pointer because a lambda that holds a unique pointer cannot
    // be copied. The rating service is looked up when an action is recorded, so opening the
    // scanner does not build it.
    return std::make_unique<AttendanceScanCubit>(AttendanceScanCubit::Dependencies{
        .scanBarcode = locator.getShared<ScanBarcodeUseCase>(),
        .resolveScan = locator.getShared<ResolveAttendanceScanUseCase>(),
        .recordAttendance = locator.getShared<RecordAttendanceUseCase>(),
        .recordHomework = locator.getShared<RecordSessionHomeworkUseCase>(),
        .financeIndicator =
            [indicator = std::shared_ptr<GetCurrentStudentFinanceIndicator>(
                 locator.create<GetCurrentStudentFinanceIndicator>())](const QString& studentId) {
              return indicator->call(studentId);
            },
        .recordMeaningfulAction = [] { sl().get<AppRatingService>().recordMeaningfulAction(); }});
  });
  // TeacherNotesCubit: here.
}

// 11. AI assistant: AiAssistantRemoteDataSource, ChatLocalDataSource,
//     AiAssistantRepository, ToolRegistry, SendChatMessageUseCase,
//     ExecuteToolUseCase, ChatCubit (factory).
void registerAiAssistant(ServiceLocator&, const Database&) {}

}  // namespace

// Adds the runs to the scope that openFreshUserScope has just pushed; the database entry is
// already there. Entries go to the locator passed in, while the recipes later ask sl(), so the two
// have to be the same object. A throw from here is caught by the caller, which pops the scope
// again. The recipes copy the shared database pointer, so the references passed along need to last
// just for these calls.
void registerUserDependencies(ServiceLocator& locator, std::shared_ptr<AppDatabase> database, UidReader uidReader) {
  registerDataAccessObjects(locator, database);
  registerAccountServices(locator, database);
  // The uid reader goes to this run, the local data sources and the repositories, whose recipes
  // copy it. It has to keep working after this function has returned.
  registerWorkspace(locator, database, uidReader);
  registerServices(locator, database);
  registerLocalDataSources(locator, database, uidReader);
  // Many entries of the runs before this one name repositories and billing services that are added
  // here. That holds as long as nothing is asked for while the table is being filled; a get
  // between two of these calls could find entries missing or store null for optional partners.
  registerRepositories(locator, database, uidReader);
  // Takes no database: these recipes find what they need through sl(), as do the finance use cases
  // two calls below.
  registerUseCases(locator);
  // Has to stay after registerAccountServices and registerServices. The scope closes in reverse,
  // so the state holders are closed while the portal coordinator and the backup service they may
  // still call are open.
  registerStateHolders(locator, database);
  registerFinanceUseCases(locator);
  registerFeatureStateHolders(locator, database);
  registerAiAssistant(locator, database);
}

}  // namespace quorvi
