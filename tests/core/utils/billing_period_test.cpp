/*
 * Checks that the resolver maps a moment to the calendar month holding it, as a half-open period
 * whose end is the start of the next one. Expected bounds are built as local times, so the
 * daylight saving test sets its zone guard before it makes any date.
 */
#include "core/utils/billing_period.h"

#include "tz_guard.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

QDateTime midnight(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(0, 0)); }

TEST(BillingPeriodResolverTest, Containing) {
  const BillingPeriodResolver resolver;
  struct Case {
    QDateTime date;
    BillingPeriod expected;
  };
  // 23:59 on 31 December 2024 must roll the year over: its period runs from 1 December 2024 to 1
  // January 2025.
  const Case cases[] = {
      {QDateTime(QDate(2024, 12, 31), QTime(23, 59)), {midnight(2024, 12, 1), midnight(2025, 1, 1)}},
      {midnight(2024, 3, 1), {midnight(2024, 3, 1), midnight(2024, 4, 1)}},
      {QDateTime(QDate(2024, 2, 29), QTime(12, 0)), {midnight(2024, 2, 1), midnight(2024, 3, 1)}},
      {QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1)), {midnight(2024, 1, 1), midnight(2024, 2, 1)}},
  };
  for (const Case& c : cases) {
    const BillingPeriod p = resolver.containing(c.date);
    EXPECT_EQ(p, c.expected) << c.date.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(p.contains(c.date));
    // The end already belongs to the following month, so no instant falls in two periods.
    EXPECT_FALSE(p.contains(p.end));
  }
}

TEST(BillingPeriodResolverTest, MonthStartingInADaylightSavingGap) {
  // Asuncion moved its clocks from 00:00 to 01:00 on 1 October 2017: the
  // next period starts at the first instant of that day, still 1 October.
  testing::TzGuard tz("America/Asuncion");
  const BillingPeriod p = BillingPeriodResolver().containing(QDateTime(QDate(2017, 9, 30), QTime(23, 30)));
  EXPECT_EQ(p.start, midnight(2017, 9, 1));
  EXPECT_EQ(p.end.date(), QDate(2017, 10, 1));
  EXPECT_EQ(p.end.time(), QTime(1, 0));
  EXPECT_TRUE(p.contains(QDateTime(QDate(2017, 9, 30), QTime(23, 59, 59))));

  const BillingPeriod october = BillingPeriodResolver().containing(QDateTime(QDate(2017, 10, 1), QTime(12, 0)));
  // October must start at the same 01:00 that ended September, so the periods meet without a gap
  // or an overlap.
  EXPECT_EQ(october.start, p.end);
}

}  // namespace
}  // namespace quorvi
