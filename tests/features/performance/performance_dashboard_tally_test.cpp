/*
 * Checks that a dashboard added up from separately built slices equals one tallied straight from
 * the same lessons. SetUp fills two lists of projections, the period's and the previous period's,
 * and both routes read them without changing them. One route hands each projection to a single
 * tally; the other sorts them into three slices, finishes these and merges them. The two
 * dashboards are then compared part by part, first with the slices sharing one student index, then
 * with an index for each.
 */
#include "features/performance/domain/performance_dashboard_tally.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// March 2025 with February before it; students numbered out of their ids'
// order, two groups and a private student, an exam and a recitation.
class PerformanceDashboardTallyTest : public ::testing::Test {
protected:
  const PerformanceReportPeriod period = PerformanceReportPeriod::month(at(2025, 3, 1));
  const QDateTime now = at(2025, 3, 31, 23);
  // Goes up with each projection made, so even two members of one group on the same day get
  // different session ids.
  int nextSession = 0;

  struct Made {
    QString student;
    StudentSessionFollowUpProjection projection;
  };
  std::vector<Made> current, previous;

  StudentSessionFollowUpProjection make(const QString& student, std::optional<QString> group, int month, int day,
                                        qint64 rating, SessionFollowUpAttendance attendance) {
    StudentSessionFollowUpProjection p;
    p.sessionId = u"L"_s + QString::number(++nextSession);
    p.studentId = student;
    p.studentName = u"Name "_s + student;
    p.sessionDate = at(2025, month, day, 10);
    p.isGroupSession = group.has_value();
    p.groupId = group;
    if (group) p.groupName = u"Group "_s + *group;
    p.attendance = attendance;
    p.performanceScore = rating;
    // Of the days SetUp uses, 7 and 28 get an exam, scored 61 + 7/3 = 63.33 and 70.33. Thirds have
    // no exact binary value, so a sum can depend on the order of adding.
    if (day % 7 == 0) {
      StudentExamResult r;
      r.score.score = 61.0 + day / 3.0;
      r.exam.maxScore = 100;
      p.exams.push_back(r.exam);
      p.examResults.push_back(r);
    }
    if (day % 5 == 0) {
      p.recitationScore = day;
      p.recitationMaxScore = 37;
    }
    return p;
  }

  void SetUp() override {
    const std::vector<std::pair<QString, std::optional<QString>>> students = {
        {u"s9"_s, u"g2"_s}, {u"s1"_s, u"g1"_s}, {u"s5"_s, u"g1"_s}, {u"s3"_s, std::nullopt}, {u"s7"_s, u"g2"_s},
        {u"s2"_s, u"g1"_s}};
    for (int day = 1; day <= 28; day += 3) {
      for (size_t i = 0; i < students.size(); ++i) {
        const auto& [id, group] = students[i];
        // On day 1 the fourth student, s3, is absent, as (1 + 3) % 4 is 0; on day 4 it is s9 and
        // s7.
        const auto attendance = (day + int(i)) % 4 == 0 ? SessionFollowUpAttendance::absent
                                                        : SessionFollowUpAttendance::attended;
        const qint64 rating = 1 + (day + qint64(i)) % 5;
        current.push_back({id, make(id, group, 3, day, rating, attendance)});
        // The earlier rating is the current one moved three places within 1 to 5: 1 becomes 4 and
        // 5 becomes 3, so the two always differ. Day 28 is left out, which gives each student one
        // lesson fewer in February.
        if (day < 28) previous.push_back({id, make(id, group, 2, day, 1 + (rating + 2) % 5, attendance)});
      }
    }
  }

  // The period's days split at the 16th, each part a slice of its own;
  // the period before whole.
  PerformanceDashboard fromSlices(const std::shared_ptr<PerformanceStudentIndex>& first,
                                  const std::shared_ptr<PerformanceStudentIndex>& second,
                                  const std::shared_ptr<PerformanceStudentIndex>& before) const {
    const auto buckets = PerformanceDashboardTally::bucketDays(period, now);
    // Cuts the buckets to the days a to b, both included. A bucket crossing the split lands in
    // both slices: one of the 14th to the 20th would give 14 to 15 to the early slice and 16 to 20
    // to the late one.
    const auto inside = [&](qint64 a, qint64 b) {
      std::vector<PerformanceDashboardSlice::DayRange> out;
      for (const auto& [from, to] : buckets)
        if (from <= b && to >= a) out.emplace_back(std::max(from, a), std::min(to, b));
      return out;
    };
    const qint64 split = QDate(2025, 3, 16).toJulianDay();
    const qint64 start = QDate(2025, 3, 1).toJulianDay();
    const qint64 end = QDate(2025, 3, 31).toJulianDay();
    auto early = std::make_shared<PerformanceDashboardSlice>(QDate(2025, 3, 1), QDate(2025, 3, 15),
                                                             inside(start, split - 1), first);
    auto late = std::make_shared<PerformanceDashboardSlice>(QDate(2025, 3, 16), QDate(2025, 3, 31),
                                                            inside(split, end), second);
    auto february = std::make_shared<PerformanceDashboardSlice>(QDate(2025, 2, 1), QDate(2025, 2, 28),
                                                                std::vector<PerformanceDashboardSlice::DayRange>{}, before);
    for (const auto& m : current) (m.projection.sessionDate.date().day() < 16 ? early : late)->add(m.student, m.projection);
    for (const auto& m : previous) february->add(m.student, m.projection);
    // Comes after the last add and before the merge, which reads finished slices.
    for (auto* s : {&early, &late, &february}) (*s)->finish();
    return PerformanceDashboardTally::ofSlices(period, now, {early, late}, {february}).build();
  }

  PerformanceDashboard onePass() const {
    PerformanceDashboardTally tally(period, now);
    for (const auto& m : current) tally.add(m.student, m.projection);
    for (const auto& m : previous) tally.addPrevious(m.student, m.projection);
    return tally.build();
  }

  // Uses EXPECT rather than ASSERT, so one run reports each part that differs.
  static void expectSame(const PerformanceDashboard& a, const PerformanceDashboard& b) {
    EXPECT_EQ(a.students, b.students);
    EXPECT_EQ(a.groups, b.groups);
    EXPECT_EQ(a.attentionStudents, b.attentionStudents);
    EXPECT_EQ(a.mostImproved, b.mostImproved);
    EXPECT_EQ(a.declined, b.declined);
    EXPECT_EQ(a.activity, b.activity);
    EXPECT_EQ(a.overview, b.overview);
    EXPECT_EQ(a.trendBuckets, b.trendBuckets);
    EXPECT_EQ(a.attendance, b.attendance);
  }
};

TEST_F(PerformanceDashboardTallyTest, SlicesNumberedByOneIndexOrBySeveralAddUpAsOnePass) {
  const PerformanceDashboard whole = onePass();
  // Without these checks two empty dashboards would compare equal and prove nothing.
  ASSERT_EQ(whole.students.size(), 6u);
  ASSERT_EQ(whole.groups.size(), 2u);
  ASSERT_FALSE(whole.trendBuckets.empty());

  // The id zz has a number but no lesson, so it must not turn up among the six students.
  const auto shared = std::make_shared<PerformanceStudentIndex>();
  // Numbers given out of the ids' order before any slice is read.
  for (const QString& id : {u"s7"_s, u"zz"_s, u"s2"_s}) (void)shared->place(id);
  expectSame(fromSlices(shared, shared, shared), whole);
  expectSame(fromSlices(std::make_shared<PerformanceStudentIndex>(), std::make_shared<PerformanceStudentIndex>(),
                        std::make_shared<PerformanceStudentIndex>()),
             whole);
}

}  // namespace
}  // namespace quorvi::testing
