/*
 * Builds a month from its first instant and the next month's, both in the date's own time
 * representation.
 */
#include "core/utils/billing_period.h"

#include "core/utils/calendar_date.h"

namespace quorvi {

BillingPeriod BillingPeriodResolver::containing(const QDateTime& date) const {
  const QDateTime start = CalendarDate::startOfMonth(date);
  if (!start.isValid()) return {};
  return {start, CalendarDate::startOfDay(start.date().addMonths(1), date)};
}

}  // namespace quorvi
