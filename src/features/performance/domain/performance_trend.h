#pragma once

#include <QString>

#include <optional>

namespace quorvi {

struct StudentPerformanceResult;

/// Stored by its value name.
enum class PerformanceTrendDirection { up, down, flat };

[[nodiscard]] QString performanceTrendDirectionName(PerformanceTrendDirection direction);

/// The change between a current and a previous score.
struct PerformanceTrend {
  double currentScore = 0;
  double previousScore = 0;
  double percentageChange = 0;
  PerformanceTrendDirection direction = PerformanceTrendDirection::flat;

  friend bool operator==(const PerformanceTrend&, const PerformanceTrend&) = default;
};

class PerformanceTrendCalculator final {
public:
  PerformanceTrendCalculator() = delete;

  /// None when either score is absent. Any change counts: there is no dead band.
  [[nodiscard]] static std::optional<PerformanceTrend> compareScores(const std::optional<double>& current,
                                                                     const std::optional<double>& previous);
  /// compareScores of the two overall scores.
  [[nodiscard]] static std::optional<PerformanceTrend> compare(const StudentPerformanceResult& current,
                                                               const StudentPerformanceResult& previous);
};

}  // namespace quorvi
