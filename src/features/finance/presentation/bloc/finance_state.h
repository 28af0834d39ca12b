#pragma once

#include "core/database/tables/finance_tables.h"
#include "features/finance/domain/entities/finance_period_report.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>

#include <variant>
#include <vector>

namespace quorvi {

/// One student's line of the month in one currency, with the student it
/// belongs to (a placeholder named "طالب محذوف" when he no longer exists).
/// Amounts are whole units of `currency`; `cash` and `previousArrears` are
/// in the base currency.
struct FinanceStudentRow : StudentFinanceReportRow {
  Student student;
  friend bool operator==(const FinanceStudentRow&, const FinanceStudentRow&) = default;
};

struct FinanceInitial {
  friend bool operator==(const FinanceInitial&, const FinanceInitial&) = default;
};

/// A load runs and nothing is shown yet.
struct FinanceLoading {
  friend bool operator==(const FinanceLoading&, const FinanceLoading&) = default;
};

/// The overview of `selectedMonth`.
struct FinanceLoaded {
  FinancePeriodSummary summary;
  std::vector<FinanceStudentRow> studentRows;
  /// Oldest first, the selected month last; [summary] until the history
  /// has been read.
  std::vector<FinancePeriodSummary> last12Months;
  /// The live expenses of the selected month.
  std::vector<Expense> expenses;
  /// Its year and month name the month.
  QDateTime selectedMonth;
  /// True while a reload of this overview runs.
  bool isFetching = false;

  struct Changes {
    std::optional<bool> isFetching;
    std::optional<std::vector<FinancePeriodSummary>> last12Months;
    std::optional<QDateTime> selectedMonth;
  };
  [[nodiscard]] FinanceLoaded copyWith(const Changes& changes) const;

  friend bool operator==(const FinanceLoaded&, const FinanceLoaded&) = default;
};

struct FinanceError {
  QString message;
  friend bool operator==(const FinanceError&, const FinanceError&) = default;
};

using FinanceState = std::variant<FinanceInitial, FinanceLoading, FinanceLoaded, FinanceError>;

/// The loaded overview, or null.
[[nodiscard]] const FinanceLoaded* financeLoadedOf(const FinanceState& state);

}  // namespace quorvi
