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

/// The mean of the values added, summed in the order added (as accumulating
/// a list of them would), without keeping them.
struct PerformanceRunningMean {
  double sum = 0.0;
  int count = 0;
  void add(const std::optional<double>& value) {
    if (!value) return;
    sum += *value;
    ++count;
  }
  [[nodiscard]] std::optional<double> mean() const {
    if (count == 0) return std::nullopt;
    return sum / static_cast<double>(count);
  }
};

/// The mean of values from 0 to 100, summed exactly (to 2^-64) whatever
/// the order they come in, so sums of parts add up to the sum of the whole.
struct PerformanceExactMean {
  __extension__ using Sum = unsigned __int128;
  Sum sum = 0;
  int count = 0;
  void add(const std::optional<double>& value);
  void append(const PerformanceExactMean& later) {
    sum += later.sum;
    count += later.count;
  }
  [[nodiscard]] std::optional<double> mean() const;
};

/// StudentPerformanceCalculator::overallScore over projections given one at
/// a time: only the running sums are kept, so a long period's projections
/// need not be held together.
class StudentPerformanceAccumulator final {
public:
  void add(const StudentSessionFollowUpProjection& projection);
  /// As if the projections `later` was given had been added here after
  /// these, in their order.
  void append(const StudentPerformanceAccumulator& later);
  /// `trend` is copied into the result unchanged.
  [[nodiscard]] StudentPerformanceResult result(const std::optional<PerformanceTrend>& trend = std::nullopt) const;
  /// Projections added.
  [[nodiscard]] int count() const { return count_; }

private:
  // Attendance, rating and homework values are multiples of 0.5 up to 100:
  // their sums are exact, whatever the order. Recitation and exam values
  // are any ratio, so they are summed exactly.
  PerformanceRunningMean attendance_, ratings_, homework_;
  PerformanceExactMean recitation_, exams_;
  int rated_ = 0;
  int examsCount_ = 0;
  int count_ = 0;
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
