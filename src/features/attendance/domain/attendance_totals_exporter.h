#pragma once

#include "features/attendance/domain/group_attendance_totals.h"

#include <QString>

#include <expected>
#include <vector>

namespace quorvi {

class AppLocalizations;

/// Writes a group's attendance totals to a file and answers its path, or
/// why it could not.
class AttendanceTotalsExporter {
public:
  virtual ~AttendanceTotalsExporter() = default;
  [[nodiscard]] virtual std::expected<QString, QString> exportTotals(
      const QString& groupName, const AppLocalizations& localizations,
      const std::vector<StudentAttendanceTotals>& totals) = 0;
};

}  // namespace quorvi
