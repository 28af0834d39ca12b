#include "features/schedule/domain/services/local_wall_clock.h"

#include <algorithm>
#include <optional>

namespace quorvi {

QDateTime localWallClockAt(const QDate& date, const QTime& time) {
  // The wall-clock reading as if it were UTC; the instant is that minus the
  // zone offset in force, which is one of the offsets a day either side.
  const qint64 naiveMs = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
  constexpr qint64 kDayMs = 86'400'000;
  const int offsetBefore = QDateTime::fromMSecsSinceEpoch(naiveMs - kDayMs).offsetFromUtc();
  const int offsetAfter = QDateTime::fromMSecsSinceEpoch(naiveMs + kDayMs).offsetFromUtc();
  // No change of offset near this day: the reading exists exactly once.
  if (offsetBefore == offsetAfter) return QDateTime::fromMSecsSinceEpoch(naiveMs - qint64(offsetBefore) * 1000);
  std::optional<qint64> earliest;
  for (const int offset : {offsetBefore, offsetAfter}) {
    const qint64 instant = naiveMs - qint64(offset) * 1000;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(instant);
    if (local.date() == date && local.time() == time) earliest = earliest ? std::min(*earliest, instant) : instant;
  }
  // A skipped reading: the offset before the gap carries it past the gap.
  const qint64 instant = earliest.value_or(naiveMs - qint64(offsetBefore) * 1000);
  return QDateTime::fromMSecsSinceEpoch(instant);
}

}  // namespace quorvi
