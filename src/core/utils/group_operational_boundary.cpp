/*
 * Reduces date-times to calendar days, each read in its own time zone, and compares those, with
 * laterDay() turning the winner back into the start of its day.
 */
#include "core/utils/group_operational_boundary.h"

#include "core/utils/calendar_date.h"

namespace quorvi {

namespace {

QDateTime laterDay(const QDateTime& a, const QDateTime& b) {
  // On equal days a wins, so the result then has the time representation of a.
  return a.date() >= b.date() ? CalendarDate::dateOnly(a) : CalendarDate::dateOnly(b);
}

}  // namespace

bool GroupOperationalBoundary::allowsGroupDate(const QDateTime& date, const QDateTime& groupStart) {
  return date.date() >= groupStart.date();
}

QDateTime GroupOperationalBoundary::effectiveGroupStart(const QDateTime& groupStart,
                                                        const QDateTime& from) {
  return laterDay(groupStart, from);
}

QDateTime GroupOperationalBoundary::effectiveStudentStart(const QDateTime& groupStart,
                                                          const QDateTime& joinedAt,
                                                          const QDateTime& from) {
  // Start 1 May, range from 5 May and joining on 3 May give 5 May.
  return laterDay(effectiveGroupStart(groupStart, from), joinedAt);
}

bool GroupOperationalBoundary::allowsStudentDate(const QDateTime& date, const QDateTime& groupStart,
                                                 const QDateTime& joinedAt,
                                                 const std::optional<QDateTime>& leftAt) {
  const QDate day = date.date();
  if (day < groupStart.date() || day < joinedAt.date()) return false;
  if (!leftAt) return true;
  // Leaving on 10 May makes 9 May the last day that counts.
  return day < leftAt->date();
}

}  // namespace quorvi
