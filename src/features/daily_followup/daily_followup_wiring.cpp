// The account scope's daily follow-up services, at their place in the table.

#include "features/daily_followup/daily_followup_wiring.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/database_read_worker.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/di/service_locator.h"
#include "features/daily_followup/data/daily_follow_up_draft_loader_impl.h"
#include "features/daily_followup/data/daily_follow_up_home_service.h"
#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_cubit.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"
#include "features/daily_followup/presentation/bloc/follow_up_field_settings_cubit.h"
#include "features/daily_followup/presentation/services/daily_parent_report_launcher_impl.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include <memory>

namespace quorvi {

// Puts the reads together in two stages. The first three work on the account's connection and
// return finished summaries, because the service completes the rosters itself. The worker reads
// return lessons whose rosters may still lack members, so they need one of the two completion
// steps afterwards.
DailyFollowUpHomeReads dailyFollowUpHomeReads(std::shared_ptr<DailyFollowUpHomeService> service,
                                              std::shared_ptr<DatabaseReadWorker> worker) {
  DailyFollowUpHomeReads reads;
  reads.recent = [service](const std::optional<QString>& groupId) { return service->loadRecentSessions(groupId); };
  reads.ofDay = [service](const QDate& day, const std::optional<QString>& groupId) {
    return service->loadSessions(day, groupId);
  };
  reads.groupOptions = [service] { return service->loadGroupOptions(); };
  // Without a worker the remaining members stay unset, completeRosters included, since recent and
  // ofDay have no rosters left to complete.
  if (!worker) return reads;
  reads.worker = std::move(worker);
  // The week's lessons grow with the account: read over the worker's
  // connection, as of the time asked here.
  reads.recentOnWorker = [service](const std::optional<QString>& groupId) -> DailyFollowUpHomeReads::WorkerRead {
    // The clock is read when the read is asked for, not when the worker gets to it: a read asked
    // at 23:59 and run at 00:01 still covers the days ending with the one on which it was asked.
    // The group id is copied because the closure outlives this call.
    return [now = service->now(), groupId](DatabaseConnection& db) {
      return DailyFollowUpHomeService::readRecentSessions(db, now, groupId);
    };
  };
  // Needs no service: the day is given and the read is a static function over whichever connection
  // the worker passes in.
  reads.ofDayOnWorker = [](const QDate& day,
                           const std::optional<QString>& groupId) -> DailyFollowUpHomeReads::WorkerRead {
    return [day, groupId](DatabaseConnection& db) { return DailyFollowUpHomeService::readSessions(db, day, groupId); };
  };
  // Completes on the account's connection and returns the result directly, so the caller waits for
  // the roster writes.
  reads.completeRosters = [service](DailyFollowUpLessonsRead read) {
    return service->completeRosters(std::move(read));
  };
  // The missing rows are written beside the window, not on its connection.
  reads.completeRostersOnWorker = [service](DailyFollowUpLessonsRead read) {
    // Returns a future: ready at once when no roster lacks members, otherwise settled from a
    // worker thread with a connection of its own.
    return service->completeRostersOnWorker(std::move(read));
  };
  return reads;
}

// The builders look up their dependencies through sl() when they run, so what is needed here is
// that those are registered by first use, not before this call.
void registerDailyFollowUpServices(ServiceLocator& l) {
  l.registerLazySingleton<DailyFollowUpReportService>([] {
    ServiceLocator& locator = sl();
    std::shared_ptr<GetStudentFinance> finance;
    // Finance is optional: the pointer stays null when the use case is not registered. Otherwise
    // the new object is released from its first owner into the shared pointer, which alone deletes
    // it from then on.
    if (locator.isRegistered<GetStudentFinance>()) finance.reset(locator.create<GetStudentFinance>().release());
    return std::make_shared<DailyFollowUpReportServiceImpl>(locator.get<AppDatabase>(), std::move(finance));
  });
  l.registerLazySingleton<DailyFollowUpDraftLoader>([] {
    ServiceLocator& locator = sl();
    // The loader accepts null for the last three: no outbox queues nothing, no sessions sync
    // starts no run, no gate refuses every save. They and the database are plain pointers it does
    // not own, so they must outlive it; the report service is shared.
    return std::make_shared<DailyFollowUpDraftLoaderImpl>(DailyFollowUpDraftLoaderImpl::Dependencies{
        .database = &locator.get<AppDatabase>(),
        .reports = locator.getShared<DailyFollowUpReportService>(),
        .outbox = registeredScopeService<WorkspaceOutboxDao>(),
        .sessionsSync = registeredScopeService<WorkspaceSessionsSyncService>(),
        .gate = registeredScopeService<WorkspaceSessionService>()});
  });
  l.registerLazySingleton<DailyFollowUpHomeService>(
      [] { return std::make_shared<DailyFollowUpHomeService>(sl().get<AppDatabase>()); });
  // Other features' rosters filter by the same groups.
  l.registerAlias<DailyFollowUpGroupOptions, DailyFollowUpHomeService>();
  // The performance reads project lessons over their own connections.
  l.registerLazySingleton<FollowUpProjectionReader>([] { return std::make_shared<FollowUpProjectionReaderImpl>(); });
  l.registerLazySingleton<DailyParentReportLauncher>([] {
    return std::make_shared<DailyParentReportLauncherImpl>(DailyParentReportLauncherImpl::Dependencies::defaults());
  });
}

// A factory, so each screen that asks gets its own cubit over the same database.
void registerFollowUpFieldSettingsCubit(ServiceLocator& l) {
  l.registerFactory<FollowUpFieldSettingsCubit>(
      [] { return std::make_unique<FollowUpFieldSettingsCubit>(sl().get<AppDatabase>()); });
}

void registerDailyFollowUpStateHolders(ServiceLocator& l) {
  l.registerFactory<DailyFollowUpCubit>([] {
    ServiceLocator& locator = sl();
    std::shared_ptr<DailyFollowUpReportService> reports = locator.getShared<DailyFollowUpReportService>();
    // Captured as a plain pointer by the loader factory below, which must therefore not run once
    // the database is gone. The report service is captured by shared ownership instead.
    AppDatabase* database = &locator.get<AppDatabase>();
    // Load only: no outbox, no sync, no gate.
    return std::make_unique<DailyFollowUpCubit>(reports, [database, reports] {
      // Loading touches just these two dependencies. With the gate left null, a save through this
      // loader returns the permission failure before anything is written.
      return std::make_unique<DailyFollowUpDraftLoaderImpl>(
          DailyFollowUpDraftLoaderImpl::Dependencies{.database = database, .reports = reports});
    });
  });
  l.registerFactory<DailyFollowUpHomeCubit>([] {
    ServiceLocator& locator = sl();
    std::shared_ptr<DatabaseReadWorker> worker;
    // A null worker is a valid outcome here: the reads then fall back to the account's connection.
    if (locator.isRegistered<DatabaseReadWorker>()) worker = locator.getShared<DatabaseReadWorker>();
    return std::make_unique<DailyFollowUpHomeCubit>(
        dailyFollowUpHomeReads(locator.getShared<DailyFollowUpHomeService>(), std::move(worker)));
  });
}

}  // namespace quorvi
