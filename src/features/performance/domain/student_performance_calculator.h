#pragma once

#include "features/daily_followup/domain/student_session_follow_up_projection.h"
#include "features/performance/domain/performance_results.h"

#include <optional>
#include <vector>

namespace quorvi {

/// Turns recorded values into 0-100 component values.
class PerformanceScoreNormalizer final {
public:
  PerformanceScoreNormalizer() = delete;

  /// None for excused and not recorded.
  [[nodiscard]] static std::optional<double> attendance(SessionFollowUpAttendance attendance);
  /// Clamped to 1-5, then 35, 50, 65, 82.5 or 100.
  [[nodiscard]] static double teacherRating(qint64 rating);
  /// None when either is absent or the maximum is below 1; clamped to 0-100.
  [[nodiscard]] static std::optional<double> recitation(const std::optional<qint64>& score,
                                                        const std::optional<qint64>& max);
  /// None when the score is absent or the maximum is below 1; clamped to 0-100.
  [[nodiscard]] static std::optional<double> exam(const std::optional<double>& score, qint64 max);
};

/// One input of the weighted average; `value` absent when nothing was recorded.
struct WeightedComponent {
  double weight = 0;
  std::optional<double> value;
};

/// The weighted average with the weight of missing components spread over
/// the present ones.
class WeightedAverageRedistributor final {
public:
  WeightedAverageRedistributor() = delete;

  struct Combined {
    /// Present weight over total weight.
    double dataCompleteness = 0;
    std::optional<double> score;
    friend bool operator==(const Combined&, const Combined&) = default;
  };

  [[nodiscard]] static Combined combine(const std::vector<WeightedComponent>& components);
};

/// The scoring model: pure and unrounded.
class StudentPerformanceCalculator final {
public:
  StudentPerformanceCalculator() = delete;

  [[nodiscard]] static DailyPerformanceResult dailyScore(const StudentSessionFollowUpProjection& projection);
  /// `trend` is copied into the result unchanged.
  [[nodiscard]] static StudentPerformanceResult overallScore(
      const std::vector<StudentSessionFollowUpProjection>& projections,
      const std::optional<PerformanceTrend>& trend = std::nullopt);
  /// overallScore of the projections pointed to, in this order: for subsets
  /// of a long period's projections without copying them.
  [[nodiscard]] static StudentPerformanceResult overallScoreOf(
      const std::vector<const StudentSessionFollowUpProjection*>& projections);
};

}  // namespace quorvi
