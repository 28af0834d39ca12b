/*
 * Builds the report pages for the router. The finance-based routes share one path: fetch the
 * finance holder and start its load, add the PDF service and navigation callbacks, then construct
 * the page, or a placeholder if no finance holder is registered. The attendance route checks for
 * its own reports holder instead and sets the period on it before the page exists.
 */
#include "features/reports/presentation/pages/report_pages_routes.h"

#include "core/router/app_router.h"
#include "core/router/page_state_holders.h"
#include "core/router/route_arguments.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/pages/attendance_report_screen.h"
#include "features/reports/presentation/pages/expenses_report_screen.h"
#include "features/reports/presentation/pages/groups_report_screen.h"
#include "features/reports/presentation/pages/students_report_screen.h"

#include <QPointer>

namespace quorvi {

namespace {

// The callback can outlive the router, so it holds a QPointer, which turns null when the router is
// destroyed. If pop() reports false, it goes to the reports page instead.
std::function<void()> backToReports(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/reports"));
  };
}

// The finance holder of the account, reloading its selected month.
std::optional<FinanceReportPage::Dependencies> financePageDeps(AppRouter& router) {
  // Checked before the holder is requested; the empty result is what makes the route functions
  // return a placeholder.
  if (!sl().isRegistered<FinanceCubit>()) return std::nullopt;
  FinanceReportPage::Dependencies deps;
  deps.finance = sharedStateHolder<FinanceCubit>();
  deps.finance->loadCurrentMonth();
  deps.pdf = std::make_shared<ReportPdfService>();
  deps.back = backToReports(router);
  QPointer<AppRouter> guard(&router);
  deps.push = [guard](const QString& location) {
    if (guard) guard->push(location);
  };
  return deps;
}

// Starts the load before the page exists, so the page follows the result through its own
// subscription. Null means that no groups holder is registered.
std::shared_ptr<GroupsCubit> loadingGroups() {
  if (!sl().isRegistered<GroupsCubit>()) return nullptr;
  std::shared_ptr<GroupsCubit> groups = sharedStateHolder<GroupsCubit>();
  groups->loadGroupsOnWorker();
  return groups;
}

}  // namespace

QWidget* expensesReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  auto deps = financePageDeps(router);
  if (!deps) return new RoutePlaceholderPage(state.pattern, backToReports(router), parent);
  return new ExpensesReportScreen(std::move(*deps), parent);
}

// Finance is required here, but groups are not: without a groups holder the page is still created
// and gets null, which its constructor and buildBody check for.
QWidget* groupsReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  auto deps = financePageDeps(router);
  if (!deps) return new RoutePlaceholderPage(state.pattern, backToReports(router), parent);
  return new GroupsReportScreen(std::move(*deps), loadingGroups(), parent);
}

QWidget* studentsReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  auto deps = financePageDeps(router);
  if (!deps) return new RoutePlaceholderPage(state.pattern, backToReports(router), parent);
  return new StudentsReportScreen(std::move(*deps), parent);
}

QWidget* attendanceReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<ReportsCubit>()) return new RoutePlaceholderPage(state.pattern, backToReports(router), parent);
  AttendanceReportScreen::Dependencies deps;
  deps.reports = sl().create<ReportsCubit>();
  // A period in the route opens the tab for exactly that range; without one, changeTab runs with
  // its default arguments.
  if (const std::optional<ReportPeriod> period = attendanceReportPeriod(state)) {
    (void)deps.reports->openTab(ReportParams(period->from, period->to));
  } else {
    (void)deps.reports->changeTab();
  }
  deps.groups = loadingGroups();
  deps.back = backToReports(router);
  return new AttendanceReportScreen(std::move(deps), parent);
}

}  // namespace quorvi
