/*
 * Measures how far a current score lies from a previous one, as a percentage of the previous
 * score, and names the direction. Both comparisons end in compareScores, so the rule for missing
 * and zero scores stands in one place.
 */
#include "features/performance/domain/performance_trend.h"

#include "features/performance/domain/performance_results.h"

namespace quorvi {

QString performanceTrendDirectionName(PerformanceTrendDirection direction) {
  switch (direction) {
    case PerformanceTrendDirection::up: return QStringLiteral("up");
    case PerformanceTrendDirection::down: return QStringLiteral("down");
    case PerformanceTrendDirection::flat: return QStringLiteral("flat");
  }
  // Reached only by a value outside the enum.
  return QStringLiteral("flat");
}

std::optional<PerformanceTrend> PerformanceTrendCalculator::compareScores(const std::optional<double>& current,
                                                                          const std::optional<double>& previous) {
  if (!current || !previous) return std::nullopt;
  // From nothing to something counts as a full rise.
  const double change = *previous != 0 ? (*current - *previous) / *previous * 100 : (*current > 0 ? 100.0 : 0.0);
  // The direction follows the sign of the unrounded change: 60 after 80 gives -25 and down, 88
  // after 80 gives 10 and up, 0 after 0 gives 0 and flat.
  const auto direction = change > 0   ? PerformanceTrendDirection::up
                         : change < 0 ? PerformanceTrendDirection::down
                                      : PerformanceTrendDirection::flat;
  return PerformanceTrend{*current, *previous, change, direction};
}

std::optional<PerformanceTrend> PerformanceTrendCalculator::compare(const StudentPerformanceResult& current,
                                                                    const StudentPerformanceResult& previous) {
  return compareScores(current.overallScore, previous.overallScore);
}

}  // namespace quorvi
