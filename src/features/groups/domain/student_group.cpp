/*
 * Converts the first-month billing mode to and from its stored text, and reduces an enrolment date
 * to its day. The two conversions have to stay in step: a text that one writes and the other does
 * not know is read back as a full month.
 */
#include "features/groups/domain/student_group.h"

#include "core/utils/calendar_date.h"
#include "features/groups/domain/group_enrollment.h"

namespace quorvi {

namespace first_month_billing_mode {

QString storedText(FirstMonthBillingMode mode) {
  switch (mode) {
    case FirstMonthBillingMode::remainingSessions: return QStringLiteral("remaining_sessions");
    case FirstMonthBillingMode::customAmount: return QStringLiteral("custom_amount");
    case FirstMonthBillingMode::proratedByDays: return QStringLiteral("prorated_days");
    // Leaves the switch for the return below, which also answers a value outside the enumerators,
    // so each path yields a text.
    case FirstMonthBillingMode::fullMonth: break;
  }
  return QStringLiteral("full_month");
}

FirstMonthBillingMode fromStorage(const QString& text) {
  if (text == u"remaining_sessions") return FirstMonthBillingMode::remainingSessions;
  if (text == u"custom_amount") return FirstMonthBillingMode::customAmount;
  if (text == u"prorated_days") return FirstMonthBillingMode::proratedByDays;
  return FirstMonthBillingMode::fullMonth;
}

}  // namespace first_month_billing_mode

GroupEnrollment GroupEnrollment::normalized() const {
  GroupEnrollment copy = *this;
  copy.enrollmentDate = CalendarDate::dateOnly(enrollmentDate);
  return copy;
}

}  // namespace quorvi
