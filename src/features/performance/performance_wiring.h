#pragma once

namespace quorvi {

class ServiceLocator;

/// The services step, after DailyFollowUpHomeService: PerformancePeriodDataSource,
/// TopPerformersService, PerformanceDashboardDataSource.
void registerPerformanceServices(ServiceLocator& l);

}  // namespace quorvi
