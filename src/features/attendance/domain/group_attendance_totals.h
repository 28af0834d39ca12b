#pragma once

#include "features/attendance/domain/attendance_record.h"

#include <QString>

#include <vector>

namespace quorvi {

/// One group that the totals can be shown for.
struct AttendanceGroupOption {
  QString groupId;
  /// Empty when the record had no group name.
  QString groupName;

  friend bool operator==(const AttendanceGroupOption&, const AttendanceGroupOption&) = default;
};

/// One student's counts in one group.
struct StudentAttendanceTotals {
  QString studentName;
  int total = 0;
  int attended = 0;
  int late = 0;
  int absent = 0;
  int excused = 0;

  /// (attended + late) x 100 / total; 0 when nothing counted.
  [[nodiscard]] double rate() const { return total == 0 ? 0.0 : double(attended + late) * 100.0 / double(total); }
  [[nodiscard]] int present() const { return attended + late; }

  friend bool operator==(const StudentAttendanceTotals&, const StudentAttendanceTotals&) = default;
};

enum class AttendanceTotalsSort { name, rateDesc, rateAsc, presentDesc, absentDesc };

/// Per-group attendance figures over records already loaded; reads nothing.
class GroupAttendanceTotals final {
public:
  GroupAttendanceTotals() = delete;

  /// The groups of the records (private lessons left out), by name in
  /// code-unit order; the first record of a group names it.
  [[nodiscard]] static std::vector<AttendanceGroupOption> groups(const std::vector<AttendanceRecord>& records);
  /// Each student's counts in `groupId`, one record per student and lesson
  /// (the latest), sorted by `sort`.
  [[nodiscard]] static std::vector<StudentAttendanceTotals> forGroup(const std::vector<AttendanceRecord>& records,
                                                                     const QString& groupId,
                                                                     AttendanceTotalsSort sort);
  /// A sorted copy; ties go by name.
  [[nodiscard]] static std::vector<StudentAttendanceTotals> sorted(std::vector<StudentAttendanceTotals> totals,
                                                                   AttendanceTotalsSort sort);
  /// A rate rounded half away from zero, as the list and the export show it.
  [[nodiscard]] static int roundedRate(double rate);
};

/// The records of a log split by group once, so that showing one group's
/// totals (or changing the group or the sort) reads that group's records
/// only. Built off the UI thread with the log; immutable afterwards.
class GroupAttendanceTotalsIndex final {
public:
  GroupAttendanceTotalsIndex() = default;
  explicit GroupAttendanceTotalsIndex(const std::vector<AttendanceRecord>& records);

  /// As GroupAttendanceTotals::groups over all the records.
  [[nodiscard]] const std::vector<AttendanceGroupOption>& groups() const { return groups_; }
  /// As GroupAttendanceTotals::forGroup over all the records.
  [[nodiscard]] std::vector<StudentAttendanceTotals> forGroup(const QString& groupId, AttendanceTotalsSort sort) const;

private:
  std::vector<AttendanceGroupOption> groups_;
  // The records of groups_[i], in the log's order.
  std::vector<std::vector<AttendanceRecord>> recordsByGroup_;
};

}  // namespace quorvi
