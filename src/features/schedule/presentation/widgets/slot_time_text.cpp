/*
 * Formats a weekly slot's time for display by pairing it with a placeholder date for the shared
 * formatter.
 */
#include "features/schedule/presentation/widgets/slot_time_text.h"

#include "core/utils/app_date_formatter.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTimeZone>

namespace quorvi {

QString slotTimeText(QStringView languageCode, QTime time) {
  // A fixed offset has no clock changes, and the formatter shows a value's
  // own fields unconverted.
  return AppDateFormatter::time(languageCode, QDateTime(QDate(2000, 1, 1), time, QTimeZone::utc()));
}

QString slotStartTimeText(QStringView languageCode, const QString& startTime) {
  const QStringList parts = startTime.split(u':');
  if (parts.size() < 2) return startTime;
  bool hourOk = false;
  bool minuteOk = false;
  const QTime time(parts[0].toInt(&hourOk), parts[1].toInt(&minuteOk));
  // A failed toInt yields 0, so "ab:30" would pass as 00:30 without the flags; "25:00" parses but
  // is no valid time. Seconds are ignored.
  if (!hourOk || !minuteOk || !time.isValid()) return startTime;
  return slotTimeText(languageCode, time);
}

bool slotClockIs24Hour(QStringView languageCode) {
  const QString format = QLocale(languageCode.toString()).timeFormat(QLocale::ShortFormat);
  // An AM/PM marker in a Qt time format is written with the letter a, in either case.
  return !format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

}  // namespace quorvi
