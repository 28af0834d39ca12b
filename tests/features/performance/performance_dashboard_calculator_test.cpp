/*
 * Checks the dashboard calculator as a function of one input and one now: rankings, trends,
 * attention lists, groups, lesson statistics and time buckets. Tests fill the fixture's input
 * along two separate paths: add() and addPrevious() write lesson projections per student, while
 * fact() writes records of the lessons themselves, and neither fills the other. build() then hands
 * input and now to the calculator; the tests of buckets and lesson statistics call its narrower
 * functions directly.
 */
#include "features/performance/domain/performance_dashboard_calculator.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

using Attendance = SessionFollowUpAttendance;

// Ratings 1-5 score 35, 50, 65, 82.5 and 100; a lesson with only a rating
// scores its rating, so a list of ratings gives a period score of their mean.
struct Lesson {
  // What a test leaves out stays unrecorded, not zero: {.rating = 5} has no attendance, group or
  // exam, so its score rests on the rating alone.
  std::optional<qint64> rating;
  Attendance attendance = Attendance::notRecorded;
  std::optional<QString> group;
  int day = 1;  // of March 2025
  std::optional<double> exam;  // out of 100
};

class PerformanceDashboardCalculatorTest : public ::testing::Test {
protected:
  PerformanceDashboardInput input{.period = PerformanceReportPeriod::month(at(2025, 3, 1))};
  // Late on the last day of the month. make() puts lessons at 10:00, so even one on the 31st has
  // begun.
  QDateTime now = at(2025, 3, 31, 23);
  // Runs on across students and months, so projections from make() get distinct ids (L1, L2, ...)
  // unless a test overwrites them.
  int nextSession = 0;

  StudentSessionFollowUpProjection make(const QString& student, const Lesson& l, int month = 3) {
    StudentSessionFollowUpProjection p;
    p.sessionId = u"L"_s + QString::number(++nextSession);
    p.studentId = student;
    p.studentName = u"Name "_s + student;
    p.sessionDate = at(2025, month, l.day, 10);
    p.isGroupSession = l.group.has_value();
    p.groupId = l.group;
    if (l.group) p.groupName = u"Group "_s + *l.group;
    p.attendance = l.attendance;
    p.performanceScore = l.rating;
    // The exam goes into both lists, and the result carries its own copy with the maximum of 100,
    // so a score of 84 reads as 84 percent.
    if (l.exam) {
      StudentExamResult r;
      r.score.score = l.exam;
      r.exam.maxScore = 100;
      p.exams.push_back(r.exam);
      p.examResults.push_back(r);
    }
    return p;
  }
  void add(const QString& student, const std::vector<Lesson>& lessons) {
    input.studentNames.emplace(student, student);
    // operator[] creates the list on first use, so a second call for the same student adds lessons
    // and does not replace the earlier ones.
    auto& list = input.projections[student];
    for (const auto& l : lessons) list.push_back(make(student, l));
  }
  void addPrevious(const QString& student, const std::vector<Lesson>& lessons) {
    // Gives the student a current entry even without current lessons. try_emplace leaves lessons
    // already there untouched, so add() and addPrevious() can come in either order. The name is
    // set by add() alone.
    input.projections.try_emplace(student);
    auto& list = input.previousProjections[student];
    for (const auto& l : lessons) list.push_back(make(student, l, 2));
  }
  static std::vector<Lesson> rated(const std::vector<qint64>& ratings, std::optional<QString> group = {}) {
    std::vector<Lesson> out;
    // Only rating and group are set: the lessons fall on day 1 with no attendance, so no other
    // dimension weighs in.
    for (const qint64 r : ratings) out.push_back({.rating = r, .group = group});
    return out;
  }
  // hasHappened is fixed here from the fixture's now. Moving now later does not update facts
  // already stored, so a test that needs another now sets it before its first fact.
  void fact(const QString& id, const QDateTime& when, const QString& status = u"completed"_s,
            std::optional<QString> group = {}, std::optional<qint64> minutes = {}) {
    input.lessons.push_back({.sessionId = id,
                             .groupId = group,
                             .scheduledAt = when,
                             .status = status,
                             .durationMinutes = minutes,
                             .hasHappened = happenedAt(when, status)});
  }
  bool happenedAt(const QDateTime& when, const QString& status) const {
    // A lesson starting exactly at now has happened. Of the statuses only cancelled and postponed
    // prevent it, so a lesson still "scheduled" counts once its time has come.
    return !(when > now) && status != u"cancelled" && status != u"postponed";
  }
  PerformanceDashboard build() const { return PerformanceDashboardCalculator::build(input, now); }
  // Keeps the order of the list, so comparing ids checks the ranking as well as the members.
  static QStringList idsOf(const std::vector<StudentPeriodPerformance>& students) {
    QStringList ids;
    for (const auto& s : students) ids << s.studentId;
    return ids;
  }
};

TEST_F(PerformanceDashboardCalculatorTest, ChangesAtTheirEdges) {
  // previous ratings -> current ratings: the change in points.
  struct Case {
    QString student;
    std::vector<qint64> previous;
    std::vector<qint64> current;
    double change;
    bool improved;
    bool declined;
    bool declinedReason;
  };
  // The rows mark where a change starts to count: +5 is an improvement and +3.5 is not, -5 is a
  // decline, and -10 is also a reason for attention where -7.5 is not. For up5 the current score
  // is (50 + 65 + 82.5 + 82.5) / 4 = 70 against 65.
  const std::vector<Case> cases = {
      {u"up5"_s, {3, 3, 3}, {2, 3, 4, 4}, 5, true, false, false},          // 65 -> 70
      {u"up3.5"_s, {3, 3, 3}, {3, 3, 4, 3, 3}, 3.5, false, false, false},  // 65 -> 68.5
      {u"down5"_s, {2, 3, 4, 4}, {3, 3, 3}, -5, false, true, false},       // 70 -> 65
      {u"down7.5"_s, {4, 4, 4}, {5, 5, 2, 2}, -7.5, false, true, false},   // 82.5 -> 75
      {u"down10"_s, {4, 4, 4}, {4, 4, 4, 3, 2}, -10, false, true, true},   // 82.5 -> 72.5
  };
  for (const auto& c : cases) {
    add(c.student, rated(c.current));
    addPrevious(c.student, rated(c.previous));
  }
  add(u"two"_s, rated({5, 5}));  // not rankable: no trend
  addPrevious(u"two"_s, rated({1, 1, 1}));
  const auto d = build();
  for (const auto& c : cases) {
    const auto s = std::ranges::find(d.students, c.student, &StudentPeriodPerformance::studentId);
    ASSERT_NE(s, d.students.end());
    ASSERT_TRUE(s->pointChange()) << c.student.toStdString();
    EXPECT_DOUBLE_EQ(*s->pointChange(), c.change) << c.student.toStdString();
    EXPECT_EQ(idsOf(d.mostImproved).contains(c.student), c.improved) << c.student.toStdString();
    EXPECT_EQ(idsOf(d.declined).contains(c.student), c.declined) << c.student.toStdString();
    const auto a = std::ranges::find_if(d.attentionStudents, [&](const auto& x) { return x.student.studentId == c.student; });
    // A student without a reason is not in the list, so the end check has to come before front().
    // Only the first reason is compared.
    const bool hasReason = a != d.attentionStudents.end() &&
                           a->reasons.front().kind == AttentionReasonKind::performanceDeclined;
    EXPECT_EQ(hasReason, c.declinedReason) << c.student.toStdString();
  }
  // The largest fall comes first: -10, -7.5, -5.
  EXPECT_EQ(idsOf(d.declined), (QStringList{u"down10"_s, u"down7.5"_s, u"down5"_s}));
  const auto two = std::ranges::find(d.students, u"two"_s, &StudentPeriodPerformance::studentId);
  EXPECT_FALSE(two->trend);
  EXPECT_EQ(d.students.back().studentId, u"two"_s);  // after every rankable student
  // Six students were added, but "two" is left out of this count. up3.5 is rankable yet neither
  // improved nor declined, which is why 1 and 3 below add up to four of the five.
  EXPECT_EQ(d.overview.rankableCount, 5);
  EXPECT_EQ(d.overview.improvedCount, 1);
  EXPECT_EQ(d.overview.declinedCount, 3);
}

TEST_F(PerformanceDashboardCalculatorTest, LargestDeclineNamesTheDimensionThatFellMost) {
  struct Case {
    QString student;
    std::vector<Lesson> previous;
    std::vector<Lesson> current;
    std::optional<PerformanceDimensionChange> expected;
  };
  // Three rated lessons keep the student rankable, while the exam dimension rests on the single
  // exam of the first lesson.
  auto withExam = [](qint64 rating, double exam) {
    return std::vector<Lesson>{{.rating = rating, .exam = exam}, {.rating = rating}, {.rating = rating}};
  };
  // For "a" the rating falls by 17.5 and the exam by 6, so the rating is named. For "b" the rating
  // mean is (3 * 82.5 + 65) / 4 = 78.125; both dimensions fall, but too little to be named. For
  // "c" the ratings stay the same and the exam falls by 10.
  const std::vector<Case> cases = {
      {u"a"_s, withExam(4, 90), withExam(3, 84), PerformanceDimensionChange{PerformanceDimension::teacherRating, 82.5, 65}},
      {u"b"_s, withExam(4, 90),
       {{.rating = 4, .exam = 86}, {.rating = 4}, {.rating = 4}, {.rating = 3}},  // -4 and -4.375
       std::nullopt},
      {u"c"_s, withExam(4, 90), withExam(4, 80), PerformanceDimensionChange{PerformanceDimension::exam, 90, 80}},
  };
  for (const auto& c : cases) {
    add(c.student, c.current);
    addPrevious(c.student, c.previous);
  }
  const auto d = build();
  for (const auto& c : cases) {
    const auto s = std::ranges::find(d.students, c.student, &StudentPeriodPerformance::studentId);
    ASSERT_TRUE(s->trend) << c.student.toStdString();
    // The score falls in each case, so the empty result of "b" comes from the size of its
    // dimension changes, not from a missing or rising trend.
    EXPECT_LT(s->trend->currentScore, s->trend->previousScore);
    EXPECT_EQ(s->largestDecline, c.expected) << c.student.toStdString();
  }
}

TEST_F(PerformanceDashboardCalculatorTest, AttentionReasonsAndLowAttendance) {
  const auto A = Attendance::attended;
  const auto X = Attendance::absent;
  // The students come in pairs around a minimum of three records. "lowFew", "twoRecorded" and
  // "quietTwo" have only two and get no reason, even though the 35 of "lowFew" is below the 50
  // that flags "low".
  add(u"low"_s, rated({2, 2, 2}));  // 50 with enough data
  add(u"lowFew"_s, rated({1, 1}));  // 35 with two rated lessons
  add(u"third"_s, {{.rating = 5, .attendance = A}, {.rating = 5, .attendance = X}, {.rating = 5, .attendance = X}});
  add(u"twoRecorded"_s, {{.rating = 5, .attendance = A}, {.rating = 5, .attendance = X}});
  add(u"quiet"_s, {{.attendance = A}, {.attendance = A}, {.attendance = A}});
  add(u"quietTwo"_s, {{.attendance = A}, {.attendance = A}});
  const auto d = build();
  std::map<QString, std::vector<AttentionReason>> reasons;
  // The map sorts by id and so loses the ranking. It serves for lookups only; the order is read
  // from the list itself further down.
  for (const auto& a : d.attentionStudents) reasons.emplace(a.student.studentId, a.reasons);
  EXPECT_EQ(reasons.size(), 3u);
  EXPECT_EQ(reasons.at(u"low"_s), (std::vector<AttentionReason>{{AttentionReasonKind::lowPerformance, 50, {}}}));
  ASSERT_EQ(reasons.at(u"third"_s).size(), 1u);
  // One of three lessons attended gives 33.3 percent, and count holds the two absences behind it.
  const auto& low = reasons.at(u"third"_s).front();
  EXPECT_EQ(low.kind, AttentionReasonKind::lowAttendance);
  EXPECT_NEAR(*low.value, 100.0 / 3, 1e-9);
  EXPECT_EQ(low.count, 2);
  EXPECT_EQ(reasons.at(u"quiet"_s),
            (std::vector<AttentionReason>{{AttentionReasonKind::missingEvaluations, std::nullopt, 3}}));
  // One reason each: by the first kind's index.
  QStringList order;
  for (const auto& a : d.attentionStudents) order << a.student.studentId;
  EXPECT_EQ(order, (QStringList{u"low"_s, u"third"_s, u"quiet"_s}));
  EXPECT_EQ(idsOf(d.lowAttendanceStudents), (QStringList{u"third"_s}));
}

TEST_F(PerformanceDashboardCalculatorTest, GroupsByRankableMembersAverageAndRate) {
  const auto A = Attendance::attended;
  const auto X = Attendance::absent;
  // Three lessons are enough to make a member rankable, and equal values in all of them make the
  // score the same as that of one lesson.
  auto lessons = [](qint64 rating, Attendance att, const QString& g) {
    return std::vector<Lesson>{{.rating = rating, .attendance = att, .group = g},
                               {.rating = rating, .attendance = att, .group = g},
                               {.rating = rating, .attendance = att, .group = g}};
  };
  // gHigh and gLow both average 82.5 (4 and 4 against 5 and 3); gHigh has the better rate.
  add(u"h1"_s, lessons(4, A, u"gLow"_s));
  add(u"h2"_s, lessons(4, X, u"gLow"_s));
  add(u"k1"_s, lessons(5, A, u"gHigh"_s));
  add(u"k2"_s, lessons(3, A, u"gHigh"_s));
  add(u"solo"_s, lessons(5, A, u"gOne"_s));  // one rankable member
  add(u"few"_s, rated({5, 5}, u"gOne"_s));
  // "gLessons" is known only from this fact and has no member, yet it is listed. A cancelled
  // lesson alone does not bring "gNone" into the list.
  fact(u"only"_s, at(2025, 3, 3, 9), u"completed"_s, u"gLessons"_s);
  fact(u"cancelled"_s, at(2025, 3, 4, 9), u"cancelled"_s, u"gNone"_s);
  input.groupNames = {{u"gLow"_s, u"Beta"_s}, {u"gHigh"_s, u"Alpha"_s}, {u"gOne"_s, u"Aaa"_s}, {u"gLessons"_s, u"Zed"_s}};
  const auto d = build();
  QStringList order;
  for (const auto& g : d.groups) order << g.groupId;
  // Averages first (equal: better rate first), then by name: "Aaa" < "Zed".
  EXPECT_EQ(order, (QStringList{u"gHigh"_s, u"gLow"_s, u"gOne"_s, u"gLessons"_s}));
  const auto& high = d.groups[0];
  // Rating weighs 0.25 and attendance 0.2; dividing by 0.45 spreads the score over the dimensions
  // that have data. k1 gets 100 and k2 (16.25 + 20) / 0.45 = 80.56, so the group averages about
  // 90.28.
  EXPECT_DOUBLE_EQ(*high.averageScore, (100 * 0.25 + 100 * 0.2) / 0.45 / 2 + (65 * 0.25 + 100 * 0.2) / 0.45 / 2);
  ASSERT_TRUE(high.topStudent);
  EXPECT_EQ(high.topStudent->studentId, u"k1"_s);
  EXPECT_EQ(high.topStudent->groupId, u"gHigh"_s);
  const auto& one = d.groups[2];
  // One rankable member is too few for an average or a top student. "few" is not rankable but
  // still counts as a student, and its lessons count as well: 3 + 2 = 5.
  EXPECT_FALSE(one.averageScore);
  EXPECT_FALSE(one.topStudent);
  EXPECT_EQ(one.rankableCount, 1);
  EXPECT_EQ(one.studentCount, 2);
  EXPECT_EQ(one.lessonCount, 5);
  const auto& onlyLessons = d.groups[3];
  EXPECT_EQ(onlyLessons.groupName, u"Zed"_s);
  EXPECT_EQ(onlyLessons.lessonCount, 1);
  EXPECT_EQ(onlyLessons.studentCount, 0);
  ASSERT_TRUE(d.bestGroup);
  EXPECT_EQ(d.bestGroup->groupId, u"gHigh"_s);
  // gLow: 3 of 6 recorded attendances are absences.
  ASSERT_EQ(d.lowAttendanceGroups.size(), 1u);
  EXPECT_EQ(d.lowAttendanceGroups.front().groupId, u"gLow"_s);
}

TEST_F(PerformanceDashboardCalculatorTest, AnEmptyPeriodHasOnlyTheGroupsOfItsHeldLessons) {
  fact(u"g1"_s, at(2025, 3, 3, 9), u"completed"_s, u"gA"_s, 60);
  // Still "scheduled", but its time has passed, so it counts as held. Its duration of 0 is left
  // out of the average, which stays at 60 and does not drop to 30.
  fact(u"g2"_s, at(2025, 3, 5, 9), u"scheduled"_s, u"gA"_s, 0);
  input.groupNames = {{u"gA"_s, u"Alpha"_s}};
  // Only creates an empty list: a student without lessons is neither listed nor counted.
  input.projections[u"s1"_s];
  const auto d = build();
  EXPECT_TRUE(d.students.empty());
  ASSERT_EQ(d.groups.size(), 1u);
  EXPECT_EQ(d.groups.front().groupName, u"Alpha"_s);
  EXPECT_EQ(d.groups.front().lessonCount, 2);
  EXPECT_FALSE(d.groups.front().averageScore);
  EXPECT_FALSE(d.studentOfThePeriod);
  EXPECT_FALSE(d.bestGroup);
  EXPECT_FALSE(d.overview.averageScore);
  EXPECT_EQ(d.overview.studentCount, 0);
  EXPECT_EQ(d.overview.lessonCount, 2);
  EXPECT_EQ(d.lessonStatistics.averageDurationMinutes, 60);
  EXPECT_EQ(d.previousPeriod(), PerformanceReportPeriod::month(at(2025, 2, 1)));
}

TEST_F(PerformanceDashboardCalculatorTest, AttendanceChangeNeedsThreeRecordedOnBothSides) {
  const auto A = Attendance::attended;
  const auto X = Attendance::absent;
  // Three of four attended is 75 now, one of two is 50 before. Both rates are given, but the
  // change stays empty because the earlier side has only two records.
  add(u"s"_s, {{.attendance = A}, {.attendance = A}, {.attendance = X}, {.attendance = A}});
  addPrevious(u"s"_s, {{.attendance = A}, {.attendance = X}});
  auto d = build();
  EXPECT_DOUBLE_EQ(*d.overview.attendanceRate, 75);
  EXPECT_DOUBLE_EQ(*d.overview.previousAttendanceRate, 50);
  EXPECT_FALSE(d.overview.attendanceRateChange);
  // The third record of February completes the earlier side: two of three is 66.67, so the change
  // is about 8.33 points.
  input.previousProjections[u"s"_s].push_back(make(u"s"_s, {.attendance = A}, 2));
  d = build();
  EXPECT_NEAR(*d.overview.attendanceRateChange, 75 - 200.0 / 3, 1e-9);
}

TEST_F(PerformanceDashboardCalculatorTest, GranularityByDayCount) {
  const std::vector<std::pair<int, PerformanceTrendGranularity>> cases = {
      {1, PerformanceTrendGranularity::none},   {2, PerformanceTrendGranularity::day},
      {14, PerformanceTrendGranularity::day},   {15, PerformanceTrendGranularity::week},
      {62, PerformanceTrendGranularity::week},  {63, PerformanceTrendGranularity::month},
  };
  for (const auto& [days, expected] : cases) {
    // Both end days belong to the period, hence days - 1: 14 days run from 15 to 28 January. The
    // cases sit on each side of the steps at 2, 15 and 63 days.
    const auto period = PerformanceReportPeriod::custom(at(2025, 1, 15), at(2025, 1, 15).addDays(days - 1));
    ASSERT_EQ(period.dayCount(), days);
    EXPECT_EQ(PerformanceDashboardCalculator::trendGranularity(period), expected) << days;
  }
}

TEST_F(PerformanceDashboardCalculatorTest, BucketRanges) {
  struct Case {
    const char* name;
    PerformanceReportPeriod period;
    QDateTime now;
    std::vector<std::pair<QDate, QDate>> ranges;
  };
  // Buckets are laid from the start of the period and end with the one that holds now, so the week
  // on its third day has three. The month is cut every seven days from the 1st, with 29 to 31 left
  // over. The 90 days are long enough for calendar months, whose outer ones are cut to the period:
  // 17 + 28 + 31 + 14 = 90.
  const std::vector<Case> cases = {
      {"a day has none", PerformanceReportPeriod::day(at(2025, 3, 5)), at(2025, 3, 5, 23), {}},
      {"a week on its third day",
       PerformanceReportPeriod::week(at(2025, 3, 1)),
       at(2025, 3, 3, 8),
       {{{2025, 3, 1}, {2025, 3, 1}}, {{2025, 3, 2}, {2025, 3, 2}}, {{2025, 3, 3}, {2025, 3, 3}}}},
      {"a 31-day month on its last day",
       PerformanceReportPeriod::month(at(2025, 3, 1)),
       at(2025, 3, 31, 12),
       {{{2025, 3, 1}, {2025, 3, 7}},
        {{2025, 3, 8}, {2025, 3, 14}},
        {{2025, 3, 15}, {2025, 3, 21}},
        {{2025, 3, 22}, {2025, 3, 28}},
        {{2025, 3, 29}, {2025, 3, 31}}}},
      {"90 days from 15 January after their end",
       PerformanceReportPeriod::custom(at(2025, 1, 15), at(2025, 4, 14)),
       at(2025, 6, 1),
       {{{2025, 1, 15}, {2025, 1, 31}},
        {{2025, 2, 1}, {2025, 2, 28}},
        {{2025, 3, 1}, {2025, 3, 31}},
        {{2025, 4, 1}, {2025, 4, 14}}}},
  };
  for (const auto& c : cases) {
    // The new input has no lessons at all: the ranges follow from the period and now, with or
    // without data.
    input = PerformanceDashboardInput{.period = c.period};
    const auto buckets = PerformanceDashboardCalculator::trend(input, c.now);
    std::vector<std::pair<QDate, QDate>> got;
    for (const auto& b : buckets) {
      got.emplace_back(b.start.date(), b.end.date());
      EXPECT_EQ(b.start, b.start.date().startOfDay()) << c.name;
      // The last bucket runs to the end of its day even when now is earlier, such as 08:00 on 3
      // March.
      EXPECT_EQ(b.end.time(), QTime(23, 59, 59, 999)) << c.name;
    }
    EXPECT_EQ(got, c.ranges) << c.name;
  }
}

TEST_F(PerformanceDashboardCalculatorTest, BucketValues) {
  // Falls in the second week of March, 8 to 14, so the trend stops after two buckets.
  now = at(2025, 3, 10, 12);
  add(u"a"_s, {{.rating = 5, .attendance = Attendance::attended, .day = 2},
               {.rating = 1, .attendance = Attendance::absent, .day = 9}});
  add(u"b"_s, {{.rating = 3, .day = 3}});
  fact(u"x"_s, at(2025, 3, 2, 10));
  fact(u"y"_s, at(2025, 3, 3, 10), u"postponed"_s);
  const auto buckets = PerformanceDashboardCalculator::trend(input, now);
  ASSERT_EQ(buckets.size(), 2u);  // the 15th has not begun
  // Lessons are counted from the facts, not the projections: two projections fall in this week, on
  // the 2nd and 3rd, but of its two facts the postponed one did not happen.
  EXPECT_EQ(buckets[0].lessonCount, 1);
  // One score per student, without any minimum of rated lessons.
  EXPECT_DOUBLE_EQ(*buckets[0].averageScore, (100.0 + 65.0) / 2);
  EXPECT_DOUBLE_EQ(*buckets[0].attendanceRate, 100);
  // A bucket whose only record is an absence has a rate of 0, not an empty one.
  EXPECT_DOUBLE_EQ(*buckets[1].attendanceRate, 0);
  EXPECT_EQ(buckets[1].lessonCount, 0);
}

TEST_F(PerformanceDashboardCalculatorTest, LessonStatistics) {
  now = at(2025, 3, 7, 12);
  fact(u"held"_s, at(2025, 3, 2, 10), u"completed"_s, u"g"_s, 90);
  fact(u"heldEmpty"_s, at(2025, 3, 3, 10), u"completed"_s, {}, 0);
  fact(u"homeworkOnly"_s, at(2025, 3, 4, 10), u"completed"_s, {}, {});
  fact(u"later"_s, at(2025, 3, 7, 18));
  fact(u"postponed"_s, at(2025, 3, 1, 10), u"postponed"_s);
  fact(u"cancelled"_s, at(2025, 3, 12, 10), u"cancelled"_s);
  auto held = make(u"s"_s, {.attendance = Attendance::attended});
  // make() hands out an id of its own, so the fact's id is put in its place; this is how a
  // projection is matched to its lesson.
  held.sessionId = u"held"_s;
  auto homeworkOnly = make(u"s"_s, {});
  homeworkOnly.sessionId = u"homeworkOnly"_s;
  homeworkOnly.homework = HomeworkStatus::done;  // the follow-up status alone is no record
  input.projections[u"s"_s] = {held, homeworkOnly};
  auto stats = PerformanceDashboardCalculator::lessonStatistics(input, now);
  // The three happened lessons split into two private and one group lesson; the other three are in
  // neither number. Unrecorded are "heldEmpty", which has no projection, and "homeworkOnly". The
  // 1st to the 7th make seven days, so three lessons give 3 per week. Only the 90 minutes enter
  // the average: a duration of 0 or none is skipped.
  const LessonStatistics expected{.total = 6,
                                  .happened = 3,
                                  .cancelled = 1,
                                  .postponed = 1,
                                  .unrecorded = 2,
                                  .upcoming = 1,
                                  .privateLessons = 2,
                                  .groupLessons = 1,
                                  .lessonsPerWeek = 3,
                                  .averageDurationMinutes = 90};
  EXPECT_EQ(stats, expected);
  // On the 4th only four days have passed; a week-long period never has a rate.
  EXPECT_FALSE(PerformanceDashboardCalculator::lessonStatistics(input, at(2025, 3, 4, 23)).lessonsPerWeek);
  // The same seven days have begun as for the month above, so here the missing rate comes from the
  // length of the period alone.
  input.period = PerformanceReportPeriod::week(at(2025, 3, 1));
  EXPECT_FALSE(PerformanceDashboardCalculator::lessonStatistics(input, now).lessonsPerWeek);
}

// Without any write the dashboard changes at the next midnight (the trend's
// last bucket, the weekly rate) or when the next lesson starts.
TEST_F(PerformanceDashboardCalculatorTest, ValidUntilTheNextDayOrTheNextLessonStart) {
  now = at(2025, 3, 7, 12);
  const QDateTime midnight = at(2025, 3, 8);
  // The earlier of the two moments wins: a lesson at 18:00 today comes before midnight, while one
  // on the 9th comes after it, so midnight holds.
  const std::vector<std::pair<std::optional<QDateTime>, QDateTime>> cases = {
      {std::nullopt, midnight},
      {at(2025, 3, 7, 18), at(2025, 3, 7, 18)},
      {at(2025, 3, 9, 10), midnight},
  };
  for (const auto& [next, until] : cases) {
    input.nextLessonStart = next;
    EXPECT_EQ(PerformanceDashboardCalculator::build(input, now).validUntil, until);
  }
}

TEST_F(PerformanceDashboardCalculatorTest, ActivitySets) {
  // One student can be in two sets: the absence puts "both" among the absent, and the late lesson
  // counts as attended without an evaluation.
  add(u"both"_s, {{.attendance = Attendance::absent}, {.attendance = Attendance::late}});
  // An excused lesson does not make the student absent; "rated" is missing from that list below.
  add(u"rated"_s, {{.rating = 4, .attendance = Attendance::attended}, {.attendance = Attendance::excused, .exam = 70}});
  add(u"none"_s, {{.attendance = Attendance::notRecorded}});
  auto& hw = input.projections[u"rated"_s];
  hw.push_back(make(u"rated"_s, {.attendance = Attendance::attended}));
  // False is a record that the homework was not done, unlike a value left unset, so the recorded
  // count is 1 while the done count is 0.
  hw.back().sessionHomeworkDone = false;
  const auto d = build();
  EXPECT_EQ(d.activity.teacherRatingCount, 1);
  EXPECT_EQ(d.activity.homeworkRecordedCount, 1);
  EXPECT_EQ(d.activity.homeworkDoneCount, 0);
  EXPECT_EQ(d.activity.gradedExamCount, 1);
  EXPECT_EQ(idsOf(d.activity.evaluatedStudents), (QStringList{u"rated"_s}));
  EXPECT_EQ(idsOf(d.activity.absentStudents), (QStringList{u"both"_s}));
  EXPECT_EQ(idsOf(d.activity.attendedNotEvaluatedStudents), (QStringList{u"both"_s}));
}

TEST_F(PerformanceDashboardCalculatorTest, StudentsInRankingOrderAndPrimaryGroup) {
  add(u"z"_s, rated({5, 5, 5}, u"gB"_s));
  add(u"b"_s, rated({2, 2}));
  add(u"a"_s, rated({1}));
  auto& split = input.projections[u"m"_s];
  input.studentNames.emplace(u"m"_s, u"m"_s);
  for (const auto& l : rated({4, 4, 4}, u"gB"_s)) split.push_back(make(u"m"_s, l));
  for (const auto& l : rated({4, 4, 4}, u"gA"_s)) split.push_back(make(u"m"_s, l));
  const auto d = build();
  // "z" with 100 and "m" with 82.5 are ranked by score. The other two have fewer than three rated
  // lessons and follow alphabetically, not by score: "a" with 35 stands before "b" with 50.
  EXPECT_EQ(idsOf(d.students), (QStringList{u"z"_s, u"m"_s, u"a"_s, u"b"_s}));
  // "m" has three lessons in each group. gA wins the tie although the gB lessons were added first,
  // so the order of the lessons does not decide it.
  EXPECT_EQ(d.students[1].groupId, u"gA"_s);
  EXPECT_EQ(d.students[1].groupName, u"Group gA"_s);
  EXPECT_EQ(d.studentOfThePeriod->studentId, u"z"_s);
  EXPECT_EQ(build(), d);  // pure: the same input gives the same dashboard
}

}  // namespace
}  // namespace quorvi::testing
