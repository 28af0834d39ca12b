/*
 * Checks the report queries against one fixed month of lessons, attendance, exams and expenses,
 * which SetUp writes before each test. The rows are picked so that a query that misses a filter
 * returns an extra id, a higher count or a larger sum. The tests share these rows, so adding or
 * moving one in SetUp can change the expected values of several tests at once. Data goes in
 * through raw SQL and the fixture's helpers and is read back through reports(). Where ids are
 * compared unsorted, their order is part of the check; sorted ids leave it open.
 */
#include "core/database/daos/reports_dao.h"

#include "lesson_fixture.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// One account, March 2024. Groups Alpha (from 1 March) and Beta (from 20
// March); students Ali (s1), Badr (s2, left Alpha on 10 March), Camil (s3, in
// Beta) and Dalia (s4, soft-deleted). Every kind of row a report must not
// count is here once: a deleted private lesson, a deleted group lesson with
// attendance, a deleted attendance row, a deleted student's attendance and
// score, a deleted score, a deleted exam, a deleted expense and a group
// lesson before its group's start.
class ReportsDaoTest : public LessonFixture {
protected:
  void SetUp() override {
    // The base has to run first: the rows below refer to teacher '1' and to students s1, s2 and
    // s3, and none of these are inserted here.
    LessonFixture::SetUp();
    reports().setClock(clock.fn());
    c().execute("INSERT INTO students (id, teacher_id, name, is_deleted, deleted_at) VALUES ('s4', '1', 'Dalia', 1, 1)");
    addGroup(u"gA"_s, at(2024, 3, 1, 20, 0));
    addGroup(u"gB"_s, at(2024, 3, 20, 9, 0));
    addGroup(u"gGone"_s, at(2024, 1, 1));
    c().execute("UPDATE student_groups SET name = 'Alpha' WHERE id = 'gA'");
    c().execute("UPDATE student_groups SET name = 'Beta' WHERE id = 'gB'");
    c().execute("UPDATE student_groups SET is_deleted = 1 WHERE id = 'gGone'");
    // The Alpha memberships begin a month before the group does. Ali was thus already a member on
    // 28 February, and only the group's start can keep lesson gA1 out of his reports.
    addMember(u"gA"_s, u"s1"_s, at(2024, 2, 1));
    // Badr's leaving date falls between gA2 (6 March) and gA3 (12 March). He has attendance on
    // both, so the tests can show which reports stop at the end of a membership and which go by
    // the recorded row.
    addMember(u"gA"_s, u"s2"_s, at(2024, 2, 1), at(2024, 3, 10, 12, 0));
    addMember(u"gA"_s, u"s4"_s, at(2024, 2, 1));
    addMember(u"gB"_s, u"s3"_s, at(2024, 3, 1));

    // 3 March 2024 is a Sunday.
    addLesson({.id = u"p1"_s, .when = at(2024, 3, 3, 10), .student = u"s1"_s, .status = u"attended"_s});
    addLesson({.id = u"p2"_s, .when = at(2024, 3, 4, 10), .student = u"s1"_s, .status = u"absent"_s});
    // Shares 5 March with p4, so a report that counted deleted lessons would show 2 for that day
    // instead of 1.
    addLesson({.id = u"p3"_s, .when = at(2024, 3, 5, 10), .student = u"s1"_s, .status = u"attended"_s,
               .deleted = true});
    addLesson({.id = u"p4"_s, .when = at(2024, 3, 5, 11), .student = u"s2"_s, .status = u"excused"_s});
    addLesson({.id = u"gA1"_s, .when = at(2024, 2, 28, 18), .group = u"gA"_s, .status = u"attended"_s});
    addLesson({.id = u"gA2"_s, .when = at(2024, 3, 6, 18), .group = u"gA"_s, .status = u"attended"_s});
    addLesson({.id = u"gA3"_s, .when = at(2024, 3, 12, 18), .group = u"gA"_s, .status = u"attended"_s});
    addLesson({.id = u"gA4"_s, .when = at(2024, 3, 13, 18), .group = u"gA"_s, .status = u"attended"_s,
               .deleted = true});
    addLesson({.id = u"gA5"_s, .when = at(2024, 4, 10, 18), .group = u"gA"_s});
    addLesson({.id = u"gB1"_s, .when = at(2024, 3, 21, 10), .group = u"gB"_s, .status = u"attended"_s});

    addAttendance(u"gA1"_s, u"s1"_s);
    // The row disagrees with its lesson on purpose: gA2 itself is "attended" while Ali's row says
    // "late". That shows which of the two a report takes the status from.
    addAttendance(u"gA2"_s, u"s1"_s, false, u"late"_s);
    c().execute("UPDATE group_session_attendance SET is_homework_done = 1, performance_score = 8, notes = 'n' "
                "WHERE id = 'gA2:s1'");
    addAttendance(u"gA2"_s, u"s2"_s);
    addAttendance(u"gA2"_s, u"s4"_s);
    addAttendance(u"gA3"_s, u"s1"_s, false, u"absent"_s);
    addAttendance(u"gA3"_s, u"s2"_s);
    addAttendance(u"gA3"_s, u"s3"_s, true);
    addAttendance(u"gA4"_s, u"s1"_s);
    addAttendance(u"gB1"_s, u"s3"_s);

    addExam(u"eA1"_s, u"gA"_s, at(2024, 3, 6, 18));
    addExam(u"eA2"_s, u"gA"_s, at(2024, 3, 20, 18), true);
    addScore(u"eA1"_s, u"s1"_s, 9.0);
    // An absence is a live row with no score. It must stay in the exam report, unlike the two rows
    // after it.
    addScore(u"eA1"_s, u"s2"_s, std::nullopt, true);
    addScore(u"eA1"_s, u"s4"_s, 7.0);
    addScore(u"eA1"_s, u"s3"_s, 5.0, false, true);

    addExpense(u"rent"_s, 300, at(2024, 3, 2));
    addExpense(u"rent"_s, 200, at(2024, 3, 3), true);
    // This row and the next lie one second apart on either side of the month's end: 23:59:59 on 31
    // March counts, midnight on 1 April does not.
    addExpense(u"books"_s, 500, at(2024, 3, 31, 23, 59, 59));
    addExpense(u"books"_s, 900, at(2024, 4, 1));
  }

  ReportsDao& reports() { return c().dao<ReportsDao>(); }

  void addExam(const QString& id, const QString& group, const QDateTime& date, bool deleted = false) {
    c().execute("INSERT INTO exams (id, group_id, name, date, max_score, is_deleted) VALUES (?, ?, ?, ?, 10, ?)",
                {id, group, id, date, deleted});
  }
  void addScore(const QString& exam, const QString& student, std::optional<double> score, bool absent = false,
                bool deleted = false) {
    // The id joins exam and student, as in "eA1:s1", so a second score for the same pair would
    // repeat an id.
    c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent, is_deleted) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {exam + u':' + student, exam, student, score, absent, deleted});
  }
  void addExpense(const QString& category, qint64 amount, const QDateTime& paidAt, bool deleted = false) {
    // Month and year are fixed at 3 and 2024, even for the expense paid on 1 April. A query that
    // chose by those columns would report 1400 for books; choosing by paid_at gives 500.
    c().execute("INSERT INTO expenses (id, teacher_id, category, description, amount, amount_in_base_currency, "
                "paid_at, month, year, is_deleted) VALUES (lower(hex(randomblob(16))), '1', ?, '', ?, ?, ?, 3, 2024, ?)",
                {category, amount, amount, paidAt, deleted});
  }

  static QStringList sortedIds(const std::vector<SessionData>& rows) {
    QStringList ids = idsOf(rows);
    ids.sort();
    return ids;
  }

  const QDateTime marchStart = at(2024, 3, 1);
  // The last whole second of March, because period bounds are inclusive. Midnight on 1 April here
  // would let the 900 expense in.
  const QDateTime marchEnd = at(2024, 3, 31, 23, 59, 59);
};

TEST_F(ReportsDaoTest, SessionsOfAPeriodForTheTeacherAGroupAndAStudent) {
  // Without a student, the list has private and group lessons alike, each lesson once, even with
  // the fourth argument false. For one student that argument decides whether group lessons join
  // the private ones, as the calls for s1 show.
  EXPECT_EQ(sortedIds(reports().getSessionsInPeriod(marchStart, marchEnd, std::nullopt, false)),
            (QStringList{u"gA2"_s, u"gA3"_s, u"gB1"_s, u"p1"_s, u"p2"_s, u"p4"_s}));
  EXPECT_EQ(sortedIds(reports().getSessionsInPeriod(marchStart, marchEnd, std::nullopt, true, u"gA"_s)),
            (QStringList{u"gA2"_s, u"gA3"_s}));
  EXPECT_EQ(idsOf(reports().getSessionsInPeriod(marchStart, marchEnd, u"s1"_s, false)),
            (QStringList{u"p1"_s, u"p2"_s}));

  const auto ali = reports().getSessionsInPeriod(marchStart, marchEnd, u"s1"_s, true);
  // Asserted rather than expected, since ali[2] and ali[3] are read below and a shorter list would
  // be indexed past its end.
  ASSERT_EQ(idsOf(ali), (QStringList{u"p1"_s, u"p2"_s, u"gA2"_s, u"gA3"_s}));
  // A group lesson seen through one student: status, score, notes and homework come from the
  // attendance row, and studentId is filled in although the lesson belongs to a group. The
  // homework flag 1 reads as "done"; gA3's row was given no mark and stays empty.
  const SessionData& late = ali[2];
  EXPECT_EQ(late.status, u"late"_s);
  EXPECT_EQ(late.studentId, u"s1"_s);
  EXPECT_EQ(late.groupId, u"gA"_s);
  EXPECT_EQ(late.performanceScore, 8);
  EXPECT_EQ(late.notes, u"n"_s);
  EXPECT_EQ(late.homework, u"done"_s);
  EXPECT_EQ(ali[3].status, u"absent"_s);
  EXPECT_EQ(ali[3].homework, std::nullopt);

  // Badr's 12 March lesson lies after he left Alpha.
  EXPECT_EQ(idsOf(reports().getSessionsInPeriod(marchStart, marchEnd, u"s2"_s, true)),
            (QStringList{u"p4"_s, u"gA2"_s}));
}

TEST_F(ReportsDaoTest, AttendanceCountsAndStreak) {
  // A late arrival counts in both late and attended. Ali has p1 attended, gA2 late, p2 and gA3
  // absent, so attended is 2, absent is 2 and the total is 4, not 5.
  EXPECT_EQ(reports().getAttendanceCountByStudent(u"s1"_s, marchStart, marchEnd),
            (AttendanceCounts{.attended = 2, .late = 1, .absent = 2, .excused = 0, .postponed = 0, .total = 4}));
  // One attended (gA2) and one excused (p4). His row on gA3 lies after he left and is not counted.
  EXPECT_EQ(reports().getAttendanceCountByStudent(u"s2"_s, marchStart, marchEnd),
            (AttendanceCounts{.attended = 1, .late = 0, .absent = 0, .excused = 1, .postponed = 0, .total = 2}));

  // Camil's private run in January, then his Beta lesson of 21 March.
  const char* statuses[] = {"attended", "late", "excused", "attended", "absent", "attended"};
  // Runs from 10 to 15 January. An excused lesson neither adds to a streak nor ends it: attended,
  // late, attended make 3, and the absence then stops the run. If excused broke it the answer
  // would be 2, if it counted, 4.
  for (int i = 0; i < 6; ++i)
    addLesson({.id = u"c%1"_s.arg(i), .when = at(2024, 1, 10 + i, 9), .student = u"s3"_s,
               .status = QString::fromLatin1(statuses[i])});
  clock.set(at(2024, 4, 30));
  EXPECT_EQ(reports().getLongestAttendanceStreak(std::nullopt, true, u"s3"_s), 3);
  // Ali's attended lessons are cut off by absences: p1, then p2 absent, gA2 late, gA3 absent.
  // Counting gA1 from before the group's start would join it to p1 and give 2.
  EXPECT_EQ(reports().getLongestAttendanceStreak(std::nullopt, true, u"s1"_s), 1);
  EXPECT_EQ(reports().getLongestAttendanceStreak(u"gB"_s, true, u"s2"_s), 0);
}

TEST_F(ReportsDaoTest, DetailedAttendanceLogCountsOnlyLiveRowsAndNamesTheGroup) {
  // The log has one row per attendance record, so private lessons do not appear. Badr's row of 12
  // March does, although the period list above leaves that lesson out for him.
  const auto logs = reports().getDetailedAttendanceLogs(marchStart, marchEnd);
  QStringList rows;
  for (const auto& e : logs) {
    rows << e.date.toString(u"MM-dd"_s) + u' ' + e.id + u' ' + e.studentName + u' ' + e.groupName + u' ' + e.status;
    // The row names its student, so two students of one name stay apart.
    EXPECT_TRUE(e.id.endsWith(u':' + e.studentId)) << e.id.toStdString();
  }
  // Newest lesson first; rows of one lesson come in no fixed order.
  EXPECT_TRUE(std::is_sorted(rows.rbegin(), rows.rend(),
                             [](const QString& a, const QString& b) { return a.left(5) < b.left(5); }));
  // Sorting has to follow the order check above, which needs the rows as they were returned.
  rows.sort();
  EXPECT_EQ(rows, (QStringList{u"03-06 gA2:s1 Ali Alpha late"_s, u"03-06 gA2:s2 Badr Alpha attended"_s,
                               u"03-12 gA3:s1 Ali Alpha absent"_s, u"03-12 gA3:s2 Badr Alpha attended"_s,
                               u"03-21 gB1:s3 Camil Beta attended"_s}))
      << "no deleted attendance, lesson or student";
  const auto late = std::find_if(logs.begin(), logs.end(), [](const auto& e) { return e.id == u"gA2:s1"; });
  ASSERT_NE(late, logs.end());
  EXPECT_EQ(late->date, at(2024, 3, 6, 18));
  EXPECT_EQ(late->notes, u"n"_s);

  EXPECT_EQ(reports().getDetailedAttendanceLogs(marchStart, marchEnd, u"gA"_s, u"s1"_s).size(), 2u);
  EXPECT_EQ(reports().getDetailedAttendanceLogs(at(2024, 2, 1), marchEnd, u"gA"_s, u"s1"_s).size(), 2u)
      << "the February lesson before the group's start drops out";
}

TEST_F(ReportsDaoTest, DistributionsByDayHourAndWeekday) {
  const auto byDay = reports().getSessionsGroupedByDay(marchStart, marchEnd, false, std::nullopt);
  // Six lessons on six different dates: 3, 4, 5, 6, 12 and 21 March.
  EXPECT_EQ(byDay.size(), 6);
  EXPECT_EQ(byDay.value(QDate(2024, 3, 5)), 1);
  EXPECT_FALSE(byDay.contains(QDate(2024, 3, 13)));

  // Hour 10 holds p1, p2 and gB1, hour 11 holds p4, hour 18 holds gA2 and gA3. Hours without
  // lessons have no key.
  EXPECT_EQ(reports().getSessionsByHour(marchStart, marchEnd, std::nullopt, false, std::nullopt),
            (QMap<int, int>{{10, 3}, {11, 1}, {18, 2}}));
  EXPECT_EQ(reports().getSessionsByHour(marchStart, marchEnd, u"gA"_s, false, std::nullopt),
            (QMap<int, int>{{18, 2}}));

  // The week runs from Sunday to Saturday. Tuesday has 2, from p4 on 5 March and gA3 on 12 March;
  // days without lessons are listed with 0, so the result has seven entries even for an empty
  // period.
  const std::vector<std::pair<QString, int>> weekdays{
      {u"الأحد"_s, 1},    {u"الاثنين"_s, 1}, {u"الثلاثاء"_s, 2}, {u"الأربعاء"_s, 1},
      {u"الخميس"_s, 1}, {u"الجمعة"_s, 0},  {u"السبت"_s, 0}};
  EXPECT_EQ(reports().getSessionsByDayOfWeek(marchStart, marchEnd, false, std::nullopt), weekdays);
  const auto empty = reports().getSessionsByDayOfWeek(at(2025, 1, 1), at(2025, 1, 2), false, std::nullopt);
  ASSERT_EQ(empty.size(), 7u);
  EXPECT_TRUE(std::all_of(empty.begin(), empty.end(), [](const auto& d) { return d.second == 0; }));
}

TEST_F(ReportsDaoTest, LatestExamExpensesAndLists) {
  const auto latest = reports().getLatestExamWithScores(marchStart, marchEnd, u"gA"_s);
  ASSERT_TRUE(latest.exam);
  EXPECT_EQ(latest.exam->id, u"eA1"_s) << "the newer exam is deleted";
  auto scores = latest.scores;
  std::sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.studentName < b.studentName; });
  EXPECT_EQ(scores, (std::vector<LatestExamScore>{{false, 9.0, u"Ali"_s}, {true, std::nullopt, u"Badr"_s}}))
      << "neither the deleted score nor the deleted student's";
  // From 20 March on only the deleted exam eA2 is left, so there is no exam and no score list
  // either.
  const auto none = reports().getLatestExamWithScores(at(2024, 3, 20), marchEnd);
  EXPECT_FALSE(none.exam);
  EXPECT_TRUE(none.scores.empty());

  EXPECT_EQ(reports().getExpensesByCategory(marchStart, marchEnd),
            (std::vector<ExpenseCategoryTotal>{{u"books"_s, 500.0}, {u"rent"_s, 300.0}}));

  EXPECT_EQ(reports().getAllGroups().size(), 2u);
  EXPECT_EQ(reports().getAllStudents().size(), 4u) << "deleted students included";
}

TEST_F(ReportsDaoTest, AllLessonsOfAStudentWithTheirAttendance) {
  // Writes each row as id=status, with "-" where the lesson has no attendance record. Private
  // lessons show "-" even when recorded, because their status is kept on the lesson itself.
  const auto summary = [](const std::vector<SessionWithAttendance>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.session.id + u'=' + (r.attendance ? r.attendance->status : u"-"_s);
    return out;
  };
  // Newest first and not limited to a period, so gA5 in April leads. The deleted p3 and the too
  // early gA1 are missing.
  EXPECT_EQ(summary(reports().getAllSessionsWithAttendance(u"s1"_s)),
            (QStringList{u"gA5=-"_s, u"gA3=absent"_s, u"gA2=late"_s, u"p2=-"_s, u"p1=-"_s}));
  // Badr left Alpha: only his recorded lessons of it remain, by the group's window.
  EXPECT_EQ(summary(reports().getAllSessionsWithAttendance(u"s2"_s)),
            (QStringList{u"gA3=attended"_s, u"gA2=attended"_s, u"p4=-"_s}));
}

TEST_F(ReportsDaoTest, PeriodBoundsAreInclusiveWholeSeconds) {
  const QDateTime at1003 = at(2024, 3, 3, 10);
  // The lower bound equals the start of p1, and the upper one is still within the same second.
  EXPECT_EQ(idsOf(reports().getSessionsInPeriod(at1003, at1003.addMSecs(999), u"s1"_s, false)),
            QStringList{u"p1"_s});
  // Starts one second after p1 and ends one second before p2, so neither is found.
  EXPECT_TRUE(reports().getSessionsInPeriod(at1003.addSecs(1), at(2024, 3, 4, 9, 59, 59), u"s1"_s, false).empty());
  EXPECT_EQ(idsOf(reports().getSessionsInPeriod(at(2024, 3, 2), at1003, u"s1"_s, false)), QStringList{u"p1"_s});
}

}  // namespace
}  // namespace quorvi::testing
