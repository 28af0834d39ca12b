// The account scope's students entries, at their places in the table.

#include "features/students/students_wiring.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/student_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/performance/domain/performance_period_projections.h"
#include "features/students/data/services/parent_portal_bulk_link_service.h"
#include "features/students/data/services/parent_portal_document_builder.h"
#include "features/students/data/services/parent_portal_sync_coordinator.h"
#include "features/students/data/services/parent_portal_sync_service.h"
#include "features/students/data/student_local_data_source.h"
#include "features/students/data/workspace_student_sync_service_impl.h"
#include "features/students/domain/students_repository.h"
#include "features/students/domain/student_schedule_setup_repository.h"
#include "features/students/domain/usecases/add_student.h"
#include "features/students/domain/usecases/delete_student.h"
#include "features/students/domain/usecases/get_all_students.h"
#include "features/students/domain/usecases/update_student.h"
#include "features/students/domain/workspace_student_sync_service.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

namespace {

/// A students use case that keeps the repository it forwards to alive, so
/// a late call after the scope closed still finds it.
template <class StudentsUseCase>
std::shared_ptr<StudentsUseCase> studentsUseCaseWithItsRepository() {
  // Members are destroyed in reverse order, so the use case goes before the repository it forwards
  // to. Swapping the two would reverse that.
  struct Owned {
    std::shared_ptr<StudentsRepository> repository = sl().getShared<StudentsRepository>();
    std::unique_ptr<StudentsUseCase> useCase = sl().create<StudentsUseCase>();
  };
  auto owned = std::make_shared<Owned>();
  // This shared pointer points at the use case but shares ownership of the whole `Owned` block. As
  // long as anyone holds the use case, the repository stays too.
  return std::shared_ptr<StudentsUseCase>(owned, owned->useCase.get());
}

/// The students state holder's services, looked up when it is first asked
/// for.
StudentsCubit::Dependencies studentsCubitDependencies() {
  // The three use cases are created through the factories set up in registerStudentsUseCases() and
  // registerStudentEditUseCases(), so both must have run before the cubit is first requested.
  ServiceLocator& locator = sl();
  StudentsCubit::Dependencies deps;
  deps.getAllStudents = studentsUseCaseWithItsRepository<GetAllStudents>();
  deps.updateStudent = studentsUseCaseWithItsRepository<UpdateStudent>();
  deps.deleteStudent = studentsUseCaseWithItsRepository<DeleteStudent>();
  // Finance is optional and stays unset when not registered. The revision service below is fetched
  // without a check, so it has to be registered, and it is passed as a plain pointer that doesn't
  // keep it alive.
  if (locator.isRegistered<FinanceReadRepository>()) deps.finance = locator.getShared<FinanceReadRepository>();
  deps.revisions = &locator.get<FinanceRevisionService>();
  // The roster grows with the account: read on the database's read worker.
  if (locator.isRegistered<DatabaseReadWorker>()) {
    deps.readWorker = locator.getShared<DatabaseReadWorker>();
    // The lambda owns a share of the repository, so a read that is still pending keeps it alive.
    // The worker and this function are set together or not at all.
    deps.rosterRead = [repository = locator.getShared<StudentsRepository>()] {
      return repository->allStudentsReadElsewhere();
    };
  }
  return deps;
}

}  // namespace

void registerStudentsSync(ServiceLocator& l) {
  // Registered under the interface, though the object is a WorkspaceStudentSyncServiceImpl.
  // studentsListRoutePage() casts back to that type for the counts and the manual run, so another
  // implementation here would leave the list with the plain sync only.
  l.registerLazySingleton<WorkspaceStudentSyncService>([] {
    return std::make_shared<WorkspaceStudentSyncServiceImpl>(
        sl().get<StudentDao>(),
        std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(sl().get<HostedBackendClient>(),
                                                                 QStringLiteral("workspace_students")),
        sl().get<WorkspaceOutboxDao>(), sl().get<QSettings>(), sl().get<WorkspaceSessionService>());
  });
}

// The factories look up their dependencies when they run, not while being registered. Asking for
// the bulk link service thus pulls in the sync service, which in turn pulls in the document
// builder. The services receive the database as a plain pointer or reference, while the captured
// shared pointer holds it for as long as the factory exists.
void registerParentPortalSync(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  // ParentPortalDocumentBuilder ... ParentPortalBulkLinkService: here, in the run's order.
  l.registerLazySingleton<ParentPortalDocumentBuilder>([db] {
    // The builder keeps the finance read and the performance reads it was made with.
    struct Owned {
      explicit Owned(AppDatabase& database)
          : finance(sl().create<GetStudentFinance>()),
            performance(sl().getShared<PerformancePeriodProjections>()),
            builder(ParentPortalDocumentBuilder::Dependencies{
                .database = &database, .finance = finance.get(), .performance = performance.get()}) {}
      // The order of these members matters. The builder is given pointers to the first two, so it
      // must be constructed after them and destroyed before them, which its place at the end
      // ensures.
      std::unique_ptr<GetStudentFinance> finance;
      std::shared_ptr<PerformancePeriodProjections> performance;
      ParentPortalDocumentBuilder builder;
    };
    auto owned = std::make_shared<Owned>(*db);
    // As with the use cases above, the result points at the builder but owns the whole block, so
    // the finance and performance reads live exactly as long as someone holds the builder.
    return std::shared_ptr<ParentPortalDocumentBuilder>(owned, &owned->builder);
  });
  l.registerLazySingleton<ParentPortalSyncService>([db] {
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
  l.registerLazySingleton<ParentPortalBulkLinkService>(
      [db] { return std::make_shared<ParentPortalBulkLinkService>(*db, sl().get<ParentPortalSyncService>()); });
  l.registerAlias<ParentPortalBulkLinks, ParentPortalBulkLinkService>();
  // The second function takes the coordinator at the end of its registration and returns what
  // dispose() returns. None of the other lazy singletons registered here has such a step.
  l.registerLazySingleton<ParentPortalSyncCoordinatorImpl>(
      [db] {
        return std::make_shared<ParentPortalSyncCoordinatorImpl>(ParentPortalSyncCoordinatorImpl::Dependencies{
            .database = db.get(), .sync = &sl().get<ParentPortalSyncService>()});
      },
      [](std::shared_ptr<ParentPortalSyncCoordinatorImpl> coordinator) { return coordinator->dispose(); });
  // Writers queue through the interface; the post-sign-in run retries through the other.
  l.registerAlias<ParentPortalSyncCoordinator, ParentPortalSyncCoordinatorImpl>();
  l.registerAlias<MaintenanceParentPortalSync, ParentPortalSyncCoordinatorImpl>();
}

void registerStudentLocalData(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db, const UidReader& uid) {
  l.registerLazySingleton<StudentLocalDataSource>([db, uid] {
    return std::make_shared<StudentLocalDataSourceImpl>(StudentLocalDataSourceImpl::Dependencies{
        .dao = &db->studentDao(),
        .session = &sl().get<WorkspaceSessionService>(),
        .currentUserId = [uid]() -> std::optional<QString> {
          // The user id is read on each call rather than captured once, so a change of account is
          // seen by the same data source. A missing reader and an empty id both become nullopt: ""
          // gives nullopt, while "u1" gives "u1".
          const QString current = uid ? uid() : QString();
          return current.isEmpty() ? std::nullopt : std::optional<QString>(current);
        }});
  });
}

// A factory makes a new use case for each request, and the caller owns it. The repository itself
// is looked up at that moment, so it may be registered later than this.
void registerStudentsUseCases(ServiceLocator& l) {
  l.registerFactory<GetAllStudents>([] { return std::make_unique<GetAllStudents>(sl().get<StudentsRepository>()); });
}

// The students cubit takes the update and delete use cases from here; adding is not among its
// dependencies.
void registerStudentEditUseCases(ServiceLocator& l) {
  l.registerFactory<AddStudent>([] { return std::make_unique<AddStudent>(sl().get<StudentsRepository>()); });
  l.registerFactory<UpdateStudent>([] { return std::make_unique<UpdateStudent>(sl().get<StudentsRepository>()); });
  l.registerFactory<DeleteStudent>([] { return std::make_unique<DeleteStudent>(sl().get<StudentsRepository>()); });
}

void registerStudentsStateHolders(ServiceLocator& l) {
  // The cubit is built through a shared pointer, and studentsCubitDependencies() runs only when
  // this function is called, so registering it needs none of the services yet.
  registerLongLivedStateHolder<StudentsCubit>(
      l, QStringLiteral("StudentsCubit"), [] { return std::make_shared<StudentsCubit>(studentsCubitDependencies()); });
  // Unlike the students cubit, each request gives a new object that the caller owns.
  // createStudentScheduleSetupCubit() prefers this registration over its own fallback, and both
  // pass the shared repository, so the two ways give an equivalent cubit.
  l.registerFactory<StudentScheduleSetupCubit>(
      [] { return std::make_unique<StudentScheduleSetupCubit>(sl().getShared<StudentScheduleSetupRepository>()); });
}

}  // namespace quorvi
