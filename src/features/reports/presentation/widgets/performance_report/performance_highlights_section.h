#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include <QWidget>

class QBoxLayout;

namespace quorvi {

class PerformanceCard;

/// The student of the period beside the best performing group, or an
/// explanation of why there is none.
class PerformanceHighlightsSection final : public QWidget {
public:
  PerformanceHighlightsSection(const PerformanceDashboard& dashboard, PerformanceNavigatorPtr navigator,
                               QWidget* parent = nullptr);
  [[nodiscard]] PerformanceCard* studentCard() const { return student_; }
  [[nodiscard]] PerformanceCard* groupCard() const { return group_; }
  [[nodiscard]] bool isSideBySide() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QBoxLayout* layout_;
  PerformanceCard* student_;
  PerformanceCard* group_;
};

}  // namespace quorvi
