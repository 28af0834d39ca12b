#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <chrono>

namespace quorvi {

/// Dates, times, relative day names and duration phrases in one language.
///
/// Every operation takes the language code first ("ar" or "en"; only the
/// language part counts). "ar" gives the Arabic CLDR names and patterns and
/// Eastern Arabic digits; any other code gives the English ones with ASCII
/// digits. A date-time is shown with its own wall-clock fields (its own time
/// zone), never converted.
class AppDateFormatter final {
public:
  AppDateFormatter() = delete;

  /// Hour and minute in the language's preferred clock ("jm"), e.g. "10:30 AM".
  [[nodiscard]] static QString time(QStringView languageCode, const QDateTime& value);
  /// Fixed "hh:mm": two-digit 12-hour clock without a day-period marker.
  [[nodiscard]] static QString timeHourMinute(QStringView languageCode, const QDateTime& value);
  /// The day-period marker alone ("AM", "ص").
  [[nodiscard]] static QString timePeriod(QStringView languageCode, const QDateTime& value);

  [[nodiscard]] static QString date(QStringView languageCode, const QDateTime& value);           // yMMMMd
  [[nodiscard]] static QString shortDate(QStringView languageCode, const QDateTime& value);      // yMd
  [[nodiscard]] static QString mediumDate(QStringView languageCode, const QDateTime& value);     // yMMMd
  [[nodiscard]] static QString fullDate(QStringView languageCode, const QDateTime& value);       // yMMMMEEEEd
  [[nodiscard]] static QString weekdayDate(QStringView languageCode, const QDateTime& value);    // MMMMEEEEd
  [[nodiscard]] static QString monthYear(QStringView languageCode, const QDateTime& value);      // yMMMM
  [[nodiscard]] static QString monthShort(QStringView languageCode, const QDateTime& value);     // MMM
  [[nodiscard]] static QString shortMonthDay(QStringView languageCode, const QDateTime& value);  // MMMd
  /// Short weekday, short month and day, no year ("Mon, Dec 7", "الاثنين، ٧ ديسمبر").
  [[nodiscard]] static QString weekdayShortMonthDay(QStringView languageCode, const QDateTime& value);  // MMMEd
  /// Short weekday, day, short month and year ("Tue, Dec 8, 2026").
  [[nodiscard]] static QString weekdayMediumDate(QStringView languageCode, const QDateTime& value);  // yMMMEd
  [[nodiscard]] static QString dayOfMonth(QStringView languageCode, const QDateTime& value);     // d
  [[nodiscard]] static QString weekday(QStringView languageCode, const QDateTime& value);        // EEEE
  [[nodiscard]] static QString weekdayShort(QStringView languageCode, const QDateTime& value);   // E

  /// `date`, " • ", `time`.
  [[nodiscard]] static QString dateTime(QStringView languageCode, const QDateTime& value);

  /// "Today", "Tomorrow" or "Yesterday" (in Arabic "اليوم", "غدًا", "أمس")
  /// when value's calendar date is that many days from `today`; `date` else.
  /// Counts calendar dates, so a daylight-saving change in between does not
  /// shift the answer.
  [[nodiscard]] static QString relativeDate(QStringView languageCode, const QDateTime& value,
                                            QDate today = QDate::currentDate());
  /// `relativeDate`, " • ", `time`.
  [[nodiscard]] static QString relativeDateTime(QStringView languageCode, const QDateTime& value,
                                                QDate today = QDate::currentDate());

  /// The duration phrase: whole days alone, else hours and minutes
  /// ("2 hours 30 minutes", "ساعتين و٣٠ دقيقة"). Negative counts as zero.
  [[nodiscard]] static QString durationLabel(QStringView languageCode,
                                             std::chrono::milliseconds duration);
  /// "<phrase> remaining" in English, "متبقي <phrase>" in Arabic.
  [[nodiscard]] static QString remainingDuration(QStringView languageCode,
                                                 std::chrono::milliseconds duration);
};

}  // namespace quorvi
