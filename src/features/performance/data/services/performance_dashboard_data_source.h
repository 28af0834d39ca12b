#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/performance/domain/performance_dashboard_input.h"

#include <QDateTime>

namespace quorvi {

class PerformancePeriodDataSource;

/// Gathers a period's dashboard input over the period source's connection;
/// keeps nothing between calls.
class PerformanceDashboardDataSource final {
public:
  explicit PerformanceDashboardDataSource(const PerformancePeriodDataSource& periods) : periods_(periods) {}

  /// `now` decides every happened test of the load, projections and facts
  /// alike. Database errors pass unchanged.
  [[nodiscard]] PerformanceDashboardInput load(const PerformanceReportPeriod& period, const QDateTime& now) const;
  /// The dashboard of load's input, built as the projections are read: it
  /// holds sums per student and group, never a period's projections.
  [[nodiscard]] PerformanceDashboard dashboard(const PerformanceReportPeriod& period, const QDateTime& now) const;

private:
  const PerformancePeriodDataSource& periods_;
};

}  // namespace quorvi
