#pragma once

#include "features/reports/presentation/pages/reports_screen.h"
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"
#include "features/reports/presentation/widgets/reports_main/daily_tally_tab.h"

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

/// The reports screen's financial body: the financial report tab, whose
/// shortcuts move through `push`.
[[nodiscard]] ReportsScreen::FinancialBodyFactory reportsFinancialTabBody(std::function<void(const QString&)> push);
/// Its daily body: the daily tally tab over the reads `deps` gives.
[[nodiscard]] ReportsScreen::DailyBodyFactory reportsDailyTabBody(std::function<DailyTallyTab::Dependencies()> deps);

/// The reports screen's first tab for the location: 1 (financial) for
/// "?tab=financial", else 0.
[[nodiscard]] int reportsInitialTabIndex(const RouteState& state);

/// "/reports": the reports screen, on the financial tab for
/// "?tab=financial"; its reports state holder is its own, the finance
/// overview and the groups are the account scope's.
[[nodiscard]] QWidget* reportsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
