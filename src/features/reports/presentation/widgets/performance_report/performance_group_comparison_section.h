#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include <QStringList>
#include <QWidget>

namespace quorvi {

/// Every group of the period ranked by its average, with attendance, size,
/// lessons, change and best student.
class PerformanceGroupComparisonSection final : public QWidget {
public:
  PerformanceGroupComparisonSection(const PerformanceDashboard& dashboard, PerformanceNavigatorPtr navigator,
                                    QWidget* parent = nullptr);
  /// The rank badge texts, in row order.
  [[nodiscard]] const QStringList& badges() const { return badges_; }
  /// The rank of each group in the dashboard's order (absent without an average).
  [[nodiscard]] static std::vector<std::optional<int>> ranks(const std::vector<GroupPeriodPerformance>& groups);

private:
  QStringList badges_;
};

}  // namespace quorvi
