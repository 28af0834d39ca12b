/*
 * Condenses a student's loaded finance into totals, unpaid dues and a current cycle. The finance
 * is first narrowed to the student's private lessons, and the money figures come from that
 * narrowed copy, so it has to be made before they are read. Plan and exemption come from the
 * student record instead.
 */
#include "features/private_students/domain/private_billing_overview.h"

#include "features/finance/presentation/bloc/student_finance/student_finance_scoping.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_state.h"
#include "features/students/domain/student.h"

#include <QHash>

namespace quorvi {

PrivateBillingPlan privateBillingPlanOf(const QString& paymentType) {
  if (paymentType == u"monthly") return PrivateBillingPlan::monthly;
  if (paymentType == u"specific_sessions") return PrivateBillingPlan::course;
  // Any other text, the empty one included, is billed per session.
  return PrivateBillingPlan::perSession;
}

PrivateBillingOverview PrivateBillingOverview::from(const StudentFinanceLoaded& loaded, const Student& student,
                                                    const QDateTime& now) {
  const StudentFinanceLoaded scoped =
      StudentFinanceScoping::apply(loaded, StudentFinanceScope::privateLessons, student.id);
  const StudentFinanceBalance& balance = scoped.snapshot.balance;

  // What is left to pay is taken from the balance and joined to the obligations by id. A due with
  // no balance entry counts as 0 remaining and is skipped below.
  QHash<QString, qint64> remainingById;
  remainingById.reserve(qsizetype(balance.balances.size()));
  for (const auto& b : balance.balances) remainingById.insert(b.obligationId, b.remaining);

  PrivateBillingOverview out;
  for (const auto& due : scoped.snapshot.obligations) {
    const qint64 remaining = remainingById.value(due.id, 0);
    if (remaining < 1) continue;
    out.outstandingObligationIds.push_back(due.id);
    if (due.sourceType == BillingSourceType::session) {
      ++out.unpaidSessionCount;
      out.unpaidSessionTotal += remaining;
    }
  }

  const FinancePeriod month = scoped.selectedPeriod.value_or(FinancePeriod::fromDate(now));
  out.plan = privateBillingPlanOf(student.paymentType);
  out.isExempt = student.billingAdjustment == u"exempt";
  out.totalRemaining = balance.totalRemaining;
  out.credit = balance.credit;
  out.breakdown = StudentFinancePeriodBreakdown::of(balance, scoped.snapshot.obligations, month);

  const QString sourceId = QStringLiteral("private:") + student.id;
  for (const auto& cycle : scoped.cycleHistory) {
    // The first current cycle of the student's private source wins; with none, currentCycle stays
    // empty.
    if (cycle.sourceId == sourceId && cycle.isCurrent) {
      out.currentCycle = cycle;
      break;
    }
  }
  return out;
}

}  // namespace quorvi
