/*
 * Checks how the daily follow-up home service lists lessons, counts recorded students against
 * rosters and fills in missing roster rows. Each test seeds rows through the fixture, then either
 * calls the one-step loads or splits the work: a static read returns the sessions plus the group
 * and lesson pairs whose rosters are incomplete, and a completing call writes those rosters. The
 * split path must give the same summaries as the one-step load, whether it completes directly or
 * on a worker. Dates are read against a fixed clock and time zone, so the day boundaries do not
 * depend on the machine.
 */
#include "features/daily_followup/data/daily_follow_up_home_service.h"

#include "core/database/app_database.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/database_connection.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Cairo time, "now" 2024-03-10 12:00. Group gA (from 1 January) with Ali and
// Badr; Camil has private lessons.
class DailyFollowUpHomeServiceTest : public LessonFixture {
protected:
  // Camil is s3 and joins no group here, so when s3 turns up on a gA roster it comes from an
  // attendance row and not from membership.
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"gA"_s, at(2024, 1, 1));
    addMember(u"gA"_s, u"s1"_s, at(2024, 1, 1));
    addMember(u"gA"_s, u"s2"_s, at(2024, 1, 1));
  }

  // Builds a new service on every call. The clock lambda reads the fixture's now when it is
  // called, so a test that reassigns now moves "today" for later calls.
  DailyFollowUpHomeService service() { return DailyFollowUpHomeService(*db, [this] { return now; }); }
  // Keeps the service's order, so callers check sorting as well as content. A failed load is
  // recorded as a test failure and gives an empty list, so nothing dereferences a missing value.
  QStringList recentIds(const std::optional<QString>& group, int days) {
    const auto r = service().loadRecentSessions(group, days);
    EXPECT_TRUE(r.has_value());
    QStringList ids;
    if (r) for (const auto& s : *r) ids << s.sessionId;
    return ids;
  }

  // Must stay declared before now: members are initialised in declaration order, so the zone is
  // already in place when now is built.
  ScopedTimeZone cairo{"Africa/Cairo"};
  QDateTime now = at(2024, 3, 10, 12, 0);
};

TEST_F(DailyFollowUpHomeServiceTest, TheRangeCoversWholeCalendarDaysBackFromToday) {
  // Eight hours after now, yet expected in every range: the upper limit is the end of today, not
  // the current moment.
  addLesson({.id = u"later-today"_s, .when = at(2024, 3, 10, 20), .student = u"s3"_s});
  addLesson({.id = u"today-start"_s, .when = at(2024, 3, 10, 0, 0), .student = u"s3"_s});
  addLesson({.id = u"yesterday-end"_s, .when = at(2024, 3, 9, 23, 59), .student = u"s3"_s});
  addLesson({.id = u"day-7"_s, .when = at(2024, 3, 4, 0, 0), .student = u"s3"_s});
  addLesson({.id = u"day-8"_s, .when = at(2024, 3, 3, 23, 59), .student = u"s3"_s});
  // A range of N days is today plus the N - 1 days before it. For 30 days that is 10 March minus
  // 29, which is 10 February because 2024 has a 29 February; day-31 falls just outside.
  addLesson({.id = u"day-30"_s, .when = at(2024, 2, 10, 0, 0), .student = u"s3"_s});
  addLesson({.id = u"day-31"_s, .when = at(2024, 2, 9, 23, 0), .student = u"s3"_s});
  addLesson({.id = u"tomorrow"_s, .when = at(2024, 3, 11, 0, 0), .student = u"s3"_s});
  addLesson({.id = u"deleted"_s, .when = at(2024, 3, 10, 9), .student = u"s3"_s, .deleted = true});
  const struct {
    int days;
    QStringList ids;
  } cases[] = {
      {1, {u"later-today"_s, u"today-start"_s}},
      {7, {u"later-today"_s, u"today-start"_s, u"yesterday-end"_s, u"day-7"_s}},
      {30, {u"later-today"_s, u"today-start"_s, u"yesterday-end"_s, u"day-7"_s, u"day-8"_s, u"day-30"_s}},
  };
  for (const auto& c : cases) EXPECT_EQ(recentIds(std::nullopt, c.days), c.ids) << c.days;
  const auto defaulted = service().loadRecentSessions();
  ASSERT_TRUE(defaulted.has_value());
  // Four lessons pin the default to seven days: six would lose day-7 and eight would add day-8.
  EXPECT_EQ(defaulted->size(), 4u);
}

TEST_F(DailyFollowUpHomeServiceTest, ADayWithoutMidnightStartsAtItsFirstHour) {
  // Cairo moved from 00:00 to 01:00 on 26 April 2024.
  now = at(2024, 4, 27, 12, 0);
  // 01:30 lies in the first hour that exists on that date. These times carry no explicit zone, so
  // they are local times and rely on the Cairo zone set by the fixture.
  addLesson({.id = u"dst-day"_s, .when = QDateTime(QDate(2024, 4, 26), QTime(1, 30)), .student = u"s3"_s});
  addLesson({.id = u"day-before"_s, .when = QDateTime(QDate(2024, 4, 25), QTime(23, 30)), .student = u"s3"_s});
  // Two days back from 27 April are the 26th and 27th. The lesson at 23:30 on the 25th must stay
  // out, so the missing midnight may not pull the start into the previous day.
  EXPECT_EQ(recentIds(std::nullopt, 2), QStringList{u"dst-day"_s});
  EXPECT_EQ(recentIds(std::nullopt, 3), (QStringList{u"dst-day"_s, u"day-before"_s}));
  const auto day = service().loadSessions(QDate(2024, 4, 26));
  ASSERT_TRUE(day.has_value());
  ASSERT_EQ(day->size(), 1u);
}

TEST_F(DailyFollowUpHomeServiceTest, SummariesCountRecordedStudentsAndCompleteRosters) {
  addLesson({.id = u"g1"_s, .when = at(2024, 3, 10, 18), .group = u"gA"_s});
  addAttendance(u"g1"_s, u"s1"_s, false, u"late"_s);
  // A status of "odd" counts as recorded just like "late" or "absent": the count looks at whether
  // a live row exists, not at which status it holds.
  addAttendance(u"g1"_s, u"s2"_s, false, u"odd"_s);
  addAttendance(u"g1"_s, u"s3"_s, false, u"absent"_s);  // not on the roster
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dana')");
  addAttendance(u"g1"_s, u"s4"_s, true);  // deleted: not counted
  addLesson({.id = u"p-scheduled"_s, .when = at(2024, 3, 10, 9), .student = u"s3"_s});
  // A private lesson has no attendance rows in this test, so its count follows the lesson's
  // status: the default gives 0 of 1, while any of the other statuses used here, even "whatever",
  // gives 1 of 1.
  addLesson({.id = u"p-other"_s, .when = at(2024, 3, 10, 10), .student = u"s3"_s, .status = u"whatever"_s});
  // With neither student nor group the lesson is still listed, under an empty title and with a
  // student count of 1.
  addLesson({.id = u"p-nobody"_s, .when = at(2024, 3, 10, 11), .status = u"attended"_s});

  const auto r = service().loadSessions(QDate(2024, 3, 10));
  ASSERT_TRUE(r.has_value());
  // The last two numbers are recorded students, then students expected. One day's lessons come
  // earliest first, unlike the recent list, which comes newest first. For g1, s1, s2 and s3 are
  // recorded, and the same three make up the roster.
  const std::vector<DailyFollowUpSessionSummary> expected{
      {u"p-scheduled"_s, std::nullopt, u"Camil"_s, at(2024, 3, 10, 9), false, 0, 1},
      {u"p-other"_s, std::nullopt, u"Camil"_s, at(2024, 3, 10, 10), false, 1, 1},
      {u"p-nobody"_s, std::nullopt, u""_s, at(2024, 3, 10, 11), false, 1, 1},
      {u"g1"_s, u"gA"_s, u"Group gA"_s, at(2024, 3, 10, 18), true, 3, 3},
  };
  EXPECT_EQ(*r, expected);
  // The members joined the roster, beside the student recorded there.
  EXPECT_EQ(c().scalar("SELECT group_concat(student_id) FROM (SELECT student_id FROM group_session_roster "
                       "WHERE session_id = 'g1' ORDER BY student_id)")->toText(),
            u"s1,s2,s3"_s);
  // Every live row counts, on the roster or not.
  c().execute("DELETE FROM group_session_roster WHERE session_id = 'g1' AND student_id = 's3'");
  // Membership has to end before the next load. That load completes rosters from the members at
  // the lesson's time, so s2 would otherwise be written straight back.
  c().execute("UPDATE group_members SET left_at = ? WHERE student_id = 's2'", {at(2024, 2, 1)});
  c().execute("DELETE FROM group_session_roster WHERE session_id = 'g1' AND student_id = 's2'");
  const auto again = service().loadSessions(QDate(2024, 3, 10), u"gA"_s);
  ASSERT_TRUE(again.has_value());
  ASSERT_EQ(again->size(), 1u);
  EXPECT_EQ(again->front().recordedCount, 3);
  // Recorded students can outnumber the roster, so code using these summaries cannot assume that
  // recordedCount is at most studentCount.
  EXPECT_LT(again->front().studentCount, again->front().recordedCount);

  const auto onlyGroup = service().loadSessions(QDate(2024, 3, 10), u"gA"_s);
  ASSERT_TRUE(onlyGroup.has_value());
  ASSERT_EQ(onlyGroup->size(), 1u);
  // An unknown group is a successful load with no lessons, not an error.
  const auto otherGroup = service().loadRecentSessions(u"nope"_s);
  ASSERT_TRUE(otherGroup.has_value());
  EXPECT_TRUE(otherGroup->empty());
}

// The read worker's way: the lessons read over a connection that refuses
// writes, then only the missing roster rows written on the account's own.
TEST_F(DailyFollowUpHomeServiceTest, TheReadStepWritesNothingAndCompletingWritesOnlyTheMissingRosters) {
  addLesson({.id = u"g-recorded"_s, .when = at(2024, 3, 10, 9), .group = u"gA"_s});
  addAttendance(u"g-recorded"_s, u"s3"_s);  // not a member: on the roster by its attendance
  addLesson({.id = u"g-later"_s, .when = at(2024, 3, 10, 18), .group = u"gA"_s});
  addLesson({.id = u"p"_s, .when = at(2024, 3, 9, 10), .student = u"s3"_s, .status = u"attended"_s});
  // Opens a second connection to the same account file with the app's own configuration, separate
  // from the one used by c().
  DatabaseConnection::Setup setup;
  setup.resolveFile = [file = accountFile()] { return file; };
  setup.configure = configureAppDatabaseConnection;
  DatabaseConnection readOnly(std::move(setup));
  readOnly.ensureOpen();
  // SQLite now refuses writes on this connection, so a read step that tried to write a roster
  // would fail here instead of passing unnoticed.
  readOnly.execute("PRAGMA query_only = ON");
  // Counts through c() over all lessons, so it shows what is stored whichever connection wrote it.
  const auto rosterRows = [this] { return c().scalar("SELECT COUNT(*) FROM group_session_roster")->toInt64(); };

  auto read = DailyFollowUpHomeService::readRecentSessions(readOnly, now, std::nullopt);
  ASSERT_TRUE(read.has_value()) << read.error().message().toStdString();
  EXPECT_EQ(rosterRows(), 0);
  QStringList ids;
  // The student counts are worked out before any roster row exists: g-recorded has members s1 and
  // s2 plus the recorded s3, making 3, and g-later has the two members.
  for (const auto& s : read->sessions) ids << s.sessionId + u':' + QString::number(s.studentCount);
  EXPECT_EQ(ids, (QStringList{u"g-later:2"_s, u"g-recorded:3"_s, u"p:1"_s}));
  EXPECT_EQ(read->rostersToComplete,
            (std::vector<std::pair<QString, QString>>{{u"gA"_s, u"g-recorded"_s}, {u"gA"_s, u"g-later"_s}}));

  const auto completed = service().completeRosters(*read);
  ASSERT_TRUE(completed.has_value());
  EXPECT_EQ(*completed, read->sessions);
  // Three rows for g-recorded and two for g-later; the private lesson p gets none.
  EXPECT_EQ(rosterRows(), 5);
  // As the one-step load gives it; nothing is left to write.
  EXPECT_EQ(*completed, *service().loadRecentSessions());
  // The read-only connection sees the rows committed by the other one, so the same lessons now
  // report nothing to complete.
  const auto again = DailyFollowUpHomeService::readSessions(readOnly, QDate(2024, 3, 10), u"gA"_s);
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(again->rostersToComplete.empty());
  EXPECT_EQ(again->sessions.size(), 2u);

  // A lesson that left its group's window meanwhile is written no roster.
  auto stale = DailyFollowUpHomeService::readSessions(readOnly, QDate(2024, 3, 10), u"gA"_s);
  ASSERT_TRUE(stale.has_value());
  c().execute("DELETE FROM group_session_roster WHERE session_id = 'g-later'");
  // Set by hand, because the read above found full rosters and listed nothing. This is what a read
  // would hold if it had run before the rows existed.
  stale->rostersToComplete = {{u"gA"_s, u"g-later"_s}};
  // The group now starts on 11 March, a day after the lesson, so s1 and s2 may not be added to it.
  c().execute("UPDATE student_groups SET group_start_date = ? WHERE id = 'gA'", {at(2024, 3, 11)});
  const auto late = service().completeRosters(*stale);
  ASSERT_TRUE(late.has_value());
  EXPECT_EQ(late->front().sessionId, u"g-recorded"_s);
  // The count is taken again on completion: it drops from the 2 that was read to 0, matching the
  // roster that was not written.
  EXPECT_EQ(late->back().studentCount, 0);
  // The three rows of g-recorded stay, although the new start date excludes that lesson too.
  // Completing adds rows and leaves those of lessons it was not given.
  EXPECT_EQ(rosterRows(), 3);
}

// Completing on a worker writes the same rows over a connection of its own:
// it does not wait for the account's connection, which here holds a write
// open, and answers once that write has ended.
TEST_F(DailyFollowUpHomeServiceTest, CompletingOnAWorkerWritesTheSameRowsBesideTheAccountsConnection) {
  addLesson({.id = u"g-recorded"_s, .when = at(2024, 3, 10, 9), .group = u"gA"_s});
  addAttendance(u"g-recorded"_s, u"s3"_s);
  addLesson({.id = u"g-later"_s, .when = at(2024, 3, 10, 18), .group = u"gA"_s});
  const auto rosterRows = [this] { return c().scalar("SELECT COUNT(*) FROM group_session_roster")->toInt64(); };
  auto read = DailyFollowUpHomeService::readRecentSessions(c(), now, std::nullopt);
  ASSERT_TRUE(read.has_value());
  ASSERT_FALSE(read->rostersToComplete.empty());

  // IMMEDIATE takes SQLite's write lock at once, not at the first write, so the worker's
  // connection cannot write until the commit.
  c().execute("BEGIN IMMEDIATE");
  // The service is a temporary that is destroyed at the end of this statement while the work is
  // still pending, so the worker must not depend on that object.
  QFuture<Result<std::vector<DailyFollowUpSessionSummary>>> done = service().completeRostersOnWorker(*read);
  EXPECT_FALSE(done.isFinished()) << "it waits for the open write, and the caller does not";
  // Has to come before waitForFinished: this thread holds the lock the worker needs, so waiting
  // first would block on itself.
  c().execute("COMMIT");
  done.waitForFinished();
  // Checked before result() is called, since that needs a stored result and a cancelled future may
  // have none.
  ASSERT_EQ(done.resultCount(), 1);
  const auto completed = done.result();
  ASSERT_TRUE(completed.has_value()) << completed.error().message().toStdString();
  EXPECT_EQ(*completed, read->sessions);
  EXPECT_EQ(rosterRows(), 5);

  // Nothing left to write answers at once.
  auto again = DailyFollowUpHomeService::readRecentSessions(c(), now, std::nullopt);
  ASSERT_TRUE(again.has_value());
  ASSERT_TRUE(again->rostersToComplete.empty());
  QFuture<Result<std::vector<DailyFollowUpSessionSummary>>> none = service().completeRostersOnWorker(*again);
  // Asserted with no wait in between, so the future must already be finished when it is returned.
  ASSERT_TRUE(none.isFinished());
  EXPECT_EQ(none.result(), Result<std::vector<DailyFollowUpSessionSummary>>(again->sessions));
}

// The week's counts as the lessons' own attendance summaries and roster
// previews give them, lesson by lesson, over the cases that differ: a lesson
// with no roster yet, members who left (before the lesson or after it, with
// and without a row), a cancelled lesson with rows, removed rows, a student
// recorded off the roster, a lesson with nothing recorded, a second group.
TEST_F(DailyFollowUpHomeServiceTest, TheWeeksCountsAreThoseOfEachLessonsSummaryAndRoster) {
  addGroup(u"gB"_s, at(2024, 1, 1));
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dana'), ('s5', '1', 'Emad')");
  addMember(u"gB"_s, u"s3"_s, at(2024, 1, 1));
  addMember(u"gB"_s, u"s4"_s, at(2024, 1, 1), at(2024, 3, 8));  // left before the lessons below of 9 and 10 March
  addMember(u"gB"_s, u"s5"_s, at(2024, 1, 1), at(2024, 3, 20));  // leaves after them
  addLesson({.id = u"a-recorded"_s, .when = at(2024, 3, 9, 9), .group = u"gA"_s, .status = u"attended"_s});
  addAttendance(u"a-recorded"_s, u"s1"_s);
  addAttendance(u"a-recorded"_s, u"s2"_s, false, u"absent"_s);
  addAttendance(u"a-recorded"_s, u"s3"_s, false, u"late"_s);  // not a member of gA
  addLesson({.id = u"a-cancelled"_s, .when = at(2024, 3, 9, 18), .group = u"gA"_s, .status = u"cancelled"_s});
  addAttendance(u"a-cancelled"_s, u"s1"_s, false, u"excused"_s);
  addAttendance(u"a-cancelled"_s, u"s2"_s, true);
  addLesson({.id = u"a-nothing"_s, .when = at(2024, 3, 10, 8), .group = u"gA"_s});
  addLesson({.id = u"b-left"_s, .when = at(2024, 3, 9, 10), .group = u"gB"_s, .status = u"attended"_s});
  addAttendance(u"b-left"_s, u"s4"_s);  // recorded although gone
  addAttendance(u"b-left"_s, u"s5"_s, false, u"odd"_s);
  // Both attendance rows are removed, so nothing is recorded. The roster is s3 and s5, since s4
  // left on 8 March, which gives 0/2.
  addLesson({.id = u"b-removed"_s, .when = at(2024, 3, 10, 10), .group = u"gB"_s});
  addAttendance(u"b-removed"_s, u"s3"_s, true);
  addAttendance(u"b-removed"_s, u"s5"_s, true);
  addLesson({.id = u"b-deleted"_s, .when = at(2024, 3, 10, 11), .group = u"gB"_s, .deleted = true});
  addAttendance(u"b-deleted"_s, u"s3"_s);
  addLesson({.id = u"p"_s, .when = at(2024, 3, 10, 9), .student = u"s3"_s, .status = u"attended"_s});
  // Some lessons have their rosters already, one with a member missing.
  ASSERT_TRUE(service().loadSessions(QDate(2024, 3, 9), u"gB"_s).has_value());
  // Leaves s4 and s5 on the stored roster. As s3 is still a member, the read must count the
  // missing row too: 2 stored plus 1 to add is 3.
  c().execute("DELETE FROM group_session_roster WHERE session_id = 'b-left' AND student_id = 's3'");

  auto read = DailyFollowUpHomeService::readRecentSessions(c(), now, std::nullopt);
  ASSERT_TRUE(read.has_value()) << read.error().message().toStdString();
  std::vector<SessionData> groupLessons;
  QStringList groupLessonIds;
  for (const auto& s : read->sessions) {
    // The two DAOs compared below deal with group lessons, so the private lesson p is left out of
    // both loops.
    if (!s.isGroupSession) continue;
    const std::optional<SessionData> lesson = c().dao<SessionDao>().getSessionById(s.sessionId);
    ASSERT_TRUE(lesson.has_value());
    groupLessons.push_back(*lesson);
    groupLessonIds << s.sessionId;
  }
  const auto summaries = c().dao<GroupSessionAttendanceDao>().getAttendanceSummaryForSessions(groupLessonIds);
  // A preview merges current members into the stored rosters, which makes it comparable with
  // counts read before completion.
  const auto rosters = c().dao<GroupSessionRosterDao>().previewRostersWithCurrentMembers(groupLessons);
  QStringList counts;
  for (const auto& s : read->sessions) {
    if (!s.isGroupSession) continue;
    EXPECT_EQ(s.recordedCount, summaries.value(s.sessionId).total()) << s.sessionId.toStdString();
    EXPECT_EQ(s.studentCount, rosters.rosters.value(s.sessionId).size()) << s.sessionId.toStdString();
    counts << s.sessionId + u':' + QString::number(s.recordedCount) + u'/' + QString::number(s.studentCount);
  }
  // Literal numbers back up the comparison, which would also pass if both sides were wrong in the
  // same way. In a-cancelled the removed row of s2 is not counted but s2 stays on the roster,
  // hence 1/2. The deleted lesson b-deleted does not appear at all.
  EXPECT_EQ(counts, (QStringList{u"b-removed:0/2"_s, u"a-nothing:0/2"_s, u"a-cancelled:1/2"_s, u"b-left:2/3"_s,
                                 u"a-recorded:3/3"_s}));

  // One group's lessons count alike.
  auto onlyB = DailyFollowUpHomeService::readRecentSessions(c(), now, u"gB"_s);
  ASSERT_TRUE(onlyB.has_value());
  QStringList countsOfB;
  for (const auto& s : onlyB->sessions)
    countsOfB << s.sessionId + u':' + QString::number(s.recordedCount) + u'/' + QString::number(s.studentCount);
  EXPECT_EQ(countsOfB, (QStringList{u"b-removed:0/2"_s, u"b-left:2/3"_s}));
}

TEST_F(DailyFollowUpHomeServiceTest, AGroupLessonOfADeletedGroupStillListsUnderItsName) {
  addLesson({.id = u"g1"_s, .when = at(2024, 3, 10, 18), .group = u"gA"_s});
  // Only the group is marked deleted; its lesson stays live, so it must still be found and titled
  // from the group's row.
  c().execute("UPDATE student_groups SET is_deleted = 1 WHERE id = 'gA'");
  const auto r = service().loadSessions(QDate(2024, 3, 10));
  ASSERT_TRUE(r.has_value());
  ASSERT_EQ(r->size(), 1u);
  EXPECT_EQ(r->front().title, u"Group gA"_s);
}

TEST_F(DailyFollowUpHomeServiceTest, GroupOptionsSortByCodeUnitsAndSkipDeletedGroups) {
  c().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('z', '1', 'zeta'), ('a', '1', 'عربي'), "
              "('b', '1', 'Beta'), ('d', '1', 'alpha')");
  c().execute("INSERT INTO student_groups (id, teacher_id, name, is_deleted) VALUES ('x', '1', 'Gone', 1)");
  const auto r = service().loadGroupOptions();
  ASSERT_TRUE(r.has_value());
  QStringList names;
  for (const auto& [id, name] : *r) names << name;
  // Code units put capitals before small letters and Latin before Arabic: B is 0x42, G 0x47, a
  // 0x61, z 0x7A, and the Arabic letters start above 0x600. Ignoring case would put alpha first.
  // "Group gA" comes from SetUp.
  EXPECT_EQ(names, (QStringList{u"Beta"_s, u"Group gA"_s, u"alpha"_s, u"zeta"_s, u"عربي"_s}));
}

}  // namespace
}  // namespace quorvi::testing
