#pragma once

#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/entities/finance_period.h"
#include "features/finance/domain/entities/student_credit_ledger.h"
#include "features/finance/domain/entities/student_finance_balance.h"

#include <vector>

namespace quorvi {

/// What a student's finance views show for one month or for all months.
struct StudentFinanceSnapshot {
  StudentFinanceBalance balance;
  std::vector<BillingObligation> obligations;
  /// The live allocations of those dues.
  std::vector<PaymentAllocation> allocations;
  /// The months of the student's open dues, newest first.
  std::vector<FinancePeriod> availablePeriods;
  StudentCreditLedger creditLedger;

  friend bool operator==(const StudentFinanceSnapshot&, const StudentFinanceSnapshot&) = default;
};

}  // namespace quorvi
