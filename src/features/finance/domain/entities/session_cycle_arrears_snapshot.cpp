/*
 * Derives arrears figures from a series' current cycle and its historical cycles. The sums and the
 * overdue test rely on historicalCycles already being filled with the older cycles that owe money;
 * nothing here filters otherCycles into it.
 */
#include "features/finance/domain/entities/session_cycle_arrears_snapshot.h"

#include "features/finance/domain/services/finance_balance_rules.h"

namespace quorvi {

namespace {

bool sessionCycleSummaryIsOverdue(const SessionCycleSummary& cycle, const QDateTime& asOf) {
  // A cycle that owes nothing now is never overdue, whatever its due date, so the policy is not
  // asked.
  if (cycle.outstandingAmount <= 0) return false;
  return PaymentStatusPolicy::resolve(cycle.becameDueAt, cycle.adjustedAmount, cycle.exempt, cycle.paidAmount, asOf) ==
         PaymentStatus::overdue;
}

}  // namespace

qint64 SessionCycleArrearsSnapshot::historicalArrears() const {
  qint64 sum = 0;
  for (const auto& cycle : historicalCycles) sum += cycle.outstandingAmount;
  return sum;
}

qint64 SessionCycleArrearsSnapshot::totalArrears() const {
  return (current ? current->outstandingAmount : 0) + historicalArrears();
}

// Counts older cycles only; a partly paid current cycle is left out.
int SessionCycleArrearsSnapshot::partialCycleCount() const {
  int count = 0;
  for (const auto& cycle : historicalCycles)
    if (cycle.settlement == SessionCycleSettlement::partial) ++count;
  return count;
}

std::optional<QString> SessionCycleArrearsSnapshot::currency() const {
  if (current) return current->currency;
  if (!otherCycles.empty()) return otherCycles.front().currency;
  return std::nullopt;
}

bool SessionCycleArrearsSnapshot::isOverdue(const std::optional<QDateTime>& asOf) const {
  // Taken once, so every cycle is judged against the same moment.
  const QDateTime now = asOf.value_or(QDateTime::currentDateTime());
  if (current && sessionCycleSummaryIsOverdue(*current, now)) return true;
  for (const auto& cycle : historicalCycles)
    if (sessionCycleSummaryIsOverdue(cycle, now)) return true;
  return false;
}

}  // namespace quorvi
