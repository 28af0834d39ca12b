/*
 * Tallies attendance one projection at a time and derives the attendance rate and a student's
 * change in points from stored values.
 */
#include "features/performance/domain/performance_dashboard.h"

namespace quorvi {

std::optional<double> PeriodAttendance::rate() const {
  const int total = recorded();
  // Lessons not recorded stay out of the total, so a period with nothing else has no rate instead
  // of a division by zero.
  if (total == 0) return std::nullopt;
  // 6 attended, 2 late, 1 absent and 1 excused give 8 / 10 * 100 = 80; the cast prevents integer
  // division.
  return static_cast<double>(attended + late) / total * 100.0;
}

PeriodAttendance PeriodAttendance::fromProjections(const std::vector<StudentSessionFollowUpProjection>& projections) {
  PeriodAttendance tally;
  for (const auto& p : projections) tally.add(p);
  return tally;
}

// The tally of AttendanceStatusValues::summarize over the statuses, counted
// straight from the enum: a long period has hundreds of thousands.
void PeriodAttendance::add(const StudentSessionFollowUpProjection& projection) {
  switch (projection.attendance) {
    case SessionFollowUpAttendance::attended: ++attended; break;
    case SessionFollowUpAttendance::absent: ++absent; break;
    case SessionFollowUpAttendance::excused: ++excused; break;
    case SessionFollowUpAttendance::late: ++late; break;
    case SessionFollowUpAttendance::notRecorded: ++notRecorded; break;
  }
}

std::optional<double> StudentPeriodPerformance::pointChange() const {
  if (!trend) return std::nullopt;
  // Negative for a decline: from 80 to 72 gives -8.
  return trend->currentScore - trend->previousScore;
}

}  // namespace quorvi
