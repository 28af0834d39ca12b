/*
 * Drives the schedule engine against a real SQL store and reads the outcome back from the tables,
 * the sync queue, the recorded notifications and the log. Most tests seed weekly slots, generate
 * lessons for a date range and then check which rows exist; the later ones stop slots or rewrite
 * billing on lessons already there. The fixture's clock is part of every expectation: it stands at
 * Monday 3 March 2025 10:00 unless a test moves it. Weekdays count from Sunday as 0, so 2 is
 * Tuesday and 6 is Saturday.
 */
#include "features/schedule/data/services/schedule_engine.h"

#include "features/schedule/domain/services/scheduled_session_factory.h"

#include "schedule_test_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class ScheduleEngineTest : public ScheduleFixture {
protected:
  /// Tuesday 4 March 2025 09:00, the first occurrence of slot "tue".
  const QDateTime tuesday = at(2025, 3, 4, 9, 0);
  // The id is derived from the slot id and the start instant, so it fits only a slot called "tue"
  // that starts at 09:00. Tests that give "tue" another time must derive their own id.
  QString tuesdayId() const { return ScheduledSessionFactory::occurrenceId(u"tue"_s, tuesday); }
  // Runs from Monday 3 to Sunday 9 March at midnight. Its callers use Tuesday and Wednesday slots,
  // so nothing they check depends on how the Sunday end is treated.
  MaterializationResult firstWeek() { return engine->generateSessionsForRangeNow(at(2025, 3, 3), at(2025, 3, 9)); }
};

// Repeating a run must be harmless. The clock does not move between the two calls, so both see the
// same horizon and expect the same occurrences.
TEST_F(ScheduleEngineTest, ASecondRunCreatesNothing) {
  addSlot({u"tue"_s, 2, u"09:00"_s});
  addSlot({u"fri"_s, 5, u"17:30"_s});
  const MaterializationResult first = engine->materializeRollingHorizonNow();
  // Left open on purpose: the exact number depends on the length of the horizon, which this test
  // does not fix.
  EXPECT_GT(first.created, 0);
  EXPECT_EQ(first.existing, 0);
  EXPECT_EQ(lessonCount(), first.created);
  // The numbers are expected, existing and created, in that order. On the second run every
  // expected occurrence is found, hence the same number twice and then 0.
  EXPECT_EQ(engine->materializeRollingHorizonNow(), (MaterializationResult{first.expected, first.expected, 0}));
  EXPECT_EQ(lessonCount(), first.created);
  // The stored row is the occurrence's, under its own id.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE id = ? AND recurring_schedule_id = 'tue' AND is_recurring = 1 "
                  "AND status = 'scheduled' AND group_id = 'g'",
                  {tuesdayId()}),
            1);
}

// An occurrence counts as taken when a row has its id, whatever schedule or time that row carries,
// or when a row of the same slot stands at the same instant, whatever its id. Deleted rows count
// too, so a lesson the teacher removed does not come back.
TEST_F(ScheduleEngineTest, ExistingRowsOfTheSlotBlockAndManualLessonsDoNot) {
  struct Case {
    const char* name;
    // ?1 is the occurrence id, ?2 the slot id and ?3 the start in seconds. SQLite sizes the
    // parameter list by the highest number used, and every statement uses ?3, so the same three
    // arguments bind even where ?1 or ?2 is absent.
    const char* sql;  // id, schedule, when
    bool blocks;
  };
  // The second case matches by slot and instant alone, the fourth by id alone, since its row
  // belongs to "other" and stands at 10:00. The last matches neither way: it has no schedule, so
  // the generated lesson is added beside it.
  const std::vector<Case> cases{
      {"soft-deleted under the occurrence id",
       "INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, is_deleted) "
       "VALUES (?1, '1', 'g', ?2, ?3, 1)",
       true},
      {"deleted under another id at the same instant",
       "INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, is_deleted) "
       "VALUES ('moved', '1', 'g', ?2, ?3, 1)",
       true},
      {"paused by the round cap",
       "INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, is_deleted, "
       "paused_by_cycle_round) VALUES (?1, '1', 'g', ?2, ?3, 1, 1)",
       true},
      {"the id under another schedule at another time",
       "INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at) "
       "VALUES (?1, '1', 'g', 'other', ?3 + 3600)",
       true},
      {"a manual lesson at the same instant",
       "INSERT INTO sessions (id, teacher_id, group_id, scheduled_at) VALUES ('manual', '1', 'g', ?3)", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // One fixture serves the whole loop. Without clearing, the row left by the first case would
    // block the occurrence in the later ones and hide their own result.
    c().execute("DELETE FROM sessions");
    c().execute("DELETE FROM recurring_schedules");
    // Gives the fourth case an existing schedule to point at. It falls on Wednesday, outside the
    // Tuesday window, so the expected count stays 1.
    addSlot({u"other"_s, 3, u"09:00"_s});
    addSlot({u"tue"_s, 2, u"09:00"_s});
    c().execute(k.sql, {tuesdayId(), u"tue"_s, tuesday});
    // Comparing with the count before the run keeps the check valid whether or not lessonCount
    // includes deleted rows.
    const qint64 before = lessonCount();
    const MaterializationResult r = engine->generateSessionsForRangeNow(at(2025, 3, 4), at(2025, 3, 4, 23, 0));
    // A blocked occurrence gives {1, 1, 0}, the manual lesson's case {1, 0, 1}.
    EXPECT_EQ(r, (MaterializationResult{1, k.blocks ? 1 : 0, k.blocks ? 0 : 1}));
    EXPECT_EQ(lessonCount(), before + (k.blocks ? 0 : 1));
  }
}

// ensureMaterialized cuts the requested window down at both ends, while
// generateSessionsForRangeNow takes its range as given. A window that is empty after clamping is a
// normal, empty result; a reversed range is an error.
TEST_F(ScheduleEngineTest, EnsureMaterializedClampsItsWindow) {
  addSlot({u"tue"_s, 2, u"09:00"_s});
  // From last month: only this month's lessons (4, 11, 18, 25 March).
  EXPECT_EQ(engine->ensureMaterialized(at(2025, 2, 1), at(2025, 3, 31)).created, 4);
  // The February part of the request must leave no rows behind, which the created count alone
  // would not tell.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE scheduled_at < ?", {at(2025, 3, 1)}), 0);
  // A window wholly before this month: nothing, no query.
  EXPECT_EQ(engine->ensureMaterialized(at(2025, 1, 1), at(2025, 2, 27)), MaterializationResult{});
  // Beyond the ceiling: nothing after 31 March 2026.
  (void)engine->ensureMaterialized(at(2025, 3, 1), at(2027, 6, 1));
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE scheduled_at > ?", {at(2026, 4, 1)}), 0);
  // 31 March 2026 is itself a Tuesday and the next one is 7 April, so this row and the empty count
  // above fix the ceiling between those two lessons.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE scheduled_at = ?", {at(2026, 3, 31, 9, 0)}), 1);
  // The unclamped range goes on.
  EXPECT_GT(engine->generateSessionsForRangeNow(at(2026, 4, 1), at(2026, 4, 30)).created, 0);
  // End before start throws instead of yielding nothing, so swapped arguments do not pass
  // unnoticed.
  EXPECT_THROW((void)engine->generateSessionsForRangeNow(at(2025, 3, 5), at(2025, 3, 4)), std::invalid_argument);
}

// The range ends with the month after the clock's month. December makes that month fall in the
// next year.
TEST_F(ScheduleEngineTest, MonthGenerationReachesTheLastSecondOfNextMonth) {
  clock.set(at(2025, 12, 15, 10, 0));
  addSlot({u"sat"_s, 6, u"23:59:59"_s});  // Saturday 31 January 2026, 23:59
  addSlot({u"sun"_s, 0, u"00:00"_s});     // Sunday 1 February 2026 is outside
  engine->generateSessionsForMonth();
  // The slot's text has seconds but the lesson is stored at 23:59:00, so the seconds are dropped.
  EXPECT_EQ(count("SELECT MAX(scheduled_at) FROM sessions"), at(2026, 1, 31, 23, 59).toSecsSinceEpoch());
  // The Sunday slot's first lesson outside the range starts one minute after the last one inside,
  // so an end bound that is slightly too late shows up here.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE scheduled_at >= ?", {at(2026, 2, 1)}), 0);
}

// Lessons from before a group existed are not generated. The limit is group_start_date when set,
// as for "g", and otherwise created_at, as for "new".
TEST_F(ScheduleEngineTest, GroupLessonsStartAtTheGroupsStartOrCreation) {
  c().execute("INSERT INTO student_groups (id, teacher_id, name, created_at) VALUES ('new', '1', 'New', ?)",
              {at(2025, 3, 10, 15, 0)});
  // 18:00 is later than the 09:00 lesson of the same Wednesday, so comparing instants instead of
  // days would drop that lesson.
  c().execute("UPDATE student_groups SET group_start_date = ? WHERE id = 'g'", {at(2025, 3, 12, 18, 0)});
  addSlot({u"new-tue"_s, 2, u"09:00"_s, u"new"_s});
  addSlot({u"g-wed"_s, 3, u"09:00"_s});
  (void)engine->generateSessionsForRangeNow(at(2025, 3, 3), at(2025, 3, 16));
  // Created on Monday 10 March, the group skips Tuesday 4 March although the range covers it, and
  // starts on the 11th.
  EXPECT_EQ(count("SELECT MIN(scheduled_at) FROM sessions WHERE group_id = 'new'"),
            at(2025, 3, 11, 9, 0).toSecsSinceEpoch());
  // The start date counts by its day: the morning lesson of that day is kept.
  EXPECT_EQ(count("SELECT MIN(scheduled_at) FROM sessions WHERE group_id = 'g'"),
            at(2025, 3, 12, 9, 0).toSecsSinceEpoch());
}

// A slot needs exactly one owner, a group or a student, that is not deleted. Slots failing this
// are left out before counting: the result is empty, not a number of expected lessons without
// rows.
TEST_F(ScheduleEngineTest, SchedulesWithoutAUsableOwnerCreateNothing) {
  c().execute("INSERT INTO student_groups (id, teacher_id, name, is_deleted) VALUES ('gone', '1', 'Gone', 1)");
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 's2'");
  addSlot({u"deleted-group"_s, 2, u"09:00"_s, u"gone"_s});
  // Both the group and the student are usable by themselves; naming the two together is what rules
  // the slot out.
  addSlot({u"both"_s, 2, u"10:00"_s, u"g"_s, u"s1"_s});
  addSlot({u"neither"_s, 2, u"11:00"_s, std::nullopt});
  addSlot({u"deleted-student"_s, 2, u"12:00"_s, std::nullopt, u"s2"_s});
  EXPECT_EQ(firstWeek(), MaterializationResult{});
  EXPECT_EQ(lessonCount(), 0);
}

// Lessons are first inserted in one batch. When that fails the engine goes back to one schedule at
// a time, so that a bad one costs only its own lessons.
TEST_F(ScheduleEngineTest, OneFailingScheduleSparesTheOthers) {
  addSlot({u"bad"_s, 2, u"08:00"_s});
  addSlot({u"tue"_s, 2, u"09:00"_s});
  // A TEMP trigger belongs to the connection that created it, so this works only while the engine
  // writes through c(). ABORT undoes the failing statement, which is why the batch has to be
  // retried.
  c().execute("CREATE TEMP TRIGGER refuse_bad_slot BEFORE INSERT ON sessions WHEN NEW.recurring_schedule_id = 'bad' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // The refused lesson still counts as expected and lands in the second number, so 2 = 1 + 1.
  EXPECT_EQ(firstWeek(), (MaterializationResult{2, 1, 1}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE recurring_schedule_id = 'tue'"), 1);
  // Must be an ASSERT, as the next lines index into the list. Only the start of each line is
  // compared because the database's error text follows.
  ASSERT_EQ(logLines.size(), 2);
  EXPECT_TRUE(logLines[0].startsWith(u"ScheduleEngine: batched insert failed, retrying per rule: "_s));
  EXPECT_TRUE(logLines[1].startsWith(u"ScheduleEngine: failed to generate sessions for schedule bad: "_s));
}

// All three lessons are generated, but only those within 72 hours of now, before or after, reach
// the notification scheduler. From Monday 10:00 the window ends on Thursday 10:00, between "near"
// and "far".
TEST_F(ScheduleEngineTest, RemindersReachSeventyTwoHoursEitherSide) {
  addSlot({u"past"_s, 1, u"00:00"_s});     // Monday 00:00, 10 h ago
  addSlot({u"near"_s, 4, u"09:00"_s});     // Thursday 09:00, 71 h ahead
  addSlot({u"far"_s, 4, u"11:00"_s});      // Thursday 11:00, 73 h ahead
  (void)engine->generateSessionsForRangeNow(at(2025, 3, 3), at(2025, 3, 6, 23, 0));
  EXPECT_EQ(notifications.reconciledIds(),
            (QStringList{ScheduledSessionFactory::occurrenceId(u"past"_s, at(2025, 3, 3, 0, 0)),
                         ScheduledSessionFactory::occurrenceId(u"near"_s, at(2025, 3, 6, 9, 0))}));
  // The scheduler gets a session built for the reminder, not a full copy of the row: isRecurring
  // is false here, while generated rows are stored with is_recurring = 1.
  const Session& reminder = notifications.reconciled.at(1);
  EXPECT_EQ(reminder.groupId, std::optional(u"g"_s));
  EXPECT_EQ(reminder.durationMinutes, std::optional(60));
  EXPECT_EQ(reminder.status, u"scheduled"_s);
  EXPECT_FALSE(reminder.isRecurring);
}

// A lesson takes its workspace from its slot, and one without a workspace stays local: it is
// created but never enters the outbox.
TEST_F(ScheduleEngineTest, OnlyLessonsWithAWorkspaceAreQueued) {
  addSlot({u"tue"_s, 2, u"09:00"_s, u"g"_s, std::nullopt, u"ws-1"_s});
  addSlot({u"wed"_s, 3, u"09:00"_s});
  EXPECT_EQ(firstWeek().created, 2);
  const auto pending = c().dao<WorkspaceOutboxDao>().getPending(u"sessions"_s);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].recordId, tuesdayId());
  EXPECT_EQ(sync.syncRequests, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE workspace_id = 'ws-1'"), 1);
}

// The student's new model applies from 1 April. Lessons before that date take type and price from
// the student's latest earlier lesson, here "old" with 300.
TEST_F(ScheduleEngineTest, PendingBillingSwitchKeepsThePreviousModelUntilItsDate) {
  c().execute("UPDATE students SET payment_type = 'per_session', session_price = 200, "
              "billing_config_effective_at = ? WHERE id = 's1'",
              {at(2025, 4, 1)});
  // The two prices differ so that the result shows which row was used; picking "older" would give
  // 250.
  c().execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, billing_type, session_price) VALUES "
              "('old', '1', 's1', ?, 'monthly', 300), ('older', '1', 's1', ?, 'monthly', 250)",
              {at(2025, 2, 20), at(2025, 2, 10)});
  addSlot({u"p1"_s, 2, u"09:00"_s, std::nullopt, u"s1"_s});
  addSlot({u"p2"_s, 4, u"09:00"_s, std::nullopt, u"s1"_s});
  (void)engine->generateSessionsForRangeNow(at(2025, 3, 24), at(2025, 4, 6));
  // The condition leaves out the two seeded lessons, which have no schedule.
  const auto rows = c().query(
      "SELECT scheduled_at, billing_type, session_price FROM sessions WHERE recurring_schedule_id IS NOT NULL "
      "ORDER BY scheduled_at");
  QStringList seen;
  for (const auto& r : rows)
    seen << QDateTime::fromSecsSinceEpoch(r.at(0).toInt64()).toString(u"MM-dd"_s) + u" "_s + r.at(1).toText() +
                u" "_s + QString::number(r.at(2).toInt64());
  // The range holds two lessons on either side of the switch. The one on 1 April itself is already
  // billed by the new model.
  EXPECT_EQ(seen, (QStringList{u"03-25 monthly 300"_s, u"03-27 monthly 300"_s, u"04-01 per_session 200"_s,
                               u"04-03 per_session 200"_s}));
}

// The rows sit around the start date and differ from a matching lesson in one respect each, so a
// dropped condition in the update changes one of the counts.
TEST_F(ScheduleEngineTest, ApplyPrivateBillingModelRewritesOnlyFutureScheduledPrivateLessons) {
  c().execute("UPDATE students SET payment_type = 'per_session', session_price = 200, currency = 'USD' "
              "WHERE id = 's1'");
  const QDateTime from = at(2025, 4, 1);
  // "at" lies exactly on the start date, which is included. "untyped" has a NULL type, which a
  // plain SQL inequality would pass over. "same" already has the new type and must not be counted
  // as rewritten.
  c().execute("INSERT INTO sessions (id, teacher_id, student_id, group_id, scheduled_at, status, billing_type, "
              "is_deleted, workspace_id) VALUES "
              "('at', '1', 's1', NULL, ?1, 'scheduled', 'monthly', 0, 'ws-1'), "
              "('untyped', '1', 's1', NULL, ?1 + 86400, 'scheduled', NULL, 0, NULL), "
              "('before', '1', 's1', NULL, ?1 - 60, 'scheduled', 'monthly', 0, NULL), "
              "('attended', '1', 's1', NULL, ?1 + 60, 'attended', 'monthly', 0, NULL), "
              "('cancelled', '1', 's1', NULL, ?1 + 60, 'cancelled', 'monthly', 0, NULL), "
              "('deleted', '1', 's1', NULL, ?1 + 60, 'scheduled', 'monthly', 1, NULL), "
              "('same', '1', 's1', NULL, ?1 + 60, 'scheduled', 'per_session', 0, NULL)",
              {from});
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, billing_type) "
              "VALUES ('group', '1', 'g', ?, 'monthly')",
              {from.addDays(1)});
  EXPECT_EQ(engine->applyPrivateBillingModelFrom(u"s1"_s, from), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE billing_type = 'per_session' AND session_price = 200 AND "
                  "currency = 'USD' AND id IN ('at', 'untyped')"),
            2);
  // Still monthly are "before", "attended", "cancelled", "deleted" and "group".
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE billing_type = 'monthly'"), 5);
  EXPECT_TRUE(c().dao<WorkspaceOutboxDao>().hasPendingPush(u"at"_s, u"sessions"_s));
  EXPECT_EQ(sync.syncRequests, 1);
  // An unknown student is no error; nothing is rewritten.
  EXPECT_EQ(engine->applyPrivateBillingModelFrom(u"nobody"_s, from), 0);
}

// The range yields lessons on 4 and 11 March, both still ahead of the clock. Only the status set
// below keeps the first from being removed.
TEST_F(ScheduleEngineTest, StoppingASlotRemovesItsFutureLessonsAndQueuesThem) {
  addSlot({u"tue"_s, 2, u"09:00"_s, u"g"_s, std::nullopt, u"ws-1"_s});
  (void)engine->generateSessionsForRangeNow(at(2025, 3, 3), at(2025, 3, 12));
  // Generation has already queued these lessons. Emptying the queue makes sure the push found at
  // the end comes from stopping the slot.
  c().execute("DELETE FROM sync_queue");
  const QString nextWeek = ScheduledSessionFactory::occurrenceId(u"tue"_s, at(2025, 3, 11, 9, 0));
  c().execute("UPDATE sessions SET status = 'attended' WHERE id = ?", {tuesdayId()});
  engine->stopRecurringSchedule(u"tue"_s);
  EXPECT_EQ(count("SELECT is_deleted FROM sessions WHERE id = ?", {tuesdayId()}), 0);
  EXPECT_EQ(count("SELECT is_deleted FROM sessions WHERE id = ?", {nextWeek}), 1);
  EXPECT_EQ(count("SELECT is_active FROM recurring_schedules WHERE id = 'tue'"), 0);
  // The attended lesson keeps its row and gets no cancellation.
  EXPECT_EQ(notifications.cancelled, QStringList{nextWeek});
  EXPECT_TRUE(c().dao<WorkspaceOutboxDao>().hasPendingPush(nextWeek, u"sessions"_s));
}

// Only the student's own slot is retired. The group's slot and lesson stay, although the student
// is a member of that group.
TEST_F(ScheduleEngineTest, RetiringAStudentLeavesTheirGroupLessons) {
  addSlot({u"p1"_s, 2, u"09:00"_s, std::nullopt, u"s1"_s, u"ws-1"_s});
  addSlot({u"tue"_s, 2, u"10:00"_s});
  addMember(u"g"_s, u"s1"_s, at(2025, 1, 1));
  (void)engine->generateSessionsForRangeNow(at(2025, 3, 3), at(2025, 3, 9));
  c().execute("DELETE FROM sync_queue");
  engine->retireStudentSchedules(u"s1"_s);
  const QString lesson = ScheduledSessionFactory::occurrenceId(u"p1"_s, tuesday);
  EXPECT_EQ(count("SELECT is_deleted FROM sessions WHERE id = ?", {lesson}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE group_id = 'g' AND is_deleted = 0"), 1);
  EXPECT_EQ(count("SELECT is_active FROM recurring_schedules WHERE id = 'tue'"), 1);
  EXPECT_TRUE(c().dao<WorkspaceOutboxDao>().hasPendingPush(lesson, u"sessions"_s));
  // The slot is queued as well as its lesson, so that other devices learn that it has stopped.
  EXPECT_TRUE(c().dao<WorkspaceOutboxDao>().hasPendingPush(u"p1"_s, u"recurring_schedules"_s));
  EXPECT_EQ(notifications.cancelled, QStringList{lesson});
}

// Covers a student who was deleted without the slots being retired: the repair finds the private
// slot by its owner's state and stops it as a normal retirement would.
TEST_F(ScheduleEngineTest, OrphanRepairStopsDeletedStudentsPrivateSlots) {
  addSlot({u"p1"_s, 2, u"09:00"_s, std::nullopt, u"s1"_s, u"ws-1"_s});
  addSlot({u"tue"_s, 2, u"10:00"_s});
  (void)engine->generateSessionsForRangeNow(at(2025, 3, 3), at(2025, 3, 9));
  c().execute("DELETE FROM sync_queue");
  // Written straight to the table, so no engine code runs for the deletion and the slot is still
  // active when the repair starts.
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 's1'");
  engine->repairOrphanPrivateSchedulesNow();
  const QString lesson = ScheduledSessionFactory::occurrenceId(u"p1"_s, tuesday);
  EXPECT_EQ(count("SELECT is_deleted FROM sessions WHERE id = ?", {lesson}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE group_id = 'g' AND is_deleted = 0"), 1);
  EXPECT_EQ(count("SELECT is_active FROM recurring_schedules WHERE id = 'p1'"), 0);
  EXPECT_TRUE(c().dao<WorkspaceOutboxDao>().hasPendingPush(lesson, u"sessions"_s));
  EXPECT_EQ(notifications.cancelled, QStringList{lesson});
}

}  // namespace
}  // namespace quorvi::testing
