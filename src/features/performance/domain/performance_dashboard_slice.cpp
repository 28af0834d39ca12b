/*
 * Sums the projections and lessons of a run of days into counters per student, group and trend
 * bucket. add() and addLesson() may be called in any mix, because whether a lesson has a record
 * and how many sessions a group had are settled only in finish(). Until then students and members
 * lie in the order they were first seen, with studentAt_ and memberAt_ telling where; finish()
 * sorts them by number and drops these helpers.
 */
#include "features/performance/domain/performance_dashboard_slice.h"

#include <algorithm>

namespace quorvi {

namespace {

// One mark of any kind from one student is enough for the session to count as recorded; finish()
// checks held lessons against these sessions.
bool sliceHoldsRecord(const StudentSessionFollowUpProjection& p) {
  return p.attendance != SessionFollowUpAttendance::notRecorded || p.performanceScore || p.sessionHomeworkDone ||
         p.recitationScore || !p.examResults.empty();
}

int sliceGradedExams(const StudentSessionFollowUpProjection& p) {
  return static_cast<int>(
      std::ranges::count_if(p.examResults, [](const StudentExamResult& r) { return !r.score.isAbsent && r.score.score; }));
}

}  // namespace

// bucketAttendance and bucketLessons are declared before buckets_, so they are sized from the
// parameter before it is moved from.
PerformanceDashboardSlice::PerformanceDashboardSlice(const QDate& first, const QDate& last,
                                                     std::vector<DayRange> buckets,
                                                     std::shared_ptr<PerformanceStudentIndex> students)
    : bucketAttendance(buckets.size()),
      bucketLessons(buckets.size(), 0),
      first_(first),
      last_(last),
      buckets_(std::move(buckets)),
      index_(students ? std::move(students) : std::make_shared<PerformanceStudentIndex>()) {}

// Buckets are whole days in order without overlap, so the local date
// decides; unlike comparing instants, it needs no time zone lookup.
int PerformanceDashboardSlice::bucketOf(const QDate& date) const {
  if (buckets_.empty()) return -1;
  const qint64 day = date.toJulianDay();
  // The last bucket starting on or before the day is the only one that can hold it. With buckets
  // 1-7 and 8-14, day 8 gives the second and day 15 fails the end check.
  const auto after = std::ranges::upper_bound(buckets_, day, {}, &DayRange::first);
  if (after == buckets_.begin()) return -1;
  const auto found = std::prev(after);
  return day <= found->second ? static_cast<int>(found - buckets_.begin()) : -1;
}

void PerformanceDashboardSlice::add(const QString& studentId, const StudentSessionFollowUpProjection& p) {
  attendance.add(p);
  const int place = index_->place(studentId);
  auto at = studentAt_.find(place);
  if (at == studentAt_.end()) {
    at = studentAt_.insert(place, students.size());
    students.emplace_back(place, Student{});
  }
  Student& s = students[*at].second;
  // Tested before sums.add(p), so the name kept is that of the student's first projection.
  if (s.sums.count() == 0) s.firstName = p.studentName;
  s.sums.add(p);
  s.attendance.add(p);
  if (p.groupId) {
    GroupShare& share = s.groups[*p.groupId];
    if (share.count++ == 0) share.firstGroupName = p.groupName;
    Group& g = groups[*p.groupId];
    g.projected = true;
    // Members are keyed by the projection's own student id and students by the argument; the
    // second lookup is saved when they are equal.
    const int memberPlace = p.studentId == studentId ? place : index_->place(p.studentId);
    auto& memberAt = memberAt_[*p.groupId];
    auto mat = memberAt.find(memberPlace);
    if (mat == memberAt.end()) {
      mat = memberAt.insert(memberPlace, g.members.size());
      g.members.emplace_back(memberPlace, Member{});
    }
    Member& m = g.members[*mat].second;
    if (m.sums.count() == 0) {
      m.firstStudentName = p.studentName;
      m.firstGroupName = p.groupName;
    }
    m.sums.add(p);
    m.attendance.add(p);
    g.attendance.add(p);
    g.sessions.insert(p.sessionId);
  }
  if (sliceHoldsRecord(p)) recordedSessions_.insert(p.sessionId);
  // A projection outside the buckets still counts in the totals, just in no bucket.
  if (const int b = bucketOf(p.sessionDate.date()); b >= 0) {
    if (s.buckets.empty()) s.buckets.resize(buckets_.size());
    s.buckets[static_cast<size_t>(b)].add(p);
    bucketAttendance[static_cast<size_t>(b)].add(p);
  }
  const auto daily = StudentPerformanceCalculator::dailyScore(p);
  const int graded = sliceGradedExams(p);
  if (daily.hasPerformance) ++teacherRatingCount;
  if (daily.hasHomework) {
    ++homeworkRecordedCount;
    if (daily.homeworkScore && *daily.homeworkScore > 0) ++homeworkDoneCount;
  }
  if (daily.hasRecitation) ++recitationCount;
  gradedExamCount += graded;
  const bool wasEvaluated = daily.hasPerformance || daily.hasHomework || daily.hasRecitation || graded > 0;
  s.evaluated = s.evaluated || wasEvaluated;
  // The flags gather over lessons, so one student can be absent in one, evaluated in another and
  // unevaluated in a third.
  if (p.attendance == SessionFollowUpAttendance::absent) {
    s.absent = true;
  } else if ((p.attendance == SessionFollowUpAttendance::attended || p.attendance == SessionFollowUpAttendance::late) &&
             !wasEvaluated) {
    s.attendedNotEvaluated = true;
  }
}

void PerformanceDashboardSlice::addLesson(const PerformanceLessonFact& fact) {
  ++lessons.total;
  if (fact.isCancelled()) {
    ++lessons.cancelled;
  } else if (fact.isPostponed()) {
    ++lessons.postponed;
  } else if (fact.hasHappened) {
    ++lessons.happened;
    ++(fact.groupId ? lessons.groupLessons : lessons.privateLessons);
    held_.emplace_back(fact.sessionId, fact.groupId);
    // A missing, zero or negative duration stays out of both sum and count, so it does not pull
    // the average down.
    if (fact.durationMinutes && *fact.durationMinutes > 0) {
      lessons.durationSum += static_cast<double>(*fact.durationMinutes);
      ++lessons.durationCount;
    }
  } else {
    ++lessons.upcoming;
  }
  if (!fact.isCancelled() && !fact.isPostponed() && fact.hasHappened)
    if (const int b = bucketOf(fact.scheduledAt.date()); b >= 0) ++bucketLessons[static_cast<size_t>(b)];
}

// Call it once, after the last add: a second run would find the session sets empty and set each
// lessonCount to 0.
void PerformanceDashboardSlice::finish() {
  for (const auto& [sessionId, groupId] : held_) {
    if (!recordedSessions_.contains(sessionId)) ++lessons.unrecorded;
    // The set joins held lessons with those that have projections: projections for A and B and
    // held lessons B and C make 3 sessions, not 4.
    if (groupId) groups[*groupId].sessions.insert(sessionId);
  }
  const auto byPlace = [](const auto& a, const auto& b) { return a.first < b.first; };
  for (auto& g : groups) {
    g.lessonCount = static_cast<int>(g.sessions.size());
    g.sessions = {};
    std::ranges::sort(g.members, byPlace);
  }
  std::ranges::sort(students, byPlace);
  held_ = {};
  recordedSessions_ = {};
  studentAt_ = {};
  memberAt_ = {};
}

}  // namespace quorvi
