/*
 * Works on calendar days and turns each one back into an instant through startOfDay(), which takes
 * the time representation from a second date-time.
 */
#include "core/utils/calendar_date.h"

#include <QTimeZone>

namespace quorvi {

QDateTime CalendarDate::startOfDay(QDate day, const QDateTime& like) {
  switch (like.timeSpec()) {
    case Qt::TimeZone:
      return day.startOfDay(like.timeZone());
    case Qt::UTC:
      return day.startOfDay(Qt::UTC);
    case Qt::OffsetFromUTC:
      return day.startOfDay(Qt::OffsetFromUTC, like.offsetFromUtc());
    case Qt::LocalTime:
      break;
  }
  return day.startOfDay(Qt::LocalTime);
}

QDateTime CalendarDate::dateOnly(const QDateTime& d) {
  // An invalid date-time has no day to start from, so the result is invalid as well.
  if (!d.isValid()) return {};
  return startOfDay(d.date(), d);
}

QDateTime CalendarDate::startOfMonth(const QDateTime& d) {
  if (!d.isValid()) return {};
  const QDate day = d.date();
  // Passing d along keeps its zone: 17 March 15:00 UTC gives 1 March 00:00 UTC.
  return startOfDay(QDate(day.year(), day.month(), 1), d);
}

int CalendarDate::daysInMonth(const QDateTime& d) {
  return d.isValid() ? d.date().daysInMonth() : 0;
}

QDateTime CalendarDate::addDays(const QDateTime& d, qint64 n) {
  // QDateTime::addDays moves the calendar date and keeps the wall-clock time.
  return d.addDays(n);
}

}  // namespace quorvi
