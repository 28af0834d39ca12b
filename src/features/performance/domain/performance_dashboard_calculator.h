#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/performance/domain/performance_dashboard_input.h"

#include <QDateTime>

namespace quorvi {

/// Builds the dashboard of one period from its loaded input. Pure and
/// synchronous; equal inputs give equal dashboards.
class PerformanceDashboardCalculator final {
public:
  PerformanceDashboardCalculator() = delete;

  /// `now` is the instant the input was loaded with.
  [[nodiscard]] static PerformanceDashboard build(const PerformanceDashboardInput& input, const QDateTime& now);
  /// Daily buckets up to 14 days, weekly up to 62, monthly beyond; none for a day.
  [[nodiscard]] static PerformanceTrendGranularity trendGranularity(const PerformanceReportPeriod& period);
  [[nodiscard]] static LessonStatistics lessonStatistics(const PerformanceDashboardInput& input, const QDateTime& now);
  [[nodiscard]] static std::vector<PerformanceTrendBucket> trend(const PerformanceDashboardInput& input,
                                                                 const QDateTime& now);
  [[nodiscard]] static PeriodActivity activity(const PerformanceDashboardInput& input,
                                               const std::vector<StudentPeriodPerformance>& students);
};

}  // namespace quorvi
