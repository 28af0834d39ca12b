#pragma once

// Offered for reuse by other features.

#include "core/database/tables/ledger_tables.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_state.h"

#include <QSet>
#include <QString>

#include <vector>

namespace quorvi {

struct BillingObligation;
struct PaymentAllocation;
struct SessionCycleSummary;

/// Narrows a loaded student finance to what a view shows: everything, or
/// only the student's private lessons.
class StudentFinanceScoping final {
public:
  StudentFinanceScoping() = delete;

  /// `all` gives `loaded` itself; `privateLessons` keeps the dues without a
  /// group, their balances, allocations and totals (per currency), and the
  /// student's private cycles. Credit, months and the ledger stay whole.
  [[nodiscard]] static StudentFinanceLoaded apply(const StudentFinanceLoaded& loaded, StudentFinanceScope scope,
                                                  const QString& studentId);
  /// The payments a scope shows: in the private scope, the payments with a
  /// live allocation to a scoped due, and the unallocated ones without a
  /// group.
  [[nodiscard]] static std::vector<Payment> payments(const std::vector<Payment>& payments,
                                                     const std::vector<PaymentAllocation>& allocations,
                                                     const QSet<QString>& scopedObligationIds,
                                                     StudentFinanceScope scope);
  [[nodiscard]] static bool isPrivateCycle(const SessionCycleSummary& cycle, const QString& studentId);
  [[nodiscard]] static bool isPrivateObligation(const BillingObligation& due);
};

}  // namespace quorvi
