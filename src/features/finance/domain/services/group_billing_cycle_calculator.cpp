/*
 * Sorts lessons by time and fills one open cycle after another until each reaches its target size.
 * buildCycles sorts for itself, and activeCycle then looks only at the last cycle of that result.
 */
#include "features/finance/domain/services/group_billing_cycle_calculator.h"

#include <algorithm>

namespace quorvi {

QList<SessionData> GroupBillingCycleCalculator::sortChronologically(const QList<SessionData>& sessions) {
  QList<SessionData> sorted = sessions;
  std::stable_sort(sorted.begin(), sorted.end(), [](const SessionData& a, const SessionData& b) {
    if (a.scheduledAt != b.scheduledAt) return a.scheduledAt < b.scheduledAt;
    // Breaks ties, so lessons at the same time keep a fixed order.
    return a.id < b.id;
  });
  return sorted;
}

QList<BillingCycle> GroupBillingCycleCalculator::buildCycles(const QList<SessionData>& sessions) {
  QList<BillingCycle> cycles;
  BillingCycle open;
  for (const SessionData& lesson : sortChronologically(sessions)) {
    const qint64 target = lesson.billingCycleTargetSessions.value_or(0);
    if (target <= 0) continue;
    // The first lesson fixes the cycle's target and price; later ones cannot change them. Ten
    // lessons with target 4 give cycles of 4, 4 and 2, numbered from 1.
    if (open.sessions.isEmpty()) {
      open.index = static_cast<int>(cycles.size()) + 1;
      open.targetSessions = static_cast<int>(target);
      open.sessionPrice = lesson.sessionPrice.value_or(0);
    }
    open.sessions.append(lesson);
    if (open.sessions.size() >= open.targetSessions) {
      cycles.append(open);
      open = BillingCycle{};
    }
  }
  if (!open.sessions.isEmpty()) cycles.append(open);
  return cycles;
}

std::optional<BillingCycle> GroupBillingCycleCalculator::activeCycle(const QList<BillingCycle>& cycles) {
  if (cycles.isEmpty() || cycles.last().sessions.size() >= cycles.last().targetSessions) return std::nullopt;
  return cycles.last();
}

}  // namespace quorvi
