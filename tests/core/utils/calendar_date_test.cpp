/*
 * Checks month lengths, cutting a date to the start of its day or month, and day steps that keep
 * the wall clock, first on ordinary dates and then across clock changes. QDateTime equality
 * compares instants, so where midnight is missing the tests look at date, time and zone one by
 * one.
 */
#include "core/utils/calendar_date.h"

#include "tz_guard.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(CalendarDateTest, MonthBounds) {
  // The result must depend on the month alone, so each day of a leap February gives 29.
  for (int day = 1; day <= 29; ++day) {
    EXPECT_EQ(CalendarDate::daysInMonth(QDateTime(QDate(2024, 2, day), QTime(12, 0))), 29);
  }
  EXPECT_EQ(CalendarDate::daysInMonth(QDateTime(QDate(2023, 2, 10), QTime(0, 0))), 28);
  EXPECT_EQ(CalendarDate::daysInMonth(QDateTime(QDate(2024, 12, 31), QTime(23, 59))), 31);
  EXPECT_EQ(CalendarDate::startOfMonth(QDateTime(QDate(2024, 3, 31), QTime(23, 59))),
            QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
  EXPECT_EQ(CalendarDate::dateOnly(QDateTime(QDate(2024, 3, 15), QTime(10, 15, 30, 250))),
            QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
}

TEST(CalendarDateTest, AddDaysKeepsTheWallClock) {
  EXPECT_EQ(CalendarDate::addDays(QDateTime(QDate(2024, 1, 31), QTime(10, 15)), 1),
            QDateTime(QDate(2024, 2, 1), QTime(10, 15)));
  EXPECT_EQ(CalendarDate::addDays(QDateTime(QDate(2024, 3, 1), QTime(10, 15, 5, 7)), -1),
            QDateTime(QDate(2024, 2, 29), QTime(10, 15, 5, 7)));
  EXPECT_EQ(CalendarDate::addDays(QDateTime(QDate(2023, 12, 31), QTime(8, 0)), 1),
            QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
}

// Cairo's clocks jumped from 00:00 to 01:00 on 26 April 2024 and fell back
// from 24:00 to 23:00 on 31 October 2024.
TEST(CalendarDateTest, DaylightSavingChangesInLocalTime) {
  testing::TzGuard tz("Africa/Cairo");
  const QDateTime gapDay = CalendarDate::dateOnly(QDateTime(QDate(2024, 4, 26), QTime(18, 0)));
  EXPECT_EQ(gapDay.date(), QDate(2024, 4, 26));
  // Midnight does not exist on this day, so it starts at its first real instant, 01:00.
  EXPECT_EQ(gapDay.time(), QTime(1, 0));
  EXPECT_EQ(gapDay.timeSpec(), Qt::LocalTime);

  const QDateTime before(QDate(2024, 4, 25), QTime(10, 15));
  const QDateTime next = CalendarDate::addDays(before, 1);
  EXPECT_EQ(next, QDateTime(QDate(2024, 4, 26), QTime(10, 15)));
  // One hour is skipped, so 24 - 1 = 23 hours pass. Adding 24 elapsed hours instead would land on
  // 11:15.
  EXPECT_EQ(before.secsTo(next), 23 * 3600);  // not 24 hours

  const QDateTime fall(QDate(2024, 10, 31), QTime(10, 0));
  // The hour from 23:00 is lived twice, which makes this step 25 hours; 24 elapsed hours would end
  // at 09:00.
  EXPECT_EQ(fall.secsTo(CalendarDate::addDays(fall, 1)), 25 * 3600);
  EXPECT_EQ(CalendarDate::addDays(fall, 1).time(), QTime(10, 0));
}

TEST(CalendarDateTest, KeepsANamedZone) {
  const QTimeZone cairo("Africa/Cairo");
  const QDateTime d(QDate(2024, 4, 26), QTime(9, 30), cairo);
  const QDateTime start = CalendarDate::dateOnly(d);
  EXPECT_EQ(start.timeZone(), cairo);
  EXPECT_EQ(start.date(), QDate(2024, 4, 26));
  EXPECT_EQ(start.time(), QTime(1, 0));
  EXPECT_EQ(CalendarDate::startOfMonth(d), QDateTime(QDate(2024, 4, 1), QTime(0, 0), cairo));
  // An invalid date stays invalid instead of turning into some real day.
  EXPECT_FALSE(CalendarDate::dateOnly(QDateTime()).isValid());
}

}  // namespace
}  // namespace quorvi
