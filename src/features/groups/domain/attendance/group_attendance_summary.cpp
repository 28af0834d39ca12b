/*
 * Tallies a lesson's entries by status in a single pass, one count per entry.
 */
#include "features/groups/domain/attendance/group_attendance_summary.h"

namespace quorvi {

GroupAttendanceSummary GroupAttendanceSummary::fromRoster(const std::vector<GroupAttendanceEntry>& entries,
                                                          int rosterSize) {
  GroupAttendanceSummary summary;
  // Taken as given, so it can differ from the tallies: 8 entries on a roster of 10 give a total of
  // 10 and counts that add up to 8.
  summary.total = rosterSize;
  for (const GroupAttendanceEntry& entry : entries) {
    switch (entry.status) {
      case GroupAttendanceStatus::present: ++summary.presentCount; break;
      case GroupAttendanceStatus::late: ++summary.lateCount; break;
      case GroupAttendanceStatus::absent: ++summary.absentCount; break;
      case GroupAttendanceStatus::excused: ++summary.excusedCount; break;
    }
  }
  return summary;
}

}  // namespace quorvi
