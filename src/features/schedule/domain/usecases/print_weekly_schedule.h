#pragma once

#include "features/schedule/domain/entities/weekly_schedule_print_data.h"

#include <QFuture>

#include <memory>

namespace quorvi {

class WeeklySchedulePrintRepository;

/// Prints the weekly timetable through the print repository.
class PrintWeeklySchedule final {
public:
  explicit PrintWeeklySchedule(std::shared_ptr<WeeklySchedulePrintRepository> repository);

  /// What the repository's print gives; what it throws becomes a failed future.
  [[nodiscard]] QFuture<bool> call(const WeeklySchedulePrintData& data) const;
  [[nodiscard]] QFuture<bool> operator()(const WeeklySchedulePrintData& data) const { return call(data); }

private:
  std::shared_ptr<WeeklySchedulePrintRepository> repository_;
};

}  // namespace quorvi
