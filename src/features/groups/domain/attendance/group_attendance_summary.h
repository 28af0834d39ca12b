#pragma once

#include "features/groups/domain/attendance/group_attendance_entry.h"

#include <QString>

#include <map>
#include <vector>

namespace quorvi {

/// The counts above the attendance list. `total` is the roster size the
/// caller gives, not the sum of the four counts.
struct GroupAttendanceSummary {
  int total = 0;
  int presentCount = 0;
  int lateCount = 0;
  int absentCount = 0;
  int excusedCount = 0;

  [[nodiscard]] static GroupAttendanceSummary fromRoster(const std::vector<GroupAttendanceEntry>& entries,
                                                         int rosterSize);

  friend bool operator==(const GroupAttendanceSummary&, const GroupAttendanceSummary&) = default;
};

}  // namespace quorvi
