// The account scope's finance and billing repositories, the billing engine
// and the finance repairs of the post-sign-in maintenance.

#include "app/composition/account_scope_registrations.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/app_preferences_dao.h"
#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/service_locator.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/billing/data/private_billing_changes_impl.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/billing_obligation_factory.h"
#include "features/billing/domain/lesson_billing_impact.h"
#include "features/billing/domain/private_billing_changes.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/finance/data/repositories/additional_dues_repository_impl.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/repositories/finance_repository_impl.h"
#include "features/finance/data/repositories/payment_repository_impl.h"
#include "features/finance/data/repositories/session_cycle_activation_repository_impl.h"
#include "features/finance/data/repositories/session_cycle_read_repository_impl.h"
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/data/services/finance_maintenance_steps.h"
#include "features/finance/data/services/finance_reset_repair_service.h"
#include "features/finance/data/services/finance_reset_service.h"
#include "features/finance/data/services/finance_reset_target_resolver.h"
#include "features/finance/data/services/monthly_dues_repairs.h"
#include "features/finance/data/services/session_cycle_group_recount_runner.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"
#include "features/finance/data/services/session_cycle_start_date_repair_service.h"
#include "features/finance/data/services/session_cycle_zero_price_repair_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/domain/services/finance_balance_rules.h"
#include "features/finance/finance_screen_gateways.h"
#include "features/finance/presentation/bloc/finance_reset/finance_reset_cubit.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

namespace {

/// A monthly dues repair: its service, its one-shot runner and the start-up
/// step that runs it.
template <class Service, class Runner, class Step, class Maintenance>
void registerMonthlyDuesRepair(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<Service>([db] {
    return std::make_shared<Service>(
        MonthlyDuesRepairDependencies{.database = &db->connection(),
                                      .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
                                      .revisions = &sl().get<FinanceRevisionService>()});
  });
  l.registerLazySingleton<Runner>(
      [] { return std::make_shared<Runner>(sl().get<Service>(), sl().get<AppPreferencesDao>()); });
  l.registerLazySingleton<Maintenance>([] { return std::make_shared<Step>(sl().getShared<Runner>()); });
}

}  // namespace

void registerFinanceRepositories(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<FinanceRepository>([db] {
    // The backup is looked up when built; an absent one is skipped.
    return std::make_shared<FinanceRepositoryImpl>(FinanceRepositoryImpl::Dependencies{
        .database = &db->connection(),
        .rates = &sl().get<ExchangeRateService>(),
        .session = &sl().get<WorkspaceSessionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .revisions = &sl().get<FinanceRevisionService>()});
  });
  // The balance rules hold no state: one constant object, the same in every
  // scope.
  l.registerLazySingleton<BillingEngine>([] {
    static const std::shared_ptr<BillingEngine> engine = std::make_shared<BillingEngine>();
    return engine;
  });
  l.registerLazySingleton<BillingObligationFactory>([] { return std::make_shared<BillingObligationFactory>(); });
  l.registerLazySingleton<SessionCycleReconcilerImpl>([db] {
    return std::make_shared<SessionCycleReconcilerImpl>(SessionCycleReconcilerImpl::Dependencies{
        .database = &db->connection(),
        .revisions = &sl().get<FinanceRevisionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>()});
  });
  l.registerAlias<SessionCycleReconciler, SessionCycleReconcilerImpl>();
  l.registerLazySingleton<PrivateBillingChangesImpl>([db] {
    return std::make_shared<PrivateBillingChangesImpl>(PrivateBillingChangesImpl::Dependencies{
        .database = &db->connection(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .revisions = &sl().get<FinanceRevisionService>(),
        // Looked up at the call: the materializer takes these changes from here.
        .recalculatePrivateMonth =
            [](int year, int month, const QString& studentId) {
              (void)sl().get<AutomaticObligationMaterializer>().ensurePrivateMonthlyObligations(
                  year, month, studentId, /*recalculateExisting=*/true);
            },
        .reconcileSession =
            [](const QString& sessionId) {
              sl().get<AutomaticObligationMaterializer>().reconcileSession(sessionId, false);
            },
        .clock = {}});
  });
  l.registerAlias<PrivateBillingChanges, PrivateBillingChangesImpl>();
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
              sl().get<LessonDueReconciler>().reconcileSession(sessionId, fromRemoteChange);
            },
        .privateChanges = &sl().get<PrivateBillingChanges>()});
  });
  l.registerAlias<AutomaticObligationMaterializer, AutomaticObligationMaterializerImpl>();
  l.registerLazySingleton<LessonDueReconciler>([db] {
    return std::make_shared<LessonDueReconciler>(LessonDueReconciler::Dependencies{
        .db = db.get(),
        .finance = &sl().get<FinanceRevisionService>(),
        .backup = registeredScopeService<MaintenanceCloudBackup>(),
        .factory = &sl().get<BillingObligationFactory>(),
        .rules = &sl().get<AutomaticObligationMaterializerImpl>(),
        // Session-cycle lessons belong to the cycle engine.
        .reconcileCycleSession =
            [cycles = sl().getShared<SessionCycleReconcilerImpl>()](const QString& sessionId) {
              return cycles->reconcileSession(sessionId).handled;
            },
        .clock = {}});
  });
  // The screens' confirmation previews lesson changes through this.
  l.registerLazySingleton<LessonChangePreviewService>([] {
    return std::make_shared<LessonChangePreviewService>(
        LessonChangePreviewService{sl().get<LessonDueReconciler>().previewLessonChangeFunction()});
  });
  // FinanceRepairV2: here, when built.
  l.registerLazySingleton<FinanceResetTargetResolver>(
      [db] { return std::make_shared<FinanceResetTargetResolver>(db->connection()); });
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
    return std::make_shared<FinanceResetRepairService>(FinanceResetRepairService::Dependencies{
        .database = &db->connection(),
        .markers = &sl().get<FinanceResetMarkerDao>(),
        .materializer = &sl().get<AutomaticObligationMaterializer>(),
        .now = {}});
  });
  // Start-up maintenance runs the repairs through the Maintenance names.
  l.registerLazySingleton<MaintenanceFinanceResetRepair>(
      [] { return std::make_shared<FinanceResetRepairStep>(sl().getShared<FinanceResetRepairService>()); });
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
  l.registerLazySingleton<SessionCycleGroupRecountRunner>([] {
    return std::make_shared<SessionCycleGroupRecountRunner>(sl().get<SessionCycleReconcilerImpl>(),
                                                            sl().get<AppPreferencesDao>());
  });
  l.registerLazySingleton<MaintenanceSessionCycleGroupRecount>(
      [] { return std::make_shared<SessionCycleGroupRecountStep>(sl().getShared<SessionCycleGroupRecountRunner>()); });
  registerMonthlyDuesRepair<GroupTransferDuesRepairService, GroupTransferDuesRepairRunner,
                            GroupTransferDuesRepairStep, MaintenanceGroupTransferDuesRepair>(l, db);
  registerMonthlyDuesRepair<PrivateEnrollmentDuesLeakRepairService, PrivateEnrollmentDuesLeakRepairRunner,
                            PrivateEnrollmentDuesLeakRepairStep, MaintenancePrivateEnrollmentDuesLeakRepair>(l, db);
  l.registerFactory<FinanceResetCubit>(
      [] { return std::make_unique<FinanceResetCubit>(financeResetGateway(sl().getShared<FinanceResetService>())); });
  // FinanceResetCubit ... GroupAdditionalDuesRepository before these, when built.
  l.registerLazySingleton<BillingRepositoryImpl>([db] { return std::make_shared<BillingRepositoryImpl>(db->connection()); });
  l.registerAlias<BillingRepository, BillingRepositoryImpl>();
  // Two separate objects over the one DAO: the group screens get their own.
  const auto additionalDues = [db] {
    return std::make_shared<AdditionalDuesRepositoryImpl>(AdditionalDuesRepositoryImpl::Dependencies{
        .database = &db->connection(),
        .session = &sl().get<WorkspaceSessionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>(),
        .revisions = &sl().get<FinanceRevisionService>()});
  };
  l.registerLazySingleton<AdditionalDuesRepository>(additionalDues);
  l.registerLazySingleton<GroupAdditionalDuesRepository>(additionalDues);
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
  l.registerAlias<PaymentRepository, PaymentRepositoryImpl>();
  l.registerAlias<SessionCyclePaymentRepository, PaymentRepositoryImpl>();
  l.registerLazySingleton<FinanceReadRepository>([db] {
    return std::make_shared<FinanceReadRepositoryImpl>(FinanceReadRepositoryImpl::Dependencies{
        .database = &db->connection(), .rates = &sl().get<ExchangeRateService>()});
  });
  l.registerLazySingleton<SessionCycleReadRepository>(
      [db] { return std::make_shared<SessionCycleReadRepositoryImpl>(db->connection()); });
  l.registerLazySingleton<SessionCycleActivationRepository>([] {
    return std::make_shared<SessionCycleActivationRepositoryImpl>(SessionCycleActivationRepositoryImpl::Dependencies{
        .reconciler = &sl().get<SessionCycleReconcilerImpl>(), .session = &sl().get<WorkspaceSessionService>()});
  });
  // ReportsRepository follows (account_reports.cpp); TeacherNotesRepository
  // ... CanonicalParentDailyReportRepository after it, in the run's order.
}

}  // namespace quorvi
