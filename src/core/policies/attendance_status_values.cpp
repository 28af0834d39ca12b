/*
 * Tallies status texts and derives two percentages that differ in whether excused entries count in
 * the divisor.
 */
#include "core/policies/attendance_status_values.h"

namespace quorvi {

bool AttendanceStatusValues::didAttend(QStringView status) {
  return status == attended || status == late;
}

AttendanceSummary AttendanceStatusValues::summarize(const QList<QString>& statuses) {
  AttendanceSummary s;
  for (const QString& status : statuses) {
    if (status == attended) {
      ++s.attended;
    } else if (status == late) {
      ++s.late;
    } else if (status == absent) {
      ++s.absent;
    } else if (status == excused) {
      ++s.excused;
    }
  }
  // Summed from the four counters, not the list size, so skipped texts do not lower the rate.
  s.total = s.attended + s.late + s.absent + s.excused;
  s.rate = s.total == 0 ? 0.0 : double(s.attended + s.late) / s.total * 100.0;
  return s;
}

double AttendanceStatusValues::commitmentRate(const QList<QString>& statuses) {
  const AttendanceSummary s = summarize(statuses);
  // For 6 attended, 2 late, 2 absent and 2 excused this gives 8 / 10, so 80, where summarize gives
  // 8 / 12, about 66.7.
  const int counted = s.attended + s.late + s.absent;
  return counted == 0 ? 0.0 : double(s.attended + s.late) / counted * 100.0;
}

}  // namespace quorvi
