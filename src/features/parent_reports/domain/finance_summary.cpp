/*
 * Copies the due and paid totals from the balance and reduces the obligations to a discount total
 * and an exemption flag.
 */
#include "features/parent_reports/domain/finance_summary.h"

#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/entities/student_finance_balance.h"

#include <algorithm>

namespace quorvi {

FinanceSummary FinanceSummary::fromCanonical(const StudentFinanceBalance& balance, const QString& currency,
                                             const std::vector<BillingObligation>& obligations) {
  FinanceSummary summary;
  summary.totalDue = balance.totalDue;
  summary.totalPaid = balance.totalPaid;
  // A due of 500 adjusted to 400 adds 100.
  for (const auto& due : obligations) summary.discountTotal += due.originalAmount - due.adjustedAmount;
  // all_of is true for an empty list, so the first check keeps a student without dues from
  // counting as exempt.
  summary.allExempt = !obligations.empty() && std::ranges::all_of(obligations, &BillingObligation::exemptionSnapshot);
  summary.currency = currency;
  return summary;
}

}  // namespace quorvi
