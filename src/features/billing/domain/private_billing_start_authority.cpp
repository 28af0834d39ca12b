/*
 * Picks one billing start from sources in order of precedence and tests lessons against it. A
 * later source counts only when those before it give no date, even if it holds an earlier one.
 */
#include "features/billing/domain/private_billing_start_authority.h"

namespace quorvi {

std::optional<QDateTime> PrivateBillingStartAuthority::resolve(const std::optional<QDateTime>& startDate,
                                                               const std::vector<QDateTime>& scheduleStarts,
                                                               const std::vector<QDateTime>& sessionDates) const {
  if (startDate) return startDate;
  if (auto first = earliest(scheduleStarts)) return first;
  return earliest(sessionDates);
}

bool PrivateBillingStartAuthority::allows(const QDateTime& lessonDate,
                                          const std::optional<QDateTime>& billingStart) const {
  // Compares date and time together: with a start at 10:00, a lesson at 09:00 that day is refused.
  return billingStart && !(lessonDate < *billingStart);
}

std::optional<QDateTime> PrivateBillingStartAuthority::earliest(const std::vector<QDateTime>& dates) {
  std::optional<QDateTime> first;
  for (const QDateTime& d : dates)
    if (!first || d < *first) first = d;
  return first;
}

}  // namespace quorvi
