// The account scope's performance services, at their place in the table.

#include "features/performance/performance_wiring.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/daily_followup/domain/follow_up_projection_reader.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/data/services/top_performers_service.h"

#include <memory>

namespace quorvi {

// Only factories are stored here: each builds its service on first request, so registering opens
// and reads nothing. They capture nothing and find their dependencies through sl() at that time,
// which means the database and the projection reader must be registered by the first request.
void registerPerformanceServices(ServiceLocator& l) {
  l.registerLazySingleton<PerformancePeriodDataSource>([] {
    ServiceLocator& locator = sl();
    return std::make_shared<PerformancePeriodDataSource>(locator.get<AppDatabase>(),
                                                         locator.getShared<FollowUpProjectionReader>());
  });
  // Other features read a student's counted lessons through this name.
  l.registerAlias<PerformancePeriodProjections, PerformancePeriodDataSource>();
  // This service and the dashboard source below ask for the same lazy singleton, so both work over
  // one PerformancePeriodDataSource.
  l.registerLazySingleton<TopPerformersService>(
      [] { return std::make_shared<TopPerformersService>(sl().get<PerformancePeriodDataSource>()); });
  l.registerLazySingleton<PerformanceDashboardDataSource>(
      [] { return std::make_shared<PerformanceDashboardDataSource>(sl().get<PerformancePeriodDataSource>()); });
}

}  // namespace quorvi
