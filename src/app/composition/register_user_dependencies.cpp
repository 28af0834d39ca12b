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
// An entry marked "not built" below has no class in this app and nothing
// asks for it; its place in the runs is kept, marked in its area's wiring.
//
// Long-lived state holders (StudentsCubit, TodaySessionsCubit,
// UnrecordedSessionsCubit, WeeklyScheduleCubit, GroupsCubit, FinanceCubit and
// ParentReportCenterCubit) are registered with registerLongLivedStateHolder,
// so the scope closes each of them, bounded, when it closes.

#include "core/di/injection_container.h"

#include "app/composition/account_scope_registrations.h"
#include "core/database/app_database.h"
#include "core/database/database_read_worker.h"
#include "core/di/async_support.h"
#include "features/ai_assistant/ai_assistant_wiring.h"
#include "features/attendance/attendance_wiring.h"
#include "features/auth/auth_wiring.h"
#include "features/certificates/certificates_wiring.h"
#include "features/daily_followup/daily_followup_wiring.h"
#include "features/dashboard/dashboard_wiring.h"
#include "features/finance/finance_wiring.h"
#include "features/groups/groups_wiring.h"
#include "features/notes/notes_wiring.h"
#include "features/notifications/notifications_wiring.h"
#include "features/parent_reports/parent_reports_wiring.h"
#include "features/parent_reports/parent_report_delivery_wiring.h"
#include "features/parent_reports/parent_report_store_wiring.h"
#include "features/reports/reports_wiring.h"
#include "features/reports/student_reports_wiring.h"
#include "features/schedule/schedule_wiring.h"
#include "features/sessions/sessions_wiring.h"
#include "features/students/students_wiring.h"
#include "features/workspace/workspace_wiring.h"

namespace quorvi {

// Each feature registers its own entries; the entries whose recipes reach
// across features are the composition's own (account_*.cpp). A feature
// appears as often in a run as its entries are interleaved there.
void registerUserDependencies(ServiceLocator& l, std::shared_ptr<AppDatabase> db, UidReader uid) {
  // The reads that grow with the account run here, over a connection of
  // their own; registered first, so the scope stops it after everything
  // that may post to it and before the database closes.
  l.registerLazySingleton<DatabaseReadWorker>(
      [weak = std::weak_ptr<AppDatabase>(db)] {
        return std::make_shared<DatabaseReadWorker>([weak]() -> std::unique_ptr<DatabaseConnection> {
          const std::shared_ptr<AppDatabase> database = weak.lock();
          if (!database) throw std::runtime_error("the account's database is closed");
          return database->openWorkerConnection();
        });
      },
      [](std::shared_ptr<DatabaseReadWorker> worker) {
        worker->shutdown();
        return readyFuture();
      });
  // 1. Data-access objects: TeacherDao, StudentDao, WorkspaceOutboxDao,
  //    WorkspaceServerRevisionDao, SessionDao, PaymentDao, BillingDao,
  //    AdditionalDuesDao, ExpensesDao, FinanceResetMarkerDao, MonthlySummariesDao,
  //    ExchangeRatesDao, ReportsDao, RecurringSchedulesDao, ScheduleExceptionsDao,
  //    GroupSessionAttendanceDao, GroupSessionRosterDao, ExamsDao, CertificatesDao,
  //    ParentReportLogsDao, ParentDailyReportsDao, ParentReportConfigurationDao,
  //    ParentDailyReportLocalDataSource, NotificationDao, TeacherNotesDao,
  //    ChatMessagesDao, AppPreferencesDao (built anew over the database).
  registerDataAccessObjects(l, db);
  // 2. Account services: CloudBackupService (dispose action: dispose()),
  //    DeviceIdentityService.
  registerAccountServices(l, db);
  // 3. Workspace: WorkspaceLocalDataSource, WorkspaceContextStore (alias of
  //    WorkspaceLocalDataSource), WorkspaceRemoteDataSource, WorkspaceRepository,
  //    WorkspaceStudentSyncService, WorkspaceGroupsSyncService,
  //    WorkspaceSessionsSyncService, WorkspaceExamsSyncService,
  //    WorkspaceFinanceSyncService (dispose action; only with the finance-sync
  //    build switch on, off in the desktop build), RecurringScheduleWriteService,
  //    PermissionService, WorkspaceSessionService (given
  //    notifyAccountScopeChanged), WorkspaceTeamCubit (factory),
  //    WorkspaceTeamSettingsRepository, WorkspaceJoinCubit (factory).
  registerWorkspaceMembership(l, uid);
  registerStudentsSync(l);
  registerGroupsSync(l, db);
  registerLessonTablesSync(l, db);
  registerWorkspaceManualSync(l);
  registerFinanceSync(l, db);
  registerScheduleWrites(l, db, uid);
  registerWorkspaceAccess(l, uid);
  // 4. Services: AccountDeletionService, ExchangeRateService,
  //    FinanceRevisionService, EntityPurgeService, PaymentReceiptService,
  //    StudentBalanceAdjustmentService, ReportPdfService (the reports' PDF
  //    service), ReportsExcelService (not built), ParentPortalDocumentBuilder,
  //    ParentPortalSyncService (also as ParentPortalDataSync),
  //    ParentPortalBulkLinkService,
  //    ParentPortalSyncCoordinatorImpl (dispose action: dispose(); also as
  //    ParentPortalSyncCoordinator and MaintenanceParentPortalSync),
  //    BackupRestoreService, ConflictDetector, RecurringSessionConflictChecker,
  //    ScheduleEngine, ScheduleOccurrenceDstRepairService,
  //    SessionCycleRenewalService, SessionCycleRoundService,
  //    HistoricalSessionBackfillService, GroupScheduleReconciler, TimezoneService,
  //    SchedulerService, NotificationEngine, NotificationHelper,
  //    SessionNotificationScheduler, PushDeviceRemoteDataSource (not built),
  //    RemotePushPlatform, RemotePushService, RemotePushRepository,
  //    StartRemotePush, UnregisterRemotePush, AppRatingService,
  //    NuvarisPromoService, CriticalUpdateService, ContactPickerService,
  //    ReportShareService, DailyFollowUpReportService, DailyFollowUpDraftLoader,
  //    DailyFollowUpHomeService, PerformancePeriodDataSource,
  //    TopPerformersService, PerformanceDashboardDataSource,
  //    CertificateAssetStore, CertificateExportService, CertificateAutofillService.
  registerAccountDeletion(l);
  registerExchangeRates(l, db);
  registerChangeFeeds(l, db);
  registerFinanceServices(l, db);
  registerReportPdfService(l);
  registerParentPortalSync(l, db);
  registerLocalBackup(l, db);
  registerScheduleEngine(l, db);
  registerNotificationEngine(l, db);
  registerRemotePush(l);
  registerAppPrompts(l);
  registerReportShareService(l);
  registerCertificateServices(l, db);
  // 5. Local data sources: StudentLocalDataSource, SessionLocalDataSource,
  //    ReportsLocalDataSource.
  registerStudentLocalData(l, db, uid);
  registerSessionLocalData(l, db);
  registerReportsLocalData(l);
  // 6. Repositories and finance services: StudentsRepository,
  //    StudentScheduleSetupRepository, SessionsRepository, GroupsRepository,
  //    StudentGroupTransferRepository, GroupAttendanceRepository,
  //    PrivateExamService, AttendanceScanContextLoader, AttendanceSessionRecorder,
  //    AttendanceRepository, FinanceRepository, BillingEngine,
  //    BillingObligationFactory, SessionCycleReconciler,
  //    AutomaticObligationMaterializer, LessonDueReconciler, FinanceRepairV2
  //    (not built), FinanceResetTargetResolver, FinanceResetService, FinanceResetRepairService,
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
  registerTeachingRepositories(l, db, uid);
  registerFinanceRepositories(l, db);
  registerReportsRepository(l);
  registerTeacherNotesRepository(l, db);
  registerParentReportConfiguration(l, db);
  registerParentReportPortalPublisher(l, db, uid);
  registerParentReportsOverview(l);
  registerParentReportConfigResolver(l);
  registerCertificateRepositories(l, db);
  registerCanonicalParentReportRepository(l, db);
  // 7. Use cases: GetAllStudents, GetSessionsReport, GetStudentsReport,
  //    GetAttendanceReport, GetExamsReport, GetGeneralDashboardReport (not
  //    built), GetFinancialDashboardReport, GetPerformanceDashboard,
  //    ExportReportToPdf, ExportReportToExcel (both not built), AddStudent,
  //    UpdateStudent, DeleteStudent,
  //    ScanBarcodeUseCase, SearchStudentByNameUseCase,
  //    SearchStudentByPhoneUseCase, RecordAttendanceUseCase,
  //    ResolveAttendanceScanUseCase, RecordSessionHomeworkUseCase,
  //    GetSessionsByDate, WatchSessionsByDate, GetUnrecordedPastSessions,
  //    WatchUnrecordedSessions, GetSessionsByStudent (not built),
  //    GetStudentSessions,
  //    AddSession, UpdateSessionStatus, LoadGroupAttendance, SaveGroupAttendance,
  //    UpdateSessionUseCase, CompleteSession (not built).
  registerStudentsUseCases(l);
  registerReportsUseCases(l);
  registerStudentEditUseCases(l);
  registerAttendanceUseCases(l);
  registerSessionUseCases(l);
  registerGroupAttendanceUseCases(l);
  registerSessionEditUseCases(l);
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
  registerCertificateStateHolders(l);
  registerAttendanceStateHolders(l);
  registerStudentsStateHolders(l);
  registerReportsStateHolder(l, db);
  registerStudentReportStateHolders(l);
  registerStudentReportPerformanceReads(l, db);
  registerDailyTallyReads(l);
  registerNotificationStateHolders(l);
  registerSessionsBloc(l);
  registerDashboardStateHolders(l);
  registerScheduleStateHolders(l);
  registerGroupsStateHolder(l);
  registerStudentGroupTransferStateHolders(l);
  registerFinanceCubit(l);
  // 9. Finance and parent-report use cases: GetStudentFinance,
  //    GetStudentPaymentHistory, GetCurrentStudentFinanceIndicator,
  //    IssueAdditionalDue, IssueAdditionalDueByName, GetStudentAdditionalDues,
  //    GetActiveStudentIdsForGroup, GetAllAdditionalDues, GetGroupAdditionalDues
  //    (factories), RecordAllocatedPayment, GetSessionCyclePaymentQuote,
  //    RecordSessionCyclePayment, GetStudentCurrentSessionCycles (not
  //    built), GetStudentSourceSessionCycle, GetGroupCurrentSessionCycles (not
  //    built),
  //    GetStudentSessionCycleHistory, GetGroupSessionCycleHistory,
  //    BuildParentDailyReport, SaveParentDailyReportDraft,
  //    ReopenParentDailyReportDraft, UpdateParentDailyReportPresentation,
  //    ReviewParentDailyReport, PublishParentDailyReport,
  //    GetParentDailyReportHistory, RecordParentReportDeliveryAttempt,
  //    ActivateGroupSessionCycle, ActivatePrivateSessionCycle.
  registerStudentFinanceUseCases(l);
  registerGroupUseCases(l);
  registerDuesAndCycleUseCases(l);
  registerParentReportUseCases(l);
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
  registerFinanceStateHolders(l);
  registerExamsStateHolder(l);
  registerDailyFollowUpStateHolders(l);
  registerFollowUpFieldSettingsCubit(l);
  registerParentReportStateHolders(l, db);
  registerGroupSessionsCubit(l);
  registerGroupAttendanceEditor(l);
  registerScheduleCubit(l);
  registerAttendanceScanCubit(l);
  registerTeacherNotesCubit(l);
  // 11. AI assistant: AiAssistantRemoteDataSource, ChatLocalDataSource,
  //     AiAssistantRepository, ToolRegistry, SendChatMessageUseCase,
  //     ExecuteToolUseCase, ChatCubit (factory).
  registerAiAssistant(l);
}

}  // namespace quorvi
