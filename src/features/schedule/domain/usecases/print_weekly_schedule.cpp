/*
 * Hands the timetable to the print repository and folds an immediate throw into the returned
 * future, so callers have one failure path to handle.
 */
#include "features/schedule/domain/usecases/print_weekly_schedule.h"

#include "core/di/async_support.h"
#include "features/schedule/domain/repositories/weekly_schedule_print_repository.h"

#include <exception>

namespace quorvi {

PrintWeeklySchedule::PrintWeeklySchedule(std::shared_ptr<WeeklySchedulePrintRepository> repository)
    : repository_(std::move(repository)) {}

QFuture<bool> PrintWeeklySchedule::call(const WeeklySchedulePrintData& data) const {
  try {
    return repository_->print(data);
  } catch (...) {
    // The original exception is kept, so its type is still there when the future is read.
    return failedFuture<bool>(std::current_exception());
  }
}

}  // namespace quorvi
