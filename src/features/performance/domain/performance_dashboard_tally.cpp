/*
 * Adds up the slices of a period and of the period before it, then turns the sums into the
 * dashboard's figures. Data comes in either one projection or lesson at a time, into slices the
 * tally makes for itself, or as ready slices through ofSlices(). The first read passes through
 * merged(), which finishes the tally's own slices, merges the lists once and lets them go; later
 * reads share those sums, and projections or lessons added after that first read are not counted.
 * build() makes the students' results first, derives the groups from them, and only then sorts and
 * filters both into the dashboard's lists.
 */
#include "features/performance/domain/performance_dashboard_tally.h"

#include "features/performance/domain/performance_dashboard_calculator.h"
#include "features/performance/domain/student_performance_calculator.h"
#include "features/performance/domain/student_performance_ranking.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace quorvi {

namespace {

// Compares by character code, not by the user's language, so the order is the same on each
// machine; \"Z\" comes before \"a\".
int dashboardOrdinal(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive); }

// stable_sort's order, found on positions: the large items move once, not
// at every step of the sort.
template <class T, class Before>
void dashboardStableSort(std::vector<T>& items, Before before) {
  // before() reads the items where they lie, so none may be moved until the whole order is known.
  // Each position occurs once in `order`, so no item is moved from twice.
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::ranges::stable_sort(order, [&](size_t a, size_t b) { return before(items[a], items[b]); });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (const size_t i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

// No values give no mean rather than 0, which would read as a real score.
std::optional<double> dashboardMean(const std::vector<double>& values) {
  if (values.empty()) return std::nullopt;
  double sum = 0;
  for (const double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

bool dashboardRankable(const StudentPeriodPerformance& s) { return StudentPerformanceRanking::isRankable(s.result); }

// Rankable students come first, by rank; the others follow by name. The id settles equal names, so
// two different students never compare as equal and the order does not depend on how they were
// listed.
bool dashboardStudentBefore(const StudentPeriodPerformance& a, const StudentPeriodPerformance& b) {
  const bool ra = dashboardRankable(a);
  const bool rb = dashboardRankable(b);
  if (ra != rb) return ra;
  if (ra) {
    if (const int c = StudentPerformanceRanking::compare(a.result, b.result); c != 0) return c < 0;
  }
  if (const int c = dashboardOrdinal(a.studentName, b.studentName); c != 0) return c < 0;
  return dashboardOrdinal(a.studentId, b.studentId) < 0;
}

// Groups with an average come first, the higher average leading. Attendance decides only between
// equal averages, and name and id settle the rest; groups without an average go straight to the
// name.
bool dashboardGroupBefore(const GroupPeriodPerformance& a, const GroupPeriodPerformance& b) {
  const bool ha = a.averageScore.has_value();
  const bool hb = b.averageScore.has_value();
  if (ha != hb) return ha;
  if (ha) {
    if (*a.averageScore != *b.averageScore) return *a.averageScore > *b.averageScore;
    // The -1 places a group without a rate behind one whose rate is 0.
    const double rateA = a.attendance.rate().value_or(-1);
    const double rateB = b.attendance.rate().value_or(-1);
    if (rateA != rateB) return rateA > rateB;
  }
  if (const int c = dashboardOrdinal(a.groupName, b.groupName); c != 0) return c < 0;
  return dashboardOrdinal(a.groupId, b.groupId) < 0;
}


// Only dimensions scored in both periods are compared, and a drop counts from 5 points on. Exam 80
// to 72 and homework 90 to 82 are both -8, so exam is returned; a lone drop from 70 to 66 returns
// nothing.
std::optional<PerformanceDimensionChange> dashboardLargestDecline(const StudentPerformanceResult& current,
                                                                  const StudentPerformanceResult& previous) {
  // The order of this table is the tie-break between equal declines, so moving a row changes
  // results.
  const std::pair<PerformanceDimension, std::optional<double> StudentPerformanceResult::*> dimensions[] = {
      {PerformanceDimension::exam, &StudentPerformanceResult::examScore},
      {PerformanceDimension::teacherRating, &StudentPerformanceResult::dailyPerformanceScore},
      {PerformanceDimension::attendance, &StudentPerformanceResult::attendanceScore},
      {PerformanceDimension::homework, &StudentPerformanceResult::homeworkScore},
      {PerformanceDimension::recitation, &StudentPerformanceResult::recitationScore},
  };
  std::optional<PerformanceDimensionChange> largest;
  for (const auto& [dimension, field] : dimensions) {
    const auto& before = previous.*field;
    const auto& now = current.*field;
    if (!before || !now) continue;
    const double change = *now - *before;
    if (change > -5) continue;
    // Strictly more negative: on equal changes the earlier dimension stays.
    if (!largest || change < largest->currentScore - largest->previousScore) largest = {dimension, *before, *now};
  }
  return largest;
}

// One score is not an average of a group: a group with a single rankable student gets none, and so
// no rank by score.
std::optional<double> dashboardAverageOfAtLeastTwo(const std::vector<double>& scores) {
  if (scores.size() < 2) return std::nullopt;
  return dashboardMean(scores);
}

// Tests each student against four independent rules and keeps those who meet at least one. The
// reasons are pushed in a fixed order, and the sort below uses the first of them, so the order of
// the tests matters.
std::vector<AttentionStudent> dashboardAttention(const std::vector<StudentPeriodPerformance>& students) {
  std::vector<AttentionStudent> attention;
  for (const auto& s : students) {
    std::vector<AttentionReason> reasons;
    // Stricter than the declined list of build(), which starts at -5: a change of -7 is listed
    // there but gives no reason here.
    if (const auto change = s.pointChange(); change && *change <= -10)
      reasons.push_back({AttentionReasonKind::performanceDeclined, *change, std::nullopt});
    if (s.result.hasEnoughData && s.result.overallScore && *s.result.overallScore < 60)
      reasons.push_back({AttentionReasonKind::lowPerformance, *s.result.overallScore, std::nullopt});
    // Fewer than 3 recorded lessons are too few to judge, since one absence would weigh too much.
    // The reason carries the number of absences beside the rate.
    if (const auto rate = s.attendance.rate(); s.attendance.recorded() >= 3 && rate && *rate < 75)
      reasons.push_back({AttentionReasonKind::lowAttendance, *rate, s.attendance.absent});
    // Late counts as having come. The student must have come at least 3 times and have no rated
    // session, exam, homework or recitation score; this reason has no score, only the number of
    // visits.
    const int came = s.attendance.attended + s.attendance.late;
    if (s.result.evaluatedSessionsCount == 0 && s.result.examsCount == 0 && !s.result.homeworkScore &&
        !s.result.recitationScore && came >= 3)
      reasons.push_back({AttentionReasonKind::missingEvaluations, std::nullopt, came});
    if (!reasons.empty()) attention.push_back({s, std::move(reasons)});
  }
  // Students with more reasons lead. Equal names keep the order they came in, which in build() is
  // the ranking.
  dashboardStableSort(attention, [](const AttentionStudent& a, const AttentionStudent& b) {
    if (a.reasons.size() != b.reasons.size()) return a.reasons.size() > b.reasons.size();
    // front() is valid, because students without a reason were not added.
    const auto ka = static_cast<int>(a.reasons.front().kind);
    const auto kb = static_cast<int>(b.reasons.front().kind);
    if (ka != kb) return ka < kb;
    return dashboardOrdinal(a.student.studentName, b.student.studentName) < 0;
  });
  return attention;
}

// Range ends are inclusive, at the day's last millisecond; the next bucket starts with the
// following day.
QDateTime dashboardDayEnd(const QDate& date) { return QDateTime(date, QTime(23, 59, 59, 999)); }

// Splits the period into consecutive buckets without gaps, each starting the day after the last
// one ended. The result is empty for a period of one day and for a period that starts after `now`.
std::vector<std::pair<QDateTime, QDateTime>> dashboardBucketRanges(const PerformanceReportPeriod& period,
                                                                   const QDateTime& now) {
  const auto granularity = PerformanceDashboardCalculator::trendGranularity(period);
  std::vector<std::pair<QDateTime, QDateTime>> ranges;
  if (granularity == PerformanceTrendGranularity::none) return ranges;
  const QDate first = period.start().date();
  const QDate last = period.end().date();
  QDate cursor = first;
  int counter = 0;
  while (cursor <= last) {
    const QDateTime start = cursor.startOfDay();
    // Buckets that start in the future are not made; one that has begun is made whole.
    if (start > now) break;
    QDate endDate;
    switch (granularity) {
      case PerformanceTrendGranularity::day: endDate = cursor; break;
      // Weeks run from the period's first day, whatever weekday it is. With day 1 as the first,
      // counter 1 ends at 1 + 7 + 6, day 14.
      case PerformanceTrendGranularity::week: endDate = first.addDays(counter * 7 + 6); break;
      // A period starting in mid-month gets a short first bucket: from 15 March it ends on 31
      // March, and the next starts on 1 April.
      case PerformanceTrendGranularity::month: endDate = QDate(cursor.year(), cursor.month(), cursor.daysInMonth()); break;
      case PerformanceTrendGranularity::none: break;
    }
    // Keeps the last bucket inside the period: in 30 days of weekly buckets the fifth starts on
    // day 29, would end on day 35 and is cut to day 30.
    endDate = std::min(endDate, last);
    ranges.emplace_back(start, dashboardDayEnd(endDate));
    cursor = endDate.addDays(1);
    ++counter;
  }
  return ranges;
}

// Adds counts, not rates, so a rate is worked out from the total and long slices weigh more than
// short ones.
void dashboardAddAttendance(PeriodAttendance& to, const PeriodAttendance& from) {
  to.attended += from.attended;
  to.late += from.late;
  to.absent += from.absent;
  to.excused += from.excused;
  to.notRecorded += from.notRecorded;
}

}  // namespace

// Named: the tally's sums, a type of the header, hold these.
namespace performance_dashboard_tally_detail {

// A student's share of one group: what the group's list of that student
// would hold, as sums.
struct MemberSums {
  StudentPerformanceAccumulator current;
  StudentPerformanceAccumulator previous;
  // Of the current period alone; merge() takes only score sums from the previous period for a
  // member.
  PeriodAttendance attendance;
  // Of the first projection of the period in the group.
  QString firstStudentName;
  QString firstGroupName;
};

// One group's sums over the slices. An entry can exist through the previous period alone, since
// its members' earlier scores are kept here too.
struct GroupSums {
  // By the student's rank among the ids: in that order, as the students'
  // lists are.
  std::map<int, MemberSums> members;
  PeriodAttendance attendance;
  // Held lessons and lessons with projections of the period.
  int lessonCount = 0;
  // Stays false when only held lessons or the previous period brought the group in; groupsOf()
  // needs it or a lessonCount above 0.
  bool inPeriod = false;
};

// How many of a student's projections fall in one group, with the group name of the earliest of
// them for when no other name is known.
struct GroupShare {
  int count = 0;
  QString firstGroupName;
};

// One student's sums over the slices. Each number in the view gets an entry, so one with no
// projections at all has zero counts, and readers must test count() before using a result.
struct StudentSums {
  StudentPerformanceAccumulator current;
  StudentPerformanceAccumulator previous;
  PeriodAttendance attendance;
  // Projections by group id, for the group the student mostly came to.
  std::map<QString, GroupShare> groups;
  QString firstName;
  // Per trend bucket; sized on the first projection in a bucket.
  std::vector<StudentPerformanceAccumulator> buckets;
  bool evaluated = false;
  bool absent = false;
  bool attendedNotEvaluated = false;
};

}  // namespace performance_dashboard_tally_detail

namespace {

using performance_dashboard_tally_detail::GroupShare;
using performance_dashboard_tally_detail::GroupSums;
using performance_dashboard_tally_detail::MemberSums;
using performance_dashboard_tally_detail::StudentSums;

using SlicePointer = std::shared_ptr<const PerformanceDashboardSlice>;

}  // namespace

// The state behind the tally, in two stages: names, buckets and slices as they are handed in, then
// the sums that merge() makes of the slices. The sums are empty until merged() has run.
struct PerformanceDashboardTally::Sums {
  Sums(PerformanceReportPeriod p, QDateTime n) : period(std::move(p)), now(std::move(n)) {}
  PerformanceReportPeriod period;
  QDateTime now;
  QHash<QString, QString> studentNames;
  QHash<QString, QString> groupNames;
  std::optional<QDateTime> nextLessonStart;
  std::vector<std::pair<QDateTime, QDateTime>> bucketRanges;
  // The days of bucketRanges, index for index; slices are matched by whole days, while the ranges
  // are what trend() hands out.
  std::vector<std::pair<qint64, qint64>> bucketDays;
  // What add(), addPrevious() and addLesson() are given, when they are used.
  std::shared_ptr<PerformanceDashboardSlice> ownCurrent;
  std::shared_ptr<PerformanceDashboardSlice> ownPrevious;
  // The period's slices and the period before's, in day order.
  std::vector<SlicePointer> current;
  // Both lists are emptied by merge(). Day order matters, because the first names are taken from
  // the earliest slice.
  std::vector<SlicePointer> previousSlices;

  // The students' numbers of the slices (and of add()).
  std::shared_ptr<PerformanceStudentIndex> index = std::make_shared<PerformanceStudentIndex>();

  // The slices added up, by merge().
  // The students' ids and ranks by number, taken once every slice was made.
  std::shared_ptr<const PerformanceStudentIndex::View> view;
  // By the student's number; visited by rank, the order the dashboard's
  // input lists students in.
  std::vector<StudentSums> students;
  QHash<QString, GroupSums> groups;
  PerformanceDashboardSlice::LessonCounts lessons;
  PeriodAttendance attendance;
  PeriodAttendance previousAttendance;
  std::vector<PeriodAttendance> bucketAttendance;
  std::vector<int> bucketLessons;
  int teacherRatingCount = 0;
  int homeworkRecordedCount = 0;
  int homeworkDoneCount = 0;
  int recitationCount = 0;
  int gradedExamCount = 0;

  // Guards against a second merge(), which would start from sums already filled.
  bool merged = false;

  void merge();
  [[nodiscard]] StudentPeriodPerformance overallOf(const QString& studentId, const StudentSums& s) const;
  [[nodiscard]] StudentPeriodPerformance memberOf(const QString& studentId, const QString& groupId,
                                                  const MemberSums& m) const;
  // `overall` by the students' places.
  [[nodiscard]] std::vector<GroupPeriodPerformance> groupsOf(
      const std::vector<const StudentPeriodPerformance*>& overall) const;
};

namespace {

// A trend needs a rankable result in both periods. largestDecline is looked for only when the
// overall score fell, so a student who improved overall shows none even if one dimension dropped;
// a set trend also means previousResult is there to read.
void dashboardFillTrend(StudentPeriodPerformance& s) {
  if (s.previousResult && StudentPerformanceRanking::isRankable(s.result) &&
      StudentPerformanceRanking::isRankable(*s.previousResult))
    s.trend = PerformanceTrendCalculator::compare(s.result, *s.previousResult);
  if (s.trend && s.trend->currentScore < s.trend->previousScore)
    s.largestDecline = dashboardLargestDecline(s.result, *s.previousResult);
}

}  // namespace

// Turns a student's sums over all groups into a performance. A name given to the tally wins over
// the one in the first projection, and previousResult stays absent when the previous period had no
// projections.
StudentPeriodPerformance PerformanceDashboardTally::Sums::overallOf(const QString& studentId,
                                                                    const StudentSums& sums) const {
  StudentPeriodPerformance s;
  s.studentId = studentId;
  const auto named = studentNames.constFind(studentId);
  s.studentName = named != studentNames.cend() ? *named : sums.firstName;
  s.result = sums.current.result();
  if (sums.previous.count() > 0) s.previousResult = sums.previous.result();
  // The group with the most projections; the smallest id among equal counts.
  int best = 0;
  for (const auto& [id, share] : sums.groups) {
    // The map goes through ids in ascending order, so the strict comparison lets a later id win
    // only with more projections: with a = 3, b = 3 and c = 4, a is taken first and then c.
    if (share.count > best) {
      s.groupId = id;
      best = share.count;
    }
  }
  if (s.groupId) {
    // The name from the projections is the fallback for a group that was not named; the lookup
    // with at() holds, since the id came from this same map.
    if (const auto found = groupNames.constFind(*s.groupId); found != groupNames.cend()) s.groupName = *found;
    else s.groupName = sums.groups.at(*s.groupId).firstGroupName;
  }
  s.attendance = sums.attendance;
  s.sessionCount = sums.current.count();
  dashboardFillTrend(s);
  return s;
}

// Same steps as overallOf(), but over the student's share of one group, so score, trend and
// session count speak of that group alone.
StudentPeriodPerformance PerformanceDashboardTally::Sums::memberOf(const QString& studentId, const QString& groupId,
                                                                   const MemberSums& m) const {
  StudentPeriodPerformance s;
  s.studentId = studentId;
  const auto named = studentNames.constFind(studentId);
  s.studentName = named != studentNames.cend() ? *named : m.firstStudentName;
  s.result = m.current.result();
  if (m.previous.count() > 0) s.previousResult = m.previous.result();
  s.groupId = groupId;
  if (const auto found = groupNames.constFind(groupId); found != groupNames.cend()) s.groupName = *found;
  else if (m.current.count() > 0) s.groupName = m.firstGroupName;
  s.attendance = m.attendance;
  s.sessionCount = m.current.count();
  dashboardFillTrend(s);
  return s;
}


// `overall` holds each student's performance over all their lessons: a member
// whose lessons of both periods all belong to the group has exactly that one
// in the group, and it is not worked out again.
std::vector<GroupPeriodPerformance> PerformanceDashboardTally::Sums::groupsOf(
    const std::vector<const StudentPeriodPerformance*>& overall) const {
  // Equal counts in both periods show that the student has no lessons outside this group, so the
  // overall result, including its groupId, fits the group as it is. With 5 projections in all and
  // 4 in the group, the share is worked out by memberOf().
  const auto wholeOf = [&](int rank, const MemberSums& m) -> const StudentPeriodPerformance* {
    const auto place = static_cast<size_t>(view->byRank[static_cast<size_t>(rank)]);
    const StudentPeriodPerformance* found = overall[place];
    // Empty for a student without projections in the current period, for whom build() makes no
    // performance.
    if (found == nullptr) return nullptr;
    const auto& sums = students[place];
    if (m.current.count() != sums.current.count() || m.previous.count() != sums.previous.count()) return nullptr;
    return found;
  };
  // The groups with projections of the period, or held lessons; the order
  // is the sort's below.
  std::vector<const QString*> groupIds;
  // Leaves out groups known only from the previous period.
  for (auto it = groups.cbegin(); it != groups.cend(); ++it)
    if (it->inPeriod || it->lessonCount > 0) groupIds.push_back(&it.key());

  std::vector<GroupPeriodPerformance> result;
  result.reserve(groupIds.size());
  for (const QString* id : groupIds) {
    const QString& groupId = *id;
    const GroupSums& sums = *groups.constFind(groupId);
    GroupPeriodPerformance g;
    g.groupId = groupId;
    std::vector<StudentPeriodPerformance> rankable;
    QString firstName;
    bool named = false;
    // Members are visited in id order, so the fallback group name and the order of the scores do
    // not depend on the slices' numbering.
    for (const auto& [rank, m] : sums.members) {
      // A member of the previous period only is not counted as a student of the group now, but
      // does enter the previous average below.
      if (m.current.count() == 0) continue;
      if (const auto* whole = wholeOf(rank, m)) {
        if (dashboardRankable(*whole)) rankable.push_back(*whole);
      } else {
        auto member = memberOf(view->ids[static_cast<size_t>(view->byRank[static_cast<size_t>(rank)])], groupId, m);
        if (dashboardRankable(member)) rankable.push_back(std::move(member));
      }
      if (!named) {
        firstName = m.firstGroupName;
        named = true;
      }
      // Counts members whether rankable or not; rankableCount holds the smaller figure behind the
      // average.
      ++g.studentCount;
    }
    // Puts the best member in front, which topStudent below relies on.
    std::ranges::stable_sort(rankable, dashboardStudentBefore);
    std::vector<double> scores;
    for (const auto& m : rankable) scores.push_back(*m.result.overallScore);
    g.averageScore = dashboardAverageOfAtLeastTwo(scores);
    g.rankableCount = static_cast<int>(rankable.size());

    std::vector<double> previousScores;
    // Goes over whoever had projections in the previous period, so the two averages can be of
    // different students when members came or left.
    for (const auto& [rank, m] : sums.members) {
      if (m.previous.count() == 0) continue;
      const auto* whole = wholeOf(rank, m);
      // Reuses the result overallOf() already made when the member is whole; otherwise it is
      // computed from the group's share.
      const auto result = whole && whole->previousResult ? *whole->previousResult : m.previous.result();
      if (StudentPerformanceRanking::isRankable(result)) previousScores.push_back(*result.overallScore);
    }
    g.previousAverageScore = dashboardAverageOfAtLeastTwo(previousScores);

    if (const auto found = groupNames.constFind(groupId); found != groupNames.cend()) g.groupName = *found;
    else if (named) g.groupName = firstName;
    g.lessonCount = sums.lessonCount;
    g.attendance = sums.attendance;
    g.trend = PerformanceTrendCalculator::compareScores(g.averageScore, g.previousAverageScore);
    // An average exists only from two rankable members on, so front() is valid here; a group with
    // one rankable member names no top student.
    if (g.averageScore) g.topStudent = rankable.front();
    result.push_back(std::move(g));
  }
  return result;
}

// Adds the slices up in three steps: bring the students' numbers into one index, take the view
// with everyone's rank, then add the current slices and after them the previous ones. The view
// fixes the size of `students`, so no number may be given out between these steps.
void PerformanceDashboardTally::Sums::merge() {
  // Finds the period's bucket for a day as the slice does for its own: the last bucket starting on
  // or before it, or -1 when that one ends too early.
  const auto bucketOfDay = [&](qint64 day) {
    const auto after = std::ranges::upper_bound(bucketDays, day, {}, &std::pair<qint64, qint64>::first);
    if (after == bucketDays.begin()) return -1;
    const auto found = std::prev(after);
    return day <= found->second ? static_cast<int>(found - bucketDays.begin()) : -1;
  };
  bucketAttendance.assign(bucketDays.size(), {});
  bucketLessons.assign(bucketDays.size(), 0);
  // A slice numbered by another index has its students numbered by this
  // one first; then every number present has its rank.
  std::vector<std::vector<int>> translated(current.size() + previousSlices.size());
  {
    // `at` counts through the current slices and then the previous ones; sliceAt below walks the
    // same order, so the two must stay in step.
    size_t at = 0;
    for (const auto* list : {&current, &previousSlices}) {
      for (const SlicePointer& slice : *list) {
        if (slice->studentIndex() != index) {
          const auto theirs = slice->studentIndex()->view();
          // Maps the slice's number to this index's: if the slice numbers x and y as 0 and 1, and
          // this index has y as 0 and then gives x 1, the entry becomes 1, 0.
          for (const QString& id : theirs->ids) translated[at].push_back(index->place(id));
        }
        ++at;
      }
    }
  }
  // Taken only after the translation, or students numbered there would have neither a rank nor a
  // place in `students`.
  view = index->view();
  students.resize(view->ids.size());
  size_t sliceAt = 0;
  for (const SlicePointer& slice : current) {
    const std::vector<int>& theirs = translated[sliceAt++];
    // An empty table means the slice shares this index, or has no students, so its numbers are
    // used as they are.
    const auto placeOf = [&](int place) { return theirs.empty() ? place : theirs[static_cast<size_t>(place)]; };
    const auto rankOf = [&](int place) { return view->rank[static_cast<size_t>(placeOf(place))]; };
    // Each of the slice's buckets lies in one of the period's; a slice
    // without buckets of its own lies in one bucket whole, or in none.
    std::vector<int> bucketOfSlice;
    for (const auto& [first, last] : slice->buckets()) bucketOfSlice.push_back(bucketOfDay(first));
    int whole = -1;
    if (slice->buckets().empty()) {
      const int b = bucketOfDay(slice->first().toJulianDay());
      // Both ends must lie in the same bucket. A slice of days for which no bucket was made, such
      // as a month still to come, keeps -1 and adds to the totals only.
      if (b >= 0 && slice->last().toJulianDay() <= bucketDays[static_cast<size_t>(b)].second) whole = b;
    }
    for (const auto& [place, ps] : slice->students) {
      StudentSums& s = students[static_cast<size_t>(placeOf(place))];
      // Tested before append(), so the name is that of the earliest slice in which the student
      // appears.
      if (s.current.count() == 0) s.firstName = ps.firstName;
      s.current.append(ps.sums);
      dashboardAddAttendance(s.attendance, ps.attendance);
      for (const auto& [groupId, share] : ps.groups) {
        GroupShare& mine = s.groups[groupId];
        if (mine.count == 0) mine.firstGroupName = share.firstGroupName;
        mine.count += share.count;
      }
      // Runs only for a slice without buckets of its own, whose students have no bucket sums
      // either, so nothing is added twice with the loop below.
      if (whole >= 0) {
        if (s.buckets.empty()) s.buckets.resize(bucketDays.size());
        s.buckets[static_cast<size_t>(whole)].append(ps.sums);
      }
      for (size_t j = 0; j < ps.buckets.size(); ++j) {
        if (ps.buckets[j].count() == 0 || bucketOfSlice[j] < 0) continue;
        // A student who reaches no bucket keeps an empty vector, which trend() passes over.
        if (s.buckets.empty()) s.buckets.resize(bucketDays.size());
        s.buckets[static_cast<size_t>(bucketOfSlice[j])].append(ps.buckets[j]);
      }
      s.evaluated = s.evaluated || ps.evaluated;
      s.absent = s.absent || ps.absent;
      s.attendedNotEvaluated = s.attendedNotEvaluated || ps.attendedNotEvaluated;
    }
    for (auto it = slice->groups.cbegin(); it != slice->groups.cend(); ++it) {
      GroupSums& g = groups[it.key()];
      g.inPeriod = g.inPeriod || it->projected;
      // Adding counts is right only while a session lies in one slice; slices that shared a
      // session would count it twice.
      g.lessonCount += it->lessonCount;
      dashboardAddAttendance(g.attendance, it->attendance);
      for (const auto& [place, pm] : it->members) {
        // Keyed by rank, not by number, so that the map runs in id order.
        MemberSums& m = g.members[rankOf(place)];
        if (m.current.count() == 0) {
          m.firstStudentName = pm.firstStudentName;
          m.firstGroupName = pm.firstGroupName;
        }
        m.current.append(pm.sums);
        dashboardAddAttendance(m.attendance, pm.attendance);
      }
    }
    dashboardAddAttendance(attendance, slice->attendance);
    const auto& l = slice->lessons;
    lessons.total += l.total;
    lessons.happened += l.happened;
    lessons.cancelled += l.cancelled;
    lessons.postponed += l.postponed;
    lessons.unrecorded += l.unrecorded;
    lessons.upcoming += l.upcoming;
    lessons.privateLessons += l.privateLessons;
    lessons.groupLessons += l.groupLessons;
    // Sum and count are kept apart so the average is over lessons: 60 and 60 in one slice and 90
    // in the next give 210 / 3 = 70, not the 75 of averaging the slices.
    lessons.durationSum += l.durationSum;
    lessons.durationCount += l.durationCount;
    if (whole >= 0) {
      dashboardAddAttendance(bucketAttendance[static_cast<size_t>(whole)], slice->attendance);
      // Only lessons that happened, to match the slice's own bucketLessons, which leave out
      // upcoming, cancelled and postponed ones.
      bucketLessons[static_cast<size_t>(whole)] += l.happened;
    }
    for (size_t j = 0; j < bucketOfSlice.size(); ++j) {
      if (bucketOfSlice[j] < 0) continue;
      dashboardAddAttendance(bucketAttendance[static_cast<size_t>(bucketOfSlice[j])], slice->bucketAttendance[j]);
      bucketLessons[static_cast<size_t>(bucketOfSlice[j])] += slice->bucketLessons[j];
    }
    teacherRatingCount += slice->teacherRatingCount;
    homeworkRecordedCount += slice->homeworkRecordedCount;
    homeworkDoneCount += slice->homeworkDoneCount;
    recitationCount += slice->recitationCount;
    gradedExamCount += slice->gradedExamCount;
  }
  // The previous period gives only score sums and overall attendance. Its lessons, activity counts
  // and group attendance are not used, and sliceAt goes on from where the current slices ended.
  for (const SlicePointer& slice : previousSlices) {
    const std::vector<int>& theirs = translated[sliceAt++];
    const auto placeOf = [&](int place) { return theirs.empty() ? place : theirs[static_cast<size_t>(place)]; };
    for (const auto& [place, ps] : slice->students) students[static_cast<size_t>(placeOf(place))].previous.append(ps.sums);
    for (auto it = slice->groups.cbegin(); it != slice->groups.cend(); ++it) {
      // A group with held lessons but no projections would only add an empty entry.
      if (it->members.empty()) continue;
      GroupSums& g = groups[it.key()];
      for (const auto& [place, pm] : it->members)
        g.members[view->rank[static_cast<size_t>(placeOf(place))]].previous.append(pm.sums);
    }
    dashboardAddAttendance(previousAttendance, slice->attendance);
  }
  // The sums now hold everything the readers need, so the tally gives up its share in the slices.
  current.clear();
  previousSlices.clear();
}

// The buckets are fixed here, before a slice exists, because ownCurrent() cuts its slice by them.
PerformanceDashboardTally::PerformanceDashboardTally(PerformanceReportPeriod period, QDateTime now)
    : d_(std::make_unique<Sums>(std::move(period), std::move(now))) {
  d_->bucketRanges = dashboardBucketRanges(d_->period, d_->now);
  for (const auto& [start, end] : d_->bucketRanges)
    d_->bucketDays.emplace_back(start.date().toJulianDay(), end.date().toJulianDay());
}

// Defined here, where Sums is complete, because destroying or replacing the owned Sums needs its
// full definition.
PerformanceDashboardTally::~PerformanceDashboardTally() = default;
PerformanceDashboardTally::PerformanceDashboardTally(PerformanceDashboardTally&&) noexcept = default;
PerformanceDashboardTally& PerformanceDashboardTally::operator=(PerformanceDashboardTally&&) noexcept = default;

// Feeds a whole input through the same calls a caller could make one by one. The maps give the
// students in id order, and each list is added in its own order, as the slice asks.
PerformanceDashboardTally PerformanceDashboardTally::of(const PerformanceDashboardInput& input, const QDateTime& now) {
  PerformanceDashboardTally tally(input.period, now);
  for (const auto& [id, name] : input.studentNames) tally.d_->studentNames.insert(id, name);
  for (const auto& [id, name] : input.groupNames) tally.d_->groupNames.insert(id, name);
  for (const auto& [studentId, list] : input.projections)
    for (const auto& p : list) tally.add(studentId, p);
  for (const auto& [studentId, list] : input.previousProjections)
    for (const auto& p : list) tally.addPrevious(studentId, p);
  for (const auto& fact : input.lessons) tally.addLesson(fact);
  tally.d_->nextLessonStart = input.nextLessonStart;
  return tally;
}

// Takes slices made elsewhere, which must be finished already: merged() finishes only the tally's
// own, and an unfinished slice would bring group lesson counts of 0 and no unrecorded lessons.
// Names and the next lesson start are not part of slices and have to be set separately.
PerformanceDashboardTally PerformanceDashboardTally::ofSlices(PerformanceReportPeriod period, QDateTime now,
                                                              std::vector<SlicePointer> current,
                                                              std::vector<SlicePointer> previous) {
  PerformanceDashboardTally tally(std::move(period), std::move(now));
  // Slices of one cache share its numbers.
  for (const auto* list : {&current, &previous}) {
    // The first slice at hand lends its index, so slices that share it need no translation in
    // merge(). With no slices the tally keeps its own empty index.
    if (!list->empty() && list->front()) {
      tally.d_->index = list->front()->studentIndex();
      break;
    }
  }
  tally.d_->current = std::move(current);
  tally.d_->previousSlices = std::move(previous);
  return tally;
}

// Lets a caller cut slices along the buckets a tally of the same period and `now` will use, so
// that each slice bucket falls into one of the tally's.
std::vector<PerformanceDashboardSlice::DayRange> PerformanceDashboardTally::bucketDays(
    const PerformanceReportPeriod& period, const QDateTime& now) {
  std::vector<PerformanceDashboardSlice::DayRange> days;
  for (const auto& [start, end] : dashboardBucketRanges(period, now))
    days.emplace_back(start.date().toJulianDay(), end.date().toJulianDay());
  return days;
}

// A later name replaces an earlier one. Names are looked up when a performance is made, not in
// merge(), so they count as long as they are set before build().
void PerformanceDashboardTally::nameStudent(const QString& studentId, const QString& name) {
  d_->studentNames.insert(studentId, name);
}

void PerformanceDashboardTally::nameGroup(const QString& groupId, const QString& name) {
  d_->groupNames.insert(groupId, name);
}

// Made on first use, so a tally built from ready slices gets no extra one. The slice is held
// twice: here for adding, and in `current`, where merge() finds it.
PerformanceDashboardSlice& PerformanceDashboardTally::ownCurrent() {
  Sums& d = *d_;
  if (!d.ownCurrent) {
    d.ownCurrent = std::make_shared<PerformanceDashboardSlice>(d.period.start().date(), d.period.end().date(),
                                                               d.bucketDays, d.index);
    d.current.push_back(d.ownCurrent);
  }
  return *d.ownCurrent;
}

void PerformanceDashboardTally::add(const QString& studentId, const StudentSessionFollowUpProjection& p) {
  ownCurrent().add(studentId, p);
}

void PerformanceDashboardTally::addPrevious(const QString& studentId, const StudentSessionFollowUpProjection& p) {
  Sums& d = *d_;
  if (!d.ownPrevious) {
    const auto previous = d.period.previous();
    // Has no buckets, since the trend covers the current period only, but shares the index, so a
    // student has the same number in both periods.
    d.ownPrevious = std::make_shared<PerformanceDashboardSlice>(previous.start().date(), previous.end().date(),
                                                                std::vector<PerformanceDashboardSlice::DayRange>{},
                                                                d.index);
    d.previousSlices.push_back(d.ownPrevious);
  }
  d.ownPrevious->add(studentId, p);
}

void PerformanceDashboardTally::addLesson(PerformanceLessonFact lesson) { ownCurrent().addLesson(lesson); }

void PerformanceDashboardTally::setNextLessonStart(const std::optional<QDateTime>& start) {
  d_->nextLessonStart = start;
}

// Each reader comes through here. Though const, it changes the sums behind d_ on the first call,
// so that call must not run on two threads at once.
const PerformanceDashboardTally::Sums& PerformanceDashboardTally::merged() const {
  Sums& d = *d_;
  // finish() has to come before merge(), which reads the group counts it makes. Dropping the
  // pointers afterwards keeps a later read from finishing the slice again; the lists still hold it
  // for the merge.
  if (d.ownCurrent) d.ownCurrent->finish();
  if (d.ownPrevious) d.ownPrevious->finish();
  d.ownCurrent.reset();
  d.ownPrevious.reset();
  if (!d.merged) {
    d.merge();
    d.merged = true;
  }
  return d;
}

LessonStatistics PerformanceDashboardTally::lessonStatistics() const {
  const Sums& d = merged();
  LessonStatistics stats;
  stats.total = d.lessons.total;
  stats.happened = d.lessons.happened;
  stats.cancelled = d.lessons.cancelled;
  stats.postponed = d.lessons.postponed;
  stats.unrecorded = d.lessons.unrecorded;
  stats.upcoming = d.lessons.upcoming;
  stats.privateLessons = d.lessons.privateLessons;
  stats.groupLessons = d.lessons.groupLessons;
  // Without a usable duration the average stays unset instead of dividing by 0.
  if (d.lessons.durationCount > 0)
    stats.averageDurationMinutes = d.lessons.durationSum / static_cast<double>(d.lessons.durationCount);

  // Days still to come must not thin out the weekly rate, so it is measured up to `now` or the
  // period's end, whichever is first. A period that has not begun gets no rate.
  const QDateTime lastDay = std::min(d.period.end(), d.now);
  if (!(lastDay < d.period.start())) {
    const qint64 elapsed = d.period.start().date().daysTo(lastDay.date()) + 1;
    // Short periods and the first six days give no rate. Ten days into a 30-day period with 5
    // lessons held, it is 5 / (10 / 7) = 3.5 a week.
    if (d.period.dayCount() >= 8 && elapsed >= 7)
      stats.lessonsPerWeek = stats.happened / (static_cast<double>(elapsed) / 7.0);
  }
  return stats;
}

std::vector<PerformanceTrendBucket> PerformanceDashboardTally::trend() const {
  const Sums& d = merged();
  const size_t count = d.bucketRanges.size();
  std::vector<std::vector<double>> scores(count);
  // Going by rank adds the scores in id order, so rounding in the mean does not vary with the
  // numbering.
  for (const int place : d.view->byRank) {
    const StudentSums& s = d.students[static_cast<size_t>(place)];
    for (size_t b = 0; b < s.buckets.size(); ++b) {
      if (s.buckets[b].count() == 0) continue;
      // No minimum of rated lessons inside a bucket.
      if (const auto score = s.buckets[b].result().overallScore) scores[b].push_back(*score);
    }
  }
  std::vector<PerformanceTrendBucket> buckets;
  for (size_t b = 0; b < count; ++b) {
    PerformanceTrendBucket bucket{.start = d.bucketRanges[b].first, .end = d.bucketRanges[b].second};
    // A bucket without scores is still listed, with no average, so the trend keeps its gaps in
    // place.
    bucket.averageScore = dashboardMean(scores[b]);
    bucket.attendanceRate = d.bucketAttendance[b].rate();
    bucket.lessonCount = d.bucketLessons[b];
    buckets.push_back(std::move(bucket));
  }
  return buckets;
}

// Takes the counters as summed and sorts the given performances into lists by the flags of their
// students. The lists keep the order of `students`, so in build() they follow the ranking.
PeriodActivity PerformanceDashboardTally::activity(const std::vector<StudentPeriodPerformance>& students) const {
  const Sums& d = merged();
  PeriodActivity a;
  a.teacherRatingCount = d.teacherRatingCount;
  a.homeworkRecordedCount = d.homeworkRecordedCount;
  a.homeworkDoneCount = d.homeworkDoneCount;
  a.recitationCount = d.recitationCount;
  a.gradedExamCount = d.gradedExamCount;
  for (const auto& s : students) {
    const auto found = d.index->find(s.studentId);
    // Passes over an id unknown to the index, or numbered after the view was taken, for which
    // there are no sums.
    if (!found || static_cast<size_t>(*found) >= d.students.size()) continue;
    const StudentSums& sums = d.students[static_cast<size_t>(*found)];
    // The tests are independent, so one student can appear in several lists.
    if (sums.evaluated) a.evaluatedStudents.push_back(s);
    if (sums.absent) a.absentStudents.push_back(s);
    if (sums.attendedNotEvaluated) a.attendedNotEvaluatedStudents.push_back(s);
  }
  return a;
}

// Assembles the whole dashboard from one merge. The order of steps matters: groups use pointers
// into the unsorted students, the lists rely on the sorted ones, and the return moves the vectors
// out, so whatever reads them must come before it.
PerformanceDashboard PerformanceDashboardTally::build() const {
  const Sums& d = merged();
  std::vector<StudentPeriodPerformance> students;
  std::vector<size_t> placeOfStudent;
  for (const int place : d.view->byRank) {
    const auto i = static_cast<size_t>(place);
    // Someone seen only in the previous period gets no entry, though their earlier score still
    // enters the previous average.
    if (d.students[i].current.count() == 0) continue;
    students.push_back(d.overallOf(d.view->ids[i], d.students[i]));
    placeOfStudent.push_back(i);
  }
  std::vector<const StudentPeriodPerformance*> overall(d.students.size(), nullptr);
  // The addresses are taken once `students` has stopped growing, since a push_back could move its
  // elements.
  for (size_t i = 0; i < students.size(); ++i) overall[placeOfStudent[i]] = &students[i];
  // Must come before the sort, which moves the students into a new vector and leaves the pointers
  // in `overall` useless. The groups keep copies, so they are not affected.
  auto groups = d.groupsOf(overall);
  dashboardStableSort(students, dashboardStudentBefore);
  dashboardStableSort(groups, dashboardGroupBefore);

  std::vector<double> rankableScores;
  std::optional<StudentPeriodPerformance> studentOfThePeriod;
  for (const auto& s : students) {
    if (!dashboardRankable(s)) continue;
    // The list is sorted with the best rankable student first, so the first one met is the best.
    if (!studentOfThePeriod) studentOfThePeriod = s;
    rankableScores.push_back(*s.result.overallScore);
  }

  std::vector<StudentPeriodPerformance> improved, declined, lowAttendance;
  for (const auto& s : students) {
    // A student without a comparison counts as unchanged and enters neither list; a change of
    // exactly 5 either way does enter.
    const double change = s.pointChange().value_or(0);
    if (change >= 5) improved.push_back(s);
    if (change <= -5) declined.push_back(s);
    if (const auto rate = s.attendance.rate(); s.attendance.recorded() >= 3 && rate && *rate < 75)
      lowAttendance.push_back(s);
  }
  // The sort is stable, so students with equal gains stay in ranking order.
  dashboardStableSort(improved, [](const auto& a, const auto& b) {
    return a.pointChange().value_or(0) > b.pointChange().value_or(0);
  });
  dashboardStableSort(declined, [](const auto& a, const auto& b) {
    return a.pointChange().value_or(0) < b.pointChange().value_or(0);
  });
  dashboardStableSort(lowAttendance, [](const auto& a, const auto& b) {
    // Reading the rate directly is allowed because only students with one were put in the list.
    return *a.attendance.rate() < *b.attendance.rate();
  });
  std::vector<GroupPeriodPerformance> lowAttendanceGroups;
  // A group needs 5 recorded attendances, where a single student needs 3.
  for (const auto& g : groups)
    if (const auto rate = g.attendance.rate(); g.attendance.recorded() >= 5 && rate && *rate < 75)
      lowAttendanceGroups.push_back(g);
  std::ranges::stable_sort(lowAttendanceGroups, [](const auto& a, const auto& b) {
    return *a.attendance.rate() < *b.attendance.rate();
  });

  auto attention = dashboardAttention(students);
  std::vector<double> previousScores;
  // Covers all students with projections in the previous period, including those with none now, so
  // the overview compares two periods and not the same set of students.
  for (const int place : d.view->byRank) {
    const StudentSums& s = d.students[static_cast<size_t>(place)];
    if (s.previous.count() == 0) continue;
    const auto result = s.previous.result();
    if (StudentPerformanceRanking::isRankable(result)) previousScores.push_back(*result.overallScore);
  }
  auto lessons = lessonStatistics();

  PerformanceOverview overview;
  overview.averageScore = dashboardMean(rankableScores);
  overview.previousAverageScore = dashboardMean(previousScores);
  overview.trend = PerformanceTrendCalculator::compareScores(overview.averageScore, overview.previousAverageScore);
  overview.attendanceRate = d.attendance.rate();
  overview.previousAttendanceRate = d.previousAttendance.rate();
  // The change is given only with at least 3 records on both sides; both rates are read directly
  // on the strength of that.
  if (d.attendance.recorded() >= 3 && d.previousAttendance.recorded() >= 3)
    overview.attendanceRateChange = *overview.attendanceRate - *overview.previousAttendanceRate;
  overview.studentCount = static_cast<int>(students.size());
  overview.rankableCount = static_cast<int>(rankableScores.size());
  // Counts the lessons that took place, not lessons.total, which includes cancelled, postponed and
  // upcoming ones.
  overview.lessonCount = lessons.happened;
  overview.improvedCount = static_cast<int>(improved.size());
  overview.declinedCount = static_cast<int>(declined.size());
  overview.attentionCount = static_cast<int>(attention.size());

  std::optional<GroupPeriodPerformance> bestGroup;
  // Groups with an average were sorted to the front, so the first match is the best group; if no
  // group has one, bestGroup stays empty.
  if (const auto first = std::ranges::find_if(groups, [](const auto& g) { return g.averageScore.has_value(); });
      first != groups.end())
    bestGroup = *first;

  auto buckets = trend();
  // Has to run while `students` is still filled, before the return moves it away.
  auto recordedActivity = activity(students);
  // Tomorrow moves the trend's last bucket and the weekly rate; a lesson
  // starting adds to what happened.
  QDateTime validUntil = d.now.date().addDays(1).startOfDay();
  // The earlier of the two ends it: at 10:00 with a lesson at 14:00 the dashboard holds until
  // 14:00, and with no lesson left today until the start of tomorrow.
  if (d.nextLessonStart) validUntil = std::min(validUntil, *d.nextLessonStart);
  return PerformanceDashboard{.period = d.period,
                              .overview = std::move(overview),
                              .students = std::move(students),
                              .groups = std::move(groups),
                              .studentOfThePeriod = std::move(studentOfThePeriod),
                              .bestGroup = std::move(bestGroup),
                              .mostImproved = std::move(improved),
                              .declined = std::move(declined),
                              .attentionStudents = std::move(attention),
                              .lessonStatistics = std::move(lessons),
                              .attendance = d.attendance,
                              .lowAttendanceStudents = std::move(lowAttendance),
                              .lowAttendanceGroups = std::move(lowAttendanceGroups),
                              .trendBuckets = std::move(buckets),
                              .trendGranularity = PerformanceDashboardCalculator::trendGranularity(d.period),
                              .activity = std::move(recordedActivity),
                              .validUntil = validUntil};
}

}  // namespace quorvi
