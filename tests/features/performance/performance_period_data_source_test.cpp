#include "features/performance/data/services/performance_period_data_source.h"

#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/performance/domain/student_monthly_performance.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <algorithm>
#include <map>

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
    source = std::make_unique<PerformancePeriodDataSource>(*db, std::make_shared<FollowUpProjectionReaderImpl>(), clock.fn());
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

// A read of many students takes the period's lessons by date and projects
// them a few groups at a time; each student still gets what a read of a few
// students gives, and a group's lessons in date order.
TEST_F(PerformancePeriodDataSourceTest, AReadOfManyStudentsGivesEachWhatAReadOfAFewGives) {
  constexpr int kGroups = 30;
  constexpr int kMembers = 20;
  constexpr int kDays = 9;  // all before now, the 10th
  QStringList ids{u"s1"_s, u"s2"_s};
  c().transaction([&] {
    for (int g = 0; g < kGroups; ++g) {
      const QString group = u"g"_s + QString::number(g);
      addGroup(group, at(2024, 1, 1));
      for (int m = 0; m < kMembers; ++m) {
        const QString student = group + u"m"_s + QString::number(m);
        c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)", {student, u"Name "_s + student});
        addMember(group, student, at(2024, 1, 1));
        ids << student;
      }
    }
    // Ali is in two of them besides Alpha, and left one of them on the 5th.
    addMember(u"g3"_s, u"s1"_s, at(2024, 1, 1));
    addMember(u"g17"_s, u"s1"_s, at(2024, 1, 1), at(2024, 3, 5));
    for (int day = 1; day <= kDays; ++day) {
      // The groups' lessons of a day interleave with each other's.
      for (int g = kGroups - 1; g >= 0; --g) {
        const QString group = u"g"_s + QString::number(g);
        const QString lesson = group + u"d"_s + QString::number(day);
        addLesson({.id = lesson, .when = at(2024, 3, day, 8).addSecs(qint64(g) * 600), .group = group,
                   .status = u"completed"_s});
        for (int m = day % 3; m < kMembers; m += 3)
          addAttendance(lesson, group + u"m"_s + QString::number(m), false, m % 2 ? u"absent"_s : u"late"_s);
        if (g == 3 || g == 17) addAttendance(lesson, u"s1"_s);
      }
      addRatedPrivate(u"p"_s + QString::number(day), at(2024, 3, day, 7), 4);
    }
  });
  ASSERT_GT(ids.size(), 500) << "a read of many students";

  const auto all = source->projectionsForStudentsInRanges({{marchStart, marchEnd}}, ids, clock.now()).front();
  std::map<QString, std::vector<StudentSessionFollowUpProjection>> few;
  for (qsizetype at = 0; at < ids.size(); at += 40) {
    auto part = source->projectionsForStudents(marchStart, ids.mid(at, 40), marchEnd, clock.now());
    few.merge(part);
  }
  ASSERT_EQ(all.size(), few.size());
  const auto sorted = [](std::vector<StudentSessionFollowUpProjection> list) {
    std::ranges::sort(list, {}, &StudentSessionFollowUpProjection::sessionId);
    return list;
  };
  size_t projections = 0;
  for (const auto& [student, list] : all) {
    ASSERT_TRUE(few.contains(student)) << student.toStdString();
    EXPECT_EQ(sorted(list), sorted(few.at(student))) << student.toStdString();
    projections += list.size();
    std::map<QString, QDateTime> lastOfGroup;
    for (const auto& p : list) {
      if (!p.groupId) continue;
      const auto last = lastOfGroup.find(*p.groupId);
      if (last != lastOfGroup.end()) { EXPECT_LT(last->second, p.sessionDate) << p.sessionId.toStdString(); }
      lastOfGroup[*p.groupId] = p.sessionDate;
    }
  }
  // Every member of every lesson, and Ali's private lessons and those of his group.
  EXPECT_GE(projections, size_t(kGroups * kMembers * kDays + 2 * kDays));
  EXPECT_GE(all.at(u"s1"_s).size(), size_t(2 * kDays));
}

}  // namespace
}  // namespace quorvi::testing
