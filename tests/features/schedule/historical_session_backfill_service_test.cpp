/*
 * Checks how lessons that a group should already have had are added after the fact. The service
 * goes through the group's slots from the start date up to now, inserts a lesson with its roster
 * for each free instant and reports three counts: instants called for, lessons inserted and
 * instants skipped. Tests add slots and members, run the backfill and compare these counts with
 * the stored rows. The whole run is one transaction, and a sync is requested only after it
 * succeeds.
 */
#include "features/schedule/data/services/historical_session_backfill_service_impl.h"

#include "core/database/database_exceptions.h"
#include "features/schedule/domain/services/scheduled_session_factory.h"

#include "schedule_test_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// The clock stands at Monday 3 March 2025 10:00 (Cairo). Group "b" was
// created today with its start on 1 February; its Sunday 10:00 slot "sun"
// calls for 2, 9, 16 and 23 February and 2 March.
class HistoricalSessionBackfillServiceTest : public ScheduleFixture {
protected:
  // The group's start lies a month before its creation, which makes the gap to fill. The price,
  // currency, payment type and cycle length set here are the values the lessons must copy.
  void SetUp() override {
    ScheduleFixture::SetUp();
    c().execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at, payment_type, "
                "session_price, currency, sessions_per_billing_cycle) "
                "VALUES ('b', '1', 'Back', ?, ?, 'specific_sessions', 150, 'USD', 8)",
                {at(2025, 2, 1), at(2025, 3, 3, 9, 0)});
    HistoricalSessionBackfillServiceImpl::Dependencies deps;
    deps.db = &c();
    deps.sync = &sync;
    deps.clock = clock.fn();
    service = std::make_unique<HistoricalSessionBackfillServiceImpl>(deps);
  }
  void addGroupSlot(const QString& id, int day, const QString& start, const std::optional<QString>& workspace = {},
                    qint64 duration = 60) {
    // Slots are valid from 1 January, earlier than the group's start, so the group's date and not
    // the slot's opens the window.
    addSlot({id, day, start, u"b"_s, {}, workspace, at(2025, 1, 1), duration});
  }
  SessionBackfillResult backfill(const QDate& start = QDate(2025, 2, 1)) { return service->backfillGroup(start, u"b"_s); }
  /// The group's lessons as "yyyy-MM-dd HH:mm", in time order.
  QStringList lessonTimes(const char* where = "1 = 1") {
    QStringList out;
    // The condition is pasted into the SQL as text and must be complete. By default it lets
    // everything through, deleted lessons included.
    c().forEachRow(QStringLiteral("SELECT scheduled_at FROM sessions WHERE group_id = 'b' AND %1 ORDER BY scheduled_at")
                       .arg(QLatin1StringView(where)),
                   {}, [&](const RowReader& r) {
                     out << fromUnixSeconds(r.get<qint64>(0)).toString(u"yyyy-MM-dd HH:mm"_s);
                   });
    return out;
  }
  // Without a schedule the row stands for a lesson entered by hand. A deleted one stays in the
  // table with its flag set.
  void addGroupLesson(const QString& id, const QDateTime& when, const std::optional<QString>& schedule, bool deleted) {
    c().execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, is_deleted) "
                "VALUES (?, '1', 'b', ?, ?, ?)",
                {id, schedule, when, deleted});
  }
  static QString sundayId(int month, int day) {
    // The id follows from the slot and the instant, so a test can look up a lesson that the
    // service created.
    return ScheduledSessionFactory::occurrenceId(u"sun"_s, at(2025, month, day, 10, 0));
  }

  std::unique_ptr<HistoricalSessionBackfillServiceImpl> service;
};

// The three members differ in when they joined or left, so each date tests that a roster shows the
// group as it was then and not as it is today.
TEST_F(HistoricalSessionBackfillServiceTest, PastSundaysBecomeUnrecordedLessonsWithTheirRosters) {
  addGroupSlot(u"sun"_s, 0, u"10:00"_s);
  addMember(u"b"_s, u"s1"_s, at(2025, 1, 10));
  addMember(u"b"_s, u"s2"_s, at(2025, 2, 15, 18, 0));
  addMember(u"b"_s, u"s3"_s, at(2025, 1, 10), at(2025, 2, 20, 9, 0));

  EXPECT_EQ(backfill(), (SessionBackfillResult{5, 5, 0}));
  EXPECT_EQ(lessonTimes(), (QStringList{u"2025-02-02 10:00"_s, u"2025-02-09 10:00"_s, u"2025-02-16 10:00"_s,
                                        u"2025-02-23 10:00"_s, u"2025-03-02 10:00"_s}));
  // Each under its occurrence id, unrecorded, with today's plan of the group.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE group_id = 'b' AND recurring_schedule_id = 'sun' AND "
                  "status = 'scheduled' AND is_recurring = 1 AND is_deleted = 0 AND session_price = 150 AND "
                  "currency = 'USD' AND billing_type = 'specific_sessions' AND billing_cycle_target_sessions = 8 "
                  "AND paused_by_cycle_round = 0"),
            5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE id = ?", {sundayId(2, 2)}), 1);

  struct Roster {
    int month;
    int day;
    QStringList students;
  };
  // Membership is judged at the lesson's own time. The rows add up to 2 + 2 + 3 + 2 + 2 = 11, the
  // number checked below.
  const std::vector<Roster> rosters{
      {2, 2, {u"s1"_s, u"s3"_s}},           {2, 9, {u"s1"_s, u"s3"_s}},
      {2, 16, {u"s1"_s, u"s2"_s, u"s3"_s}},  // s2 joined on the 15th
      {2, 23, {u"s1"_s, u"s2"_s}},          // s3 left on the 20th
      {3, 2, {u"s1"_s, u"s2"_s}},
  };
  for (const auto& r : rosters) {
    SCOPED_TRACE(u"%1-%2"_s.arg(r.month).arg(r.day).toStdString());
    QStringList got;
    c().forEachRow("SELECT student_id FROM group_session_roster WHERE session_id = ? ORDER BY student_id",
                   {sundayId(r.month, r.day)}, [&](const RowReader& row) { got << row.get<QString>(0); });
    EXPECT_EQ(got, r.students);
  }
  // Roster rows keep the table's random ids.
  EXPECT_EQ(count("SELECT COUNT(*) FROM group_session_roster WHERE substr(id, 15, 1) = '4'"), 11);
  // No reminders for lessons of the past.
  EXPECT_TRUE(notifications.reconciled.empty());

  // A second run finds every instant taken.
  EXPECT_EQ(backfill(), (SessionBackfillResult{5, 0, 5}));
  // The repeated run added no second lesson for any instant.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 5);
}

// The clock stands at 10:00 on a Monday, with slots just before, at and just after it. Today
// therefore gives 09:00 and 10:00 but not 10:30.
TEST_F(HistoricalSessionBackfillServiceTest, TheWindowRunsFromTheLaterStartToNow) {
  addGroupSlot(u"early"_s, 1, u"09:00"_s);
  addGroupSlot(u"now"_s, 1, u"10:00"_s);
  addGroupSlot(u"later"_s, 1, u"10:30"_s);
  struct Case {
    const char* name;
    QDate start;
    SessionBackfillResult result;
    QStringList lessons;
  };
  const std::vector<Case> cases{
      {"tomorrow", QDate(2025, 3, 4), {}, {}},
      {"today: up to now, now included", QDate(2025, 3, 3), {2, 2, 0}, {u"2025-03-03 09:00"_s, u"2025-03-03 10:00"_s}},
      // Four past Mondays with three lessons each, and today's two.
      {"before the group's start: from its start", QDate(2025, 1, 1), {14, 14, 0}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Lessons left by the previous case would count as taken and turn insertions into skips.
    c().execute("DELETE FROM sessions");
    EXPECT_EQ(backfill(k.start), k.result);
    // The last case lists no times; its count and the check after the loop cover it.
    if (!k.lessons.isEmpty()) {
      EXPECT_EQ(lessonTimes(), k.lessons);
    }
  }
  // Reads what the last case left behind. The run asked for 1 January, but the first lesson is on
  // the first Monday after the group's start.
  EXPECT_EQ(lessonTimes().first(), u"2025-02-03 09:00"_s);
}

// Five Sundays are called for. The 9th is held by a deleted lesson, the 16th by a manual one, and
// the id of the 23rd is in use, which leaves 2 February and 2 March to insert.
TEST_F(HistoricalSessionBackfillServiceTest, TakenInstantsAreSkipped) {
  addGroupSlot(u"sun"_s, 0, u"10:00"_s);
  // Another slot at the same instant adds no instant of its own.
  addGroupSlot(u"sun-long"_s, 0, u"10:00"_s, {}, 90);
  // A deleted lesson still holds its instant; otherwise a lesson someone removed would come back.
  addGroupLesson(u"deleted"_s, at(2025, 2, 9, 10, 0), u"sun"_s, true);
  // The instant counts as taken even though this lesson belongs to no slot.
  addGroupLesson(u"manual"_s, at(2025, 2, 16, 10, 0), std::nullopt, false);
  // The occurrence id already used elsewhere: the insert is refused.
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at) VALUES (?, '1', 'g', ?)",
              {sundayId(2, 23), at(2025, 2, 23, 15, 0)});

  // The second slot at 10:00 doesn't raise the first count to ten, because equal instants are
  // counted once.
  EXPECT_EQ(backfill(), (SessionBackfillResult{5, 2, 3}));
  // The condition drops the deleted and the manual lesson, so only the inserted ones remain.
  EXPECT_EQ(lessonTimes("is_deleted = 0 AND recurring_schedule_id IS NOT NULL"),
            (QStringList{u"2025-02-02 10:00"_s, u"2025-03-02 10:00"_s}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE id = ?", {sundayId(2, 9)}), 0);
}

// Only "x1" is live, so 9 February is left out while the 16th stays. That gives four Sundays plus
// the Tuesdays 4 and 11 February, six in all.
TEST_F(HistoricalSessionBackfillServiceTest, OnlyLiveExceptionDatesAndTheSlotsOwnDatesSuppressLessons) {
  addGroupSlot(u"sun"_s, 0, u"10:00"_s);
  c().execute("INSERT INTO schedule_exceptions (id, recurring_schedule_id, exception_date, is_deleted) VALUES "
              "('x1', 'sun', '2025-02-09', 0), ('x2', 'sun', '2025-02-16', 1)");
  // A retired Tuesday slot produced its lessons until its end.
  addGroupSlot(u"tue"_s, 2, u"18:00"_s);
  // The end equals the start of the lesson on 11 February, and that lesson still counts.
  c().execute("UPDATE recurring_schedules SET is_active = 0, ends_on = ? WHERE id = 'tue'", {at(2025, 2, 11, 18, 0)});
  // A deleted slot produces nothing.
  addGroupSlot(u"gone"_s, 3, u"18:00"_s);
  c().execute("UPDATE recurring_schedules SET is_deleted = 1 WHERE id = 'gone'");

  // The date under an exception appears in none of the counts, not even as skipped.
  EXPECT_EQ(backfill(), (SessionBackfillResult{6, 6, 0}));
  EXPECT_EQ(lessonTimes(), (QStringList{u"2025-02-02 10:00"_s, u"2025-02-04 18:00"_s, u"2025-02-11 18:00"_s,
                                        u"2025-02-16 10:00"_s, u"2025-02-23 10:00"_s, u"2025-03-02 10:00"_s}));
}

// Each case takes away one thing the backfill needs; the answer is a result of zeros and not an
// error.
TEST_F(HistoricalSessionBackfillServiceTest, NothingToDoGivesTheEmptyResult) {
  struct Case {
    const char* name;
    // Runs inside the loop after the common rows are restored, so it can undo part of them.
    std::function<void()> setUp;
    QString group = u"b"_s;
  };
  const std::vector<Case> cases{
      {"missing group", [] {}, u"nobody"_s},
      {"deleted group", [&] { c().execute("UPDATE student_groups SET is_deleted = 1 WHERE id = 'b'"); }},
      {"no schedules", [&] { c().execute("DELETE FROM recurring_schedules"); }},
      {"no occurrence yet",
       [&] { c().execute("UPDATE recurring_schedules SET starts_on = ?", {at(2025, 4, 1)}); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Restores what earlier cases broke. The flag must be cleared too, or every case after the
    // deleted group would pass for the wrong reason.
    c().execute("DELETE FROM recurring_schedules");
    c().execute("UPDATE student_groups SET is_deleted = 0");
    addGroupSlot(u"sun"_s, 0, u"10:00"_s);
    k.setUp();
    EXPECT_EQ(service->backfillGroup(QDate(2025, 2, 1), k.group), SessionBackfillResult{});
    EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 0);
  }
}

// Only the Sunday slot belongs to a workspace. The run inserts five Sundays and four Wednesdays,
// but just the five are queued.
TEST_F(HistoricalSessionBackfillServiceTest, WorkspaceLessonsAreQueuedAndSyncedAfterTheCommit) {
  addGroupSlot(u"sun"_s, 0, u"10:00"_s, u"ws-1"_s);
  addGroupSlot(u"wed"_s, 3, u"10:00"_s);
  EXPECT_EQ(backfill(), (SessionBackfillResult{9, 9, 0}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE target_table = 'sessions'"), 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE record_id = ?", {sundayId(3, 2)}), 1);
  // One request for the whole run, not one for each lesson.
  EXPECT_EQ(sync.syncRequests, 1);
}

// An occurrence id in use is skipped, but any other database error must undo everything, including
// lessons and queue entries already written.
TEST_F(HistoricalSessionBackfillServiceTest, AnotherErrorUndoesTheWholeRun) {
  addGroupSlot(u"sun"_s, 0, u"10:00"_s, u"ws-1"_s);
  addMember(u"b"_s, u"s1"_s, at(2025, 1, 10));
  // Joins on 20 February and is first needed on the 23rd, so earlier lessons can be written
  // without meeting the trigger.
  addMember(u"b"_s, u"s2"_s, at(2025, 2, 20));
  // Refuses only the rows of "s2", which makes the run fail at a roster and not at a lesson.
  c().execute("CREATE TEMP TRIGGER refuse_s2_roster BEFORE INSERT ON group_session_roster "
              "WHEN NEW.student_id = 's2' BEGIN SELECT RAISE(ABORT, 'roster refused'); END");
  EXPECT_THROW((void)backfill(), SqliteException);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM group_session_roster"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue"), 0);
  // The request must wait for the commit, or a failed run would announce lessons that don't exist.
  EXPECT_EQ(sync.syncRequests, 0);
}

TEST_F(HistoricalSessionBackfillServiceTest, ADayWithoutMidnightStartsAtItsFirstHour) {
  // Cairo's clocks went from 00:00 to 01:00 on Friday 25 April 2025.
  clock.set(at(2025, 4, 26, 12, 0));
  // The slot starts at the first instant that day has, so a window opening any later would miss
  // it.
  addGroupSlot(u"fri"_s, 5, u"01:00"_s);
  // The clock stands on the Saturday after, which leaves exactly one Friday in the window.
  EXPECT_EQ(backfill(QDate(2025, 4, 25)), (SessionBackfillResult{1, 1, 0}));
  EXPECT_EQ(lessonTimes(), QStringList{u"2025-04-25 01:00"_s});
}

}  // namespace
}  // namespace quorvi::testing
