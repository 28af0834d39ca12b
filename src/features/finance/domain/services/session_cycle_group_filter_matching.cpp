/*
 * Answers, per filter, whether a member's snapshot passes, mostly from the current cycle, which
 * may be absent.
 */
#include "features/finance/domain/services/session_cycle_group_filter_matching.h"

namespace quorvi {

bool SessionCycleGroupFilterMatching::matches(SessionCycleGroupFilter filter, const SessionCycleArrearsSnapshot& member,
                                              const std::optional<QDateTime>& asOf) {
  const auto& current = member.current;
  switch (filter) {
    case SessionCycleGroupFilter::all:
      return true;
    case SessionCycleGroupFilter::dueNow:
      // Money owed on older cycles alone does not pass here; without a current cycle the answer is
      // false.
      return current && current->outstandingAmount >= 1;
    case SessionCycleGroupFilter::overdue:
      return member.isOverdue(asOf);
    case SessionCycleGroupFilter::partial:
      return (current && current->settlement == SessionCycleSettlement::partial) || member.partialCycleCount() >= 1;
    case SessionCycleGroupFilter::closeToDue:
      // One lesson left before the running cycle falls due.
      return current && current->lifecycle == BillingObligationLifecycle::upcoming &&
             current->unitCount - current->consumedUnits == 1;
  }
  // Reached only by a value that no case names.
  return false;
}

}  // namespace quorvi
