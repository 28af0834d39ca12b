/*
 * Prices a student's first month under the chosen mode, in integer arithmetic. Negative input
 * throws, while a mode that lacks the data it needs gives none instead of a guessed charge.
 */
#include "features/billing/domain/first_month_charge_calculator.h"

#include "features/billing/domain/billing_argument_error.h"

#include <algorithm>

namespace quorvi {

std::optional<FirstMonthChargeResult> FirstMonthChargeCalculator::calculate(
    const std::optional<QDateTime>& enrollmentDate, FirstMonthBillingMode mode, qint64 monthlyAmount,
    const QDateTime& periodStart, qint64 remainingSessions, qint64 totalSessions,
    const std::optional<qint64>& customAmount) {
  if (monthlyAmount < 0) {
    throw BillingArgumentError(QStringLiteral("monthlyAmount"), QStringLiteral("monthlyAmount cannot be negative."));
  }
  if (remainingSessions < 0 || totalSessions < 0) {
    throw BillingArgumentError(remainingSessions < 0 ? QStringLiteral("remainingSessions")
                                                     : QStringLiteral("totalSessions"),
                               QStringLiteral("Session counts cannot be negative."));
  }
  std::optional<qint64> charge;
  switch (mode) {
    case FirstMonthBillingMode::fullMonth:
      charge = monthlyAmount;
      break;
    case FirstMonthBillingMode::remainingSessions:
      // With no sessions there is nothing to divide by, so the charge stays unset.
      if (totalSessions > 0) {
        const qint64 counted = std::clamp<qint64>(remainingSessions, 0, totalSessions);
        // Adding half the divisor rounds to nearest: 1000 for 2 of 3 sessions is (2000 + 1) / 3 =
        // 667. The clamp caps the charge at the full month, but the result reports the count as
        // given.
        charge = (monthlyAmount * counted + totalSessions / 2) / totalSessions;
      }
      break;
    case FirstMonthBillingMode::customAmount:
      if (!customAmount || *customAmount < 0) {
        throw BillingArgumentError(QStringLiteral("customAmount"),
                                   QStringLiteral("customAmount must be set and not negative."));
      }
      charge = *customAmount;
      break;
    case FirstMonthBillingMode::proratedByDays:
      if (enrollmentDate) {
        const qint64 daysInMonth = periodStart.date().daysInMonth();
        // The + 1 charges the enrolment day itself: 21 April leaves 10 of 30 days, so 1000 becomes
        // 333. Only the day number is read, so the enrolment must fall in the period's month.
        const qint64 paidDays = std::clamp<qint64>(daysInMonth - enrollmentDate->date().day() + 1, 0, daysInMonth);
        charge = paidDays == 0 ? 0 : (monthlyAmount * paidDays + daysInMonth / 2) / daysInMonth;
      }
      break;
  }
  if (!charge) return std::nullopt;
  return FirstMonthChargeResult{.monthlyAmount = monthlyAmount,
                                .amount = *charge,
                                .totalSessions = totalSessions,
                                .remainingSessions = remainingSessions};
}

}  // namespace quorvi
