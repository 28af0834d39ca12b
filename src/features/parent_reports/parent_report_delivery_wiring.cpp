// The account scope's parent report delivery, at its places in the table.

#include "features/parent_reports/parent_report_delivery_wiring.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/teacher_dao.h"
#include "core/di/service_locator.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/parent_reports/data/batch/parent_report_group_period_summary_service_impl.h"
#include "features/parent_reports/data/pdf/parent_report_pdf_builder_impl.h"
#include "features/parent_reports/data/portal/parent_report_portal_publisher_impl.h"
#include "features/parent_reports/domain/parent_report_config_resolver.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/domain/report_share_service.h"
#include "features/parent_reports/domain/usecases/build_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/publish_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/record_parent_report_delivery_attempt.h"
#include "features/parent_reports/domain/usecases/reopen_parent_daily_report_draft.h"
#include "features/parent_reports/domain/usecases/review_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/save_parent_daily_report_draft.h"
#include "features/parent_reports/domain/parent_reports_overview_repository.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"

namespace quorvi {

// Neither factory captures anything. The share service is built without a host, so it reads the
// Telegram host from the settings when its factory runs and keeps that value.
void registerReportShareService(ServiceLocator& l) {
  l.registerLazySingleton<ReportShareService>([] { return std::make_shared<ReportShareService>(); });
  l.registerLazySingleton<ParentReportPdfBuilder>([] { return std::make_shared<ParentReportPdfBuilderImpl>(); });
}

void registerParentReportPortalPublisher(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db,
                                         const UidReader& uid) {
  // The factory holds the database by shared pointer because the publisher receives only a raw
  // one: the captured copy keeps the database alive for as long as the factory is registered.
  l.registerLazySingleton<ParentReportPortalPublisher>([db, uid] {
    // The account is read when the publisher is built, not at registration. An empty reader gives
    // an empty account id instead of a call on an empty function, which would throw. The clock
    // supplies UTC times.
    return std::make_shared<ParentReportPortalPublisherImpl>(ParentReportPortalPublisherImpl::Dependencies{
        .database = db.get(),
        .backend = &hostedBackend().client(),
        .identity = &identityService(),
        .accountUid = uid ? uid() : QString(),
        .clock = [] { return QDateTime::currentDateTimeUtc(); }});
  });
}

// Registers on the locator passed in, but the factories look up their dependencies through sl().
// Those services must therefore be registered there by the time a factory runs, not when this
// function is called.
void registerParentReportStateHolders(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  registerLongLivedStateHolder<ParentReportCenterCubit>(l, QStringLiteral("ParentReportCenterCubit"), [] {
    return std::make_shared<ParentReportCenterCubit>(ParentReportCenterCubit::Dependencies{
        .configuration = &sl().get<ParentReportConfigurationRepository>(),
        .overview = &sl().get<ParentReportsOverviewRepository>(),
        .clock = {},
        .newId = {}});
  });
  // The follow-up service is passed as a function, so it is looked up when the summary service
  // asks for it, and the shared pointer it returns keeps it alive during use. The database goes in
  // as a raw pointer, backed by the captured copy.
  l.registerLazySingleton<ParentReportGroupPeriodSummaryService>([db] {
    return std::make_shared<ParentReportGroupPeriodSummaryServiceImpl>(ParentReportGroupPeriodSummaryServiceImpl::Dependencies{
        .database = db.get(), .followUp = [] { return sl().getShared<DailyFollowUpReportService>(); }, .clock = {}});
  });
  // A singleton apart from the batch cubit, which is created anew each time: what one batch cubit
  // puts in the cache is there for the next.
  l.registerLazySingleton<ParentReportGroupSummaryCache>([] { return std::make_shared<ParentReportGroupSummaryCache>(); });
  // Each request gets a new cubit that its caller owns. The captured database keeps the teacher
  // DAO, handed over by address below, valid while this factory is registered.
  l.registerFactory<ParentDailyReportCubit>([db] {
    ServiceLocator& locator = sl();
    // May be null, which is tested below before the permission check is built. That check captures
    // the raw pointer, so the session service must outlive every cubit made with it.
    WorkspaceSessionService* session = registeredScopeService<WorkspaceSessionService>();
    // The cubit gets addresses of services the locator owns, so it must not outlive the account
    // scope that registered them.
    return std::make_unique<ParentDailyReportCubit>(ParentDailyReportCubit::Dependencies{
        .build = &locator.get<BuildParentDailyReport>(),
        .saveDraft = &locator.get<SaveParentDailyReportDraft>(),
        .reopenDraft = &locator.get<ReopenParentDailyReportDraft>(),
        .review = &locator.get<ReviewParentDailyReport>(),
        .publish = &locator.get<PublishParentDailyReport>(),
        .recordAttempt = &locator.get<RecordParentReportDeliveryAttempt>(),
        .share = &locator.get<ReportShareService>(),
        .teachers = &db->teacherDao(),
        .configuration = &locator.get<ParentReportConfigurationRepository>(),
        .resolver = &locator.get<ParentReportConfigResolver>(),
        .portal = &locator.get<ParentReportPortalPublisher>(),
        // Without a session service every send is refused.
        .writeRefusal = session ? std::function<std::optional<Failure>(WorkspacePermission)>(
                                      [session](WorkspacePermission p) { return session->writeRefusal(p); })
                                : std::function<std::optional<Failure>(WorkspacePermission)>(),
        .clock = {},
        .newId = {}});
  });
  // Captures nothing: everything is looked up when a batch cubit is created.
  l.registerFactory<ParentReportGroupBatchCubit>([] {
    // The report cubit is passed as a function, not an object, so the batch can make a fresh one
    // whenever it needs it, each with the full set of dependencies registered above. The summary
    // service and the cache are the shared singletons.
    return std::make_unique<ParentReportGroupBatchCubit>(ParentReportGroupBatchCubit::Dependencies{
        .reportCubit = [] { return sl().create<ParentDailyReportCubit>(); },
        .summaries = &sl().get<ParentReportGroupPeriodSummaryService>(),
        .cache = &sl().get<ParentReportGroupSummaryCache>()});
  });
}

}  // namespace quorvi
