#pragma once

#include <QtGlobal>

namespace quorvi {

/// A student's one-line money summary: the balance with the session-cycle
/// arrears beside it.
struct StudentUnifiedFinanceSummary {
  qint64 totalDue = 0;
  qint64 totalPaid = 0;
  qint64 totalRemaining = 0;
  qint64 credit = 0;
  qint64 currentCycleOutstanding = 0;
  qint64 historicalArrears = 0;
  bool hasSessionCycles = false;

  friend bool operator==(const StudentUnifiedFinanceSummary&, const StudentUnifiedFinanceSummary&) = default;
};

}  // namespace quorvi
