/*
 * Connects the group screens to the app's services. Each factory resolves what it needs from the
 * service locator and packs it into callbacks, so the screens do not touch the container
 * themselves. Most callbacks capture shared pointers, which keep their services alive as long as
 * the callbacks exist. Deleting a slot is the one multi-step write here: rows change in one
 * transaction, reminders are cancelled after it, and the weekly view is reloaded last.
 */
#include "features/schedule/group_screen_services.h"

#include "core/database/app_database.h"
#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_connection.h"
#include "core/di/service_locator.h"
#include "core/preferences/teacher_id_setting.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"
#include "features/schedule/data/services/schedule_engine.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/presentation/widgets/recurring_conflict_dialog.h"
#include "core/workspace_sync/session_outbox_queue.h"

#include <QDebug>
#include <QFuture>
#include <QPointer>
#include <QSettings>

namespace quorvi {

namespace {

// The settings store's "teacher_id", "1" when unset.
QString groupScreensTeacherId() {
  // A container without a settings store is allowed and gives the same "1" as an unset id.
  if (!sl().isRegistered<QSettings>()) return QStringLiteral("1");
  return storedTeacherId(sl().get<QSettings>());
}

// Returns before the user has answered; the answer arrives through the callback. Passing the
// widget as the continuation's context ties the two together: if the widget is destroyed first,
// the callback is not run.
void askGroupScheduleConflicts(QWidget* context, const RecurringConflictCheckResult& result,
                               std::function<void(bool)> answer) {
  RecurringConflictDialog::show(context, result).then(context, [answer = std::move(answer)](bool yes) { answer(yes); });
}

// Does nothing when the weekly view's cubit is not registered, so the group screens work without
// it.
void reloadWeeklyScheduleIfRegistered() {
  if (sl().isRegistered<WeeklyScheduleCubit>()) sl().get<WeeklyScheduleCubit>().loadSchedules();
}

}  // namespace

// Deletes a weekly slot together with the lessons the DAO selects for `now`, and returns the ids
// of those lessons. The ids have to leave the transaction because the reminders are handled
// outside it.
QStringList deleteGroupScheduleWithLessons(DatabaseConnection& db, RecurringScheduleWriteService& writes,
                                           SessionNotificationScheduler* notifications, const QString& scheduleId,
                                           const QDateTime& now) {
  const QStringList removed = db.transaction([&] {
    writes.deleteSchedule(scheduleId);
    QStringList ids = db.dao<SessionDao>().deleteFutureUncompletedSessionsForSchedule(scheduleId, now);
    // Queued inside the transaction, so the sync entries are kept or rolled back together with the
    // deletions they describe.
    queueLessonsForWorkspaceSync(db, ids);
    return ids;
  });
  // Reached only once the transaction has succeeded. If it throws, the lessons stay and so do
  // their reminders. A null scheduler skips this step and the ids are still returned.
  if (notifications != nullptr) {
    for (const QString& id : removed) notifications->cancel(id);
  }
  return removed;
}

CreateGroupServices createGroupServicesFromContainer() {
  ServiceLocator& locator = sl();
  CreateGroupServices services;
  // A plain pointer, unlike the shared captures below: the DAO has to outlive the returned
  // services.
  services.schedules = &locator.get<RecurringSchedulesDao>();
  services.checkConflicts = [checker = locator.getShared<RecurringSessionConflictChecker>()](
                                const QDateTime& from, const std::vector<WeeklyScheduleSlot>& slots,
                                const QDateTime& to, const QString& teacherId, const QSet<QString>& excluded) {
    // A plain QString always fills the checker's optional teacher, so weekly slots are checked
    // here as well as stored lessons.
    return checker->check(from, slots, to, teacherId, excluded);
  };
  services.askConflicts = askGroupScheduleConflicts;
  services.teacherId = groupScreensTeacherId;
  services.defaultSessionPrice = [database = locator.getShared<AppDatabase>()]() -> qint64 {
    try {
      // The lambda holds the database rather than a DAO, so the connection is asked for at each
      // call.
      return database->connection().dao<TeacherDao>().defaultSessionPrice();
    } catch (const std::exception& e) {
      // The form still opens; its price starts at 0 as with no profile.
      qWarning().noquote() << "[CreateGroup] defaultPriceRead=failed error=" << e.what();
      return 0;
    }
  };
  return services;
}

GroupAddScheduleBottomSheet::Dependencies groupAddScheduleServicesFromContainer() {
  ServiceLocator& locator = sl();
  GroupAddScheduleBottomSheet::Dependencies deps;
  deps.teacherId = groupScreensTeacherId;
  auto database = locator.getShared<AppDatabase>();
  // Day and minutes are both int, and group id and start are both QString, so a swapped pair still
  // compiles. The conflict check below takes the start before the teacher id; keep each order in
  // step with its DAO method.
  deps.hasDuplicateForOwner = [database](int day, int minutes, const QString& groupId, const QString& start) {
    return database->connection().dao<RecurringSchedulesDao>().hasDuplicateForOwner(day, minutes, groupId, start);
  };
  deps.hasConflict = [database](int day, int minutes, const QString& start, const QString& teacherId) {
    return database->connection().dao<RecurringSchedulesDao>().hasConflict(day, minutes, start, teacherId);
  };
  // No slots are excluded, unlike in the create-group check, which passes the caller's set on.
  deps.checkConflicts = [checker = locator.getShared<RecurringSessionConflictChecker>()](
                            const QDateTime& from, const std::vector<WeeklyScheduleSlot>& slots, const QDateTime& to,
                            const QString& teacherId) { return checker->check(from, slots, to, teacherId); };
  deps.askConflicts = askGroupScheduleConflicts;
  // Reads go straight to the DAO, but the insert goes through the write service. What it throws is
  // not caught here and reaches the caller.
  deps.insertSchedule = [writes = locator.getShared<RecurringScheduleWriteService>()](
                            RecurringSchedulesCompanion row) { writes->insertSchedule(std::move(row)); };
  deps.generateSessionsForMonth = [engine = locator.getShared<ScheduleEngine>()] { engine->generateSessionsForMonth(); };
  deps.reloadWeeklySchedule = reloadWeeklyScheduleIfRegistered;
  return deps;
}

GroupSchedulesList::Dependencies groupSchedulesListServicesFromContainer() {
  ServiceLocator& locator = sl();
  GroupSchedulesList::Dependencies deps;
  auto database = locator.getShared<AppDatabase>();
  deps.read = [database](const QString& groupId) {
    return database->connection().dao<RecurringSchedulesDao>().getSchedulesByGroup(groupId);
  };
  // The current time is taken when a slot is removed, not when the list is built, so a screen left
  // open still uses the right moment. A failed deletion throws past the reload and leaves the
  // weekly view as it was.
  deps.remove = [database, writes = locator.getShared<RecurringScheduleWriteService>(),
                 notifications = locator.getShared<SessionNotificationScheduler>()](const QString& scheduleId) {
    deleteGroupScheduleWithLessons(database->connection(), *writes, notifications.get(), scheduleId,
                                   QDateTime::currentDateTime());
    reloadWeeklyScheduleIfRegistered();
  };
  return deps;
}

}  // namespace quorvi
