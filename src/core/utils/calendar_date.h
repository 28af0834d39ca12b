#pragma once

#include <QDate>
#include <QDateTime>

namespace quorvi {

/// Date-only arithmetic on local date-times. Every result keeps the time
/// representation (local time, a named zone, UTC) of its argument, and the
/// start of a day is the first instant that exists on it: where clocks jump
/// forward at midnight, a day starts at 01:00.
class CalendarDate final {
public:
  CalendarDate() = delete;

  /// The start of d's calendar day.
  [[nodiscard]] static QDateTime dateOnly(const QDateTime& d);
  /// The start of the first day of d's month.
  [[nodiscard]] static QDateTime startOfMonth(const QDateTime& d);
  /// 28 to 31.
  [[nodiscard]] static int daysInMonth(const QDateTime& d);
  /// n calendar days later (earlier when negative) at the same wall-clock
  /// time; unlike adding n x 24 hours, a daylight-saving change in between
  /// does not move the hour.
  [[nodiscard]] static QDateTime addDays(const QDateTime& d, qint64 n);

  /// The start of `day` in the same time representation as `like`.
  [[nodiscard]] static QDateTime startOfDay(QDate day, const QDateTime& like);
};

}  // namespace quorvi
