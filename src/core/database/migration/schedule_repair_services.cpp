/*
 * Holds one process-wide set of service factories that is replaced as a whole, either for good or
 * for the life of a scope.
 */
#include "core/database/migration/schedule_repair_services.h"

#include <utility>

namespace quorvi {

namespace {

ScheduleRepairServiceFactories& current() {
  static ScheduleRepairServiceFactories factories;
  return factories;
}

}  // namespace

void ScheduleRepairServices::install(ScheduleRepairServiceFactories factories) { current() = std::move(factories); }

const ScheduleRepairServiceFactories& ScheduleRepairServices::installed() { return current(); }

void ScheduleRepairServices::reset() { current() = {}; }

// The old set is copied before the new one goes in. Nested scopes must end in reverse order to
// restore correctly.
ScopedScheduleRepairServices::ScopedScheduleRepairServices(ScheduleRepairServiceFactories factories)
    : previous_(ScheduleRepairServices::installed()) {
  ScheduleRepairServices::install(std::move(factories));
}

ScopedScheduleRepairServices::~ScopedScheduleRepairServices() { ScheduleRepairServices::install(std::move(previous_)); }

}  // namespace quorvi
