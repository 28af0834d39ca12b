#pragma once

#include "features/schedule/domain/entities/weekly_schedule_print_data.h"

#include <QFuture>

#include <stdexcept>

namespace quorvi {

/// This build cannot print the weekly timetable yet.
class WeeklySchedulePrintUnavailable : public std::runtime_error {
public:
  WeeklySchedulePrintUnavailable() : std::runtime_error("weekly schedule printing is not available") {}
};

/// Lays out the weekly timetable and hands it to the system's print dialog.
class WeeklySchedulePrintRepository {
public:
  virtual ~WeeklySchedulePrintRepository() = default;
  /// True when the document went to a printer, false when the dialog was
  /// closed without printing; fails when the document or the dialog cannot
  /// be made (WeeklySchedulePrintUnavailable when printing is not built).
  [[nodiscard]] virtual QFuture<bool> print(const WeeklySchedulePrintData& data) = 0;
};

}  // namespace quorvi
