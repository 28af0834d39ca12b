// The account scope's performance services, at their place in the table.

#include "features/performance/performance_wiring.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/data/services/top_performers_service.h"

#include <memory>

namespace quorvi {

void registerPerformanceServices(ServiceLocator& l) {
  l.registerLazySingleton<PerformancePeriodDataSource>(
      [] { return std::make_shared<PerformancePeriodDataSource>(sl().get<AppDatabase>()); });
  l.registerLazySingleton<TopPerformersService>(
      [] { return std::make_shared<TopPerformersService>(sl().get<PerformancePeriodDataSource>()); });
  l.registerLazySingleton<PerformanceDashboardDataSource>(
      [] { return std::make_shared<PerformanceDashboardDataSource>(sl().get<PerformancePeriodDataSource>()); });
}

}  // namespace quorvi
