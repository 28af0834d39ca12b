/*
 * Places a moment before, inside or after a lesson and finds the next moment at which that answer
 * changes for a list of lessons. Both rest on the half-open span from the start up to, but not
 * including, end().
 */
#include "core/utils/session_time_window.h"

namespace quorvi {

QDateTime SessionTimeWindow::end() const {
  const int minutes = durationMinutes_ > 0 ? durationMinutes_ : kDefaultDurationMinutes;
  return scheduledAt_.addSecs(qint64(minutes) * 60);
}

SessionLiveStatus SessionTimeWindow::statusAt(const QDateTime& now) const {
  if (now < scheduledAt_) return SessionLiveStatus::upcoming;
  if (now < end()) return SessionLiveStatus::active;
  return SessionLiveStatus::completed;
}

std::optional<QDateTime> SessionTimeWindow::earliestTransitionAfter(
    const QList<SessionTimeWindow>& windows, const QDateTime& now) {
  std::optional<QDateTime> earliest;
  for (const SessionTimeWindow& w : windows) {
    std::optional<QDateTime> next;
    if (now < w.scheduledAt()) {
      next = w.scheduledAt();
    } else if (const QDateTime end = w.end(); now < end) {
      next = end;
    }
    // Strictly earlier only, which keeps the first of equal instants.
    if (next && (!earliest || *next < *earliest)) earliest = next;
  }
  return earliest;
}

}  // namespace quorvi
