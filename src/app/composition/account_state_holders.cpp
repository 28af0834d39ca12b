// The state holders whose recipes reach across areas (the lessons' schedule
// engine, the groups' schedule services).

#include "app/composition/account_scope_registrations.h"

#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/database_read_worker.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/bloc/group_sessions_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/schedule/data/services/group_schedule_reconciler.h"
#include "features/schedule/data/services/historical_session_backfill_service.h"
#include "features/schedule/data/services/schedule_engine.h"
#include "features/schedule/data/services/session_cycle_round_service.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

namespace {

/// The groups state holder's services, looked up when it is first asked
/// for. The schedule steps keep their services alive, so a late call after
/// the scope closed finds them still there.
GroupsCubit::Dependencies groupsCubitDependencies() {
  // The services come out of the container once, here; the hooks below capture them by value and
  // do not go back to the locator when they run.
  ServiceLocator& locator = sl();
  GroupsCubit::Dependencies deps;
  // The cubit's hook has two arguments and the service takes three, so the last one is filled with
  // nullopt on every call.
  deps.roundSettingsSaved = [rounds = locator.getShared<SessionCycleRoundService>()](bool previousAutoRenew,
                                                                                     const QString& groupId) {
    rounds->onSettingsSaved(previousAutoRenew, groupId, std::nullopt);
  };
  // Both schedule steps capture this one reconciler, so a group's first schedules and its later
  // changes go through the same object.
  auto reconciler = locator.getShared<GroupScheduleReconciler>();
  deps.createInitialSchedules = [reconciler](const QString& currency, const QString& groupId, const QDate& startDate,
                                             qint64 price, const std::vector<WeeklyScheduleSlot>& slots,
                                             const QString& teacherId) {
    reconciler->createInitial(currency, groupId, startDate, price, slots, teacherId);
  };
  // The new start comes before the previous one. Both are QDate, so swapping them would still
  // compile.
  deps.reconcileSchedules = [reconciler](const QString& currency, const QString& groupId, const QDate& newStart,
                                         const QDate& previousStart, qint64 price,
                                         const std::vector<WeeklyScheduleSlot>& slots, const QString& teacherId) {
    reconciler->reconcile(currency, groupId, newStart, previousStart, price, slots, teacherId);
  };
  // Only the created member of the backfill's result goes back to the cubit.
  deps.backfillGroup = [backfill = locator.getShared<HistoricalSessionBackfillService>()](
                           const QDate& startDate, const QString& groupId) {
    return backfill->backfillGroup(startDate, groupId).created;
  };
  // A borrowed pointer: initDependencies registers the settings without owning them, so the
  // application's store must outlive the cubit.
  deps.settings = &locator.get<QSettings>();
  deps.repository = locator.getShared<GroupsRepository>();
  deps.generateSessionsForMonth = [engine = locator.getShared<ScheduleEngine>()] { engine->generateSessionsForMonth(); };
  // The pages that only follow the groups read them there.
  if (locator.isRegistered<DatabaseReadWorker>()) deps.readWorker = locator.getShared<DatabaseReadWorker>();
  // Also borrowed, unlike the read worker above. It holds because registerUserDependencies
  // registers the students' holder before the groups' one and closing runs in reverse, so
  // GroupsCubit goes first. With no StudentsCubit registered the field keeps its default.
  if (locator.isRegistered<StudentsCubit>()) deps.students = &locator.get<StudentsCubit>();
  return deps;
}

}  // namespace

void registerSessionsBloc(ServiceLocator& l) {
  // A factory: each request runs the recipe again and hands the caller a bloc of its own, while
  // the use cases inside it are shared with the container.
  l.registerFactory<SessionsBloc>([] {
    ServiceLocator& locator = sl();
    SessionsBloc::Dependencies deps;
    deps.getSessionsByDate = locator.getShared<GetSessionsByDate>();
    deps.getStudentSessions = locator.getShared<GetStudentSessions>();
    deps.addSession = locator.getShared<AddSession>();
    deps.updateSessionStatus = locator.getShared<UpdateSessionStatus>();
    deps.updateSession = locator.getShared<UpdateSessionUseCase>();
    deps.conflicts = locator.getShared<ConflictDetector>();
    // The engine's result is dropped and no group is named, so the range alone limits the work. An
    // exception from the engine passes straight through to the bloc here, unlike in
    // registerGroupSessionsCubit.
    deps.ensureMaterialized = [engine = locator.getShared<ScheduleEngine>()](const QDateTime& from,
                                                                              const QDateTime& to) {
      (void)engine->ensureMaterialized(from, to);
    };
    return std::make_unique<SessionsBloc>(std::move(deps));
  });
}

void registerGroupsStateHolder(ServiceLocator& l) {
  // The dependencies are gathered inside the recipe, not at registration. The isRegistered checks
  // therefore see what is registered when the cubit is first built, not just what came before this
  // entry.
  registerLongLivedStateHolder<GroupsCubit>(
      l, QStringLiteral("GroupsCubit"), [] { return std::make_shared<GroupsCubit>(groupsCubitDependencies()); });
}

void registerGroupSessionsCubit(ServiceLocator& l) {
  // DailyFollowUpCubit ... ParentReportGroupBatchCubit: here, in the run's order.
  l.registerFactory<GroupSessionsCubit>([] {
    GroupSessionsCubit::Dependencies deps;
    // The two access objects are borrowed from the container, so a cubit must not use them after
    // the account scope has closed. The engine below is shared and stays alive with its lambda.
    deps.sessions = &sl().get<SessionDao>();
    deps.attendance = &sl().get<GroupSessionAttendanceDao>();
    // The hook takes the group first, the engine takes it last.
    deps.ensureMaterialized = [engine = sl().getShared<ScheduleEngine>()](const QString& groupId, const QDateTime& from,
                                                                           const QDateTime& to) {
      // The engine does its work before the hook returns, so the future is already finished: three
      // created sessions give a ready future holding 3. A throw becomes a failed future instead,
      // so the caller has one place to look for errors. The current exception exists only inside
      // the handler and has to be taken there.
      try {
        return QtFuture::makeReadyFuture(engine->ensureMaterialized(from, to, groupId).created);
      } catch (...) {
        return QtFuture::makeExceptionalFuture<int>(std::current_exception());
      }
    };
    return std::make_unique<GroupSessionsCubit>(std::move(deps));
  });
}

}  // namespace quorvi
