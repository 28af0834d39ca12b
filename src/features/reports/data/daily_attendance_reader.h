#pragma once

#include "features/reports/domain/daily_attendance_tally.h"

#include <QDateTime>

namespace quorvi {

class DatabaseConnection;

/// Reads one day's lessons, their group attendance and the names the tally
/// needs, and counts them. Made by its caller for each load; database
/// errors reach the caller unchanged.
class DailyAttendanceReader final {
public:
  explicit DailyAttendanceReader(DatabaseConnection& database) : database_(database) {}

  /// The tally of the local calendar day of `day`.
  [[nodiscard]] DailyAttendanceTally load(const QDateTime& day) const;

private:
  DatabaseConnection& database_;
};

}  // namespace quorvi
