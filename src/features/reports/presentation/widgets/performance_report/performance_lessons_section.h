#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include <QStringList>
#include <QWidget>

namespace quorvi {

class PerformanceStatGrid;

/// The period's lessons by outcome, their weekly rate and length, a
/// lessons-per-day strip for short periods and the group/private split.
class PerformanceLessonsSection final : public QWidget {
public:
  PerformanceLessonsSection(const PerformanceDashboard& dashboard, PerformanceNavigatorPtr navigator,
                            QWidget* parent = nullptr);
  /// Null without lessons.
  [[nodiscard]] PerformanceStatGrid* grid() const { return grid_; }
  /// The strip's date labels; empty without a strip.
  [[nodiscard]] const QStringList& stripLabels() const { return stripLabels_; }

private:
  PerformanceStatGrid* grid_ = nullptr;
  QStringList stripLabels_;
};

/// The period's attendance rate and counts, and the students and groups
/// whose attendance is low.
class PerformanceAttendanceSection final : public QWidget {
public:
  PerformanceAttendanceSection(const PerformanceDashboard& dashboard, PerformanceNavigatorPtr navigator,
                               QWidget* parent = nullptr);
  [[nodiscard]] int lowStudentRows() const { return lowStudents_; }
  [[nodiscard]] int lowGroupRows() const { return lowGroups_; }

private:
  int lowStudents_ = 0;
  int lowGroups_ = 0;
};

}  // namespace quorvi
