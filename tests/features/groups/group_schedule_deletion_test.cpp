/*
 * Checks that deleting a weekly schedule also removes its upcoming lessons, in a single
 * all-or-nothing step. Both tests seed schedules and sessions with plain SQL, run the deletion
 * through a real write service and a recording reminder scheduler, and then read the tables back.
 * One test looks at a successful deletion, the other makes the outbox fail halfway to see that the
 * data is unchanged and no reminder was cancelled.
 */
#include "features/schedule/group_screen_services.h"

#include "core/database/daos/session_dao.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "recording_session_notification_scheduler.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::at;

class DeleteGroupScheduleWithLessonsTest : public testing::LessonFixture {
protected:
  // Dereferences the scalar without a check, so the query must return a row. A COUNT does so by
  // itself; the is_deleted lookups rely on the deletion being a flag on a row that stays in the
  // table.
  qint64 count(const char* sql) { return c().scalar(sql)->toInt64(); }
};

TEST_F(DeleteGroupScheduleWithLessonsTest, OnlyTheSchedulesFutureScheduledLessonsGoQueuedAndTheirRemindersCancelled) {
  // A Sunday noon, used both as the service's clock and as the cut-off passed to the deletion, so
  // the two cannot disagree about what is future.
  const QDateTime now = at(2024, 3, 10, 12, 0);
  addGroup(QStringLiteral("g"), at(2024, 1, 1));
  c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, starts_on) "
              "VALUES ('rs', '1', 'g', 0, '17:00', ?), ('keep', '1', 'g', 1, '17:00', ?)",
              {at(2024, 1, 1), at(2024, 1, 1)});
  // Four of the rows miss the deletion by a single condition: held and called-off by status, past
  // by date, other by its schedule. Held is set at 17:01 so that it does not share its exact time
  // with future.
  struct Row {
    const char* id;
    const char* schedule;
    QDateTime when;
    const char* status;
  } rows[] = {
      {"future", "rs", at(2024, 3, 17, 17), "scheduled"},   {"later", "rs", at(2024, 3, 24, 17), "scheduled"},
      {"held", "rs", at(2024, 3, 17, 17, 1), "attended"},   {"called-off", "rs", at(2024, 3, 31, 17), "cancelled"},
      {"past", "rs", at(2024, 3, 3, 17), "scheduled"},      {"other", "keep", at(2024, 3, 18, 17), "scheduled"},
  };
  for (const Row& r : rows) {
    c().execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, status, "
                "workspace_id) VALUES (?, '1', 'g', ?, ?, ?, 'w1')",
                {QString::fromLatin1(r.id), QString::fromLatin1(r.schedule), r.when, QString::fromLatin1(r.status)});
  }
  RecurringScheduleWriteService writes({.db = &c(), .currentUserId = [] { return QStringLiteral("u1"); },
                                        .clock = [now] { return now; }});
  testing::RecordingSessionNotificationScheduler reminders;

  const QStringList removed = deleteGroupScheduleWithLessons(c(), writes, &reminders, QStringLiteral("rs"), now);

  // The order of the returned ids is left open here, so a sorted copy is compared. The reminders
  // are compared with the unsorted list, which means they must be cancelled in the order returned.
  QStringList sorted = removed;
  sorted.sort();
  EXPECT_EQ(sorted, (QStringList{"future", "later"}));
  EXPECT_EQ(reminders.cancelled, removed);
  EXPECT_EQ(count("SELECT is_deleted FROM recurring_schedules WHERE id = 'rs'"), 1);
  EXPECT_EQ(count("SELECT is_deleted FROM recurring_schedules WHERE id = 'keep'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE is_deleted = 1"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE is_deleted = 1 AND id IN ('future', 'later')"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE target_table = 'sessions' AND record_id IN ('future', 'later')"),
            2);
  // Together with the count above, this shows that no session outside the pair was queued.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE target_table = 'sessions'"), 2);
}

TEST_F(DeleteGroupScheduleWithLessonsTest, AFailureUndoesTheWholeDeletion) {
  const QDateTime now = at(2024, 3, 10, 12, 0);
  addGroup(QStringLiteral("g"), at(2024, 1, 1));
  c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, starts_on) "
              "VALUES ('rs', '1', 'g', 0, '17:00', ?)",
              {at(2024, 1, 1)});
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, workspace_id) "
              "VALUES ('future', '1', 'g', 'rs', ?, 'w1')",
              {at(2024, 3, 17, 17)});
  // The outbox refuses the lessons' rows: nothing of the deletion stays.
  c().execute("CREATE TRIGGER refuse_outbox BEFORE INSERT ON sync_queue BEGIN SELECT RAISE(ABORT, 'outbox full'); END");
  // The trigger is created after the seeding and aborts an insert of whatever row into sync_queue,
  // so the deletion fails once it reaches the outbox.
  RecurringScheduleWriteService writes({.db = &c(), .currentUserId = [] { return QStringLiteral("u1"); },
                                        .clock = [now] { return now; }});
  testing::RecordingSessionNotificationScheduler reminders;
  EXPECT_ANY_THROW(deleteGroupScheduleWithLessons(c(), writes, &reminders, QStringLiteral("rs"), now));
  EXPECT_EQ(count("SELECT is_deleted FROM recurring_schedules WHERE id = 'rs'"), 0);
  EXPECT_EQ(count("SELECT is_deleted FROM sessions WHERE id = 'future'"), 0);
  // Cancelled reminders live outside the database and a rollback could not bring them back, so
  // none may be cancelled before the deletion has succeeded.
  EXPECT_TRUE(reminders.cancelled.isEmpty());
}

}  // namespace
}  // namespace quorvi
