#pragma once

#include "core/database/tables/finance_tables.h"
#include "features/finance/domain/entities/expense_entity.h"
#include "features/reports/presentation/pages/finance_report_page.h"
#include "features/reports/presentation/pages/report_page_charts.h"
#include "features/reports/presentation/widgets/common/report_line_list.h"

#include <QColor>
#include <QPointer>

#include <vector>

namespace quorvi {


/// The expenses of the finance state holder's month: their total and count,
/// the totals per category as a donut and every expense, newest first; its
/// PDF is "expenses_report.pdf". Totals are in the base currency (each
/// expense's base-currency amount); a line shows the expense's own amount in
/// its own currency.
class ExpensesReportScreen final : public FinanceReportPage {
  Q_OBJECT
public:
  explicit ExpensesReportScreen(Dependencies deps, QWidget* parent = nullptr);

  /// One category's base-currency total, by stored name.
  struct CategoryTotal {
    QString storedName;
    qint64 total = 0;
    friend bool operator==(const CategoryTotal&, const CategoryTotal&) = default;
  };
  /// Per stored name in first-occurrence order, then highest first (ties
  /// keep that order).
  [[nodiscard]] static std::vector<CategoryTotal> categoryTotals(const std::vector<Expense>& expenses);
  /// The donut's slices of those totals.
  [[nodiscard]] static std::vector<ReportPageSlice> slices(const std::vector<Expense>& expenses);
  /// The base-currency sum.
  [[nodiscard]] static qint64 baseTotal(const std::vector<Expense>& expenses);
  /// Newest first; equal times keep the month's order.
  [[nodiscard]] static std::vector<Expense> newestFirst(const std::vector<Expense>& expenses);
  [[nodiscard]] static QColor categoryColor(ExpenseCategory category);
  [[nodiscard]] static QString categoryLabel(const QString& storedName);

  /// Null without expenses in the shown month.
  [[nodiscard]] ReportLineList* list() const { return list_; }

  static constexpr const char* kFileName = "expenses_report.pdf";

protected:
  QWidget* buildBody(const FinanceLoaded& state, QWidget* parent) override;
  ReportPdfRequest exportRequest(const FinanceLoaded& state) override;

private:
  QPointer<ReportLineList> list_;
};

}  // namespace quorvi
