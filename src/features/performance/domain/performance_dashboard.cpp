#include "features/performance/domain/performance_dashboard.h"

#include "core/policies/attendance_status_values.h"

namespace quorvi {

std::optional<double> PeriodAttendance::rate() const {
  const int total = recorded();
  if (total == 0) return std::nullopt;
  return static_cast<double>(attended + late) / total * 100.0;
}

PeriodAttendance PeriodAttendance::fromProjections(const std::vector<StudentSessionFollowUpProjection>& projections) {
  PeriodAttendance tally;
  QList<QString> statuses;
  statuses.reserve(static_cast<qsizetype>(projections.size()));
  for (const auto& p : projections) {
    switch (p.attendance) {
      case SessionFollowUpAttendance::attended: statuses << AttendanceStatusValues::attended.toString(); break;
      case SessionFollowUpAttendance::absent: statuses << AttendanceStatusValues::absent.toString(); break;
      case SessionFollowUpAttendance::excused: statuses << AttendanceStatusValues::excused.toString(); break;
      case SessionFollowUpAttendance::late: statuses << AttendanceStatusValues::late.toString(); break;
      case SessionFollowUpAttendance::notRecorded: ++tally.notRecorded; break;
    }
  }
  const AttendanceSummary summary = AttendanceStatusValues::summarize(statuses);
  tally.attended = summary.attended;
  tally.late = summary.late;
  tally.absent = summary.absent;
  tally.excused = summary.excused;
  return tally;
}

std::optional<double> StudentPeriodPerformance::pointChange() const {
  if (!trend) return std::nullopt;
  return trend->currentScore - trend->previousScore;
}

}  // namespace quorvi
