/*
 * Works out, from the fields of a loaded history and without changing them, what an allocation
 * still counts for, what its due still lacks, whether a payment passes a filter, and one
 * currency's totals.
 */
#include "features/finance/domain/entities/student_payment_history.h"

#include <algorithm>

namespace quorvi {

qint64 StudentPaymentAllocationEntry::effectiveAmount() const {
  // The upper bound is itself floored at 0 because std::clamp needs low <= high; 500 with 700
  // reversed gives 0.
  return isDeleted ? 0 : std::clamp<qint64>(amount - reversedAmount, 0, std::max<qint64>(amount, 0));
}

qint64 StudentPaymentAllocationEntry::remainingOnObligation() const {
  if (!obligation) return 0;
  const qint64 due = std::max<qint64>(obligation->adjustedAmount, 0);
  // A due of 300 with 350 allocated gives 0, not -50.
  return std::clamp<qint64>(due - allocatedOnObligation, 0, due);
}

bool StudentPaymentHistoryEntry::matches(StudentPaymentHistoryFilter filter) const {
  // Answers before the allocations are looked at, since any_of over an empty list would refuse a
  // payment without any.
  if (filter == StudentPaymentHistoryFilter::all) return true;
  return std::any_of(allocations.begin(), allocations.end(), [filter](const StudentPaymentAllocationEntry& a) {
    if (!a.obligation) return false;
    const BillingSourceType type = a.obligation->sourceType;
    switch (filter) {
      case StudentPaymentHistoryFilter::monthly:
        return type == BillingSourceType::monthlyPeriod;
      case StudentPaymentHistoryFilter::sessions:
        return type == BillingSourceType::session || type == BillingSourceType::cycle ||
               type == BillingSourceType::package;
      case StudentPaymentHistoryFilter::additional:
        return type == BillingSourceType::additionalDue || type == BillingSourceType::manualCharge;
      case StudentPaymentHistoryFilter::all:
        return true;
    }
    return false;
  });
}

StudentPaymentHistoryTotals StudentPaymentHistorySnapshot::totalsFor(const QString& currency) const {
  const auto it = totals.find(currency);
  return it == totals.end() ? StudentPaymentHistoryTotals{} : it->second;
}

}  // namespace quorvi
