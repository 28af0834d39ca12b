#include "features/performance/data/services/performance_period_data_source.h"

#include "features/performance/data/services/student_monthly_performance.h"

#include "../../core/database/daos/lesson_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Now is 10 March 2024 at 12:00. Ali (s1) is in group Alpha and has private
// lessons too.
class PerformancePeriodDataSourceTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"gA"_s, at(2024, 1, 1));
    addMember(u"gA"_s, u"s1"_s, at(2024, 1, 1));
    source = std::make_unique<PerformancePeriodDataSource>(*db, clock.fn());
  }

  void addRatedPrivate(const QString& id, const QDateTime& when, qint64 rating,
                       const QString& status = u"attended"_s) {
    addLesson({.id = id, .when = when, .student = u"s1"_s, .status = status});
    c().execute("UPDATE sessions SET performance_score = ? WHERE id = ?", {rating, id});
  }

  static QStringList idsOf(const std::vector<StudentSessionFollowUpProjection>& projections) {
    QStringList ids;
    for (const auto& p : projections) ids << p.sessionId;
    return ids;
  }

  std::unique_ptr<PerformancePeriodDataSource> source;
  const QDateTime marchStart = at(2024, 3, 1);
  const QDateTime marchEnd = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 999));
};

TEST_F(PerformancePeriodDataSourceTest, CountsOnlyLessonsThatHappened) {
  addLesson({.id = u"g1"_s, .when = at(2024, 3, 5, 18), .group = u"gA"_s, .status = u"completed"_s});
  addAttendance(u"g1"_s, u"s1"_s);
  // Cancelled after Ali's attendance was taken: the row carries "attended".
  addLesson({.id = u"g2"_s, .when = at(2024, 3, 6, 18), .group = u"gA"_s, .status = u"cancelled"_s});
  addAttendance(u"g2"_s, u"s1"_s);
  addLesson({.id = u"g3"_s, .when = at(2024, 3, 7, 18), .group = u"gA"_s, .status = u"postponed"_s});
  addAttendance(u"g3"_s, u"s1"_s);
  // Later today.
  addLesson({.id = u"g4"_s, .when = at(2024, 3, 10, 18), .group = u"gA"_s});
  addAttendance(u"g4"_s, u"s1"_s);
  // A group lesson without Ali's attendance row is not his.
  addLesson({.id = u"g5"_s, .when = at(2024, 3, 8, 18), .group = u"gA"_s, .status = u"completed"_s});
  addRatedPrivate(u"p1"_s, at(2024, 3, 4, 10), 3);
  addRatedPrivate(u"p2"_s, at(2024, 3, 6, 10), 3, u"postponed"_s);
  addRatedPrivate(u"p3"_s, at(2024, 3, 9, 10), 3, u"scheduled"_s);
  addRatedPrivate(u"p4"_s, at(2024, 3, 10, 11, 59), 3);
  addRatedPrivate(u"p5"_s, at(2024, 3, 10, 12, 1), 3);
  addRatedPrivate(u"gone"_s, at(2024, 3, 3, 10), 3);
  c().execute("UPDATE sessions SET is_deleted = 1 WHERE id = 'gone'");
  addRatedPrivate(u"feb"_s, at(2024, 2, 29, 23, 59), 3);

  const auto projections = source->projectionsForStudent(marchStart, u"s1"_s, marchEnd);
  EXPECT_EQ(idsOf(projections), (QStringList{u"p1"_s, u"g1"_s, u"p3"_s, u"p4"_s}));
  for (const auto& p : projections) EXPECT_EQ(p.studentId, u"s1"_s);
  EXPECT_TRUE(source->projectionsForStudent(marchStart, u"s2"_s, marchEnd).empty());
}

// The student's own read counts what was recorded for them; the dashboard's
// read of many students keeps each membership's window.
TEST_F(PerformancePeriodDataSourceTest, AStudentsRecordedGroupLessonsCountOutsideTheirMembership) {
  // Ali joined Beta on the 10th and left Gamma on the 5th.
  addGroup(u"gB"_s, at(2024, 1, 1));
  addMember(u"gB"_s, u"s1"_s, at(2024, 3, 10));
  addGroup(u"gC"_s, at(2024, 1, 1));
  addMember(u"gC"_s, u"s1"_s, at(2024, 1, 1), at(2024, 3, 5));
  addLesson({.id = u"beforeJoining"_s, .when = at(2024, 3, 4, 18), .group = u"gB"_s, .status = u"completed"_s});
  addAttendance(u"beforeJoining"_s, u"s1"_s);
  addLesson({.id = u"afterLeaving"_s, .when = at(2024, 3, 7, 18), .group = u"gC"_s, .status = u"completed"_s});
  addAttendance(u"afterLeaving"_s, u"s1"_s);
  addLesson({.id = u"member"_s, .when = at(2024, 3, 3, 18), .group = u"gC"_s, .status = u"completed"_s});
  addAttendance(u"member"_s, u"s1"_s);
  // Not his: no attendance row, whatever the window.
  addLesson({.id = u"unrecorded"_s, .when = at(2024, 3, 8, 18), .group = u"gC"_s, .status = u"completed"_s});
  // A deleted attendance row is no record.
  addLesson({.id = u"deletedRow"_s, .when = at(2024, 3, 6, 18), .group = u"gB"_s, .status = u"completed"_s});
  addAttendance(u"deletedRow"_s, u"s1"_s, true);

  EXPECT_EQ(idsOf(source->projectionsForStudent(marchStart, u"s1"_s, marchEnd)),
            (QStringList{u"member"_s, u"beforeJoining"_s, u"afterLeaving"_s}));
  const auto dashboard = source->projectionsForStudents(marchStart, {u"s1"_s}, marchEnd);
  ASSERT_EQ(dashboard.count(u"s1"_s), 1u);
  const QStringList counted = idsOf(dashboard.at(u"s1"_s));
  EXPECT_FALSE(counted.contains(u"beforeJoining"_s)) << "the dashboard keeps the windows";
  EXPECT_FALSE(counted.contains(u"afterLeaving"_s)) << "the dashboard keeps the windows";
}

TEST_F(PerformancePeriodDataSourceTest, MonthScoreComparesWithTheMonthBefore) {
  // January against December of the year before.
  addRatedPrivate(u"dec"_s, at(2023, 12, 20, 10), 3);
  addRatedPrivate(u"jan1"_s, at(2024, 1, 10, 10), 5);
  addRatedPrivate(u"jan2"_s, at(2024, 1, 31, 23, 59), 5, u"absent"_s);
  addRatedPrivate(u"feb"_s, at(2024, 2, 1, 0, 0), 1);

  const auto january = StudentMonthlyPerformance::forMonth(*source, at(2024, 1, 15, 9), u"s1"_s);
  // Two lessons: ratings 100 and 100, attendance 100 and 0.
  const double januaryScore = (100 * 0.25 + 50 * 0.20) / 0.45;
  const double decemberScore = (65 * 0.25 + 100 * 0.20) / 0.45;
  ASSERT_TRUE(january.overallScore.has_value());
  EXPECT_DOUBLE_EQ(*january.overallScore, januaryScore);
  EXPECT_EQ(january.evaluatedSessionsCount, 2);
  EXPECT_FALSE(january.hasEnoughData);
  ASSERT_TRUE(january.trend.has_value());
  EXPECT_DOUBLE_EQ(january.trend->currentScore, januaryScore);
  EXPECT_DOUBLE_EQ(january.trend->previousScore, decemberScore);
  EXPECT_DOUBLE_EQ(january.trend->percentageChange, (januaryScore - decemberScore) / decemberScore * 100);
  EXPECT_EQ(january.trend->direction, PerformanceTrendDirection::down);

  // December has no month before it with lessons: a score but no trend.
  const auto december = StudentMonthlyPerformance::forMonth(*source, at(2023, 12, 1), u"s1"_s);
  EXPECT_DOUBLE_EQ(*december.overallScore, decemberScore);
  EXPECT_EQ(december.trend, std::nullopt);

  const auto nothing = StudentMonthlyPerformance::forMonth(*source, at(2024, 3, 5), u"s2"_s);
  EXPECT_EQ(nothing, StudentPerformanceResult{});
}

}  // namespace
}  // namespace quorvi::testing
