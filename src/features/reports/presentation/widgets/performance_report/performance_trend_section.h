#pragma once

#include "features/performance/domain/performance_dashboard.h"

#include <QStringList>
#include <QWidget>

namespace quorvi {

/// The period's average against the previous period and, for periods longer
/// than a day, a bar per day, week or month on an absolute scale.
class PerformanceTrendSection final : public QWidget {
public:
  explicit PerformanceTrendSection(const PerformanceDashboard& dashboard, QWidget* parent = nullptr);
  [[nodiscard]] const QString& title() const { return title_; }
  [[nodiscard]] bool hasChart() const { return chart_ != nullptr; }
  [[nodiscard]] QStringList barLabels() const;
  /// Bar heights in units, in bucket order.
  [[nodiscard]] static double barHeight(std::optional<double> score);
  [[nodiscard]] QWidget* chart() const { return chart_; }

private:
  QString title_;
  QWidget* chart_ = nullptr;
};

}  // namespace quorvi
