/*
 * Checks that a month's fingerprint changes when a write can alter what its lessons show, and
 * stays equal otherwise. The tests take a fingerprint through of(), write something and take it
 * again. Having one lesson in February and one in March lets a write be seen to move one month,
 * both or neither. The last test works on the account file itself: it drops the triggers and
 * tables behind the versions, opens the account again and expects a fresh series.
 */
#include "core/database/migration/lesson_day_versions.h"

#include "core/database/daos/group_session_roster_dao.h"

#include "lesson_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Lessons on 5 February and 8 March 2024; Ali (s1) and Badr (s2) in group g.
class LessonDayVersionsTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"g"_s, at(2024, 1, 1));
    addMember(u"g"_s, u"s1"_s, at(2024, 1, 1));
    addMember(u"g"_s, u"s2"_s, at(2024, 1, 1));
    addLesson({.id = u"feb"_s, .when = at(2024, 2, 5, 18), .group = u"g"_s, .status = u"completed"_s});
    addLesson({.id = u"mar"_s, .when = at(2024, 3, 8, 18), .group = u"g"_s, .status = u"completed"_s});
    // Only s1 gets attendance. s2 stays a member without a row, which leaves room for the row
    // inserted later and makes a roster taken from attendance differ from the member list.
    addAttendance(u"feb"_s, u"s1"_s);
    addAttendance(u"mar"_s, u"s1"_s);
  }

  LessonDayVersions::Fingerprint of(int month) {
    const QDate first(2024, month, 1);
    // The period runs from the start of the first day to the last millisecond of the last one; for
    // February 2024, a leap year, it ends on the 29th at 23:59:59.999.
    const auto found = LessonDayVersions::fingerprint(c(), first.startOfDay(),
                                                      QDateTime(QDate(2024, month, first.daysInMonth()), QTime(23, 59, 59, 999)));
    // An ASSERT cannot be used in a function that returns a value, so a missing fingerprint is
    // reported here and an empty one is returned to let the test go on.
    EXPECT_TRUE(found.has_value());
    return found.value_or(LessonDayVersions::Fingerprint{});
  }
};

// Which months a write moves: a lesson's own rows move its month only, a
// lesson that moves moves both, and students, memberships and groups move
// every month.
TEST_F(LessonDayVersionsTest, AWriteMovesTheMonthsItCanChange) {
  struct Case {
    const char* what;
    QString sql;
    bool february;
    bool march;
  };
  // The cases share one database and run in order, and some need earlier ones: the deleted row x
  // was inserted just before, and the score needs exam e. Moving February's lesson by 30 days
  // takes it from 5 February to 6 March, so it leaves one month and enters the other. February
  // then holds no lesson, yet the last three cases still expect both months to move.
  const std::vector<Case> cases{
      {"a rating of March's lesson", u"UPDATE group_session_attendance SET performance_score = 4 WHERE session_id = 'mar'"_s,
       false, true},
      {"a new attendance row in February",
       u"INSERT INTO group_session_attendance (id, session_id, student_id, status) VALUES ('x', 'feb', 's2', 'late')"_s,
       true, false},
      {"a deleted attendance row", u"DELETE FROM group_session_attendance WHERE id = 'x'"_s, true, false},
      {"March's lesson cancelled", u"UPDATE sessions SET status = 'cancelled' WHERE id = 'mar'"_s, false, true},
      {"February's lesson moved to March", u"UPDATE sessions SET scheduled_at = scheduled_at + 30 * 86400 WHERE id = 'feb'"_s,
       true, true},
      {"a follow-up row", u"INSERT INTO daily_follow_ups (id, session_id, student_id) VALUES ('f', 'mar', 's1')"_s, false,
       true},
      {"an exam of March's lesson", u"INSERT INTO exams (id, session_id, name, date, max_score) VALUES ('e', 'mar', 'Quiz', 1709920800, 10)"_s,
       false, true},
      {"a score of that exam", u"INSERT INTO exam_scores (id, exam_id, student_id, score) VALUES ('es', 'e', 's1', 7)"_s,
       false, true},
      {"a student made inactive", u"UPDATE students SET status = 'inactive' WHERE id = 's2'"_s, true, true},
      {"a membership ended", u"UPDATE group_members SET left_at = 1709251200 WHERE student_id = 's2'"_s, true, true},
      {"a group's start moved", u"UPDATE student_groups SET group_start_date = 1704067200 WHERE id = 'g'"_s, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Both baselines are taken anew for each case, so a difference is the work of that one
    // statement.
    const auto february = of(2);
    const auto march = of(3);
    c().execute(k.sql);
    // Comparing with the expected flag fails in both directions: when a month that should move
    // stays, and when one that should stay moves.
    EXPECT_EQ(!(of(2) == february), k.february);
    EXPECT_EQ(!(of(3) == march), k.march);
  }
  // A student's phone number changes no lesson.
  const auto march = of(3);
  c().execute("UPDATE students SET phone = '0100' WHERE id = 's1'");
  EXPECT_EQ(of(3), march);
}

// Completing a roster from the group's current members stores what a read
// takes it to be anyway; a snapshot from the lesson's attendance does not.
TEST_F(LessonDayVersionsTest, OnlyARosterThatChangesWhatTheLessonShowsMovesItsMonth) {
  const auto march = of(3);
  (void)c().dao<GroupSessionRosterDao>().ensureRosterWithCurrentMembers(u"g"_s, u"mar"_s);
  EXPECT_EQ(of(3), march);
  const auto february = of(2);
  // s2 has no attendance in February, so the snapshot holds s1 alone although both are members.
  // That changes who belongs to the lesson, and the fingerprint has to follow.
  EXPECT_EQ(c().dao<GroupSessionRosterDao>().ensureRosterSnapshot(u"g"_s, u"feb"_s), QStringList{u"s1"_s});
  EXPECT_FALSE(of(2) == february);
}

TEST_F(LessonDayVersionsTest, ARolledBackWriteMovesNothing) {
  const auto march = of(3);
  try {
    c().transaction([&] {
      c().execute("UPDATE group_session_attendance SET performance_score = 4 WHERE session_id = 'mar'");
      // The exception has to leave the lambda for the transaction to be undone. The versions live
      // in tables of the same database, so their change is rolled back together with the score.
      throw std::runtime_error("undone");
    });
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(of(3), march);
}

// A file from before the versions gets them when it is opened, as a new
// series that matches nothing kept from the old one.
TEST_F(LessonDayVersionsTest, AnOpeningGivesAFileThatLacksThemANewSeries) {
  const auto before = of(3);
  // The account is closed before its schema is changed through a second connection, and the braces
  // below close that connection before the account is opened again.
  db.reset();
  {
    SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE);
    // The names are collected first and dropped afterwards, so the loop does not change the schema
    // it is still reading.
    std::vector<std::string> triggers;
    SQLite::Statement names(raw, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'trg_lesson_days_%'");
    while (names.executeStep()) triggers.push_back(names.getColumn(0).getString());
    // Stops the test if the name pattern no longer finds the whole set. Adding or removing a
    // trigger means changing this figure and the one at the end of the test.
    ASSERT_EQ(triggers.size(), 30u);
    for (const std::string& t : triggers) raw.exec("DROP TRIGGER " + t);
    raw.exec("DROP TABLE lesson_day_versions");
    raw.exec("DROP TABLE lesson_day_counter");
  }
  db = open();
  const auto after = of(3);
  // A different token keeps a fingerprint remembered from the old series from matching the new
  // one.
  EXPECT_NE(after.token, before.token);
  // Shows that the triggers put back on opening work, beyond merely being present.
  c().execute("UPDATE group_session_attendance SET performance_score = 4 WHERE session_id = 'mar'");
  EXPECT_FALSE(of(3) == after);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'trg_lesson_days_%'")
                ->toInt64(),
            30);
}

}  // namespace
}  // namespace quorvi::testing
