/*
 * Expands each planned slot into dated occurrences and puts them to ConflictDetector one at a
 * time. Weekly slots are consulted only when no stored lesson collides and a teacher is given, so
 * an occurrence reports one kind of conflict. Conflicts are gathered slot by slot, in date order
 * within a slot.
 */
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"

#include "features/schedule/domain/services/conflict_detector.h"

#include <chrono>

namespace quorvi {

std::vector<QDateTime> RecurringSessionConflictChecker::occurrencesOf(const QDateTime& from,
                                                                      const WeeklyScheduleSlot& slot,
                                                                      const QDateTime& to) {
  std::vector<QDateTime> out;
  const QDate first = from.date();
  if (!ConflictDetector::slotStartOn(first, slot.startTime)) return out;
  const int weekday = first.dayOfWeek() % 7;  // Sunday 0
  // The added 7 lifts a negative remainder: slot day 1 seen from a Friday (5) gives -4, then 3,
  // the Monday three days later.
  const int offset = ((slot.dayOfWeek - weekday) % 7 + 7) % 7;
  for (qint64 k = 0;; ++k) {
    // Stepping dates instead of adding 168 hours keeps the wall-clock time across a
    // daylight-saving change.
    const std::optional<QDateTime> at = ConflictDetector::slotStartOn(first.addDays(offset + 7 * k), slot.startTime);
    if (!at || !at->isValid() || *at > to) break;
    out.push_back(*at);
  }
  return out;
}

RecurringConflictCheckResult RecurringSessionConflictChecker::check(
    const QDateTime& from, const std::vector<WeeklyScheduleSlot>& slots, const QDateTime& to,
    const std::optional<QString>& teacherId, const QSet<QString>& excludingRecurringScheduleIds) const {
  RecurringConflictCheckResult result;
  ConflictDetector::SessionQuery query;
  query.teacherId = teacherId;
  query.excludingRecurringScheduleIds = excludingRecurringScheduleIds;
  for (const WeeklyScheduleSlot& slot : slots) {
    const std::chrono::minutes duration(slot.durationMinutes);
    for (const QDateTime& at : occurrencesOf(from, slot, to)) {
      ++result.occurrencesChecked;
      std::vector<SessionConflict> found = detector_.findSessionConflicts(duration, at, query);
      std::optional<SessionConflict> recurring;
      if (found.empty() && teacherId)
        recurring = detector_.findRecurringScheduleConflict(duration, excludingRecurringScheduleIds, at, *teacherId);
      if (found.empty() && !recurring) continue;
      // Counted once per occurrence, however many lessons it hits, so the conflict list can be
      // longer than this count.
      ++result.occurrencesInConflict;
      for (SessionConflict& c : found) result.conflicts.push_back(std::move(c));
      if (recurring) result.conflicts.push_back(std::move(*recurring));
    }
  }
  return result;
}

}  // namespace quorvi
