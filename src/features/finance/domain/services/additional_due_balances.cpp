/*
 * Turns listed dues and their allocations into views: one pass sums the allocations per due, a
 * second looks that sum up for each assignment to settle status and remainder.
 */
#include "features/finance/domain/services/additional_due_balances.h"

#include "features/finance/domain/services/finance_balance_rules.h"

#include <QHash>

namespace quorvi {

std::vector<StudentAdditionalDueView> AdditionalDueBalances::views(
    const std::vector<AdditionalDueAssignment>& assignments, const std::vector<PaymentAllocation>& allocations,
    const QDateTime& asOf) {
  QHash<QString, qint64> paidByDue;
  // An id seen for the first time starts at 0; 300 with 100 reversed, then 50, sums to 250.
  for (const PaymentAllocation& a : allocations) paidByDue[a.obligationId] += a.amount - a.reversedAmount;

  std::vector<StudentAdditionalDueView> out;
  out.reserve(assignments.size());
  for (const AdditionalDueAssignment& assignment : assignments) {
    const BillingObligation& due = assignment.obligation;
    const qint64 paid = paidByDue.value(due.id, 0);
    const PaymentStatus status =
        PaymentStatusPolicy::resolve(due.dueDate, due.adjustedAmount, due.exemptionSnapshot, paid, asOf);
    // Either status skips the subtraction below, though the view still carries what was paid.
    const bool owesNothing = status == PaymentStatus::exempt || status == PaymentStatus::noDue;
    const qint64 remaining = owesNothing ? 0 : BillingEngine::remainingFor(due.adjustedAmount, paid);
    out.push_back({assignment, ObligationBalance{due.id, due.adjustedAmount, paid, remaining, status}});
  }
  return out;
}

}  // namespace quorvi
