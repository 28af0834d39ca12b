/*
 * Checks how a reporting period is built from dates, classified as day, week, month or custom
 * range, and stepped back to the one before it. A table of cases runs through expectPeriod, which
 * compares kind, bounds, day count and key in one go. Further tests cover the constructors that
 * take a clock, equality, and the days on which Cairo changes its clocks. Weeks run from Saturday
 * to Friday, and both bounds are inclusive, with the end on the last millisecond of its day.
 */
#include "features/performance/domain/performance_report_period.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

using Kind = PerformanceReportPeriodKind;

// The inclusive end of a period in local time. A start of the following day would be one
// millisecond later and would not compare equal.
QDateTime lastMoment(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(23, 59, 59, 999)); }

// One row of the table. Both dates are inclusive, so days is the distance between them plus one: 5
// to 18 March gives 13 + 1 = 14.
struct PeriodCase {
  const char* name;
  PerformanceReportPeriod period;
  Kind kind;
  QDate first;
  QDate last;
  int days;
  QString key;
};

// Start is compared with startOfDay() and not with a fixed 00:00, because a day can begin later
// where the clocks change. The name is streamed into each check so that a failure tells which row
// it came from.
void expectPeriod(const PeriodCase& c) {
  EXPECT_EQ(c.period.kind(), c.kind) << c.name;
  EXPECT_EQ(c.period.start(), c.first.startOfDay()) << c.name;
  EXPECT_EQ(c.period.end(), lastMoment(c.last.year(), c.last.month(), c.last.day())) << c.name;
  EXPECT_EQ(c.period.dayCount(), c.days) << c.name;
  EXPECT_EQ(c.period.key(), c.key) << c.name;
}

// custom() puts its arguments in order, drops the time of day and then looks at the dates: one
// date is a day, Saturday to Friday is a week, the first to the last of one month is a month, and
// the rest stay custom. previous() of a custom range keeps its length and ends the day before it:
// 10 to 19 January is 10 days, so the one before runs from 31 December to 9 January. That result
// is not classified again.
TEST(PerformanceReportPeriodTest, ConstructorsAndClassification) {
  using P = PerformanceReportPeriod;
  // 1 March 2025 is a Saturday.
  const std::vector<PeriodCase> cases = {
      {"custom reordered", P::custom(at(2025, 3, 18, 9), at(2025, 3, 5, 20)), Kind::custom, {2025, 3, 5},
       {2025, 3, 18}, 14, u"2025-03-05_2025-03-18"_s},
      {"custom Saturday to Friday is a week", P::custom(at(2025, 3, 1), at(2025, 3, 7)), Kind::week, {2025, 3, 1},
       {2025, 3, 7}, 7, u"week_2025-03-01"_s},
      {"custom Saturday to Saturday", P::custom(at(2025, 3, 1), at(2025, 3, 8)), Kind::custom, {2025, 3, 1},
       {2025, 3, 8}, 8, u"2025-03-01_2025-03-08"_s},
      {"custom Sunday to Saturday", P::custom(at(2025, 3, 2), at(2025, 3, 8)), Kind::custom, {2025, 3, 2},
       {2025, 3, 8}, 7, u"2025-03-02_2025-03-08"_s},
      {"custom February of a common year", P::custom(at(2025, 2, 1), at(2025, 2, 28)), Kind::month, {2025, 2, 1},
       {2025, 2, 28}, 28, u"2025-02"_s},
      {"custom 1-28 February of a leap year", P::custom(at(2024, 2, 1), at(2024, 2, 28)), Kind::custom,
       {2024, 2, 1}, {2024, 2, 28}, 28, u"2024-02-01_2024-02-28"_s},
      {"custom 1-29 February of a leap year", P::custom(at(2024, 2, 29), at(2024, 2, 1)), Kind::month, {2024, 2, 1},
       {2024, 2, 29}, 29, u"2024-02"_s},
      {"custom same date, other times", P::custom(at(2025, 3, 7, 22), at(2025, 3, 7, 1)), Kind::day, {2025, 3, 7},
       {2025, 3, 7}, 1, u"2025-03-07"_s},
      {"custom across months is no month", P::custom(at(2025, 3, 1), at(2025, 4, 30)), Kind::custom, {2025, 3, 1},
       {2025, 4, 30}, 61, u"2025-03-01_2025-04-30"_s},
      {"week of a Saturday", P::week(at(2025, 3, 1, 15)), Kind::week, {2025, 3, 1}, {2025, 3, 7}, 7,
       u"week_2025-03-01"_s},
      {"week of a Friday", P::week(at(2025, 3, 7, 23, 59)), Kind::week, {2025, 3, 1}, {2025, 3, 7}, 7,
       u"week_2025-03-01"_s},
      {"week of a Sunday", P::week(at(2025, 3, 2)), Kind::week, {2025, 3, 1}, {2025, 3, 7}, 7, u"week_2025-03-01"_s},
      {"week across a year", P::week(at(2025, 1, 1)), Kind::week, {2024, 12, 28}, {2025, 1, 3}, 7,
       u"week_2024-12-28"_s},
      {"month", P::month(at(2025, 3, 15, 8)), Kind::month, {2025, 3, 1}, {2025, 3, 31}, 31, u"2025-03"_s},
      {"day", P::day(at(2025, 3, 7, 13)), Kind::day, {2025, 3, 7}, {2025, 3, 7}, 1, u"2025-03-07"_s},
      // previous of each kind
      {"previous day across a month", P::day(at(2025, 3, 1)).previous(), Kind::day, {2025, 2, 28}, {2025, 2, 28}, 1,
       u"2025-02-28"_s},
      {"previous week", P::week(at(2025, 3, 4)).previous(), Kind::week, {2025, 2, 22}, {2025, 2, 28}, 7,
       u"week_2025-02-22"_s},
      {"previous month of January", P::month(at(2025, 1, 15)).previous(), Kind::month, {2024, 12, 1},
       {2024, 12, 31}, 31, u"2024-12"_s},
      {"previous month of March in a leap year", P::month(at(2024, 3, 31)).previous(), Kind::month, {2024, 2, 1},
       {2024, 2, 29}, 29, u"2024-02"_s},
      {"previous custom range", P::custom(at(2025, 1, 10), at(2025, 1, 19)).previous(), Kind::custom,
       {2024, 12, 31}, {2025, 1, 9}, 10, u"2024-12-31_2025-01-09"_s},
      {"previous of a custom range that looks like a month stays custom",
       P::custom(at(2025, 3, 2), at(2025, 4, 1)).previous(), Kind::custom, {2025, 1, 30}, {2025, 3, 1}, 31,
       u"2025-01-30_2025-03-01"_s},
  };
  for (const auto& c : cases) expectPeriod(c);
}

TEST(PerformanceReportPeriodTest, ClockConstructorsAndEquality) {
  using P = PerformanceReportPeriod;
  // A fixed clock makes the expected values constant. The Saturday on or before Wednesday 8
  // January is the 4th, which gives the week key below.
  const auto clock = [] { return at(2025, 1, 8, 23, 30); };  // a Wednesday
  EXPECT_EQ(P::today(clock), P::day(at(2025, 1, 8)));
  EXPECT_EQ(P::currentWeek(clock).key(), u"week_2025-01-04"_s);
  EXPECT_EQ(P::currentMonth(clock), P::month(at(2025, 1, 1)));
  // Stepping back from January has to change the year too. Any day of December names the same
  // month, so the 31st serves as well as the 1st.
  EXPECT_EQ(P::previousMonth(clock), P::month(at(2024, 12, 31)));
  // Equality is over kind and bounds: a week is not the custom range of its days.
  EXPECT_EQ(P::week(at(2025, 3, 3)), P::custom(at(2025, 3, 7), at(2025, 3, 1)));
  EXPECT_NE(P::day(at(2025, 3, 1)), P::day(at(2025, 3, 2)));
  // The range of eight days steps back to 21 to 28 February, so it differs from the week of 22 to
  // 28 February in its start as well as in its kind.
  EXPECT_NE(P::custom(at(2025, 3, 1), at(2025, 3, 8)).previous(), P::week(at(2025, 2, 22)));
}

// Cairo moved its clocks from 00:00 to 01:00 on 25 April 2025, so that day has
// no midnight; they went back at the end of October.
TEST(PerformanceReportPeriodTest, CairoDaylightSavingDaysKeepTheirBounds) {
  // Must stand before the first date is built, since the date-times below are in local time and
  // take their offsets from the zone in force.
  ScopedTimeZone zone("Africa/Cairo");
  using P = PerformanceReportPeriod;
  const auto day = P::day(at(2025, 4, 25, 12));
  ASSERT_TRUE(day.start().isValid());
  EXPECT_EQ(day.start().date(), QDate(2025, 4, 25));
  // startOfDay() gives the first moment that exists on the date, here 01:00.
  EXPECT_EQ(day.start().time(), QTime(1, 0));
  EXPECT_EQ(day.end(), lastMoment(2025, 4, 25));
  EXPECT_EQ(day.key(), u"2025-04-25"_s);
  // From 01:00 to the end is less than 24 hours, so the count has to come from dates; whole blocks
  // of 24 hours would give 0.
  EXPECT_EQ(day.dayCount(), 1);

  const auto week = P::week(at(2025, 4, 25, 12));  // Saturday 19 to Friday 25 April
  EXPECT_EQ(week.start(), QDate(2025, 4, 19).startOfDay());
  EXPECT_EQ(week.end(), lastMoment(2025, 4, 25));
  EXPECT_EQ(week.dayCount(), 7);
  const auto nextWeek = P::week(at(2025, 4, 26));
  // Stepping back has to go by calendar days. Taking 7 × 24 hours from 00:00 on 26 April would
  // land at 23:00 on the 18th, because the week is an hour short.
  EXPECT_EQ(nextWeek.previous(), week);
  EXPECT_EQ(nextWeek.start().date(), QDate(2025, 4, 26));

  const auto april = P::month(at(2025, 4, 25, 12));
  EXPECT_EQ(april.start(), QDate(2025, 4, 1).startOfDay());
  EXPECT_EQ(april.end(), lastMoment(2025, 4, 30));
  EXPECT_EQ(april.dayCount(), 30);
  EXPECT_EQ(P::month(at(2025, 5, 2)).previous(), april);
  EXPECT_EQ(P::day(at(2025, 4, 26)).previous(), day);

  // October is an hour longer than 31 × 24 hours here, and still has to count 31 days and end on
  // the 31st.
  const auto october = P::month(at(2025, 10, 31, 12));
  EXPECT_EQ(october.dayCount(), 31);
  EXPECT_EQ(october.end(), lastMoment(2025, 10, 31));
  // Ten days with the clock change among them; the ten before are 10 to 19 April, all ahead of the
  // change.
  const auto range = P::custom(at(2025, 4, 20), at(2025, 4, 29));
  EXPECT_EQ(range.dayCount(), 10);
  EXPECT_EQ(range.previous().start(), QDate(2025, 4, 10).startOfDay());
  EXPECT_EQ(range.previous().end(), lastMoment(2025, 4, 19));
}

}  // namespace
}  // namespace quorvi::testing
