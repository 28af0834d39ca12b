// The account scope's finance entries, at their places in the table.

#include "features/finance/finance_wiring.h"

#include "core/access/workspace_session_service.h"
#include "core/config/app_environment.h"
#include "core/database/app_database.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/data/services/payment_receipt_gateway_adapter.h"
#include "features/finance/data/services/payment_receipt_service.h"
#include "features/finance/data/services/student_balance_adjustment_service.h"
#include "features/finance/data/services/workspace_finance_sync_service.h"
#include "features/finance/data/services/workspace_finance_sync_switch.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/domain/usecases/activate_group_session_cycle.h"
#include "features/finance/domain/usecases/activate_private_session_cycle.h"
#include "features/finance/domain/usecases/get_all_additional_dues.h"
#include "features/finance/domain/usecases/get_current_student_finance_indicator.h"
#include "features/finance/domain/usecases/get_group_additional_dues.h"
#include "features/finance/domain/usecases/get_group_session_cycle_history.h"
#include "features/finance/domain/usecases/get_session_cycle_payment_quote.h"
#include "features/finance/domain/usecases/get_student_additional_dues.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/finance/domain/usecases/get_student_payment_history.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/finance/domain/usecases/get_student_source_session_cycle.h"
#include "features/finance/domain/usecases/issue_additional_due.h"
#include "features/finance/domain/usecases/issue_additional_due_by_name.h"
#include "features/finance/domain/usecases/record_allocated_payment.h"
#include "features/finance/domain/usecases/record_session_cycle_payment.h"
#include "features/finance/payments_state_holder_recipes.h"
#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_cubit.h"
#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"
#include "features/finance/presentation/bloc/additional_due_types/assign_additional_due_cubit.h"
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_cubit.h"
#include "features/finance/presentation/bloc/additional_dues_history/student_additional_dues_cubit.h"
#include "features/finance/presentation/bloc/credit_balances_cubit.h"
#include "features/finance/presentation/bloc/exchange_rate_cubit.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/finance/presentation/bloc/payment_history/student_payment_history_cubit.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/bloc/record_payment_cubit.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/session_cycle_services.h"
#include "features/finance/student_finance_recipe.h"
#include "features/groups/domain/get_active_student_ids_for_group.h"
#include "features/groups/presentation/bloc/group_additional_dues_cubit.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QSettings>

namespace quorvi {

void registerFinanceSync(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  // Only behind the finance-sync switch, which is off: the service is then
  // never built and the finance triggers queue nothing.
  if constexpr (kWorkspaceFinanceSyncEnabled) {
    // This block has to compile even while the switch is off: the function is not a template, so a
    // discarded if constexpr branch is still checked. A change to the service's dependencies must
    // be carried through here as well.
    l.registerLazySingleton<WorkspaceFinanceSyncService>(
        [db] {
          // The dependencies are raw pointers that the service does not own. The factory captures
          // db by value, which keeps the database alive as long as the factory itself is kept; the
          // others are looked up when the service is built, so they may be registered after this
          // call.
          return std::make_shared<WorkspaceFinanceSyncService>(WorkspaceFinanceSyncService::Dependencies{
              .database = &db->connection(),
              .outbox = &sl().get<WorkspaceOutboxDao>(),
              .settings = &sl().get<QSettings>(),
              .revisions = &sl().get<WorkspaceServerRevisionDao>(),
              .session = &sl().get<WorkspaceSessionService>(),
              .remoteTable = [](const QString& remoteTable) -> std::unique_ptr<WorkspaceTableRemoteDataSource> {
                // Each call builds a separate data source for the table name it is given, over the
                // backend client registered in the locator.
                return std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(sl().get<HostedBackendClient>(),
                                                                                remoteTable);
              }});
        },
        [](std::shared_ptr<WorkspaceFinanceSyncService> service) {
          // dispose runs while the service is still held by this parameter, and the ready future
          // reports that nothing is left to wait for.
          service->dispose();
          return readyFuture();
        });
  }
}

// Registers the exchange rates as a lazy singleton whose network manager is created on first use
// and belongs to the service alone.
void registerExchangeRates(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<ExchangeRateService>([db] {
    // The rates keep their own network access; it lives as long as they do.
    struct Owned {
      explicit Owned(AppDatabase& database)
          : rates(database.connection().dao<ExchangeRatesDao>(), &network,
                  ExchangeRateService::Options{.address = AppEnvironment::exchangeRateUrl()}) {}
      // Declared above rates because rates receives its address. Members are built in declaration
      // order and destroyed in reverse, so the manager exists before the rates and is still there
      // while they are torn down; swapping the two lines would break both.
      QNetworkAccessManager network;
      ExchangeRateService rates;
    };
    auto owned = std::make_shared<Owned>(*db);
    // The aliasing constructor yields a pointer to rates that shares ownership of the whole Owned,
    // so the last holder of the service also frees the network manager. A plain shared_ptr built
    // from the address of rates would try to delete a member that was never allocated on its own.
    return std::shared_ptr<ExchangeRateService>(owned, &owned->rates);
  });
}

// Registers the receipt service, a gateway over it and the balance adjustment service as lazy
// singletons. The gateway's factory fetches the receipt service when it runs, so asking for the
// gateway first also builds the service.
void registerFinanceServices(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<PaymentReceiptService>(
      [db] { return std::make_shared<PaymentReceiptService>(PaymentReceiptService::Dependencies{.database = &db->connection()}); });
  // The receipt prompt's view of it.
  l.registerLazySingleton<PaymentReceiptGateway>(
      [] { return std::make_shared<PaymentReceiptGateway>(paymentReceiptGatewayOf(sl().get<PaymentReceiptService>())); });
  l.registerLazySingleton<StudentBalanceAdjustmentService>([db] {
    // The session and revision services are fetched with get at this point, so both must be
    // registered by the time the adjustment service is first asked for, though not yet when this
    // function runs.
    return std::make_shared<StudentBalanceAdjustmentService>(StudentBalanceAdjustmentService::Dependencies{
        .database = &db->connection(),
        .session = &sl().get<WorkspaceSessionService>(),
        .revisions = &sl().get<FinanceRevisionService>(),
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>()});
  });
}

// Goes through registerLongLivedStateHolder under its own name, unlike the holders in
// registerFinanceStateHolders, which are plain factories.
void registerFinanceCubit(ServiceLocator& l) {
  registerLongLivedStateHolder<FinanceCubit>(l, QStringLiteral("FinanceCubit"), [] { return makeFinanceCubit(); });
}

// Registers use cases as factories: each creation gives a new object that its caller owns, while
// the repositories behind it are borrowed from the locator and must outlive it. The lookups sit
// inside the lambdas, so the repositories need to be registered before the first creation, not
// before this call.
void registerStudentFinanceUseCases(ServiceLocator& l) {
  // The clock is left out of the initialisers, so the default of Dependencies applies and the use
  // case runs on the system time.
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
  // The clock argument is left to its default, so the current month follows the system time.
  l.registerFactory<GetCurrentStudentFinanceIndicator>(
      [] { return std::make_unique<GetCurrentStudentFinanceIndicator>(sl().get<FinanceReadRepository>()); });
  l.registerFactory<IssueAdditionalDue>(
      [] { return std::make_unique<IssueAdditionalDue>(sl().get<AdditionalDuesRepository>()); });
  l.registerFactory<IssueAdditionalDueByName>(
      [] { return std::make_unique<IssueAdditionalDueByName>(sl().get<AdditionalDuesRepository>()); });
  // Takes two repositories: one supplies the assignments, the other the allocations paid towards
  // their dues.
  l.registerFactory<GetStudentAdditionalDues>([] {
    return std::make_unique<GetStudentAdditionalDues>(sl().get<AdditionalDuesRepository>(), sl().get<BillingRepository>());
  });
}

// Continues the use case factories with the wider dues reads, payments and session cycles. Each
// entry resolves its repository when a use case is created, so the entries do not depend on one
// another's order.
void registerDuesAndCycleUseCases(ServiceLocator& l) {
  l.registerFactory<GetAllAdditionalDues>([] {
    return std::make_unique<GetAllAdditionalDues>(sl().get<AdditionalDuesRepository>(), sl().get<BillingRepository>());
  });
  // Needs GroupAdditionalDuesRepository, which is looked up as a type of its own; registering
  // AdditionalDuesRepository alone does not serve this entry.
  l.registerFactory<GetGroupAdditionalDues>([] {
    return std::make_unique<GetGroupAdditionalDues>(sl().get<GroupAdditionalDuesRepository>(),
                                                    sl().get<BillingRepository>());
  });
  // Payments from a sheet go to PaymentRepository, while session-cycle payments below go to
  // SessionCyclePaymentRepository.
  l.registerFactory<RecordAllocatedPayment>(
      [] { return std::make_unique<RecordAllocatedPayment>(sl().get<PaymentRepository>()); });
  // The quote and the recording after it resolve the same repository type, so a change of its
  // registration affects both.
  l.registerFactory<GetSessionCyclePaymentQuote>(
      [] { return std::make_unique<GetSessionCyclePaymentQuote>(sl().get<SessionCyclePaymentRepository>()); });
  l.registerFactory<RecordSessionCyclePayment>(
      [] { return std::make_unique<RecordSessionCyclePayment>(sl().get<SessionCyclePaymentRepository>()); });
  // GetStudentCurrentSessionCycles: here.
  l.registerFactory<GetStudentSourceSessionCycle>(
      [] { return std::make_unique<GetStudentSourceSessionCycle>(sl().get<SessionCycleReadRepository>()); });
  // GetGroupCurrentSessionCycles: here.
  l.registerFactory<GetStudentSessionCycleHistory>(
      [] { return std::make_unique<GetStudentSessionCycleHistory>(sl().get<SessionCycleReadRepository>()); });
  // The three cycle reads in this function share SessionCycleReadRepository and differ only in the
  // method they call on it.
  l.registerFactory<GetGroupSessionCycleHistory>(
      [] { return std::make_unique<GetGroupSessionCycleHistory>(sl().get<SessionCycleReadRepository>()); });
  // BuildParentDailyReport ... RecordParentReportDeliveryAttempt: registerParentReportUseCases, right after.
  l.registerFactory<ActivateGroupSessionCycle>(
      [] { return std::make_unique<ActivateGroupSessionCycle>(sl().get<SessionCycleActivationRepository>()); });
  // The two activations resolve a repository type separate from the one that reads cycles, so both
  // types have to be registered for a caller that activates and then shows a cycle.
  l.registerFactory<ActivatePrivateSessionCycle>(
      [] { return std::make_unique<ActivatePrivateSessionCycle>(sl().get<SessionCycleActivationRepository>()); });
}

// Registers the state holders as factories, so that each creation starts with its own state. Some
// are assembled here from newly created use cases, others come whole from make functions. The
// entries with registerFactoryParam take two values at creation; since that call is made with two
// types, a holder that needs one value gets std::nullptr_t as the second.
void registerFinanceStateHolders(ServiceLocator& l) {
  l.registerFactory<StudentPaymentsCubit>([] { return makeStudentPaymentsCubit(); });
  l.registerFactory<StudentFinanceCubit>([] { return makeStudentFinanceCubit(); });
  l.registerFactory<StudentPaymentHistoryCubit>([] {
    // The use case is created for this cubit and wrapped in a shared_ptr, so it lives as long as
    // the cubit or anything else that holds it.
    return std::make_unique<StudentPaymentHistoryCubit>(
        std::shared_ptr<GetStudentPaymentHistory>(sl().create<GetStudentPaymentHistory>()));
  });
  // getShared passes on an owning pointer to the repository itself; no use case stands between it
  // and this cubit.
  l.registerFactory<AdditionalDueTypesCubit>(
      [] { return std::make_unique<AdditionalDueTypesCubit>(sl().getShared<AdditionalDuesRepository>()); });
  // AssignAdditionalDueCubit: the saved type and an optional preselected student.
  l.registerFactoryParam<AssignAdditionalDueCubit, AdditionalDueType, std::optional<QString>>(
      std::function<std::unique_ptr<AssignAdditionalDueCubit>(AdditionalDueType, std::optional<QString>)>(
          [](AdditionalDueType type, std::optional<QString> studentId) {
            // Both use cases are created anew for this cubit: one issues the due, the other finds
            // the active students of a group. The type and the student arrive by value, so they
            // can be moved on without touching the caller's copies.
            return std::make_unique<AssignAdditionalDueCubit>(
                AssignAdditionalDueCubit::fromUseCases(
                    std::shared_ptr<IssueAdditionalDue>(sl().create<IssueAdditionalDue>()),
                    std::shared_ptr<GetActiveStudentIdsForGroup>(sl().create<GetActiveStudentIdsForGroup>())),
                std::move(type), std::move(studentId));
          }));
  l.registerFactory<StudentAdditionalDuesCubit>([] {
    // The revision service is passed as a borrowed pointer to the registered instance and has to
    // outlive the cubit, whereas the use case is owned through its shared_ptr.
    return std::make_unique<StudentAdditionalDuesCubit>(
        std::shared_ptr<GetStudentAdditionalDues>(sl().create<GetStudentAdditionalDues>()),
        &sl().get<FinanceRevisionService>());
  });
  // Gets the use case only, without the revision service that the student's cubit above receives.
  l.registerFactory<AdditionalDuesOverviewCubit>([] {
    return std::make_unique<AdditionalDuesOverviewCubit>(
        std::shared_ptr<GetAllAdditionalDues>(sl().create<GetAllAdditionalDues>()));
  });
  // GroupAdditionalDuesCubit: the group id; the second value is not used.
  l.registerFactoryParam<GroupAdditionalDuesCubit, QString, std::nullptr_t>(
      std::function<std::unique_ptr<GroupAdditionalDuesCubit>(QString, std::nullptr_t)>(
          [](QString groupId, std::nullptr_t) {
            // Only the group id is passed on to the cubit, together with a use case created for
            // it; the id is moved because the lambda has its own copy.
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
                  // Runs when the currency is asked for, not at registration, so it reads the
                  // teacher as stored at that moment. Without a teacher the currency is an empty
                  // string.
                  const auto teacher = sl().get<TeacherDao>().getTeacher();
                  return teacher ? teacher->currency : QString();
                });
            // Student and group are separate optionals, so either, both or neither can be
            // preselected.
            return std::make_unique<AddAdditionalDueCubit>(std::move(deps), std::move(studentId), std::move(groupId));
          }));
  // RecordPaymentCubit: a new one for every payment sheet; a rate the
  // teacher types in place is kept as a hand-set rate.
  l.registerFactory<RecordPaymentCubit>([] {
    // The cubit gets its own payment use case and a function for rates, and so does not depend on
    // the rate service directly.
    return std::make_unique<RecordPaymentCubit>(
        std::shared_ptr<RecordAllocatedPayment>(sl().create<RecordAllocatedPayment>()),
        [](const QString& from, const QString& to, double rate) {
          // The rate service is looked up only when a rate is set, so opening a sheet does not
          // build the lazy singleton through this function.
          sl().get<ExchangeRateService>().setManualRate(from, to, rate);
        });
  });
  // GroupFinanceCubit: the group id; the second value is not used.
  l.registerFactoryParam<GroupFinanceCubit, QString, std::nullptr_t>(
      std::function<std::unique_ptr<GroupFinanceCubit>(QString, std::nullptr_t)>(
          [](QString groupId, std::nullptr_t) { return makeGroupFinanceCubit(groupId); }));
  // These last three leave their dependencies to their make functions, so a new dependency is
  // added there and this entry stays as it is.
  l.registerFactory<ExchangeRateCubit>([] { return makeExchangeRateCubit(); });
  l.registerFactory<PaymentsManagementCubit>([] { return makePaymentsManagementCubit(); });
  l.registerFactory<CreditBalancesCubit>([] { return makeCreditBalancesCubit(); });
}

}  // namespace quorvi
