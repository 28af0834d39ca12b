#include "features/performance/data/services/performance_dashboard_data_source.h"

#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/performance/data/services/performance_dashboard_slice_cache.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/domain/performance_dashboard_calculator.h"

#include "../../core/database/daos/lesson_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Now is 10 March 2024 at 12:00; the report is March 2024 (the month before is February).
// Group gA started in January; Ali (s1) left it on the 10th. Group gB starts on the 5th;
// Badr (s2) joined it in January, Camil (s3) on the 7th. Group gD is deleted, Camil is in it.
// Dina (s4) is a deleted student.
class PerformanceDashboardDataSourceTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    c().execute("INSERT INTO students (id, teacher_id, name, is_deleted) VALUES ('s4', '1', 'Dina', 1)");
    addGroup(u"gA"_s, at(2024, 1, 1));
    addGroup(u"gB"_s, at(2024, 3, 5));
    addGroup(u"gD"_s, std::nullopt, at(2024, 1, 1));
    c().execute("UPDATE student_groups SET is_deleted = 1 WHERE id = 'gD'");
    addMember(u"gA"_s, u"s1"_s, at(2024, 1, 1), at(2024, 3, 10));
    addMember(u"gB"_s, u"s2"_s, at(2024, 1, 1));
    addMember(u"gB"_s, u"s3"_s, at(2024, 3, 7));
    addMember(u"gD"_s, u"s3"_s, at(2024, 1, 1));

    // Group lessons, each with its roster as it was recorded.
    groupLesson(u"a-9"_s, at(2024, 3, 9, 18), u"gA"_s, {u"s1"_s});
    groupLesson(u"a-10"_s, at(2024, 3, 10, 10), u"gA"_s, {u"s1"_s});  // Ali left on the 10th
    groupLesson(u"a-cancel"_s, at(2024, 3, 6, 18), u"gA"_s, {u"s1"_s}, u"cancelled"_s);
    addAttendance(u"a-cancel"_s, u"s1"_s);  // taken before the lesson was cancelled
    groupLesson(u"b-4"_s, at(2024, 3, 4, 18), u"gB"_s, {u"s2"_s, u"s3"_s});  // before the group's start
    groupLesson(u"b-6"_s, at(2024, 3, 6, 18), u"gB"_s, {u"s2"_s, u"s3"_s});  // before Camil joined
    groupLesson(u"b-8"_s, at(2024, 3, 8, 18), u"gB"_s, {u"s2"_s, u"s3"_s});
    groupLesson(u"b-later"_s, at(2024, 3, 10, 18), u"gB"_s, {u"s2"_s, u"s3"_s});  // later today
    groupLesson(u"d-8"_s, at(2024, 3, 8, 10), u"gD"_s, {u"s3"_s});             // of the deleted group
    addLesson({.id = u"b-gone"_s, .when = at(2024, 3, 7, 18), .group = u"gB"_s, .status = u"completed"_s,
               .deleted = true});
    // Private lessons.
    addLesson({.id = u"p-2"_s, .when = at(2024, 3, 2, 10), .student = u"s2"_s, .status = u"attended"_s});
    addLesson({.id = u"p-post"_s, .when = at(2024, 3, 3, 10), .student = u"s2"_s, .status = u"postponed"_s});
    addLesson({.id = u"p-tomorrow"_s, .when = at(2024, 3, 11, 10), .student = u"s1"_s});
    addLesson({.id = u"p-dina"_s, .when = at(2024, 3, 3, 10), .student = u"s4"_s, .status = u"attended"_s});
    addLesson({.id = u"p-feb"_s, .when = at(2024, 2, 20, 10), .student = u"s1"_s, .status = u"attended"_s});
    addLesson({.id = u"p-apr"_s, .when = at(2024, 4, 1, 0), .student = u"s1"_s, .status = u"attended"_s});

    periods = std::make_unique<PerformancePeriodDataSource>(*db, std::make_shared<FollowUpProjectionReaderImpl>(), clock.fn());
    dashboard = std::make_unique<PerformanceDashboardDataSource>(*periods);
  }

  void groupLesson(const QString& id, const QDateTime& when, const QString& group, const QStringList& roster,
                   const QString& status = u"completed"_s) {
    addLesson({.id = id, .when = when, .group = group, .status = status});
    for (const auto& student : roster)
      c().execute("INSERT INTO group_session_roster (id, session_id, student_id) VALUES (?, ?, ?)",
                  {id + u"/"_s + student, id, student});
  }

  static QStringList sessionsOf(const std::vector<StudentSessionFollowUpProjection>& projections) {
    QStringList ids;
    for (const auto& p : projections) ids << p.sessionId;
    ids.sort();
    return ids;
  }
  qint64 rosterRows() { return c().scalar("SELECT COUNT(*) FROM group_session_roster")->toInt64(); }

  const QDateTime now = at(2024, 3, 10, 12, 0);
  const PerformanceReportPeriod march = PerformanceReportPeriod::month(at(2024, 3, 1));
  std::unique_ptr<PerformancePeriodDataSource> periods;
  std::unique_ptr<PerformanceDashboardDataSource> dashboard;
};

TEST_F(PerformanceDashboardDataSourceTest, CountsOnlyHappenedLessonsTheMembershipsAdmit) {
  const auto input = dashboard->load(march, now);
  EXPECT_EQ(input.period, march);
  ASSERT_EQ(input.projections.size(), 3u);  // no key for the deleted student
  struct Case {
    QString student;
    QStringList current;
    QStringList previous;
  };
  const std::vector<Case> cases = {
      {u"s1"_s, {u"a-9"_s}, {u"p-feb"_s}},
      {u"s2"_s, {u"b-6"_s, u"b-8"_s, u"p-2"_s}, {}},
      {u"s3"_s, {u"b-8"_s, u"d-8"_s}, {}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(input.projections.contains(c.student)) << c.student.toStdString();
    EXPECT_EQ(sessionsOf(input.projections.at(c.student)), c.current) << c.student.toStdString();
    ASSERT_TRUE(input.previousProjections.contains(c.student)) << c.student.toStdString();
    EXPECT_EQ(sessionsOf(input.previousProjections.at(c.student)), c.previous) << c.student.toStdString();
  }
  EXPECT_EQ(input.studentNames, (std::map<QString, QString>{{u"s1"_s, u"Ali"_s}, {u"s2"_s, u"Badr"_s},
                                                            {u"s3"_s, u"Camil"_s}}));
  EXPECT_EQ(input.groupNames, (std::map<QString, QString>{{u"gA"_s, u"Group gA"_s}, {u"gB"_s, u"Group gB"_s},
                                                          {u"gD"_s, u"Group gD"_s}}));
}

TEST_F(PerformanceDashboardDataSourceTest, FactsCoverEveryLessonOfThePeriodOfAnyStatus) {
  const auto input = dashboard->load(march, now);
  std::map<QString, PerformanceLessonFact> facts;
  for (const auto& f : input.lessons) facts.emplace(f.sessionId, f);
  // Deleted lessons and those outside March are not facts; deleted students' and groups' are.
  const QStringList expectedIds = {u"a-10"_s, u"a-9"_s,  u"a-cancel"_s, u"b-4"_s,    u"b-6"_s,      u"b-8"_s,
                                   u"b-later"_s, u"d-8"_s, u"p-2"_s,   u"p-dina"_s, u"p-post"_s, u"p-tomorrow"_s};
  QStringList ids;
  for (const auto& [id, _] : facts) ids << id;
  EXPECT_EQ(ids, expectedIds);
  struct Case {
    QString id;
    bool happened;
    bool cancelled;
    bool postponed;
    std::optional<QString> group;
  };
  const std::vector<Case> cases = {
      {u"a-9"_s, true, false, false, u"gA"_s},        {u"a-cancel"_s, false, true, false, u"gA"_s},
      {u"p-post"_s, false, false, true, std::nullopt}, {u"b-later"_s, false, false, false, u"gB"_s},
      {u"p-tomorrow"_s, false, false, false, std::nullopt}, {u"d-8"_s, true, false, false, u"gD"_s},
  };
  for (const auto& c : cases) {
    const auto& f = facts.at(c.id);
    EXPECT_EQ(f.hasHappened, c.happened) << c.id.toStdString();
    EXPECT_EQ(f.isCancelled(), c.cancelled) << c.id.toStdString();
    EXPECT_EQ(f.isPostponed(), c.postponed) << c.id.toStdString();
    EXPECT_EQ(f.groupId, c.group) << c.id.toStdString();
  }
}

TEST_F(PerformanceDashboardDataSourceTest, TheTwoReadsFollowTheirOwnGroupRules) {
  // The per-student read takes the group lessons the student has an attendance
  // row on; the many-student read the roster within the memberships. Neither
  // takes a cancelled lesson, whatever was recorded on it.
  EXPECT_EQ(sessionsOf(periods->projectionsForStudent(march.start(), u"s2"_s, march.end())), (QStringList{u"p-2"_s}));
  addAttendance(u"b-8"_s, u"s2"_s);
  EXPECT_EQ(sessionsOf(periods->projectionsForStudent(march.start(), u"s2"_s, march.end())),
            (QStringList{u"b-8"_s, u"p-2"_s}));
  EXPECT_TRUE(periods->projectionsForStudent(march.start(), u"s1"_s, march.end()).empty());  // a-cancel
  const auto many = periods->projectionsForStudents(march.start(), {u"s1"_s, u"s2"_s, u"nobody"_s}, march.end());
  EXPECT_EQ(many.size(), 3u);
  EXPECT_EQ(sessionsOf(many.at(u"s1"_s)), (QStringList{u"a-9"_s}));
  EXPECT_EQ(sessionsOf(many.at(u"s2"_s)), (QStringList{u"b-6"_s, u"b-8"_s, u"p-2"_s}));
  EXPECT_TRUE(many.at(u"nobody"_s).empty());
  EXPECT_TRUE(periods->projectionsForStudents(march.start(), {}, march.end()).empty());
}

// The source's own clock reads later than the load's now: the load still decides
// by its now, so a lesson at 14:00 is neither a happened fact nor projected.
TEST_F(PerformanceDashboardDataSourceTest, OneNowDecidesTheWholeLoad) {
  groupLesson(u"b-14"_s, at(2024, 3, 10, 14), u"gB"_s, {u"s2"_s});
  clock.set(at(2024, 3, 10, 15));
  const auto input = dashboard->load(march, now);
  EXPECT_FALSE(sessionsOf(input.projections.at(u"s2"_s)).contains(u"b-14"_s));
  const auto fact = std::ranges::find(input.lessons, u"b-14"_s, &PerformanceLessonFact::sessionId);
  ASSERT_NE(fact, input.lessons.end());
  EXPECT_FALSE(fact->hasHappened);

  const auto later = dashboard->load(march, at(2024, 3, 10, 14, 30));
  EXPECT_TRUE(sessionsOf(later.projections.at(u"s2"_s)).contains(u"b-14"_s));
  EXPECT_TRUE(std::ranges::find(later.lessons, u"b-14"_s, &PerformanceLessonFact::sessionId)->hasHappened);
}

// The dashboard stays true until the next lesson of either period starts:
// cancelled, postponed and deleted lessons never start, and those outside
// both periods do not count.
TEST_F(PerformanceDashboardDataSourceTest, TheNextLessonToStartIsTheFirstLiveOneOfEitherPeriodAfterNow) {
  addLesson({.id = u"p-13h-cancelled"_s, .when = at(2024, 3, 10, 13), .student = u"s2"_s, .status = u"cancelled"_s});
  addLesson({.id = u"p-14h-postponed"_s, .when = at(2024, 3, 10, 14), .student = u"s2"_s, .status = u"postponed"_s});
  addLesson({.id = u"p-15h-deleted"_s, .when = at(2024, 3, 10, 15), .student = u"s2"_s, .deleted = true});
  struct Case {
    QDateTime now;
    std::optional<QDateTime> next;
  };
  const std::vector<Case> cases = {
      {now, at(2024, 3, 10, 18)},                  // b-later, later today
      {at(2024, 3, 10, 18), at(2024, 3, 11, 10)},  // p-tomorrow: a lesson starting now has happened
      {at(2024, 3, 20), std::nullopt},             // nothing left in March; April is outside
      {at(2024, 2, 20, 9), at(2024, 2, 20, 10)},   // p-feb, of the month before
  };
  for (const auto& c : cases)
    EXPECT_EQ(dashboard->load(march, c.now).nextLessonStart, c.next) << c.now.toString(Qt::ISODate).toStdString();
}

TEST_F(PerformanceDashboardDataSourceTest, RostersAreWrittenOnceAcrossOverlappingAndRepeatedLoads) {
  // A lesson recorded before any roster existed gets one on its first read.
  addLesson({.id = u"b-9"_s, .when = at(2024, 3, 9, 18), .group = u"gB"_s, .status = u"completed"_s});
  const qint64 before = rosterRows();
  const auto first = dashboard->load(march, now);
  const qint64 afterFirst = rosterRows();
  EXPECT_GT(afterFirst, before);
  EXPECT_TRUE(sessionsOf(first.projections.at(u"s2"_s)).contains(u"b-9"_s));

  const auto week = PerformanceReportPeriod::week(at(2024, 3, 9));  // inside March, its week before too
  const auto overlapping = dashboard->load(week, now);
  const auto again = dashboard->load(march, now);
  EXPECT_EQ(rosterRows(), afterFirst);
  EXPECT_EQ(again.projections, first.projections);
  EXPECT_EQ(again.lessons, first.lessons);
  EXPECT_EQ(sessionsOf(overlapping.projections.at(u"s2"_s)), (QStringList{u"b-9"_s}));
  EXPECT_EQ(sessionsOf(overlapping.previousProjections.at(u"s2"_s)), (QStringList{u"b-6"_s, u"b-8"_s, u"p-2"_s}));
}

// The load reads its two periods in one pass; each range must come out as a
// read of its own would give it, projection for projection and in order,
// also when ranges overlap and when the pass writes a missing roster.
TEST_F(PerformanceDashboardDataSourceTest, OnePassOverManyRangesGivesWhatSeparateReadsGive) {
  addLesson({.id = u"b-9"_s, .when = at(2024, 3, 9, 18), .group = u"gB"_s, .status = u"completed"_s});
  addAttendance(u"b-8"_s, u"s2"_s);
  const QStringList ids{u"s1"_s, u"s2"_s, u"s3"_s, u"nobody"_s};
  const auto week = PerformanceReportPeriod::week(at(2024, 3, 9));
  const std::vector<std::pair<QDateTime, QDateTime>> ranges = {{march.start(), march.end()},
                                                               {march.previous().start(), march.previous().end()},
                                                               {week.start(), week.end()},
                                                               {week.previous().start(), week.previous().end()}};
  const auto together = periods->projectionsForStudentsInRanges(ranges, ids, now);
  ASSERT_EQ(together.size(), ranges.size());
  for (size_t i = 0; i < ranges.size(); ++i) {
    const auto alone = periods->projectionsForStudents(ranges[i].first, ids, ranges[i].second, now);
    EXPECT_EQ(together[i], alone) << "range " << i;
  }
  EXPECT_TRUE(sessionsOf(together[0].at(u"s2"_s)).contains(u"b-9"_s));

  const auto input = dashboard->load(march, now);
  EXPECT_EQ(input.projections, periods->projectionsForStudents(march.start(), {u"s1"_s, u"s2"_s, u"s3"_s}, march.end(), now));
  EXPECT_EQ(input.previousProjections, periods->projectionsForStudents(march.previous().start(),
                                                                       {u"s1"_s, u"s2"_s, u"s3"_s},
                                                                       march.previous().end(), now));
  EXPECT_TRUE(periods->projectionsForStudentsInRanges(ranges, {}, now)[0].empty());
}

// The dashboard built as the projections are read equals the one built from
// the whole loaded input: every sum, ranking and list, for a month and for a
// year of more lessons than one part of the read holds.
TEST_F(PerformanceDashboardDataSourceTest, TheDashboardBuiltWhileReadingEqualsTheOneBuiltFromTheLoadedInput) {
  addAttendance(u"b-8"_s, u"s2"_s, false, u"late"_s);
  addAttendance(u"b-8"_s, u"s3"_s, false, u"absent"_s);
  addAttendance(u"a-9"_s, u"s1"_s);
  c().execute("UPDATE group_session_attendance SET performance_score = 4, is_homework_done = 1, "
              "recitation_score = 7, recitation_max_score = 10 WHERE session_id = 'a-9'");
  c().execute("UPDATE group_session_attendance SET performance_score = 2, is_homework_done = 0 WHERE session_id = 'b-8'");
  // Private lessons of Badr and Ali every few hours since last spring, with
  // ratings that vary: 2,200 of them, so the read takes several parts.
  c().transaction([&] {
    for (int i = 0; i < 2200; ++i) {
      const QString student = i % 3 == 0 ? u"s1"_s : u"s2"_s;
      const QString id = u"bulk-"_s + QString::number(i);
      addLesson({.id = id, .when = at(2023, 4, 1).addSecs(qint64(i) * 4 * 3600), .student = student,
                 .status = i % 11 == 0 ? u"cancelled"_s : u"attended"_s});
      c().execute("UPDATE sessions SET performance_score = ?, homework = ?, recitation_score = ?, "
                  "recitation_max_score = 20 WHERE id = ?",
                  {qint64(1 + i % 5), i % 2 == 0 ? u"done"_s : u"not_done"_s, qint64(i % 21), id});
    }
  });
  const std::vector<PerformanceReportPeriod> reports = {
      march, PerformanceReportPeriod::custom(at(2023, 3, 11), at(2024, 3, 10))};
  for (const auto& period : reports) {
    SCOPED_TRACE(period.key().toStdString());
    const PerformanceDashboard streamed = dashboard->dashboard(period, now);
    EXPECT_EQ(streamed, PerformanceDashboardCalculator::build(dashboard->load(period, now), now));
    EXPECT_FALSE(streamed.students.empty());
  }
  // Parts projected ahead on helper threads come out as one thread reads them.
  const auto year = reports.back();
  const std::vector<std::pair<QDateTime, QDateTime>> ranges = {{year.start(), year.end()},
                                                               {year.previous().start(), year.previous().end()}};
  const QStringList ids{u"s1"_s, u"s2"_s, u"s3"_s};
  periods->setHelperThreads(3);
  const auto ahead = periods->projectionsForStudentsInRanges(ranges, ids, now);
  periods->setHelperThreads(0);
  const auto alone = periods->projectionsForStudentsInRanges(ranges, ids, now);
  EXPECT_EQ(ahead, alone);
  EXPECT_GT(ahead[0].at(u"s2"_s).size(), 1000u);
}

// Summed a month at a time (the edge months partly) and kept per month, a
// dashboard equals the one pass over its days: for a month split by weeks,
// for 45 days whose weeks cross a month's end, and for a year split by
// months; again from the kept months, after a write to one month, after a
// change of membership, and once a lesson of today has begun.
TEST_F(PerformanceDashboardDataSourceTest, ADashboardSummedFromItsMonthsEqualsTheOnePass) {
  addAttendance(u"b-8"_s, u"s2"_s, false, u"late"_s);
  addAttendance(u"a-9"_s, u"s1"_s);
  addAttendance(u"b-later"_s, u"s2"_s);
  c().execute("UPDATE group_session_attendance SET performance_score = 4, is_homework_done = 1, "
              "recitation_score = 7, recitation_max_score = 13 WHERE session_id = 'a-9'");
  c().transaction([&] {
    for (int i = 0; i < 900; ++i) {
      const QString id = u"bulk-"_s + QString::number(i);
      addLesson({.id = id, .when = at(2023, 4, 1).addSecs(qint64(i) * 9 * 3600), .student = i % 3 == 0 ? u"s1"_s : u"s2"_s,
                 .status = i % 11 == 0 ? u"cancelled"_s : u"attended"_s});
      c().execute("UPDATE sessions SET performance_score = ?, homework = ?, recitation_score = ?, "
                  "recitation_max_score = 23, duration_minutes = ? WHERE id = ?",
                  {qint64(1 + i % 5), i % 2 == 0 ? u"done"_s : u"not_done"_s, qint64(i % 24), qint64(30 + i % 4 * 15), id});
    }
  });
  auto slices = std::make_shared<PerformanceDashboardSliceCache>();
  const PerformanceDashboardDataSource summed(*periods, slices);
  const std::vector<PerformanceReportPeriod> reports = {march, PerformanceReportPeriod::custom(at(2024, 1, 20), at(2024, 3, 4)),
                                                        PerformanceReportPeriod::custom(at(2023, 3, 11), at(2024, 3, 10))};
  const auto expectEqual = [&](const QDateTime& when, const char* step) {
    for (const auto& period : reports) {
      SCOPED_TRACE(step + (u" "_s + period.key()).toStdString());
      const PerformanceDashboard onePass = dashboard->dashboard(period, when);
      EXPECT_FALSE(onePass.students.empty());
      EXPECT_EQ(summed.dashboard(period, when), onePass);
    }
  };
  expectEqual(now, "first");
  expectEqual(now, "kept");
  const auto before = summed.dashboard(reports.back(), now);
  c().execute("UPDATE sessions SET performance_score = 1, recitation_score = 3 WHERE id IN ('bulk-700', 'bulk-701')");
  expectEqual(now, "after a write");
  EXPECT_NE(summed.dashboard(reports.back(), now), before);
  c().execute("UPDATE group_members SET left_at = ? WHERE student_id = 's2'", {at(2024, 3, 7)});
  expectEqual(now, "after a membership changed");
  expectEqual(at(2024, 3, 10, 18, 30), "once today's lesson began");
}

// Slices dropped for room are read again: a cache holding a few of a year's
// months gives the dashboards of one pass, and never holds more than its
// budget.
TEST_F(PerformanceDashboardDataSourceTest, ACacheWithRoomForAFewMonthsGivesTheSameDashboards) {
  addAttendance(u"a-9"_s, u"s1"_s);
  c().transaction([&] {
    for (int i = 0; i < 120; ++i)
      addLesson({.id = u"bulk-"_s + QString::number(i), .when = at(2023, 4, 1).addSecs(qint64(i) * 70 * 3600),
                 .student = i % 3 == 0 ? u"s1"_s : u"s2"_s});
  });
  const size_t budget = 6 * 1024;
  auto slices = std::make_shared<PerformanceDashboardSliceCache>(budget);
  const PerformanceDashboardDataSource summed(*periods, slices);
  const auto year = PerformanceReportPeriod::custom(at(2023, 3, 11), at(2024, 3, 10));
  for (const auto& period : {year, march, year}) {
    SCOPED_TRACE(period.key().toStdString());
    const PerformanceDashboard onePass = dashboard->dashboard(period, now);
    EXPECT_FALSE(onePass.students.empty());
    EXPECT_EQ(summed.dashboard(period, now), onePass);
    EXPECT_GT(slices->bytes(), 0u);
    EXPECT_LE(slices->bytes(), budget);
  }
}

}  // namespace
}  // namespace quorvi::testing
