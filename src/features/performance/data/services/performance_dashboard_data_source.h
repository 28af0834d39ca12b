#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/performance/domain/performance_dashboard_input.h"

#include <QDateTime>

#include <memory>

namespace quorvi {

class PerformancePeriodDataSource;
class PerformanceDashboardSliceCache;

/// Gathers a period's dashboard input over the period source's connection.
/// With a slice cache, a dashboard is summed from the months it covers, and
/// only the months written to since they were last read are read again.
class PerformanceDashboardDataSource final {
public:
  explicit PerformanceDashboardDataSource(const PerformancePeriodDataSource& periods,
                                          std::shared_ptr<PerformanceDashboardSliceCache> slices = nullptr)
      : periods_(periods), slices_(std::move(slices)) {}

  /// `now` decides every happened test of the load, projections and facts
  /// alike. Database errors pass unchanged.
  [[nodiscard]] PerformanceDashboardInput load(const PerformanceReportPeriod& period, const QDateTime& now) const;
  /// The dashboard of load's input, built as the projections are read: it
  /// holds sums per student and group, never a period's projections.
  [[nodiscard]] PerformanceDashboard dashboard(const PerformanceReportPeriod& period, const QDateTime& now) const;

private:
  const PerformancePeriodDataSource& periods_;
  std::shared_ptr<PerformanceDashboardSliceCache> slices_;
};

}  // namespace quorvi
