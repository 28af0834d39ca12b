#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/entities/finance_period.h"
#include "features/finance/domain/entities/session_cycle_summary.h"
#include "features/finance/domain/entities/student_finance_snapshot.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace quorvi {

/// Which of a student's dues a finance view shows.
enum class StudentFinanceScope {
  all,
  /// Only the dues without a group.
  privateLessons,
};

struct StudentFinanceInitial {
  friend bool operator==(const StudentFinanceInitial&, const StudentFinanceInitial&) = default;
};
/// A visible load is running.
struct StudentFinanceLoading {
  friend bool operator==(const StudentFinanceLoading&, const StudentFinanceLoading&) = default;
};
/// The student's finance for `selectedPeriod`, or for all months when it is
/// empty.
struct StudentFinanceLoaded {
  StudentFinanceSnapshot snapshot;
  std::optional<FinancePeriod> selectedPeriod;
  std::vector<SessionCycleSummary> cycleHistory;
  friend bool operator==(const StudentFinanceLoaded&, const StudentFinanceLoaded&) = default;
};
/// The finance read failed; `message` is the failure's.
struct StudentFinanceError {
  QString message;
  friend bool operator==(const StudentFinanceError&, const StudentFinanceError&) = default;
};

using StudentFinanceState =
    std::variant<StudentFinanceInitial, StudentFinanceLoading, StudentFinanceLoaded, StudentFinanceError>;

}  // namespace quorvi
