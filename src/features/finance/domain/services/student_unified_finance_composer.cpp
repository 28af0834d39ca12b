/*
 * Adds the extra figures to a student's balance for the three totals, and fills two separate cycle
 * figures from the series that the arrears calculator groups; the cycle amounts are not added to
 * the totals.
 */
#include "features/finance/domain/services/student_unified_finance_composer.h"

namespace quorvi {

StudentUnifiedFinanceSummary StudentUnifiedFinanceComposer::compose(
    qint64 extraDue, qint64 extraPaid, qint64 extraRemaining, const std::vector<SessionCycleSummary>& cycleSummaries,
    const StudentFinanceBalance& balance) const {
  StudentUnifiedFinanceSummary out;
  out.totalDue = extraDue + balance.totalDue;
  out.totalPaid = extraPaid + balance.totalPaid;
  out.totalRemaining = extraRemaining + balance.totalRemaining;
  out.credit = balance.credit;
  for (const auto& series : arrears_.group(cycleSummaries)) {
    // A series without a current cycle adds nothing here, but its arrears still count below.
    if (series.current) out.currentCycleOutstanding += series.current->outstandingAmount;
    out.historicalArrears += series.historicalArrears();
  }
  out.hasSessionCycles = !cycleSummaries.empty();
  return out;
}

}  // namespace quorvi
