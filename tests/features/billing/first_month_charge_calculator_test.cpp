/*
 * Runs the first-month charge through tables of inputs, one for results and one for refused
 * arguments, with a separate check of rounding. A charge comes back as an optional, empty when the
 * mode lacks what it needs, such as an enrolment date or lessons to divide by. Bad arguments raise
 * a BillingArgumentError instead.
 */
#include "features/billing/domain/billing_argument_error.h"
#include "features/billing/domain/first_month_charge_calculator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvi {
namespace {

// An empty expected means that no charge can be worked out, which differs from an expected charge
// of 0.
struct FirstMonthCase {
  std::string name;
  FirstMonthBillingMode mode;
  qint64 monthlyAmount;
  std::optional<QDate> enrollment;
  QDate periodStart;
  qint64 remaining;
  qint64 total;
  std::optional<qint64> custom;
  std::optional<qint64> expected;
};

// Ten in the morning gives the enrolment a time of day, so the day count must come from the date
// alone.
std::optional<QDateTime> firstMonthLocal(const std::optional<QDate>& date) {
  if (!date) return std::nullopt;
  return QDateTime(*date, QTime(10, 0));
}

TEST(FirstMonthChargeCalculatorTest, ChargesByMode) {
  using M = FirstMonthBillingMode;
  const QDate june(2026, 6, 1);  // 30 days
  const QDate may(2026, 5, 1);   // 31 days
  // Worked rows: 300 x 3 / 8 = 112.5, charged as 113; from the 11th to the 30th is 20 paid days,
  // so 300 x 20 / 30 = 200; the 31st of May is one day, so 300 / 31 = 9.68, charged as 10.
  const FirstMonthCase cases[] = {
      {"full month", M::fullMonth, 300, QDate(2026, 6, 20), june, 1, 8, std::nullopt, 300},
      {"3 of 8 lessons", M::remainingSessions, 300, std::nullopt, june, 3, 8, std::nullopt, 113},
      {"no lessons in the month", M::remainingSessions, 300, std::nullopt, june, 0, 0, std::nullopt, std::nullopt},
      {"more lessons than the month", M::remainingSessions, 300, std::nullopt, june, 9, 8, std::nullopt, 300},
      {"custom", M::customAmount, 300, std::nullopt, june, 0, 0, 150, 150},
      {"11th of a 30-day month", M::proratedByDays, 300, QDate(2026, 6, 11), june, 0, 0, std::nullopt, 200},
      {"last day of a 31-day month", M::proratedByDays, 300, QDate(2026, 5, 31), may, 0, 0, std::nullopt, 10},
      {"joining on the 1st", M::proratedByDays, 300, QDate(2026, 5, 1), may, 0, 0, std::nullopt, 300},
      {"no enrolment date", M::proratedByDays, 300, std::nullopt, may, 0, 0, std::nullopt, std::nullopt},
      // The 31st falls outside a 30-day month: no paid day.
      {"day past the month's end", M::proratedByDays, 300, QDate(2026, 5, 31), june, 0, 0, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = FirstMonthChargeCalculator::calculate(firstMonthLocal(c.enrollment), c.mode, c.monthlyAmount,
                                                              QDateTime(c.periodStart, QTime(0, 0)), c.remaining,
                                                              c.total, c.custom);
    // Presence is checked first because the amount can be read only from a charge that exists.
    ASSERT_EQ(result.has_value(), c.expected.has_value());
    if (!result) continue;
    EXPECT_EQ(result->amount, *c.expected);
    // The inputs come back unchanged: with 9 of 8 lessons the charge stops at 300, yet the count
    // still reads 9.
    EXPECT_EQ(result->monthlyAmount, c.monthlyAmount);
    EXPECT_EQ(result->totalSessions, c.total);
    EXPECT_EQ(result->remainingSessions, c.remaining);
  }
}

TEST(FirstMonthChargeCalculatorTest, OneDayOf31RoundsHalfUp) {
  // 31 a month: 31 x 1 / 31 = 1; 15 a month: (15 + 15) / 31 = 0; 16 a month: (16 + 15) / 31 = 1.
  const QDateTime may(QDate(2026, 5, 1), QTime(0, 0));
  const QDateTime last(QDate(2026, 5, 31), QTime(9, 0));
  const auto charge = [&](qint64 monthly) {
    return FirstMonthChargeCalculator::calculate(last, FirstMonthBillingMode::proratedByDays, monthly, may, 0, 0,
                                                 std::nullopt)
        ->amount;
  };
  EXPECT_EQ(charge(31), 1);
  EXPECT_EQ(charge(15), 0);
  EXPECT_EQ(charge(16), 1);
}

TEST(FirstMonthChargeCalculatorTest, RejectsNegativeInputsAndMissingCustomAmount) {
  using M = FirstMonthBillingMode;
  const QDateTime start(QDate(2026, 6, 1), QTime(0, 0));
  struct ErrorCase {
    std::string name;
    M mode;
    qint64 monthly;
    qint64 remaining;
    qint64 total;
    std::optional<qint64> custom;
    QString argument;
    std::string message;
  };
  // The negative total is passed in full-month mode, so the lesson counts are checked even where
  // the charge doesn't use them.
  const ErrorCase cases[] = {
      {"negative monthly amount", M::fullMonth, -1, 0, 0, std::nullopt, "monthlyAmount",
       "monthlyAmount cannot be negative."},
      {"negative remaining", M::remainingSessions, 300, -1, 8, std::nullopt, "remainingSessions",
       "Session counts cannot be negative."},
      {"negative total", M::fullMonth, 300, 0, -1, std::nullopt, "totalSessions",
       "Session counts cannot be negative."},
      {"missing custom amount", M::customAmount, 300, 0, 0, std::nullopt, "customAmount",
       "customAmount must be set and not negative."},
      {"negative custom amount", M::customAmount, 300, 0, 0, -5, "customAmount",
       "customAmount must be set and not negative."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Caught by hand because the argument name and message must be compared too; without the
    // failure line a call that throws nothing would pass.
    try {
      (void)FirstMonthChargeCalculator::calculate(std::nullopt, c.mode, c.monthly, start, c.remaining, c.total,
                                                  c.custom);
      ADD_FAILURE() << "no error";
    } catch (const BillingArgumentError& error) {
      EXPECT_EQ(error.argumentName(), c.argument);
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace quorvi
