#pragma once

#include "features/finance/domain/entities/billing_obligation.h"

namespace quorvi {

/// One line of a student's statement: a due and its balance.
struct FinanceDetailItem {
  BillingObligation obligation;
  ObligationBalance balance;
  friend bool operator==(const FinanceDetailItem&, const FinanceDetailItem&) = default;
};

}  // namespace quorvi
