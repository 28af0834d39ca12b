/*
 * Pins the date bounds that report parameters get from each preset, from a pair of days and from
 * copying. A table of cases runs each preset against a fixed clock, and separate tests cover a day
 * without midnight, the replacement of the group, and the last second of a period. Throughout, a
 * period runs from the first moment of its first day to 23:59:59 of its last day, in local time.
 */
#include "features/reports/domain/report_params.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// startOfDay gives the first moment that exists on the day, which need not be 00:00 where the
// clocks change at midnight.
QDateTime first(int y, int m, int d) { return QDate(y, m, d).startOfDay(); }
// Period ends carry whole seconds, so the expected end has no milliseconds.
QDateTime last(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(23, 59, 59), Qt::LocalTime); }

// One row of the table: a preset, given as a function pointer, is run as if today were the given
// date and must span start to end, both days included.
struct PresetCase {
  const char* name;
  QDate today;
  ReportParams (*preset)(const ReportParams::Clock&);
  QDate start;
  QDate end;
};

class ReportParamsTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(ReportParamsTest, PresetsReadTheClockOnceAndSpanWholeDays) {
  const PresetCase& c = GetParam();
  // The time is mid-afternoon, so a preset that kept the clock's time of day in either bound would
  // fail.
  FixedClock clock(QDateTime(c.today, QTime(14, 30), Qt::LocalTime));
  const ReportParams params = c.preset(clock.fn());
  EXPECT_EQ(params.startDate(), first(c.start.year(), c.start.month(), c.start.day()));
  EXPECT_EQ(params.endDate(), last(c.end.year(), c.end.month(), c.end.day()));
  EXPECT_EQ(params.endDate().time().msec(), 0);
  EXPECT_FALSE(params.studentId().has_value());
  EXPECT_FALSE(params.groupId().has_value());
  // A second build from the same clock must compare equal, which lets callers tell whether the
  // parameters changed.
  EXPECT_EQ(params, c.preset(clock.fn())) << "built twice the same day";
}

// Weeks start on Sunday and, like all time, end today: Tuesday 2 December 2025 reaches back to
// Sunday 30 November. Month and year run to the end of the calendar period instead. The lastMonths
// preset covers the current month and the three before it, so February 2025 starts on 1 November
// 2024. Each name becomes part of a test name and must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Presets, ReportParamsTest,
    ::testing::Values(
        // 2 March 2025 is a Sunday: its week starts that day.
        PresetCase{"WeekOnASunday", QDate(2025, 3, 2), &ReportParams::thisWeek, QDate(2025, 3, 2), QDate(2025, 3, 2)},
        // Tuesday 2 December 2025: day 0 is the last day of November.
        PresetCase{"WeekOnTuesdayTheSecond", QDate(2025, 12, 2), &ReportParams::thisWeek, QDate(2025, 11, 30),
                   QDate(2025, 12, 2)},
        PresetCase{"WeekOnASaturday", QDate(2025, 3, 8), &ReportParams::thisWeek, QDate(2025, 3, 2), QDate(2025, 3, 8)},
        PresetCase{"MonthInDecember", QDate(2025, 12, 2), &ReportParams::thisMonth, QDate(2025, 12, 1),
                   QDate(2025, 12, 31)},
        PresetCase{"MonthInALeapFebruary", QDate(2024, 2, 10), &ReportParams::thisMonth, QDate(2024, 2, 1),
                   QDate(2024, 2, 29)},
        PresetCase{"LastMonthsInFebruary", QDate(2025, 2, 10), &ReportParams::lastMonths, QDate(2024, 11, 1),
                   QDate(2025, 2, 28)},
        PresetCase{"LastMonthsInALeapFebruary", QDate(2024, 2, 29), &ReportParams::lastMonths, QDate(2023, 11, 1),
                   QDate(2024, 2, 29)},
        PresetCase{"Year", QDate(2025, 6, 15), &ReportParams::thisYear, QDate(2025, 1, 1), QDate(2025, 12, 31)},
        PresetCase{"AllTime", QDate(2025, 6, 15), &ReportParams::allTime, QDate(2000, 1, 1), QDate(2025, 6, 15)}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

TEST(ReportParamsTest, OnTheDayWithoutAMidnightBoundsStillExistAndCoverTheDay) {
  // Egypt moved its clocks from 00:00 to 01:00 on Friday 25 April 2025.
  ScopedTimeZone cairo("Africa/Cairo");
  FixedClock clock(QDateTime(QDate(2025, 4, 25), QTime(1, 30), Qt::LocalTime));
  const ReportParams week = ReportParams::thisWeek(clock.fn());
  // The week starts on Sunday 20 April, before the clock change, so its midnight exists and can be
  // built directly.
  EXPECT_EQ(week.startDate(), QDateTime(QDate(2025, 4, 20), QTime(0, 0), Qt::LocalTime));
  EXPECT_EQ(week.endDate(), last(2025, 4, 25));

  const ReportParams day = ReportParams::forDays(QDate(2025, 4, 25), QDate(2025, 4, 25));
  // Midnight is missing on this day, so the start moves to 01:00. It must be valid first, because
  // comparisons with an invalid date would say nothing about the bounds.
  ASSERT_TRUE(day.startDate().isValid());
  EXPECT_EQ(day.startDate().date(), QDate(2025, 4, 25));
  EXPECT_EQ(day.startDate().time(), QTime(1, 0));
  EXPECT_LE(day.startDate(), clock.now());
  EXPECT_GE(day.endDate(), clock.now());
}

TEST(ReportParamsTest, CopyWithReplacesOrClearsOnlyTheGroup) {
  const ReportParams base(first(2025, 3, 1), last(2025, 3, 31), u"s1"_s, u"g0"_s);
  EXPECT_EQ(base.copyWith(), base);
  // The student s1 and both dates carry over; only the group changes.
  EXPECT_EQ(base.copyWith(u"g1"_s), ReportParams(first(2025, 3, 1), last(2025, 3, 31), u"s1"_s, u"g1"_s));
  // The clear flag wins over a group passed along with it, so g1 is dropped. Passing nullopt alone
  // means keep the group, which is why clearing needs a flag of its own.
  EXPECT_EQ(base.copyWith(u"g1"_s, true), ReportParams(first(2025, 3, 1), last(2025, 3, 31), u"s1"_s));
  EXPECT_EQ(base.copyWith(std::nullopt, true).groupId(), std::nullopt);
  EXPECT_NE(base.copyWith(u"g1"_s), base) << "values differing only in the group differ";
}

TEST(ReportParamsTest, AnInstantAfterTheLastWholeSecondLiesOutside) {
  FixedClock clock(QDateTime(QDate(2025, 3, 12), QTime(9, 0), Qt::LocalTime));
  const ReportParams month = ReportParams::thisMonth(clock.fn());
  // Half a second after 23:59:59 is still 31 March but later than endDate, so comparing a
  // timestamp with fractions against the end leaves it out.
  EXPECT_GT(QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59, 500), Qt::LocalTime), month.endDate());
}

}  // namespace
}  // namespace quorvi::testing
