// The account scope's parent report build and store, at their places in the table.

#include "features/parent_reports/parent_report_store_wiring.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/parent_reports/data/canonical_parent_daily_report_repository_impl.h"
#include "features/parent_reports/data/parent_daily_report_local_data_source.h"
#include "features/parent_reports/data/parent_report_finance_facts.h"
#include "features/parent_reports/data/parent_reports_overview_repository_impl.h"
#include "features/parent_reports/domain/usecases/build_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/get_parent_daily_report_history.h"
#include "features/parent_reports/domain/usecases/publish_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/record_parent_report_delivery_attempt.h"
#include "features/parent_reports/domain/usecases/reopen_parent_daily_report_draft.h"
#include "features/parent_reports/domain/usecases/review_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/save_parent_daily_report_draft.h"
#include "features/parent_reports/domain/usecases/update_parent_daily_report_presentation.h"

namespace quorvi {

namespace {

// Keeps the repository together with everything it points to. Members are destroyed in reverse
// order, so the repository goes first, then the finance facts, then the two use cases they point
// to. Reordering the fields would leave dangling pointers during destruction.
struct CanonicalReportParts {
  std::unique_ptr<GetStudentFinance> studentFinance;
  std::unique_ptr<GetStudentSessionCycleHistory> cycleHistory;
  // Optional, so that it can be filled in place once the use cases exist. The repository stores
  // its address, so it must not be moved or emplaced again afterwards.
  std::optional<ParentReportFinanceFacts> finance;
  std::optional<CanonicalParentDailyReportRepositoryImpl> repository;
};

// Registers a use case that is built on first request from the one shared repository. The
// repository is resolved at that moment, so it must be registered by the first use, not by the
// time of this call.
template <class UseCaseT>
void registerReportUseCase(ServiceLocator& l) {
  l.registerLazySingleton<UseCaseT>(
      [] { return std::make_shared<UseCaseT>(sl().get<CanonicalParentDailyReportRepository>()); });
}

}  // namespace

// The factory captures the shared pointer, so the database stays alive for as long as the
// registration does. The data source itself is given only a reference.
void registerParentReportLocalData(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<ParentDailyReportLocalDataSource>(
      [db] { return std::make_shared<ParentDailyReportLocalDataSource>(*db); });
}

// The local data source is fetched when the overview is first requested, which then also builds
// that source if nothing has used it yet.
void registerParentReportsOverview(ServiceLocator& l) {
  l.registerLazySingleton<ParentReportsOverviewRepository>([] {
    return std::make_shared<ParentReportsOverviewRepositoryImpl>(sl().get<ParentDailyReportLocalDataSource>());
  });
}

void registerCanonicalParentReportRepository(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<CanonicalParentDailyReportRepository>([db] {
    ServiceLocator& locator = sl();
    // The finance use cases are factories: the repository keeps its own.
    auto parts = std::make_shared<CanonicalReportParts>();
    // Both use cases are owned by parts, and the steps below hand out raw pointers to them. That
    // is why they are created first, then the finance facts, then the repository.
    parts->studentFinance = locator.create<GetStudentFinance>();
    parts->cycleHistory = locator.create<GetStudentSessionCycleHistory>();
    parts->finance.emplace(ParentReportFinanceFacts::Dependencies{.studentFinance = parts->studentFinance.get(),
                                                                  .cycleHistory = parts->cycleHistory.get()});
    // followUp looks its service up on each call, so building the repository does not also build
    // the follow-up service. The database, local source and finance facts are bound once, here.
    parts->repository.emplace(CanonicalParentDailyReportRepositoryImpl::Dependencies{
        .database = db.get(),
        .local = &locator.get<ParentDailyReportLocalDataSource>(),
        .finance = &*parts->finance,
        .followUp = [] { return sl().getShared<DailyFollowUpReportService>(); },
        .session = registeredScopeService<WorkspaceSessionService>(),
        .clock = {},
        .newId = {}});
    // The aliasing constructor gives a pointer to the repository that shares ownership of the
    // whole parts object. When the last user lets go, the use cases and finance facts are freed
    // along with it.
    return std::shared_ptr<CanonicalParentDailyReportRepository>(parts, &*parts->repository);
  });
}

void registerParentReportUseCases(ServiceLocator& l) {
  registerReportUseCase<BuildParentDailyReport>(l);
  registerReportUseCase<SaveParentDailyReportDraft>(l);
  registerReportUseCase<ReopenParentDailyReportDraft>(l);
  registerReportUseCase<UpdateParentDailyReportPresentation>(l);
  registerReportUseCase<ReviewParentDailyReport>(l);
  registerReportUseCase<PublishParentDailyReport>(l);
  registerReportUseCase<GetParentDailyReportHistory>(l);
  registerReportUseCase<RecordParentReportDeliveryAttempt>(l);
}

}  // namespace quorvi
