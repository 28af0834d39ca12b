#pragma once

// Offered for reuse by other features.

#include "core/database/tables/finance_tables.h"
#include "features/finance/domain/entities/finance_period_report.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <memory>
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

/// The month's student lines, shared by every copy of a state: a month can
/// hold a line for every student of the account, and the states carrying it
/// are copied and compared on the UI thread. A copy shares the lines until
/// either is changed; two copies that share them compare equal without
/// comparing each line. Reads as a const std::vector.
class FinanceStudentRows {
public:
  using Rows = std::vector<FinanceStudentRow>;
  using value_type = FinanceStudentRow;
  using const_iterator = Rows::const_iterator;
  using iterator = const_iterator;

  FinanceStudentRows() = default;
  FinanceStudentRows(Rows rows)  // NOLINT: a list of lines is a month's lines
      : rows_(rows.empty() ? nullptr : std::make_shared<const Rows>(std::move(rows))) {}
  FinanceStudentRows(std::initializer_list<FinanceStudentRow> rows) : FinanceStudentRows(Rows(rows)) {}

  [[nodiscard]] const Rows& rows() const { return rows_ ? *rows_ : none(); }
  operator const Rows&() const { return rows(); }  // NOLINT: reads as the vector it holds

  [[nodiscard]] const_iterator begin() const { return rows().begin(); }
  [[nodiscard]] const_iterator end() const { return rows().end(); }
  [[nodiscard]] size_t size() const { return rows().size(); }
  [[nodiscard]] bool empty() const { return rows().empty(); }
  [[nodiscard]] const FinanceStudentRow& operator[](size_t i) const { return rows()[i]; }
  [[nodiscard]] const FinanceStudentRow& front() const { return rows().front(); }
  [[nodiscard]] const FinanceStudentRow& back() const { return rows().back(); }

  void push_back(FinanceStudentRow row) {
    Rows next = rows();
    next.push_back(std::move(row));
    *this = FinanceStudentRows(std::move(next));
  }
  void clear() { rows_.reset(); }

  friend bool operator==(const FinanceStudentRows& a, const FinanceStudentRows& b) {
    return a.rows_ == b.rows_ || a.rows() == b.rows();
  }

private:
  static const Rows& none() {
    static const Rows kNone;
    return kNone;
  }
  std::shared_ptr<const Rows> rows_;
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
  FinanceStudentRows studentRows;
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
