#pragma once

#include "features/performance/domain/performance_category.h"
#include "features/performance/domain/performance_trend.h"

#include <optional>

namespace quorvi {

/// The score of one lesson; components are 0-100, absent when nothing was recorded.
struct DailyPerformanceResult {
  std::optional<double> score;
  std::optional<double> attendanceScore;
  /// The teacher-rating component (0-100), not the 1-5 rating.
  std::optional<double> performanceScore;
  std::optional<double> homeworkScore;
  std::optional<double> recitationScore;
  /// Mean of the lesson's graded exam results; not part of `score`.
  std::optional<double> examScore;
  /// The exam's maximum when exactly one exam result is graded.
  std::optional<qint64> examMaxScore;
  bool hasAttendance = false;
  bool hasPerformance = false;
  bool hasHomework = false;
  bool hasRecitation = false;
  /// The lesson has an exam, graded for this student or not.
  bool hasExam = false;
  /// Share (0-1) of the four weights backed by data.
  double dataCompleteness = 0;

  [[nodiscard]] std::optional<PerformanceCategory> category() const { return performanceCategoryOf(score); }
  friend bool operator==(const DailyPerformanceResult&, const DailyPerformanceResult&) = default;
};

/// The score of one student over a set of lessons.
struct StudentPerformanceResult {
  std::optional<double> overallScore;
  std::optional<double> attendanceScore;
  std::optional<double> dailyPerformanceScore;
  std::optional<double> examScore;
  std::optional<double> homeworkScore;
  std::optional<double> recitationScore;
  /// Lessons with a teacher rating.
  int evaluatedSessionsCount = 0;
  /// Graded exam results.
  int examsCount = 0;
  /// Share (0-1) of the five weights backed by data.
  double dataCompleteness = 0;
  /// At least three rated lessons.
  bool hasEnoughData = false;
  std::optional<PerformanceTrend> trend;

  [[nodiscard]] std::optional<PerformanceCategory> category() const { return performanceCategoryOf(overallScore); }
  friend bool operator==(const StudentPerformanceResult&, const StudentPerformanceResult&) = default;
};

}  // namespace quorvi
