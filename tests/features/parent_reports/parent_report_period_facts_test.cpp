/*
 * These tests pin how a report period turns into exact local times and which lessons are then
 * counted inside it. The first two call the resolver alone, around the Cairo clock change. The
 * fixture tests store groups, lessons and attendance through helpers, then pass a resolved March
 * 2024 to the facts reader and compare its aggregate. Both parts depend on the local time zone, so
 * the zone is set before a QDateTime is built. The reader also takes a clock, which decides what
 * has already taken place within the period.
 */
#include "features/parent_reports/data/parent_report_period_facts.h"

#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"
#include "features/parent_reports/domain/parent_report_period.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Anchors run from Saturday 18 April to Friday 1 May, so each weekday is tried twice for weeks
// ending on Sunday (7) and on Thursday (4).
TEST(ParentReportPeriodResolverTest, CairoWeeksEndOnTheirDayOnEveryWeekday) {
  ScopedTimeZone cairo{"Africa/Cairo"};
  // Two weeks around the change to summer time (24 April 2026 has no 00:00).
  for (const int weekEndsOn : {7, 4}) {
    for (int i = 0; i < 14; ++i) {
      const QDate anchor = QDate(2026, 4, 18).addDays(i);
      // The expected end is found by walking forward, and an anchor already on the closing day
      // stays put. Saturday 18 April gives Sunday 19 April for 7 and Thursday 23 April for 4.
      QDate end = anchor;
      while (end.dayOfWeek() != weekEndsOn) end = end.addDays(1);
      SCOPED_TRACE(anchor.toString(Qt::ISODate).toStdString() + " ends on " + std::to_string(weekEndsOn));
      const auto p = ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisWeek,
                                                        QDateTime(anchor, QTime(15, 0)), weekEndsOn);
      EXPECT_LE(end.toJulianDay() - anchor.toJulianDay(), 6);
      EXPECT_EQ(p.periodTo, QDateTime(end, QTime(23, 59, 59, 999)));
      EXPECT_EQ(p.periodFrom.date(), end.addDays(-6));
      EXPECT_TRUE(p.periodFrom.isValid());
      // Only the Thursday setting reaches the special case: anchors from 24 to 30 April end on the
      // 30th, and six days back is the 24th, whose first valid time is 01:00. Sunday weeks start
      // on a Monday and get 00:00.
      EXPECT_EQ(p.periodFrom.time(), end.addDays(-6) == QDate(2026, 4, 24) ? QTime(1, 0) : QTime(0, 0));
    }
  }
}

TEST(ParentReportPeriodResolverTest, CairoDaysMonthsAndRanges) {
  ScopedTimeZone cairo{"Africa/Cairo"};
  using T = ParentReportPeriodType;
  // The day whose clocks move from 00:00 to 01:00 starts at 01:00.
  const auto day = ParentReportPeriodResolver::resolve(T::today, QDateTime(QDate(2026, 4, 24), QTime(12, 0)));
  EXPECT_EQ(day.periodFrom, QDateTime(QDate(2026, 4, 24), QTime(1, 0)));
  EXPECT_EQ(day.periodTo, QDateTime(QDate(2026, 4, 24), QTime(23, 59, 59, 999)));
  // With weeks ending on Thursday, a Friday anchor opens a new week instead of closing the old
  // one: 24 April plus six days is 30 April.
  const auto fridayWeek = ParentReportPeriodResolver::resolve(T::thisWeek, QDateTime(QDate(2026, 4, 24), QTime(9, 0)), 4);
  EXPECT_EQ(fridayWeek.periodFrom, QDateTime(QDate(2026, 4, 24), QTime(1, 0)));
  EXPECT_EQ(fridayWeek.periodTo.date(), QDate(2026, 4, 30));

  const auto leap = ParentReportPeriodResolver::resolve(T::thisMonth, QDateTime(QDate(2028, 2, 15), QTime(8, 0)));
  EXPECT_EQ(leap.periodFrom, QDateTime(QDate(2028, 2, 1), QTime(0, 0)));
  EXPECT_EQ(leap.periodTo, QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59, 999)));
  const auto april = ParentReportPeriodResolver::resolve(T::thisMonth, QDateTime(QDate(2026, 4, 30), QTime(23, 0)));
  EXPECT_EQ(april.periodFrom.date(), QDate(2026, 4, 1));
  EXPECT_EQ(april.periodTo.date(), QDate(2026, 4, 30));

  // The anchor's day is one of the thirty, so the start lies 29 days back: 12 to 31 December is 20
  // days, and 1 to 10 January adds 10.
  const auto acrossYear = ParentReportPeriodResolver::resolve(T::last30Days, QDateTime(QDate(2026, 1, 10), QTime(7, 0)));
  EXPECT_EQ(acrossYear.periodFrom, QDateTime(QDate(2025, 12, 12), QTime(0, 0)));
  EXPECT_EQ(acrossYear.periodTo, QDateTime(QDate(2026, 1, 10), QTime(23, 59, 59, 999)));
  // The range reaching over the change keeps whole calendar days.
  const auto overChange = ParentReportPeriodResolver::resolve(T::last30Days, QDateTime(QDate(2026, 5, 23), QTime(7, 0)));
  EXPECT_EQ(overChange.periodFrom, QDateTime(QDate(2026, 4, 24), QTime(1, 0)));

  // A custom range has no bounds that could follow from an anchor, so resolving it throws instead
  // of returning an arbitrary period.
  EXPECT_THROW((void)ParentReportPeriodResolver::resolve(T::custom, QDateTime(QDate(2026, 1, 1), QTime(0, 0))),
               std::invalid_argument);
}

// Camil (s3) has private lessons; Ali (s1) joins group gA in the middle of March.
class ParentReportPeriodFactsReaderTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"gA"_s, at(2024, 3, 1));
    // The join is at noon so that a lesson on the same morning can show whether the day or the
    // exact time decides.
    addMember(u"gA"_s, u"s1"_s, at(2024, 3, 15, 12));
    addMember(u"gA"_s, u"s2"_s, at(2024, 2, 1));
  }

  // Builds a new service and reader for each call. The reader gets plain pointers, so followUp is
  // declared first and outlives it. The clock reads the fixture's now when asked, not a copy taken
  // earlier.
  ParentReportPeriodFacts read(const QString& student, const std::optional<StudentGroupData>& group) {
    DailyFollowUpReportServiceImpl followUp(*db);
    ParentReportPeriodFactsReader reader({.database = &c(), .followUp = &followUp, .clock = [this] { return now; }});
    return reader.read(month, student, group, {});
  }
  // Keeps the order of the entries, so comparing the result checks their sorting as well as their
  // selection.
  static QStringList entryIds(const ParentReportPeriodFacts& facts) {
    QStringList ids;
    for (const auto& e : facts.aggregate.sessionEntries) ids << e.sessionId;
    return ids;
  }

  // Members are initialised in the order they are declared. The zone has to stay above now and
  // month, or their local times would be built in the machine's own zone.
  ScopedTimeZone cairo{"Africa/Cairo"};
  QDateTime now = at(2024, 3, 28, 12, 0);
  // The period runs to the end of 31 March while now is noon on the 28th. Later lessons are
  // therefore inside the period and must be cut off by the clock.
  ParentReportPeriod month = ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisMonth, at(2024, 3, 28));
};

TEST_F(ParentReportPeriodFactsReaderTest, PrivateReportCountsOnlyHeldLessonsOfThePeriod) {
  addLesson({.id = u"held"_s, .when = at(2024, 3, 4, 10), .student = u"s3"_s, .status = u"attended"_s});
  // No status is given here. The lesson still counts because its time has passed and it was
  // neither cancelled nor postponed.
  addLesson({.id = u"stillScheduled"_s, .when = at(2024, 3, 6, 10), .student = u"s3"_s});
  addLesson({.id = u"cancelled"_s, .when = at(2024, 3, 7, 10), .student = u"s3"_s, .status = u"cancelled"_s});
  addLesson({.id = u"postponed"_s, .when = at(2024, 3, 8, 10), .student = u"s3"_s, .status = u"postponed"_s});
  addLesson({.id = u"deleted"_s, .when = at(2024, 3, 9, 10), .student = u"s3"_s, .status = u"attended"_s,
             .deleted = true});
  // 12:01 on 28 March is inside the month and marked attended, yet one minute past the clock, so
  // it stays out.
  addLesson({.id = u"aMinuteAhead"_s, .when = now.addSecs(60), .student = u"s3"_s, .status = u"attended"_s});
  addLesson({.id = u"february"_s, .when = at(2024, 2, 29, 23), .student = u"s3"_s, .status = u"attended"_s});
  // Lies exactly on the first instant of the period, which is inclusive. It is added last but
  // expected first, which shows that entries are ordered by time and not by insertion.
  addLesson({.id = u"lastMinute"_s, .when = at(2024, 3, 1, 0, 0), .student = u"s3"_s, .status = u"absent"_s});
  c().execute("UPDATE sessions SET performance_score = 4 WHERE id = 'held'");

  const ParentReportPeriodFacts facts = read(u"s3"_s, std::nullopt);
  EXPECT_EQ(entryIds(facts), (QStringList{u"lastMinute"_s, u"held"_s, u"stillScheduled"_s}));
  EXPECT_EQ(facts.aggregate.sessionsCount, 3);
  // One attended and one absent lesson make two of the three; the lesson without a recorded
  // outcome adds to neither count. The average of 4 comes from the single scored lesson, so
  // unscored ones do not pull it down.
  EXPECT_EQ(facts.aggregate.presentCount, 1);
  EXPECT_EQ(facts.aggregate.absentCount, 1);
  EXPECT_EQ(facts.aggregate.averagePerformanceScore, 4);
  EXPECT_EQ(facts.aggregate.from, month.periodFrom);
  EXPECT_EQ(facts.aggregate.type, ParentReportPeriodType::thisMonth);
  EXPECT_EQ(facts.periodPerformance.evaluatedSessionsCount, 1);
}

// Both students have attendance in all four lessons, so only the membership dates can explain the
// different results. The lesson g15 at 09:00 comes three hours before s1 joins.
TEST_F(ParentReportPeriodFactsReaderTest, GroupMemberWhoJoinedMidMonthHasOnlyLessonsFromTheJoinDay) {
  for (const auto& [id, when] : std::vector<std::pair<QString, QDateTime>>{{u"g05"_s, at(2024, 3, 5, 18)},
                                                                          {u"g14"_s, at(2024, 3, 14, 18)},
                                                                          {u"g15"_s, at(2024, 3, 15, 9)},
                                                                          {u"g20"_s, at(2024, 3, 20, 18)}}) {
    addLesson({.id = id, .when = when, .group = u"gA"_s, .status = u"completed"_s});
    addAttendance(id, u"s1"_s);
    addAttendance(id, u"s2"_s);
  }
  const std::optional<StudentGroupData> group =
      c().selectFirst(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = 'gA'", {});
  ASSERT_TRUE(group);
  // The join day counts from its start, whatever the time of joining.
  EXPECT_EQ(entryIds(read(u"s1"_s, group)), (QStringList{u"g15"_s, u"g20"_s}));
  EXPECT_EQ(entryIds(read(u"s2"_s, group)), (QStringList{u"g05"_s, u"g14"_s, u"g15"_s, u"g20"_s}));
  // Attendance stored for g05 and g14 does not count either: the two presences left are g15 and
  // g20.
  EXPECT_EQ(read(u"s1"_s, group).aggregate.presentCount, 2);
}

}  // namespace
}  // namespace quorvi::testing
