#pragma once

#include "features/daily_followup/domain/student_session_follow_up_projection.h"
#include "features/performance/domain/performance_report_period.h"
#include "features/performance/domain/performance_results.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// In this index order: the views switch on it.
enum class PerformanceDimension { exam, teacherRating, attendance, homework, recitation };
/// In this index order: attention sorting compares indexes.
enum class AttentionReasonKind { performanceDeclined, lowPerformance, lowAttendance, missingEvaluations };
enum class PerformanceTrendGranularity { none, day, week, month };

/// Projections counted by their attendance.
struct PeriodAttendance {
  int attended = 0;
  int late = 0;
  int absent = 0;
  int excused = 0;
  int notRecorded = 0;

  [[nodiscard]] int recorded() const { return attended + late + absent + excused; }
  /// (attended + late) over recorded, in percent; absent when nothing is recorded.
  [[nodiscard]] std::optional<double> rate() const;
  [[nodiscard]] static PeriodAttendance fromProjections(const std::vector<StudentSessionFollowUpProjection>& projections);
  /// Counts one more projection.
  void add(const StudentSessionFollowUpProjection& projection);
  friend bool operator==(const PeriodAttendance&, const PeriodAttendance&) = default;
};

struct PerformanceDimensionChange {
  PerformanceDimension dimension = PerformanceDimension::exam;
  double previousScore = 0;
  double currentScore = 0;
  friend bool operator==(const PerformanceDimensionChange&, const PerformanceDimensionChange&) = default;
};

/// One student over all their lessons, or over one group's lessons.
struct StudentPeriodPerformance {
  QString studentId;
  QString studentName;
  std::optional<QString> groupId;
  std::optional<QString> groupName;
  StudentPerformanceResult result;
  std::optional<StudentPerformanceResult> previousResult;
  /// Only when both results are rankable.
  std::optional<PerformanceTrend> trend;
  PeriodAttendance attendance;
  int sessionCount = 0;
  std::optional<PerformanceDimensionChange> largestDecline;

  /// Current minus previous score in points; absent without a trend.
  [[nodiscard]] std::optional<double> pointChange() const;
  friend bool operator==(const StudentPeriodPerformance&, const StudentPeriodPerformance&) = default;
};

struct GroupPeriodPerformance {
  QString groupId;
  QString groupName;
  /// Mean of the rankable members, only with at least two of them.
  std::optional<double> averageScore;
  int rankableCount = 0;
  int studentCount = 0;
  int lessonCount = 0;
  PeriodAttendance attendance;
  std::optional<double> previousAverageScore;
  std::optional<PerformanceTrend> trend;
  std::optional<StudentPeriodPerformance> topStudent;
  friend bool operator==(const GroupPeriodPerformance&, const GroupPeriodPerformance&) = default;
};

struct AttentionReason {
  AttentionReasonKind kind = AttentionReasonKind::performanceDeclined;
  std::optional<double> value;
  std::optional<int> count;
  friend bool operator==(const AttentionReason&, const AttentionReason&) = default;
};

struct AttentionStudent {
  StudentPeriodPerformance student;
  /// Never empty; in the order the rules add them.
  std::vector<AttentionReason> reasons;
  friend bool operator==(const AttentionStudent&, const AttentionStudent&) = default;
};

struct LessonStatistics {
  int total = 0;
  int happened = 0;
  int cancelled = 0;
  int postponed = 0;
  /// Held lessons on which no student has any record.
  int unrecorded = 0;
  int upcoming = 0;
  int privateLessons = 0;
  int groupLessons = 0;
  std::optional<double> lessonsPerWeek;
  std::optional<double> averageDurationMinutes;
  friend bool operator==(const LessonStatistics&, const LessonStatistics&) = default;
};

struct PerformanceTrendBucket {
  QDateTime start;
  QDateTime end;
  std::optional<double> averageScore;
  std::optional<double> attendanceRate;
  int lessonCount = 0;
  friend bool operator==(const PerformanceTrendBucket&, const PerformanceTrendBucket&) = default;
};

struct PeriodActivity {
  int teacherRatingCount = 0;
  int homeworkRecordedCount = 0;
  int homeworkDoneCount = 0;
  int recitationCount = 0;
  int gradedExamCount = 0;
  /// Entries of the dashboard's students, in that order.
  std::vector<StudentPeriodPerformance> evaluatedStudents;
  std::vector<StudentPeriodPerformance> absentStudents;
  std::vector<StudentPeriodPerformance> attendedNotEvaluatedStudents;
  friend bool operator==(const PeriodActivity&, const PeriodActivity&) = default;
};

struct PerformanceOverview {
  std::optional<double> averageScore;
  std::optional<double> previousAverageScore;
  std::optional<PerformanceTrend> trend;
  std::optional<double> attendanceRate;
  std::optional<double> previousAttendanceRate;
  /// In points; only when both periods have at least three recorded attendances.
  std::optional<double> attendanceRateChange;
  int studentCount = 0;
  int rankableCount = 0;
  int lessonCount = 0;
  int improvedCount = 0;
  int declinedCount = 0;
  int attentionCount = 0;
  friend bool operator==(const PerformanceOverview&, const PerformanceOverview&) = default;
};

struct PerformanceDashboard {
  PerformanceReportPeriod period;
  PerformanceOverview overview;
  std::vector<StudentPeriodPerformance> students;
  std::vector<GroupPeriodPerformance> groups;
  std::optional<StudentPeriodPerformance> studentOfThePeriod;
  std::optional<GroupPeriodPerformance> bestGroup;
  std::vector<StudentPeriodPerformance> mostImproved;
  std::vector<StudentPeriodPerformance> declined;
  std::vector<AttentionStudent> attentionStudents;
  LessonStatistics lessonStatistics;
  PeriodAttendance attendance;
  std::vector<StudentPeriodPerformance> lowAttendanceStudents;
  std::vector<GroupPeriodPerformance> lowAttendanceGroups;
  std::vector<PerformanceTrendBucket> trendBuckets;
  PerformanceTrendGranularity trendGranularity = PerformanceTrendGranularity::none;
  PeriodActivity activity;
  /// The first instant the dashboard changes without any write to the
  /// account: the next day, or the start of the periods' next lesson.
  std::optional<QDateTime> validUntil;

  [[nodiscard]] PerformanceReportPeriod previousPeriod() const { return period.previous(); }
  friend bool operator==(const PerformanceDashboard&, const PerformanceDashboard&) = default;
};

}  // namespace quorvi
