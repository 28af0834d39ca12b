#pragma once

#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// The report's moves over the app's router; the student list page is
/// pushed without a location.
class RouterPerformanceNavigator final : public PerformanceReportNavigator,
                                         public std::enable_shared_from_this<RouterPerformanceNavigator> {
public:
  RouterPerformanceNavigator(AppRouter& router, QWidget* view);
  void push(const QString& location, std::any extra = {}) override;
  void openStudentList(PerformanceStudentListArgs args) override;
  [[nodiscard]] bool isShown() const override;
  [[nodiscard]] std::shared_ptr<GroupsRepository> groups() const override;

private:
  QPointer<AppRouter> router_;
  QPointer<QWidget> view_;
};

/// "/reports": the performance report over a reports state holder of its
/// own, closed with the page.
[[nodiscard]] QWidget* reportsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
