/*
 * Checks the formatter's texts for dates, times, relative days and durations in English and
 * Arabic. Most tests are tables: a row holds an input, a language and the exact text expected, and
 * a loop compares them and prints the row on failure. The current day is passed in as an argument,
 * so no result depends on when the tests run. Tests about clock changes set the process time zone
 * through a guard before they build any value.
 */
#include "core/utils/app_date_formatter.h"

#include "core/utils/calendar_date.h"
#include "tz_guard.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace std::chrono_literals;
using Format = QString (*)(QStringView, const QDateTime&);

// One row of a table. The formatter functions share a signature, so a plain function pointer lets
// a single loop run them all; `operation` repeats the name because a pointer cannot print it.
struct FormatCase {
  const char* operation;
  Format format;
  const char* language;
  QDateTime input;
  QString expected;
};

// EXPECT lets the loop go on after a mismatch, so one run reports every wrong row. The message
// carries the function, the language and the input, since the line number is the same for all
// rows.
void expectTable(std::initializer_list<FormatCase> cases) {
  for (const FormatCase& c : cases) {
    EXPECT_EQ(c.format(QString::fromLatin1(c.language), c.input), c.expected)
        << c.operation << " " << c.language << " " << c.input.toString(Qt::ISODate).toStdString();
  }
}

// No zone is given, so both values are local time: their wall clock reads 10:30 and 14:05 in
// whatever zone the tests run.
const QDateTime kMorning(QDate(2024, 3, 15), QTime(10, 30));   // a Friday
// The single-digit minute and the hour past noon show the padding: `time` gives 2:05 PM, while
// `timeHourMinute` gives 02:05.
const QDateTime kAfternoon(QDate(2024, 3, 15), QTime(14, 5));

// `timeHourMinute` and `timePeriod` are the two halves of a time, for callers that lay them out
// apart. The first also pads the hour, so joining them does not give the text of `time`.
TEST(AppDateFormatterTest, TimesInBothLanguages) {
  expectTable({
      {"time", &AppDateFormatter::time, "en", kMorning, "10:30 AM"},
      {"time", &AppDateFormatter::time, "en", kAfternoon, "2:05 PM"},
      {"time", &AppDateFormatter::time, "ar", kMorning, "١٠:٣٠ ص"},
      {"time", &AppDateFormatter::time, "ar", kAfternoon, "٢:٠٥ م"},
      {"timeHourMinute", &AppDateFormatter::timeHourMinute, "en", kAfternoon, "02:05"},
      {"timeHourMinute", &AppDateFormatter::timeHourMinute, "ar", kAfternoon, "٠٢:٠٥"},
      {"timePeriod", &AppDateFormatter::timePeriod, "en", kMorning, "AM"},
      {"timePeriod", &AppDateFormatter::timePeriod, "ar", kAfternoon, "م"},
  });
}

// Arabic rows expect Arabic-Indic digits and the day before the month. Its short month and weekday
// names equal the long ones, so `monthShort` and `weekdayShort` expect the full words there. A row
// that looks like a copy of another is therefore intended.
TEST(AppDateFormatterTest, DatesInBothLanguages) {
  expectTable({
      {"date", &AppDateFormatter::date, "en", kMorning, "March 15, 2024"},
      {"date", &AppDateFormatter::date, "ar", kMorning, "١٥ مارس ٢٠٢٤"},
      {"shortDate", &AppDateFormatter::shortDate, "en", kMorning, "3/15/2024"},
      // CLDR's Arabic pattern keeps right-to-left marks after the day and month.
      {"shortDate", &AppDateFormatter::shortDate, "ar", kMorning, "١٥\u200F/٣\u200F/٢٠٢٤"},
      {"mediumDate", &AppDateFormatter::mediumDate, "en", kMorning, "Mar 15, 2024"},
      {"mediumDate", &AppDateFormatter::mediumDate, "ar", kMorning, "١٥ مارس ٢٠٢٤"},
      {"fullDate", &AppDateFormatter::fullDate, "en", kMorning, "Friday, March 15, 2024"},
      {"fullDate", &AppDateFormatter::fullDate, "ar", kMorning, "الجمعة، ١٥ مارس ٢٠٢٤"},
      {"weekdayDate", &AppDateFormatter::weekdayDate, "en", kMorning, "Friday, March 15"},
      {"weekdayDate", &AppDateFormatter::weekdayDate, "ar", kMorning, "الجمعة، ١٥ مارس"},
      {"monthYear", &AppDateFormatter::monthYear, "en", kMorning, "March 2024"},
      {"monthYear", &AppDateFormatter::monthYear, "ar", kMorning, "مارس ٢٠٢٤"},
      {"monthShort", &AppDateFormatter::monthShort, "en", kMorning, "Mar"},
      {"monthShort", &AppDateFormatter::monthShort, "ar", kMorning, "مارس"},
      {"shortMonthDay", &AppDateFormatter::shortMonthDay, "en", kMorning, "Mar 15"},
      {"shortMonthDay", &AppDateFormatter::shortMonthDay, "ar", kMorning, "١٥ مارس"},
      {"weekdayShortMonthDay", &AppDateFormatter::weekdayShortMonthDay, "en", kMorning, "Fri, Mar 15"},
      // The Arabic comma, never the Latin one.
      {"weekdayShortMonthDay", &AppDateFormatter::weekdayShortMonthDay, "ar", kMorning, "الجمعة، ١٥ مارس"},
      {"weekdayMediumDate", &AppDateFormatter::weekdayMediumDate, "en", kMorning, "Fri, Mar 15, 2024"},
      {"dayOfMonth", &AppDateFormatter::dayOfMonth, "en", kMorning, "15"},
      {"dayOfMonth", &AppDateFormatter::dayOfMonth, "ar", kMorning, "١٥"},
      {"weekday", &AppDateFormatter::weekday, "en", kMorning, "Friday"},
      {"weekday", &AppDateFormatter::weekday, "ar", kMorning, "الجمعة"},
      {"weekdayShort", &AppDateFormatter::weekdayShort, "en", kMorning, "Fri"},
      {"weekdayShort", &AppDateFormatter::weekdayShort, "ar", kMorning, "الجمعة"},
      {"dateTime", &AppDateFormatter::dateTime, "en", kMorning, "March 15, 2024 • 10:30 AM"},
      {"dateTime", &AppDateFormatter::dateTime, "ar", kMorning, "١٥ مارس ٢٠٢٤ • ١٠:٣٠ ص"},
      // Other languages take the Western behaviour.
      {"date", &AppDateFormatter::date, "fr", kMorning, "March 15, 2024"},
  });
}

TEST(AppDateFormatterTest, ShowsTheValuesOwnWallClock) {
  // A value in a named zone shows that zone's wall clock, not the process's.
  testing::TzGuard tz("Asia/Tokyo");
  // 23:30 in Cairo is 21:30 UTC, which is 06:30 on 16 March in Tokyo. A conversion to the
  // process's zone would change both the day and the time, so it could not pass unseen.
  const QDateTime cairo(QDate(2024, 3, 15), QTime(23, 30), QTimeZone("Africa/Cairo"));
  EXPECT_EQ(AppDateFormatter::dateTime(u"en", cairo), "March 15, 2024 • 11:30 PM");
  // An invalid value gives an empty text, not a placeholder or a default date.
  EXPECT_EQ(AppDateFormatter::date(u"en", QDateTime()), "");
}

// Cairo moved its clocks from 00:00 to 01:00 on 26 April 2024 and back from
// 24:00 to 23:00 on 31 October 2024.
TEST(AppDateFormatterTest, DatesAcrossDaylightSavingChanges) {
  // The guard has to come first: the values below are local time, and Cairo's rules decide what
  // their wall clock means.
  testing::TzGuard tz("Africa/Cairo");
  // Midnight does not exist on this day, so the start of the day is 01:00. The rows below check
  // that such a value still prints as 26 April and has not slipped to the 25th.
  const QDateTime dayOfGap = CalendarDate::dateOnly(QDateTime(QDate(2024, 4, 26), QTime(10, 0)));
  // An ASSERT, since the rows that follow mean nothing if the value is not the shifted start of
  // the day.
  ASSERT_EQ(dayOfGap.time(), QTime(1, 0));
  expectTable({
      {"date", &AppDateFormatter::date, "en", dayOfGap, "April 26, 2024"},
      {"date", &AppDateFormatter::date, "ar", dayOfGap, "٢٦ أبريل ٢٠٢٤"},
      {"fullDate", &AppDateFormatter::fullDate, "ar", dayOfGap, "الجمعة، ٢٦ أبريل ٢٠٢٤"},
      {"time", &AppDateFormatter::time, "en", dayOfGap, "1:00 AM"},
  });

  // 25 hours after 31 October 10:00 is 1 November 10:00 on the wall clock.
  const QDateTime beforeFallBack(QDate(2024, 10, 31), QTime(10, 0));
  // addSecs counts real time: 31 October 10:00 is 07:00 UTC at +3, 25 hours later is 08:00 UTC on
  // 1 November, and at +2 that reads 10:00.
  const QDateTime nextDay = beforeFallBack.addSecs(25 * 3600);
  EXPECT_EQ(AppDateFormatter::dateTime(u"en", nextDay), "November 1, 2024 • 10:00 AM");
  EXPECT_EQ(AppDateFormatter::dateTime(u"ar", nextDay), "١ نوفمبر ٢٠٢٤ • ١٠:٠٠ ص");

  // Calendar days, not 24-hour blocks: still "Tomorrow" across either change.
  EXPECT_EQ(AppDateFormatter::relativeDate(u"en", dayOfGap, QDate(2024, 4, 25)), "Tomorrow");
  // 25 real hours lie between this value and the same time the day before, yet it is one calendar
  // day on. Dividing elapsed hours by 24 is not what decides the word.
  EXPECT_EQ(AppDateFormatter::relativeDate(u"ar", nextDay, QDate(2024, 10, 31)), "غدًا");
  // The other way round: 23:59 is one wall-clock minute before the next day begins, and seen from
  // that day it is already yesterday.
  EXPECT_EQ(AppDateFormatter::relativeDate(u"en",
                                           QDateTime(QDate(2024, 10, 31), QTime(23, 59)),
                                           QDate(2024, 11, 1)),
            "Yesterday");
}

// The inputs sit at the edges of each day, such as 00:00 and 23:59:59 for today, so a comparison
// by hours would fail. Two days ahead or seven back falls outside the named days and takes the
// long date form.
TEST(AppDateFormatterTest, RelativeDateTable) {
  // Handed to each call in place of the system date, which keeps the expected words fixed.
  const QDate today(2024, 3, 15);
  struct Case {
    QDateTime input;
    const char* language;
    QString expected;
  };
  const Case cases[] = {
      {QDateTime(today, QTime(0, 0)), "en", "Today"},
      {QDateTime(today, QTime(23, 59, 59)), "ar", "اليوم"},
      {QDateTime(today.addDays(1), QTime(23, 59)), "en", "Tomorrow"},
      {QDateTime(today.addDays(1), QTime(23, 59)), "ar", "غدًا"},
      {QDateTime(today.addDays(-1), QTime(0, 1)), "en", "Yesterday"},
      {QDateTime(today.addDays(-1), QTime(0, 1)), "ar", "أمس"},
      {QDateTime(today.addDays(2), QTime(8, 0)), "en", "March 17, 2024"},
      {QDateTime(today.addDays(2), QTime(8, 0)), "ar", "١٧ مارس ٢٠٢٤"},
      {QDateTime(today.addDays(-7), QTime(8, 0)), "en", "March 8, 2024"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AppDateFormatter::relativeDate(QString::fromLatin1(c.language), c.input, today),
              c.expected)
        << c.language << " " << c.input.toString(Qt::ISODate).toStdString();
  }
  // The relative day and the time are joined by the same bullet that `dateTime` uses, in both
  // languages.
  EXPECT_EQ(AppDateFormatter::relativeDateTime(u"en", QDateTime(today, QTime(14, 5)), today),
            "Today • 2:05 PM");
  EXPECT_EQ(AppDateFormatter::relativeDateTime(u"ar", QDateTime(today.addDays(1), QTime(9, 0)), today),
            "غدًا • ٩:٠٠ ص");
}

// A duration is cut down, not rounded: 23 h 59 min 59 s stays at 23 hours 59 minutes. From one day
// up only the days are told, so 3 days and 5 hours reads 3 days. Negative values count as zero.
// Below a minute English says 0 minutes, while Arabic has a phrase of its own, less than a minute.
TEST(AppDateFormatterTest, DurationPhrases) {
  struct Case {
    // Hours, minutes and seconds all convert to milliseconds without loss, so the rows can mix
    // units freely.
    std::chrono::milliseconds duration;
    const char* language;
    QString expected;
  };
  // Arabic writes one and two as words without a digit, so 2 h is a single word and 61 min joins
  // two singulars. Larger counts choose the noun by their last two digits: 103 ends in 03 and
  // takes the form used for 3 to 10, while 100 is expected with the same noun as 11.
  const Case cases[] = {
      {2h + 30min, "en", "2 hours 30 minutes"},
      {2h + 30min, "ar", "ساعتين و٣٠ دقيقة"},
      {45s, "en", "0 minutes"},
      {45s, "ar", "أقل من دقيقة"},
      {std::chrono::hours(3 * 24 + 5), "en", "3 days"},
      {std::chrono::hours(3 * 24 + 5), "ar", "٣ أيام"},
      {-5min, "en", "0 minutes"},
      {-5min, "ar", "أقل من دقيقة"},
      {1h, "en", "1 hour"},
      {1h, "ar", "ساعة"},
      {61min, "en", "1 hour 1 minute"},
      {61min, "ar", "ساعة ودقيقة"},
      {1min, "en", "1 minute"},
      {2min, "ar", "دقيقتين"},
      {2h, "ar", "ساعتين"},
      {24h, "en", "1 day"},
      {24h, "ar", "يوم"},
      {48h, "ar", "يومين"},
      // Arabic plural categories past the exact cases: few 3-10, many 11-99.
      {10min, "ar", "١٠ دقائق"},
      {11min, "ar", "١١ دقيقة"},
      {3h + 11min, "ar", "٣ ساعات و١١ دقيقة"},
      {std::chrono::hours(11 * 24), "ar", "١١ يومًا"},
      {std::chrono::hours(100 * 24), "ar", "١٠٠ يومًا"},
      {std::chrono::hours(103 * 24), "ar", "١٠٣ أيام"},
      {std::chrono::hours(100 * 24), "en", "100 days"},
      {23h + 59min + 59s, "en", "23 hours 59 minutes"},
  };
  for (const Case& c : cases) {
    // The label is compared whole, so the joining word and the spacing between the parts are
    // checked along with the numbers.
    EXPECT_EQ(AppDateFormatter::durationLabel(QString::fromLatin1(c.language), c.duration),
              c.expected)
        << c.language << " " << c.duration.count() << " ms";
  }
}

// The phrase is the one from `durationLabel` with a word for "remaining" added, after it in
// English and before it in Arabic.
TEST(AppDateFormatterTest, RemainingDuration) {
  EXPECT_EQ(AppDateFormatter::remainingDuration(u"en", 2h + 30min), "2 hours 30 minutes remaining");
  EXPECT_EQ(AppDateFormatter::remainingDuration(u"ar", 2h + 30min), "متبقي ساعتين و٣٠ دقيقة");
  EXPECT_EQ(AppDateFormatter::remainingDuration(u"ar", 15min), "متبقي ١٥ دقيقة");
  // A time already past is held at zero and still gets the added word, so a caller sees no minus
  // sign.
  EXPECT_EQ(AppDateFormatter::remainingDuration(u"en", -1min), "0 minutes remaining");
}

}  // namespace
}  // namespace quorvi
