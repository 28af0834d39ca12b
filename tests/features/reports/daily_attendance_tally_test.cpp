/*
 * Checks how one day's lessons and attendance rows become counts, an attendance rate and a list of
 * absentees. The first group of tests passes hand-built rows straight to the tally, so each rule
 * is checked without a database. The second stores lessons through the fixture and loads them with
 * the reader, which has to pick the day, drop deleted rows and find the names before the same
 * counts come out.
 */
#include "features/reports/domain/daily_attendance_tally.h"

#include "features/reports/data/daily_attendance_reader.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// A group lesson passes a group and no student, a private one passes nullopt and a student. The
// date is fixed, so the hour alone decides the order of lessons.
SessionData lesson(const QString& id, int hour, const QString& status, std::optional<QString> group,
                   std::optional<QString> student = std::nullopt) {
  SessionData s{};
  s.id = id;
  s.scheduledAt = at(2025, 3, 12, hour);
  s.status = status;
  s.groupId = std::move(group);
  s.studentId = std::move(student);
  return s;
}

// The id joins both keys, as in "g1:s1", so it stays unique while a student has one row per
// lesson.
GroupAttendanceData mark(const QString& session, const QString& student, const QString& status,
                         bool deleted = false) {
  GroupAttendanceData row{};
  row.id = session + u':' + student;
  row.sessionId = session;
  row.studentId = student;
  row.status = status;
  row.isDeleted = deleted;
  return row;
}

// s9 is left out on purpose: a mark for it must still be counted, with a dash as the name.
const QHash<QString, QString> kStudents{{u"s1"_s, u"Ali"_s}, {u"s2"_s, u"Badr"_s}, {u"s3"_s, u"Camil"_s}};
const QHash<QString, QString> kGroups{{u"gA"_s, u"Alpha"_s}};

// With no marks the rate is nullopt rather than zero, so an empty day can't be read as full
// absence.
TEST(DailyAttendanceTallyTest, ADayWithoutLessonsCountsNothing) {
  const DailyAttendanceTally tally = DailyAttendanceTally::build(at(2025, 3, 12), {}, {}, {}, {});
  EXPECT_EQ(tally, DailyAttendanceTally{});
  EXPECT_EQ(tally.attendanceRate(), std::nullopt);
}

TEST(DailyAttendanceTallyTest, EachLessonIsRecordedUnrecordedOrCancelled) {
  struct Case {
    const char* what;
    SessionData session;
    std::vector<GroupAttendanceData> rows;
    int recorded, unrecorded, cancelled, marks;
  };
  // A group lesson is recorded once it has a row that isn't deleted, whatever its own status says.
  // A private lesson has no rows, so its status is the mark, and it needs a student to count.
  // Cancelled and postponed lessons share one count, and their rows add no marks.
  const std::vector<Case> cases = {
      {"group lesson without rows", lesson(u"g1"_s, 9, u"attended"_s, u"gA"_s), {}, 0, 1, 0, 0},
      {"group lesson whose rows are all deleted", lesson(u"g1"_s, 9, u"attended"_s, u"gA"_s),
       {mark(u"g1"_s, u"s1"_s, u"attended"_s, true)}, 0, 1, 0, 0},
      {"group lesson with a row", lesson(u"g1"_s, 9, u"scheduled"_s, u"gA"_s),
       {mark(u"g1"_s, u"s1"_s, u"late"_s)}, 1, 0, 0, 1},
      {"private scheduled", lesson(u"p1"_s, 9, u"scheduled"_s, std::nullopt, u"s1"_s), {}, 0, 1, 0, 0},
      {"private completed: recorded, no mark", lesson(u"p1"_s, 9, u"completed"_s, std::nullopt, u"s1"_s), {}, 1, 0,
       0, 0},
      {"private without a student", lesson(u"p1"_s, 9, u"attended"_s, std::nullopt), {}, 0, 1, 0, 0},
      {"cancelled group lesson with rows", lesson(u"g1"_s, 9, u"cancelled"_s, u"gA"_s),
       {mark(u"g1"_s, u"s1"_s, u"absent"_s)}, 0, 0, 1, 0},
      {"postponed private", lesson(u"p1"_s, 9, u"postponed"_s, std::nullopt, u"s1"_s), {}, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DailyAttendanceTally t = DailyAttendanceTally::build(at(2025, 3, 12), c.rows, kGroups, {c.session}, kStudents);
    EXPECT_EQ(t.totalSessions, 1);
    EXPECT_EQ(t.recordedSessions, c.recorded);
    EXPECT_EQ(t.unrecordedSessions, c.unrecorded);
    EXPECT_EQ(t.cancelledSessions, c.cancelled);
    EXPECT_EQ(t.attended + t.late + t.absent + t.excused, c.marks);
  }
}

TEST(DailyAttendanceTallyTest, MarksGiveTheRateAndTheAbsenteesInLessonOrder) {
  // Given out of order: the 11:00 group lesson, then the 9:00 private one.
  const std::vector<SessionData> sessions = {lesson(u"g1"_s, 11, u"attended"_s, u"gA"_s),
                                             lesson(u"gX"_s, 12, u"attended"_s, u"gGone"_s),
                                             lesson(u"p1"_s, 9, u"absent"_s, std::nullopt, u"s3"_s)};
  // The "completed" row adds no mark, so gX gives one attended and g1 gives two.
  const std::vector<GroupAttendanceData> rows = {
      mark(u"g1"_s, u"s1"_s, u"attended"_s), mark(u"g1"_s, u"s2"_s, u"attended"_s),
      mark(u"g1"_s, u"s3"_s, u"late"_s),     mark(u"g1"_s, u"s9"_s, u"excused"_s),
      mark(u"gX"_s, u"s1"_s, u"attended"_s), mark(u"gX"_s, u"s2"_s, u"completed"_s),
  };
  const DailyAttendanceTally t = DailyAttendanceTally::build(at(2025, 3, 12), rows, kGroups, sessions, kStudents);
  EXPECT_EQ(t.attended, 3);
  EXPECT_EQ(t.late, 1);
  EXPECT_EQ(t.absent, 1);
  EXPECT_EQ(t.excused, 1);
  EXPECT_EQ(t.recordedSessions, 3);
  ASSERT_TRUE(t.attendanceRate().has_value());
  // Late counts as present and excused stays in the divisor: (3 + 1) of 6 marks is about 66.7
  // percent.
  EXPECT_NEAR(*t.attendanceRate(), 400.0 / 6.0, 1e-9);
  // Sorted by lesson time, so the 9:00 private absence comes before the 11:00 one. The last field
  // is true for excused, and a private lesson has no group name.
  EXPECT_EQ(t.absentees,
            (std::vector<DailyAbsentEntry>{{u"Camil"_s, std::nullopt, at(2025, 3, 12, 9), false},
                                           {u"—"_s, u"Alpha"_s, at(2025, 3, 12, 11), true}}));
}

class DailyAttendanceReaderTest : public LessonFixture {};

TEST_F(DailyAttendanceReaderTest, ReadsTheDaysLessonsAttendanceAndNames) {
  addGroup(u"gA"_s, at(2025, 1, 1));
  c().execute("UPDATE student_groups SET name = 'Alpha' WHERE id = 'gA'");
  addMember(u"gA"_s, u"s1"_s, at(2025, 1, 1));
  addMember(u"gA"_s, u"s2"_s, at(2025, 1, 1));
  addLesson({.id = u"g1"_s, .when = at(2025, 3, 12, 18), .group = u"gA"_s, .status = u"attended"_s});
  addLesson({.id = u"g2"_s, .when = at(2025, 3, 12, 20), .group = u"gA"_s});
  addLesson({.id = u"p1"_s, .when = at(2025, 3, 12, 10), .student = u"s3"_s, .status = u"excused"_s});
  // Falls on the next day, so it must stay out of every count.
  addLesson({.id = u"p2"_s, .when = at(2025, 3, 13, 10), .student = u"s3"_s, .status = u"absent"_s});
  addAttendance(u"g1"_s, u"s1"_s);
  addAttendance(u"g1"_s, u"s2"_s, false, u"absent"_s);
  // The only row of g2 is deleted, which leaves that lesson unrecorded.
  addAttendance(u"g2"_s, u"s1"_s, true);

  // Asking at 15:00 must still find the 10:00 lesson, as the whole calendar day is read.
  const DailyAttendanceTally t = DailyAttendanceReader(c()).load(at(2025, 3, 12, 15));
  EXPECT_EQ(t.totalSessions, 3);
  EXPECT_EQ(t.recordedSessions, 2);
  EXPECT_EQ(t.unrecordedSessions, 1);
  EXPECT_EQ(t.attended, 1);
  EXPECT_EQ(t.absentees, (std::vector<DailyAbsentEntry>{{u"Camil"_s, std::nullopt, at(2025, 3, 12, 10), true},
                                                         {u"Badr"_s, u"Alpha"_s, at(2025, 3, 12, 18), false}}));
}

TEST_F(DailyAttendanceReaderTest, ADatabaseErrorReachesTheCaller) {
  addGroup(u"gA"_s, at(2025, 1, 1));
  addLesson({.id = u"g1"_s, .when = at(2025, 3, 12, 18), .group = u"gA"_s, .status = u"attended"_s});
  // With enforcement on, SQLite deletes a table's rows before dropping it and checks the keys,
  // which could make the setup itself fail.
  c().execute("PRAGMA foreign_keys = OFF");
  c().execute("DROP TABLE group_session_attendance");
  // A failed read must throw, not pass for a day on which nothing was recorded.
  EXPECT_ANY_THROW((void)DailyAttendanceReader(c()).load(at(2025, 3, 12)));
}

}  // namespace
}  // namespace quorvi::testing
