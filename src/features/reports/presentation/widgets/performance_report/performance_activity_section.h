#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include <QWidget>

#include <memory>

namespace quorvi {

class PerformanceStatGrid;

/// What was recorded in the period: attendances, absences, evaluations by
/// kind, and who was evaluated, absent, unevaluated or needs follow-up.
class PerformanceActivitySection final : public QWidget {
public:
  /// Keeps a copy of the dashboard for its actions.
  PerformanceActivitySection(const PerformanceDashboard& dashboard, PerformanceNavigatorPtr navigator,
                             QWidget* parent = nullptr);
  /// Keeps the shared dashboard; the lists of its rows are built when tapped.
  PerformanceActivitySection(std::shared_ptr<const PerformanceDashboard> dashboard, PerformanceNavigatorPtr navigator,
                             QWidget* parent = nullptr);
  [[nodiscard]] bool isEmptyCase() const { return grid_ == nullptr; }
  [[nodiscard]] PerformanceStatGrid* grid() const { return grid_; }
  /// The four count rows, in order.
  [[nodiscard]] const std::vector<QWidget*>& countRows() const { return rows_; }

private:
  PerformanceStatGrid* grid_ = nullptr;
  std::vector<QWidget*> rows_;
};

}  // namespace quorvi
