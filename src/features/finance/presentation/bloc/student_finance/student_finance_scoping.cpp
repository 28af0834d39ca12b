/*
 * Cuts a loaded student finance down to the student's private lessons, or passes it through whole
 * for the scope of everything. The kept dues come first: their ids then decide which balances and
 * allocations follow, and the totals are summed anew from what was kept. Payments are filtered
 * separately, by the due ids the caller passes in and by their live allocations.
 */
#include "features/finance/presentation/bloc/student_finance/student_finance_scoping.h"

#include "features/finance/domain/services/finance_balance_rules.h"

namespace quorvi {

StudentFinanceLoaded StudentFinanceScoping::apply(const StudentFinanceLoaded& loaded, StudentFinanceScope scope,
                                                  const QString& studentId) {
  if (scope == StudentFinanceScope::all) return loaded;
  const StudentFinanceSnapshot& source = loaded.snapshot;

  StudentFinanceLoaded scoped;
  scoped.selectedPeriod = loaded.selectedPeriod;
  StudentFinanceSnapshot& out = scoped.snapshot;
  QSet<QString> ids;
  for (const auto& due : source.obligations) {
    if (!isPrivateObligation(due)) continue;
    out.obligations.push_back(due);
    ids.insert(due.id);
  }
  StudentFinanceBalance& balance = out.balance;
  for (const auto& b : source.balance.balances)
    if (ids.contains(b.obligationId)) balance.balances.push_back(b);
  // Sums per currency too, so no figure adds two currencies.
  BillingEngine::fillTotals(balance, out.obligations);
  // Set after the totals, so the credit of the whole account stands whatever the summing put
  // there.
  balance.credit = source.balance.credit;
  balance.legacyUnallocated = source.balance.legacyUnallocated;
  balance.creditByCurrency = source.balance.creditByCurrency;
  balance.legacyByCurrency = source.balance.legacyByCurrency;
  for (const auto& a : source.allocations)
    if (ids.contains(a.obligationId)) out.allocations.push_back(a);
  out.availablePeriods = source.availablePeriods;
  out.creditLedger = source.creditLedger;
  for (const auto& cycle : loaded.cycleHistory)
    if (isPrivateCycle(cycle, studentId)) scoped.cycleHistory.push_back(cycle);
  return scoped;
}

std::vector<Payment> StudentFinanceScoping::payments(const std::vector<Payment>& payments,
                                                     const std::vector<PaymentAllocation>& allocations,
                                                     const QSet<QString>& scopedObligationIds,
                                                     StudentFinanceScope scope) {
  if (scope == StudentFinanceScope::all) return payments;
  QSet<QString> allocated;
  QSet<QString> inScope;
  for (const auto& a : allocations) {
    // Only what is left of an allocation counts: 500 with 500 reversed is skipped, so a payment
    // whose allocations are all reversed is treated as unallocated.
    if (a.amount - a.reversedAmount <= 0) continue;
    allocated.insert(a.paymentId);
    if (scopedObligationIds.contains(a.obligationId)) inScope.insert(a.paymentId);
  }
  std::vector<Payment> kept;
  for (const auto& p : payments) {
    // A payment without a group that is allocated only to dues outside the scope is dropped here.
    const bool unallocatedPrivate = !allocated.contains(p.id) && !p.groupId.has_value();
    if (inScope.contains(p.id) || unallocatedPrivate) kept.push_back(p);
  }
  return kept;
}

bool StudentFinanceScoping::isPrivateCycle(const SessionCycleSummary& cycle, const QString& studentId) {
  return cycle.sourceId == QStringLiteral("private:") + studentId;
}

// Only the presence of a group id counts; an empty string in it still makes the due a group's.
bool StudentFinanceScoping::isPrivateObligation(const BillingObligation& due) { return !due.groupId.has_value(); }

}  // namespace quorvi
