/*
 * Turns a print request into an already failed future, so the error arrives through the future.
 */
#include "features/schedule/data/repositories/unavailable_weekly_schedule_print_repository.h"

#include "core/di/async_support.h"

namespace quorvi {

QFuture<bool> UnavailableWeeklySchedulePrintRepository::print(const WeeklySchedulePrintData&) {
  return failedFuture<bool>(std::make_exception_ptr(WeeklySchedulePrintUnavailable()));
}

}  // namespace quorvi
