#pragma once

#include "features/attendance/domain/attendance_totals_exporter.h"
#include "features/attendance/domain/group_attendance_totals.h"

#include <QDateTime>
#include <QString>

#include <expected>
#include <functional>
#include <vector>

namespace quorvi {

class AppLocalizations;

/// Writes a group's attendance totals into a workbook in the documents
/// folder: one right-to-left sheet, the group name, a header row and one row
/// per student in the order given.
class AttendanceTotalsExcelService final {
public:
  AttendanceTotalsExcelService() = delete;

  /// Answers the written file "attendance_<group>_<milliseconds>.xlsx" (the
  /// group name with characters no file name may hold made "_"), or why it
  /// could not be written. `now` gives the time of the name.
  [[nodiscard]] static std::expected<QString, QString> exportTotals(
      const QString& groupName, const AppLocalizations& localizations,
      const std::vector<StudentAttendanceTotals>& totals,
      const std::function<QDateTime()>& now = [] { return QDateTime::currentDateTime(); });

  /// `groupName` with \ / : * ? " < > | each replaced by "_".
  [[nodiscard]] static QString fileSafeName(const QString& groupName);
};

/// The exporter the screens reach through the container: the workbook.
class AttendanceTotalsExcelExporter final : public AttendanceTotalsExporter {
public:
  [[nodiscard]] std::expected<QString, QString> exportTotals(
      const QString& groupName, const AppLocalizations& localizations,
      const std::vector<StudentAttendanceTotals>& totals) override {
    return AttendanceTotalsExcelService::exportTotals(groupName, localizations, totals);
  }
};

}  // namespace quorvi
