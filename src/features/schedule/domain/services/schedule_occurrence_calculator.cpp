/*
 * Turns a weekly slot row into dated local starts. The walk begins at the first matching weekday
 * on or after the later of the window's start date and the slot's startsOn, then moves seven days
 * at a time until it passes the earlier of the window's end and endsOn. An unusable weekday or
 * start text gives an empty list.
 */
#include "features/schedule/domain/services/schedule_occurrence_calculator.h"

#include "features/schedule/domain/services/local_wall_clock.h"

#include <QStringList>

namespace quorvi {

std::optional<std::pair<int, int>> ScheduleOccurrenceCalculator::clockParts(const QString& startTime) {
  const QStringList parts = startTime.split(u':');
  // Further parts are ignored: "9:05:30" reads as 9 and 5, while "9" alone gives nothing.
  if (parts.size() < 2) return std::nullopt;
  bool hourOk = false;
  bool minuteOk = false;
  const int hour = parts[0].toInt(&hourOk, 10);
  const int minute = parts[1].toInt(&minuteOk, 10);
  if (!hourOk || !minuteOk) return std::nullopt;
  return std::pair{hour, minute};
}

std::optional<QTime> ScheduleOccurrenceCalculator::parseStartTime(const QString& startTime) {
  const auto parts = clockParts(startTime);
  if (!parts) return std::nullopt;
  const auto [hour, minute] = *parts;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return QTime(hour, minute);
}

// Zero padding makes 5 March 2025 "2025-03-05"; exception dates must be spelled the same way to
// match.
QString ScheduleOccurrenceCalculator::dateKey(const QDate& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QList<QDateTime> ScheduleOccurrenceCalculator::between(const QSet<QString>& exceptionDates,
                                                       const QDateTime& windowStart,
                                                       const RecurringScheduleData& schedule,
                                                       const QDateTime& windowEnd) {
  QList<QDateTime> out;
  if (schedule.dayOfWeek < 0 || schedule.dayOfWeek > 6) return out;
  const std::optional<QTime> time = parseStartTime(schedule.startTime);
  if (!time) return out;
  const QDate firstDay = std::max(windowStart.date(), schedule.startsOn.date());
  QDateTime end = windowEnd;
  if (schedule.endsOn && *schedule.endsOn < end) end = *schedule.endsOn;
  if (localWallClockAt(firstDay, QTime(0, 0)) > end) return out;
  const int weekday = firstDay.dayOfWeek() % 7;  // Sunday 0
  // One added 7 is enough because dayOfWeek was checked to be 0 to 6: Sunday (0) seen from a
  // Wednesday (3) gives 4 days, and the same weekday gives 0.
  const int offset = (int(schedule.dayOfWeek) - weekday + 7) % 7;
  for (QDate day = firstDay.addDays(offset);; day = day.addDays(7)) {
    const QDateTime candidate = localWallClockAt(day, *time);
    if (candidate > end) break;
    // The key comes from the slot's calendar day, not from the candidate, which may have been
    // moved by a clock change.
    if (!exceptionDates.isEmpty() && exceptionDates.contains(dateKey(day))) continue;
    out.append(candidate);
  }
  return out;
}

}  // namespace quorvi
