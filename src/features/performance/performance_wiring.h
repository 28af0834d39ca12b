#pragma once

namespace quorvi {

class ServiceLocator;

/// The services step, after DailyFollowUpHomeService: PerformancePeriodDataSource
/// (over the FollowUpProjectionReader; also as PerformancePeriodProjections),
/// TopPerformersService, PerformanceDashboardDataSource.
void registerPerformanceServices(ServiceLocator& l);

}  // namespace quorvi
