#pragma once

#include "core/database/tables/ledger_tables.h"
#include "features/finance/presentation/bloc/finance_state.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QScrollArea;

namespace quorvi {

class ReportBarChartCard;
class ReportDonutCard;
class ReportLineChartCard;
class ReportListRow;
class StyledText;

/// The financial tab of the reports screen: a read-only dashboard of the
/// loaded month of money. Everything is computed from its two inputs at each
/// rebuild; moves to other pages go through `push`.
class FinancialReportTab final : public QWidget {
  Q_OBJECT
public:
  using Push = std::function<void(const QString& location)>;

  /// What the tab derives from its inputs.
  struct Figures {
    /// At most six, oldest first.
    std::vector<FinancePeriodSummary> charted;
    /// Among equal net profits the earliest month.
    std::optional<FinancePeriodSummary> highest;
    std::optional<FinancePeriodSummary> lowest;
    /// (group, individual) in the base currency.
    std::pair<double, double> split;
    int days = 30;
    /// Collected over expected, 0..1; 0 without expected revenue.
    double collectionRate = 0;
    /// Percent; 0 without net revenue.
    double profitMargin = 0;
    double averageDailyProfit = 0;
    /// Percent; 0 without net revenue.
    double expensesRatio = 0;
    /// The students who paid most this month, highest first, at most four.
    std::vector<FinanceStudentRow> topStudents;
  };

  [[nodiscard]] static Figures figures(const FinanceLoaded& state, const std::vector<Payment>& payments);

  FinancialReportTab(FinanceLoaded state, std::vector<Payment> payments, Push push, QWidget* parent = nullptr);

  /// Rebuilds with a new finance state or month's payments.
  void setInputs(FinanceLoaded state, std::vector<Payment> payments);

  [[nodiscard]] const Figures& shownFigures() const { return figures_; }
  /// The parts of the current build, for readers that check what shows.
  [[nodiscard]] QWidget* collectionHero() const { return hero_; }
  [[nodiscard]] ReportLineChartCard* revenueChart() const { return line_; }
  [[nodiscard]] ReportDonutCard* revenueDonut() const { return donut_; }
  [[nodiscard]] ReportBarChartCard* profitChart() const { return bars_; }
  [[nodiscard]] const std::vector<ReportListRow*>& studentRows() const { return studentRows_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  QWidget* buildHero(QWidget* parent);
  QWidget* buildShortcuts(QWidget* parent);

  FinanceLoaded state_;
  std::vector<Payment> payments_;
  Push push_;
  Figures figures_;
  QScrollArea* scroll_ = nullptr;
  QWidget* hero_ = nullptr;
  ReportLineChartCard* line_ = nullptr;
  ReportDonutCard* donut_ = nullptr;
  ReportBarChartCard* bars_ = nullptr;
  std::vector<ReportListRow*> studentRows_;
};

}  // namespace quorvi
