/*
 * Wires the slot writer, the round service and the schedule engine over one database connection
 * and one clock, with doubles for notifications and sync. A test adds slots as rows, runs the
 * engine or the writer, and then reads row counts, log lines and what the doubles recorded. The
 * engine and the writer share one sync double, so its request count is the sum of both.
 */
#pragma once

// A migrated account database in Cairo with the schedule services over it,
// the clock at Monday 3 March 2025 10:00, and short ways to add slots.
#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"
#include "features/schedule/data/services/schedule_engine.h"
#include "features/schedule/data/services/session_cycle_round_service.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include "daos/lesson_fixture.h"
#include "recording_session_notification_scheduler.h"

#include <memory>

namespace quorvi::testing {

/// Counts sync requests; names the changed fields it is told to.
class RecordingSessionsSync final : public WorkspaceSessionsSyncService {
public:
  void syncNow() override { ++syncRequests; }
  std::optional<QStringList> sessionChangedFields(const std::optional<SessionData>&, const SessionData&) override {
    return std::nullopt;
  }
  std::optional<QStringList> attendanceChangedFields(const std::optional<GroupAttendanceData>&,
                                                     const GroupAttendanceData&) override {
    return std::nullopt;
  }
  // The two rows are not compared. Without a `before` there is no list of changes; otherwise the
  // answer is `changedFields`, whatever really differs.
  std::optional<QStringList> recurringScheduleChangedFields(const std::optional<RecurringScheduleData>& before,
                                                            const RecurringScheduleData&) override {
    if (!before) return std::nullopt;
    return changedFields;
  }
  int syncRequests = 0;
  // A test can replace this to play a different edit; by default each update counts as a new start
  // time.
  QStringList changedFields{QStringLiteral("start_time")};
};

class ScheduleFixture : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    clock.set(at(2025, 3, 3, 10, 0));
    // The DAO has a clock of its own. Left alone, it could stamp rows with a different time than
    // the services use.
    slots().setClock(clock.fn());
    // Slot names this group by default, so the row has to exist before the first addSlot().
    addGroup(QStringLiteral("g"), at(2025, 1, 1));
    RecurringScheduleWriteService::Dependencies writeDeps;
    writeDeps.db = &c();
    writeDeps.sync = &sync;
    writeDeps.currentUserId = [] { return QStringLiteral("user-1"); };
    writeDeps.clock = clock.fn();
    writes = std::make_unique<RecurringScheduleWriteService>(writeDeps);
    rounds = std::make_unique<SessionCycleRoundService>(
        SessionCycleRoundService::Dependencies{&c(), &notifications, clock.fn()});
    ScheduleEngine::Dependencies deps;
    deps.db = &c();
    deps.notifications = &notifications;
    // The engine takes plain pointers to the writer and the round service, which is why both are
    // built before it.
    deps.writes = writes.get();
    deps.sync = &sync;
    deps.rounds = rounds.get();
    deps.clock = clock.fn();
    deps.log = [this](const QString& line) { logLines << line; };
    engine = std::make_unique<ScheduleEngine>(deps);
  }

  RecurringSchedulesDao& slots() { return c().dao<RecurringSchedulesDao>(); }

  // Id, day and start are enough for a slot of group "g" lasting 60 minutes. For a private slot
  // set `group` to std::nullopt as well as `student`, or the row names both owners.
  struct Slot {
    QString id;
    int day;
    QString start;
    std::optional<QString> group = QStringLiteral("g");
    std::optional<QString> student;
    std::optional<QString> workspace;
    QDateTime startsOn = at(2025, 1, 1);
    qint64 duration = 60;
    std::optional<QString> subject;
  };
  /// Stored as it stands, past every writer's check.
  void addSlot(const Slot& s) {
    c().execute("INSERT INTO recurring_schedules (id, teacher_id, student_id, group_id, day_of_week, start_time, "
                "duration_minutes, starts_on, workspace_id, subject_id) VALUES (?, '1', ?, ?, ?, ?, ?, ?, ?, ?)",
                {s.id, s.student, s.group, s.day, s.start, s.duration, s.startsOn, s.workspace, s.subject});
  }
  // Dereferences the result directly, so the query must return a row. COUNT(*) always does, even
  // on an empty table.
  qint64 count(const char* sql, const SqlArgs& args = {}) { return c().scalar(sql, args)->toInt64(); }
  // Counts each row in the table, including lessons only marked as deleted.
  qint64 lessonCount() { return count("SELECT COUNT(*) FROM sessions"); }

  // A member, so the zone is in force before SetUp() makes its first date.
  ScopedTimeZone zone{"Africa/Cairo"};
  RecordingSessionNotificationScheduler notifications;
  RecordingSessionsSync sync;
  std::unique_ptr<RecurringScheduleWriteService> writes;
  std::unique_ptr<SessionCycleRoundService> rounds;
  // Declared after everything it points to, so it is destroyed first.
  std::unique_ptr<ScheduleEngine> engine;
  QStringList logLines;
};

}  // namespace quorvi::testing
