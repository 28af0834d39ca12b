#include "features/performance/domain/performance_dashboard_calculator.h"

#include "features/performance/domain/student_performance_calculator.h"
#include "features/performance/domain/student_performance_ranking.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <utility>

namespace quorvi {

namespace {

using DashboardProjections = std::vector<StudentSessionFollowUpProjection>;
// Subsets of the input's projections, by address: a year holds hundreds of
// thousands, too many to copy for each group, student and bucket.
using DashboardRefs = std::vector<const StudentSessionFollowUpProjection*>;

DashboardRefs dashboardRefs(const DashboardProjections& projections) {
  DashboardRefs refs;
  refs.reserve(projections.size());
  for (const auto& p : projections) refs.push_back(&p);
  return refs;
}

PeriodAttendance dashboardTally(const DashboardRefs& projections) {
  PeriodAttendance tally;
  for (const auto* p : projections) tally.add(*p);
  return tally;
}

// Ordinal, code unit by code unit: never locale collation.
int dashboardOrdinal(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive); }

std::optional<double> dashboardMean(const std::vector<double>& values) {
  if (values.empty()) return std::nullopt;
  double sum = 0;
  for (const double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

bool dashboardRankable(const StudentPeriodPerformance& s) { return StudentPerformanceRanking::isRankable(s.result); }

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

bool dashboardGroupBefore(const GroupPeriodPerformance& a, const GroupPeriodPerformance& b) {
  const bool ha = a.averageScore.has_value();
  const bool hb = b.averageScore.has_value();
  if (ha != hb) return ha;
  if (ha) {
    if (*a.averageScore != *b.averageScore) return *a.averageScore > *b.averageScore;
    const double rateA = a.attendance.rate().value_or(-1);
    const double rateB = b.attendance.rate().value_or(-1);
    if (rateA != rateB) return rateA > rateB;
  }
  if (const int c = dashboardOrdinal(a.groupName, b.groupName); c != 0) return c < 0;
  return dashboardOrdinal(a.groupId, b.groupId) < 0;
}

// The group with the most projections; the smallest id among equal counts.
std::optional<QString> dashboardPrimaryGroup(const DashboardRefs& projections) {
  std::map<QString, int> counts;
  for (const auto* p : projections)
    if (p->groupId) ++counts[*p->groupId];
  std::optional<QString> best;
  int bestCount = 0;
  for (const auto& [id, count] : counts) {
    if (count > bestCount) {
      best = id;
      bestCount = count;
    }
  }
  return best;
}

std::optional<PerformanceDimensionChange> dashboardLargestDecline(const StudentPerformanceResult& current,
                                                                  const StudentPerformanceResult& previous) {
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

QString dashboardStudentName(const std::map<QString, QString>& names, const QString& id,
                             const DashboardRefs& projections) {
  if (const auto found = names.find(id); found != names.end()) return found->second;
  return projections.empty() ? QString() : projections.front()->studentName;
}

StudentPeriodPerformance dashboardStudentPerformance(const DashboardRefs& projections,
                                                     const std::map<QString, QString>& groupNames,
                                                     const DashboardRefs& previousProjections,
                                                     const QString& studentId, const QString& studentName,
                                                     const std::optional<QString>& forcedGroupId = std::nullopt) {
  StudentPeriodPerformance s;
  s.studentId = studentId;
  s.studentName = studentName;
  s.result = StudentPerformanceCalculator::overallScoreOf(projections);
  if (!previousProjections.empty()) s.previousResult = StudentPerformanceCalculator::overallScoreOf(previousProjections);
  if (s.previousResult && StudentPerformanceRanking::isRankable(s.result) &&
      StudentPerformanceRanking::isRankable(*s.previousResult))
    s.trend = PerformanceTrendCalculator::compare(s.result, *s.previousResult);
  s.groupId = forcedGroupId ? forcedGroupId : dashboardPrimaryGroup(projections);
  if (s.groupId) {
    if (const auto found = groupNames.find(*s.groupId); found != groupNames.end()) {
      s.groupName = found->second;
    } else {
      const auto first =
          std::ranges::find_if(projections, [&](const auto* p) { return p->groupId == s.groupId; });
      if (first != projections.end()) s.groupName = (*first)->groupName;
    }
  }
  s.attendance = dashboardTally(projections);
  s.sessionCount = static_cast<int>(projections.size());
  if (s.trend && s.trend->currentScore < s.trend->previousScore)
    s.largestDecline = dashboardLargestDecline(s.result, *s.previousResult);
  return s;
}

// Group id to student id to projections, both in first-seen order.
struct DashboardGroupIndex {
  QStringList groupOrder;
  QHash<QString, QStringList> studentOrder;
  QHash<QString, QHash<QString, DashboardRefs>> projections;

  // The list a group keeps for one student, made on first sight.
  DashboardRefs& slot(const QString& group, const QString& student) {
    auto found = projections.find(group);
    if (found == projections.end()) {
      groupOrder << group;
      found = projections.insert(group, {});
    }
    auto byStudent = found->find(student);
    if (byStudent == found->end()) {
      studentOrder[group] << student;
      byStudent = found->insert(student, {});
    }
    return *byStudent;
  }
  static DashboardGroupIndex of(const std::map<QString, DashboardProjections>& all) {
    DashboardGroupIndex index;
    for (const auto& [_, list] : all) {
      // A student's lessons mostly come group by group: one lookup per run.
      const QString* group = nullptr;
      DashboardRefs* target = nullptr;
      for (const auto& p : list) {
        if (!p.groupId) continue;
        if (group == nullptr || *group != *p.groupId) {
          group = &*p.groupId;
          target = &index.slot(*group, p.studentId);
        }
        target->push_back(&p);
      }
    }
    return index;
  }
};

std::optional<double> dashboardAverageOfAtLeastTwo(const std::vector<double>& scores) {
  if (scores.size() < 2) return std::nullopt;
  return dashboardMean(scores);
}

// `overall` holds each student's performance over all their lessons: a member
// whose lessons of both periods all belong to the group has exactly that one
// in the group, and it is not worked out again.
std::vector<GroupPeriodPerformance> dashboardGroups(const PerformanceDashboardInput& input,
                                                    const QHash<QString, const StudentPeriodPerformance*>& overall) {
  const auto countIn = [](const std::map<QString, DashboardProjections>& all, const QString& studentId) {
    const auto found = all.find(studentId);
    return found == all.end() ? size_t{0} : found->second.size();
  };
  // The student's whole performance when the group's share of both periods is all of it.
  const auto wholeOf = [&](const QString& studentId, size_t current,
                           size_t previous) -> const StudentPeriodPerformance* {
    const auto found = overall.constFind(studentId);
    if (found == overall.cend()) return nullptr;
    if (current != countIn(input.projections, studentId) || previous != countIn(input.previousProjections, studentId))
      return nullptr;
    return *found;
  };
  const auto current = DashboardGroupIndex::of(input.projections);
  const auto previous = DashboardGroupIndex::of(input.previousProjections);
  QStringList lessonGroupOrder;
  QHash<QString, QSet<QString>> happenedLessons;
  for (const auto& fact : input.lessons) {
    if (!fact.groupId || !fact.hasHappened) continue;
    if (!happenedLessons.contains(*fact.groupId)) lessonGroupOrder << *fact.groupId;
    happenedLessons[*fact.groupId].insert(fact.sessionId);
  }
  QStringList groupIds = current.groupOrder;
  for (const auto& id : lessonGroupOrder)
    if (!current.projections.contains(id)) groupIds << id;

  static const DashboardRefs noProjections;
  static const QHash<QString, DashboardRefs> noStudents;
  const auto studentsIn = [](const DashboardGroupIndex& index, const QString& groupId) -> const auto& {
    const auto found = index.projections.constFind(groupId);
    return found == index.projections.cend() ? noStudents : *found;
  };
  const auto projectionsOf = [](const QHash<QString, DashboardRefs>& byStudent, const QString& studentId) -> const auto& {
    const auto found = byStudent.constFind(studentId);
    return found == byStudent.cend() ? noProjections : *found;
  };
  std::vector<GroupPeriodPerformance> groups;
  groups.reserve(static_cast<size_t>(groupIds.size()));
  for (const auto& groupId : groupIds) {
    GroupPeriodPerformance g;
    g.groupId = groupId;
    const auto& byStudent = studentsIn(current, groupId);
    const auto& previousByStudent = studentsIn(previous, groupId);
    DashboardRefs all;
    QSet<QString> sessions = happenedLessons.value(groupId);
    std::vector<StudentPeriodPerformance> rankable;
    for (const auto& studentId : current.studentOrder.value(groupId)) {
      const auto& projections = projectionsOf(byStudent, studentId);
      const auto& before = projectionsOf(previousByStudent, studentId);
      if (const auto* whole = wholeOf(studentId, projections.size(), before.size())) {
        if (dashboardRankable(*whole)) rankable.push_back(*whole);
      } else {
        auto member = dashboardStudentPerformance(projections, input.groupNames, before, studentId,
                                                  dashboardStudentName(input.studentNames, studentId, projections),
                                                  groupId);
        if (dashboardRankable(member)) rankable.push_back(std::move(member));
      }
      for (const auto* p : projections) {
        sessions.insert(p->sessionId);
        all.push_back(p);
      }
      ++g.studentCount;
    }
    std::ranges::stable_sort(rankable, dashboardStudentBefore);
    std::vector<double> scores;
    for (const auto& m : rankable) scores.push_back(*m.result.overallScore);
    g.averageScore = dashboardAverageOfAtLeastTwo(scores);
    g.rankableCount = static_cast<int>(rankable.size());

    std::vector<double> previousScores;
    for (const auto& studentId : previous.studentOrder.value(groupId)) {
      const auto& before = projectionsOf(previousByStudent, studentId);
      const auto* whole = wholeOf(studentId, projectionsOf(byStudent, studentId).size(), before.size());
      const auto result = whole && whole->previousResult ? *whole->previousResult
                                                         : StudentPerformanceCalculator::overallScoreOf(before);
      if (StudentPerformanceRanking::isRankable(result)) previousScores.push_back(*result.overallScore);
    }
    g.previousAverageScore = dashboardAverageOfAtLeastTwo(previousScores);

    if (const auto found = input.groupNames.find(groupId); found != input.groupNames.end()) g.groupName = found->second;
    else if (!all.empty()) g.groupName = all.front()->groupName;
    g.lessonCount = static_cast<int>(sessions.size());
    g.attendance = dashboardTally(all);
    g.trend = PerformanceTrendCalculator::compareScores(g.averageScore, g.previousAverageScore);
    if (g.averageScore) g.topStudent = rankable.front();
    groups.push_back(std::move(g));
  }
  return groups;
}

std::vector<AttentionStudent> dashboardAttention(const std::vector<StudentPeriodPerformance>& students) {
  std::vector<AttentionStudent> attention;
  for (const auto& s : students) {
    std::vector<AttentionReason> reasons;
    if (const auto change = s.pointChange(); change && *change <= -10)
      reasons.push_back({AttentionReasonKind::performanceDeclined, *change, std::nullopt});
    if (s.result.hasEnoughData && s.result.overallScore && *s.result.overallScore < 60)
      reasons.push_back({AttentionReasonKind::lowPerformance, *s.result.overallScore, std::nullopt});
    if (const auto rate = s.attendance.rate(); s.attendance.recorded() >= 3 && rate && *rate < 75)
      reasons.push_back({AttentionReasonKind::lowAttendance, *rate, s.attendance.absent});
    const int came = s.attendance.attended + s.attendance.late;
    if (s.result.evaluatedSessionsCount == 0 && s.result.examsCount == 0 && !s.result.homeworkScore &&
        !s.result.recitationScore && came >= 3)
      reasons.push_back({AttentionReasonKind::missingEvaluations, std::nullopt, came});
    if (!reasons.empty()) attention.push_back({s, std::move(reasons)});
  }
  std::ranges::stable_sort(attention, [](const AttentionStudent& a, const AttentionStudent& b) {
    if (a.reasons.size() != b.reasons.size()) return a.reasons.size() > b.reasons.size();
    const auto ka = static_cast<int>(a.reasons.front().kind);
    const auto kb = static_cast<int>(b.reasons.front().kind);
    if (ka != kb) return ka < kb;
    return dashboardOrdinal(a.student.studentName, b.student.studentName) < 0;
  });
  return attention;
}

bool dashboardHoldsRecord(const StudentSessionFollowUpProjection& p) {
  return p.attendance != SessionFollowUpAttendance::notRecorded || p.performanceScore || p.sessionHomeworkDone ||
         p.recitationScore || !p.examResults.empty();
}

int dashboardGradedExams(const StudentSessionFollowUpProjection& p) {
  return static_cast<int>(
      std::ranges::count_if(p.examResults, [](const StudentExamResult& r) { return !r.score.isAbsent && r.score.score; }));
}

QDateTime dashboardDayEnd(const QDate& date) { return QDateTime(date, QTime(23, 59, 59, 999)); }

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
      case PerformanceTrendGranularity::week: endDate = first.addDays(counter * 7 + 6); break;
      case PerformanceTrendGranularity::month: endDate = QDate(cursor.year(), cursor.month(), cursor.daysInMonth()); break;
      case PerformanceTrendGranularity::none: break;
    }
    endDate = std::min(endDate, last);
    ranges.emplace_back(start, dashboardDayEnd(endDate));
    cursor = endDate.addDays(1);
    ++counter;
  }
  return ranges;
}

// The bucket holding `at`, or -1. Buckets are whole days in order without
// overlap, from a day's first moment to its 23:59:59.999, so the local date
// decides; unlike comparing instants, it needs no time zone lookup.
int dashboardBucketOf(const std::vector<std::pair<qint64, qint64>>& days, const QDateTime& at) {
  const qint64 day = at.date().toJulianDay();
  const auto after = std::ranges::upper_bound(days, day, {}, &std::pair<qint64, qint64>::first);
  if (after == days.begin()) return -1;
  const auto found = std::prev(after);
  return day <= found->second ? static_cast<int>(found - days.begin()) : -1;
}

}  // namespace

PerformanceTrendGranularity PerformanceDashboardCalculator::trendGranularity(const PerformanceReportPeriod& period) {
  const int days = period.dayCount();
  if (days <= 1) return PerformanceTrendGranularity::none;
  if (days <= 14) return PerformanceTrendGranularity::day;
  if (days <= 62) return PerformanceTrendGranularity::week;
  return PerformanceTrendGranularity::month;
}

LessonStatistics PerformanceDashboardCalculator::lessonStatistics(const PerformanceDashboardInput& input,
                                                                  const QDateTime& now) {
  QSet<QString> recorded;
  for (const auto& [_, list] : input.projections)
    for (const auto& p : list)
      if (dashboardHoldsRecord(p)) recorded.insert(p.sessionId);

  LessonStatistics stats;
  std::vector<double> durations;
  for (const auto& fact : input.lessons) {
    if (fact.isCancelled()) {
      ++stats.cancelled;
    } else if (fact.isPostponed()) {
      ++stats.postponed;
    } else if (fact.hasHappened) {
      ++stats.happened;
      ++(fact.groupId ? stats.groupLessons : stats.privateLessons);
      if (!recorded.contains(fact.sessionId)) ++stats.unrecorded;
      if (fact.durationMinutes && *fact.durationMinutes > 0) durations.push_back(static_cast<double>(*fact.durationMinutes));
    } else {
      ++stats.upcoming;
    }
  }
  stats.total = static_cast<int>(input.lessons.size());
  stats.averageDurationMinutes = dashboardMean(durations);

  const QDateTime lastDay = std::min(input.period.end(), now);
  if (!(lastDay < input.period.start())) {
    const qint64 elapsed = input.period.start().date().daysTo(lastDay.date()) + 1;
    if (input.period.dayCount() >= 8 && elapsed >= 7)
      stats.lessonsPerWeek = stats.happened / (static_cast<double>(elapsed) / 7.0);
  }
  return stats;
}

std::vector<PerformanceTrendBucket> PerformanceDashboardCalculator::trend(const PerformanceDashboardInput& input,
                                                                          const QDateTime& now) {
  const auto ranges = dashboardBucketRanges(input.period, now);
  std::vector<std::pair<qint64, qint64>> bounds;
  for (const auto& [start, end] : ranges) bounds.emplace_back(start.date().toJulianDay(), end.date().toJulianDay());
  const size_t count = ranges.size();
  // Each projection is put in its bucket once; per bucket, each student's
  // projections keep their order and the students theirs.
  std::vector<std::vector<double>> scores(count);
  std::vector<PeriodAttendance> attendance(count);
  std::vector<int> lessons(count, 0);
  std::vector<DashboardRefs> mine(count);
  for (const auto& [_, list] : input.projections) {
    for (auto& m : mine) m.clear();
    for (const auto& p : list)
      if (const int b = dashboardBucketOf(bounds, p.sessionDate); b >= 0) mine[static_cast<size_t>(b)].push_back(&p);
    for (size_t b = 0; b < count; ++b) {
      if (mine[b].empty()) continue;
      // No minimum of rated lessons inside a bucket.
      if (const auto score = StudentPerformanceCalculator::overallScoreOf(mine[b]).overallScore) scores[b].push_back(*score);
      for (const auto* p : mine[b]) attendance[b].add(*p);
    }
  }
  for (const auto& f : input.lessons) {
    if (f.isCancelled() || f.isPostponed() || !f.hasHappened) continue;
    if (const int b = dashboardBucketOf(bounds, f.scheduledAt); b >= 0) ++lessons[static_cast<size_t>(b)];
  }
  std::vector<PerformanceTrendBucket> buckets;
  for (size_t b = 0; b < count; ++b) {
    PerformanceTrendBucket bucket{.start = ranges[b].first, .end = ranges[b].second};
    bucket.averageScore = dashboardMean(scores[b]);
    bucket.attendanceRate = attendance[b].rate();
    bucket.lessonCount = lessons[b];
    buckets.push_back(std::move(bucket));
  }
  return buckets;
}

PeriodActivity PerformanceDashboardCalculator::activity(const PerformanceDashboardInput& input,
                                                        const std::vector<StudentPeriodPerformance>& students) {
  PeriodActivity a;
  QSet<QString> evaluated, absent, attendedNotEvaluated;
  for (const auto& [studentId, list] : input.projections) {
    // Each set takes the student at most once, after the student's lessons.
    bool anyEvaluated = false, anyAbsent = false, anyAttendedNotEvaluated = false;
    for (const auto& p : list) {
      const auto daily = StudentPerformanceCalculator::dailyScore(p);
      const int graded = dashboardGradedExams(p);
      if (daily.hasPerformance) ++a.teacherRatingCount;
      if (daily.hasHomework) {
        ++a.homeworkRecordedCount;
        if (daily.homeworkScore && *daily.homeworkScore > 0) ++a.homeworkDoneCount;
      }
      if (daily.hasRecitation) ++a.recitationCount;
      a.gradedExamCount += graded;
      const bool wasEvaluated = daily.hasPerformance || daily.hasHomework || daily.hasRecitation || graded > 0;
      anyEvaluated = anyEvaluated || wasEvaluated;
      if (p.attendance == SessionFollowUpAttendance::absent) {
        anyAbsent = true;
      } else if ((p.attendance == SessionFollowUpAttendance::attended ||
                  p.attendance == SessionFollowUpAttendance::late) &&
                 !wasEvaluated) {
        anyAttendedNotEvaluated = true;
      }
    }
    if (anyEvaluated) evaluated.insert(studentId);
    if (anyAbsent) absent.insert(studentId);
    if (anyAttendedNotEvaluated) attendedNotEvaluated.insert(studentId);
  }
  for (const auto& s : students) {
    if (evaluated.contains(s.studentId)) a.evaluatedStudents.push_back(s);
    if (absent.contains(s.studentId)) a.absentStudents.push_back(s);
    if (attendedNotEvaluated.contains(s.studentId)) a.attendedNotEvaluatedStudents.push_back(s);
  }
  return a;
}

PerformanceDashboard PerformanceDashboardCalculator::build(const PerformanceDashboardInput& input,
                                                           const QDateTime& now) {
  std::vector<StudentPeriodPerformance> students;
  PeriodAttendance attendance;
  for (const auto& [studentId, list] : input.projections) {
    for (const auto& p : list) attendance.add(p);
    if (list.empty()) continue;
    const auto previous = input.previousProjections.find(studentId);
    const auto refs = dashboardRefs(list);
    students.push_back(dashboardStudentPerformance(
        refs, input.groupNames,
        previous == input.previousProjections.end() ? DashboardRefs() : dashboardRefs(previous->second), studentId,
        dashboardStudentName(input.studentNames, studentId, refs)));
  }
  QHash<QString, const StudentPeriodPerformance*> overall;
  overall.reserve(static_cast<qsizetype>(students.size()));
  for (const auto& s : students) overall.insert(s.studentId, &s);
  auto groups = dashboardGroups(input, overall);
  std::ranges::stable_sort(students, dashboardStudentBefore);

  std::ranges::stable_sort(groups, dashboardGroupBefore);

  std::vector<double> rankableScores;
  std::optional<StudentPeriodPerformance> studentOfThePeriod;
  for (const auto& s : students) {
    if (!dashboardRankable(s)) continue;
    if (!studentOfThePeriod) studentOfThePeriod = s;
    rankableScores.push_back(*s.result.overallScore);
  }

  std::vector<StudentPeriodPerformance> improved, declined, lowAttendance;
  for (const auto& s : students) {
    const double change = s.pointChange().value_or(0);
    if (change >= 5) improved.push_back(s);
    if (change <= -5) declined.push_back(s);
    if (const auto rate = s.attendance.rate(); s.attendance.recorded() >= 3 && rate && *rate < 75)
      lowAttendance.push_back(s);
  }
  std::ranges::stable_sort(improved, [](const auto& a, const auto& b) {
    return a.pointChange().value_or(0) > b.pointChange().value_or(0);
  });
  std::ranges::stable_sort(declined, [](const auto& a, const auto& b) {
    return a.pointChange().value_or(0) < b.pointChange().value_or(0);
  });
  std::ranges::stable_sort(lowAttendance, [](const auto& a, const auto& b) {
    return *a.attendance.rate() < *b.attendance.rate();
  });
  std::vector<GroupPeriodPerformance> lowAttendanceGroups;
  for (const auto& g : groups)
    if (const auto rate = g.attendance.rate(); g.attendance.recorded() >= 5 && rate && *rate < 75)
      lowAttendanceGroups.push_back(g);
  std::ranges::stable_sort(lowAttendanceGroups, [](const auto& a, const auto& b) {
    return *a.attendance.rate() < *b.attendance.rate();
  });

  auto attention = dashboardAttention(students);
  PeriodAttendance previousAttendance;
  std::vector<double> previousScores;
  for (const auto& [_, list] : input.previousProjections) {
    for (const auto& p : list) previousAttendance.add(p);
    if (list.empty()) continue;
    const auto result = StudentPerformanceCalculator::overallScore(list);
    if (StudentPerformanceRanking::isRankable(result)) previousScores.push_back(*result.overallScore);
  }
  auto lessons = lessonStatistics(input, now);

  PerformanceOverview overview;
  overview.averageScore = dashboardMean(rankableScores);
  overview.previousAverageScore = dashboardMean(previousScores);
  overview.trend = PerformanceTrendCalculator::compareScores(overview.averageScore, overview.previousAverageScore);
  overview.attendanceRate = attendance.rate();
  overview.previousAttendanceRate = previousAttendance.rate();
  if (attendance.recorded() >= 3 && previousAttendance.recorded() >= 3)
    overview.attendanceRateChange = *overview.attendanceRate - *overview.previousAttendanceRate;
  overview.studentCount = static_cast<int>(students.size());
  overview.rankableCount = static_cast<int>(rankableScores.size());
  overview.lessonCount = lessons.happened;
  overview.improvedCount = static_cast<int>(improved.size());
  overview.declinedCount = static_cast<int>(declined.size());
  overview.attentionCount = static_cast<int>(attention.size());

  std::optional<GroupPeriodPerformance> bestGroup;
  if (const auto first = std::ranges::find_if(groups, [](const auto& g) { return g.averageScore.has_value(); });
      first != groups.end())
    bestGroup = *first;

  auto buckets = trend(input, now);
  auto recordedActivity = activity(input, students);
  // Tomorrow moves the trend's last bucket and the weekly rate; a lesson
  // starting adds to what happened.
  QDateTime validUntil = now.date().addDays(1).startOfDay();
  if (input.nextLessonStart) validUntil = std::min(validUntil, *input.nextLessonStart);
  return PerformanceDashboard{.period = input.period,
                              .overview = std::move(overview),
                              .students = std::move(students),
                              .groups = std::move(groups),
                              .studentOfThePeriod = std::move(studentOfThePeriod),
                              .bestGroup = std::move(bestGroup),
                              .mostImproved = std::move(improved),
                              .declined = std::move(declined),
                              .attentionStudents = std::move(attention),
                              .lessonStatistics = std::move(lessons),
                              .attendance = attendance,
                              .lowAttendanceStudents = std::move(lowAttendance),
                              .lowAttendanceGroups = std::move(lowAttendanceGroups),
                              .trendBuckets = std::move(buckets),
                              .trendGranularity = trendGranularity(input.period),
                              .activity = std::move(recordedActivity),
                              .validUntil = validUntil};
}

}  // namespace quorvi
