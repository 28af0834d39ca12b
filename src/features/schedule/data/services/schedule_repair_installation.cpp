/*
 * Registers three captureless factories, so no connection is held here: each service is built
 * around the connection passed to its factory, and the caller owns the result.
 */
#include "features/schedule/data/services/schedule_repair_installation.h"

#include "core/database/migration/schedule_repair_services.h"
#include "features/schedule/data/services/duplicate_recurring_schedule_repair_service_impl.h"
#include "features/schedule/data/services/duplicate_session_repair_service_impl.h"
#include "features/schedule/data/services/group_session_boundary_repair_service_impl.h"

namespace quorvi {

void installScheduleRepairServices() {
  ScheduleRepairServiceFactories factories;
  // The spelled-out return type turns the concrete pointer into the interface pointer; without it
  // the lambda would return the implementation's type.
  factories.groupSessionBoundary = [](DatabaseConnection& db) -> std::unique_ptr<GroupSessionBoundaryRepairService> {
    GroupSessionBoundaryRepairServiceImpl::Options options;
    options.queueForSync = false;
    return std::make_unique<GroupSessionBoundaryRepairServiceImpl>(db, std::move(options));
  };
  factories.duplicateRecurringSchedules =
      [](DatabaseConnection& db) -> std::unique_ptr<DuplicateRecurringScheduleRepairService> {
    return std::make_unique<DuplicateRecurringScheduleRepairServiceImpl>(db);
  };
  factories.duplicateSessions = [](DatabaseConnection& db) -> std::unique_ptr<DuplicateSessionRepairService> {
    return std::make_unique<DuplicateSessionRepairServiceImpl>(db);
  };
  // Handed over only once all three members are set, because the move leaves the local set
  // unusable.
  ScheduleRepairServices::install(std::move(factories));
}

}  // namespace quorvi
