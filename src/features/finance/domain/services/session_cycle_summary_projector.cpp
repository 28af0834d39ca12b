/*
 * Turns cycle dues with their paid amounts into summaries, one per input and in the same order. A
 * first pass finds the latest cycle of each student and series, since whether a cycle is current
 * can only be told once all inputs were seen; the second pass fills the summaries. Money left
 * comes from BillingEngine::remainingFor, and the payment flags build on it.
 */
#include "features/finance/domain/services/session_cycle_summary_projector.h"

#include "features/finance/domain/services/finance_balance_rules.h"

#include <QHash>
#include <QPair>

namespace quorvi {

std::vector<SessionCycleSummary> SessionCycleSummaryProjector::projectAll(
    const std::vector<SessionCycleProjectionInput>& inputs) {
  // The latest input of each (student, series): the highest index, the
  // first one met among equals.
  QHash<QPair<QString, QString>, std::size_t> latest;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const BillingObligation& due = inputs[i].obligation;
    // Dues without a source share the empty string as series, so they compete for one latest cycle
    // per student.
    const QPair<QString, QString> key{due.studentId, due.sourceId.value_or(QString())};
    const auto found = latest.constFind(key);
    if (found == latest.cend() ||
        due.billingCycleIndex.value_or(0) > inputs[*found].obligation.billingCycleIndex.value_or(0))
      latest.insert(key, i);
  }

  std::vector<SessionCycleSummary> out;
  out.reserve(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const BillingObligation& due = inputs[i].obligation;
    SessionCycleSummary s;
    s.id = due.id;
    s.studentId = due.studentId;
    s.sourceId = due.sourceId.value_or(QString());
    s.groupId = due.groupId;
    s.cycleIndex = due.billingCycleIndex.value_or(0);
    s.billingMode = due.billingMode.value_or(BillingMode::postpaidSessionCycle);
    s.collectionTiming = s.billingMode == BillingMode::prepaidSessionPackage ? SessionCycleCollectionTiming::before
                                                                             : SessionCycleCollectionTiming::after;
    s.lifecycle = due.lifecycle;
    s.unitCount = due.unitCountSnapshot.value_or(0);
    s.consumedUnits = inputs[i].consumedUnits;
    s.originalAmount = due.originalAmount;
    s.adjustedAmount = due.adjustedAmount;
    s.currency = due.currency;
    s.paidAmount = inputs[i].paidAmount;
    s.remainingAmount = BillingEngine::remainingFor(due.adjustedAmount, s.paidAmount);
    // Money left on a cycle that is not yet due is not outstanding: 100 with 40 paid shows 60
    // remaining but 0 outstanding while upcoming.
    s.outstandingAmount = due.lifecycle == BillingObligationLifecycle::due ? s.remainingAmount : 0;
    s.settlement = s.paidAmount <= 0                 ? SessionCycleSettlement::unpaid
                   : s.paidAmount < s.adjustedAmount ? SessionCycleSettlement::partial
                                                     : SessionCycleSettlement::paid;
    s.startedAt = due.startedAt;
    s.becameDueAt = due.becameDueAt;
    s.completedAt = due.completedAt;
    // A cancelled latest cycle leaves its series without a current one; no older cycle moves up. A
    // completed cycle stays current while money is left.
    s.isCurrent = latest.value({s.studentId, s.sourceId}) == i &&
                  due.lifecycle != BillingObligationLifecycle::cancelled &&
                  (!due.completedAt || s.remainingAmount > 0);
    const bool payable = s.remainingAmount >= 1 && s.adjustedAmount > 0;
    s.canPay = due.lifecycle == BillingObligationLifecycle::due && payable;
    // Paying early is for cycles collected afterwards and still upcoming, so it never holds
    // together with canPay.
    s.canPayEarly = s.collectionTiming == SessionCycleCollectionTiming::after &&
                    due.lifecycle == BillingObligationLifecycle::upcoming && payable;
    s.exempt = due.exemptionSnapshot;
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace quorvi
