#pragma once

#include <QString>

#include <vector>

namespace quorvi {

struct BillingObligation;
struct StudentFinanceBalance;

/// A student's money totals as the parent portal shows them.
struct FinanceSummary {
  qint64 totalDue = 0;
  qint64 totalPaid = 0;
  /// Sum over the dues of original minus adjusted amount.
  qint64 discountTotal = 0;
  /// Set only when there are dues and every one carries the exemption mark.
  bool allExempt = false;
  QString currency;

  [[nodiscard]] static FinanceSummary fromCanonical(const StudentFinanceBalance& balance, const QString& currency,
                                                    const std::vector<BillingObligation>& obligations);

  friend bool operator==(const FinanceSummary&, const FinanceSummary&) = default;
};

}  // namespace quorvi
