#pragma once

#include "features/finance/domain/entities/session_cycle_summary.h"
#include "features/finance/domain/entities/student_finance_balance.h"
#include "features/finance/domain/entities/student_unified_finance_summary.h"
#include "features/finance/domain/services/session_cycle_arrears_calculator.h"

#include <vector>

namespace quorvi {

/// Adds extra dues (the student's additional dues) and the session-cycle
/// arrears to a student's balance.
class StudentUnifiedFinanceComposer final {
public:
  [[nodiscard]] StudentUnifiedFinanceSummary compose(qint64 extraDue, qint64 extraPaid, qint64 extraRemaining,
                                                     const std::vector<SessionCycleSummary>& cycleSummaries,
                                                     const StudentFinanceBalance& balance) const;

private:
  SessionCycleArrearsCalculator arrears_;
};

}  // namespace quorvi
