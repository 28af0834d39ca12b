/*
 * Works on calendar dates rather than elapsed hours, so a daylight-saving change inside a window
 * does not shift its bounds.
 */
#include "features/schedule/domain/services/materialization_policy.h"

#include "features/schedule/domain/services/local_wall_clock.h"

namespace quorvi {

QDateTime MaterializationPolicy::horizonEnd(const QDateTime& now) {
  return localWallClockAt(now.date().addDays(61), QTime(0, 0)).addMSecs(-1);
}

QDateTime MaterializationPolicy::ceiling(const QDateTime& now) {
  // Starting from day 1 keeps addMonths from clamping: 31 January 2025 gives 1 January 2026, then
  // 1 February, so the ceiling falls on 31 January 2026.
  const QDate first(now.date().year() + 1, now.date().month(), 1);
  return localWallClockAt(first.addMonths(1), QTime(0, 0)).addMSecs(-1);
}

std::pair<QDateTime, QDateTime> MaterializationPolicy::monthRange(const QDateTime& d) {
  const QDate first(d.date().year(), d.date().month(), 1);
  return {localWallClockAt(first, QTime(0, 0)), localWallClockAt(first.addMonths(1), QTime(0, 0)).addMSecs(-1)};
}

}  // namespace quorvi
