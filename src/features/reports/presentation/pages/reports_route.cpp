/*
 * Builds the "/reports" page and joins the reports screen to the router, the service locator and
 * the tab widgets. The route function checks that its services are registered, fills the screen's
 * dependencies with defaults and starts a reload one timer turn later. The screen knows its
 * financial and daily tabs only through small body interfaces, which the adapters here implement
 * over the real tab widgets. Moves out of the report go through the navigator, which holds the
 * router and the screen as guarded pointers, so a call made after either is gone does nothing or
 * answers false.
 */
#include "features/reports/presentation/pages/reports_route.h"

#include "core/database/database_read_worker.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/page_state_holders.h"
#include "core/router/route_arguments.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "core/services/report_pdf_service.h"
#include "features/finance/domain/repositories/finance_repository.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/pages/reports_screen.h"
#include "features/reports/presentation/widgets/reports_main/daily_tally_tab.h"
#include "features/reports/presentation/widgets/reports_main/financial_report_tab.h"
#include "features/reports/presentation/widgets/performance_report/performance_student_lists.h"

#include <QTimer>


namespace quorvi {

using namespace Qt::StringLiterals;

RouterPerformanceNavigator::RouterPerformanceNavigator(AppRouter& router, QWidget* view) : router_(&router), view_(view) {}

void RouterPerformanceNavigator::push(const QString& location, std::any extra) {
  if (router_) router_->push(location, std::move(extra));
}

// The pushed page gets a shared pointer to this navigator, which keeps it alive as long as the
// page needs it. That makes shared ownership a precondition: shared_from_this() throws
// std::bad_weak_ptr on a navigator that no shared_ptr owns.
void RouterPerformanceNavigator::openStudentList(PerformanceStudentListArgs args) {
  if (!router_) return;
  QPointer<AppRouter> router = router_;
  // The list's rows open students through this navigator too.
  router_->pushPage([router, self = shared_from_this(), args = std::move(args)](QWidget* parent) mutable -> QWidget* {
    return new PerformanceStudentListPage(std::move(args), self, [router] {
      if (router) router->pop();
    }, parent);
  });
}

// False once the view is destroyed, as well as while it or one of its ancestors is hidden.
bool RouterPerformanceNavigator::isShown() const { return view_ && view_->isVisible(); }

// Looked up at each call and not stored, so the answer follows the registrations of the moment;
// null means no groups repository is registered.
std::shared_ptr<GroupsRepository> RouterPerformanceNavigator::groups() const {
  ServiceLocator& l = sl();
  return l.isRegistered<GroupsRepository>() ? l.getShared<GroupsRepository>() : nullptr;
}

namespace {

// Passes the screen's calls on to the tab. The widget belongs to its Qt parent, so destroying the
// adapter leaves the tab in place, and the adapter must not be used after the parent has deleted
// it.
class FinancialTabBody final : public ReportsScreen::FinancialBody {
public:
  FinancialTabBody(const FinanceLoaded& loaded, const std::vector<Payment>& payments,
                   FinancialReportTab::Push push, QWidget* parent)
      : tab_(new FinancialReportTab(loaded, payments, std::move(push), parent)) {}
  QWidget* widget() override { return tab_; }
  void setInputs(const FinanceLoaded& loaded, const std::vector<Payment>& payments) override {
    tab_->setInputs(loaded, payments);
  }

private:
  FinancialReportTab* tab_;
};

class DailyTabBody final : public ReportsScreen::DailyBody {
public:
  explicit DailyTabBody(DailyTallyTab* tab) : tab_(tab) {}
  QWidget* widget() override { return tab_; }
  // The screen counts days as QDateTime, the tab as plain dates; the time of day is dropped here.
  void setDay(const QDateTime& day) override { tab_->setDay(day.date()); }
  void setCurrency(const QString& currency) override { tab_->setCurrency(currency); }
  void refresh() override { tab_->refresh(); }

private:
  DailyTallyTab* tab_;
};

}  // namespace

ReportsScreen::FinancialBodyFactory reportsFinancialTabBody(std::function<void(const QString&)> push) {
  return [push = std::move(push)](const FinanceLoaded& loaded, const std::vector<Payment>& payments,
                                  QWidget* parent) -> std::unique_ptr<ReportsScreen::FinancialBody> {
    // `push` is copied and not moved, because the factory can be called more than once and each
    // tab needs a working callback.
    return std::make_unique<FinancialTabBody>(loaded, payments, push, parent);
  };
}

// `deps` is a function so that the tab's reads are resolved when the tab is built, which the
// screen puts off until the daily tab is first needed.
ReportsScreen::DailyBodyFactory reportsDailyTabBody(std::function<DailyTallyTab::Dependencies()> deps) {
  return [deps = std::move(deps)](const QDateTime& day, const QString& currency,
                                  ReportsScreen::PaymentsTallyCallback onPayments,
                                  ReportsScreen::AttendanceTallyCallback onAttendance,
                                  QWidget* parent) -> std::unique_ptr<ReportsScreen::DailyBody> {
    return std::make_unique<DailyTabBody>(
        new DailyTallyTab(day.date(), currency, std::move(onPayments), std::move(onAttendance), deps(), parent));
  };
}

// ReportsCubit, FinanceCubit and FinanceRepository have to be registered before this runs;
// reportsRoutePage checks them first. The reports holder is created anew for each screen, which
// closes it in its destructor, while the finance holder is shared and stays open.
ReportsScreen::Dependencies ReportsScreen::Dependencies::defaults(AppRouter& router) {
  ServiceLocator& l = sl();
  Dependencies d;
  d.reports = std::shared_ptr<ReportsCubit>(l.create<ReportsCubit>());
  d.finance = sharedStateHolder<FinanceCubit>();
  d.financeRepository = l.getShared<FinanceRepository>();
  // Optional: without a worker the screen reads the month's payments on its own thread.
  if (l.isRegistered<DatabaseReadWorker>()) d.worker = l.getShared<DatabaseReadWorker>();
  d.pdf = std::make_shared<ReportPdfService>();
  QPointer<AppRouter> guard(&router);
  d.navigator = [guard](QWidget* screen) -> PerformanceNavigatorPtr {
    if (!guard) return nullptr;
    return std::make_shared<RouterPerformanceNavigator>(*guard, screen);
  };
  d.clock = [] { return QDateTime::currentDateTime(); };
  d.financialBody = reportsFinancialTabBody([guard](const QString& location) {
    if (guard) guard->push(location);
  });
  d.dailyBody = reportsDailyTabBody([] { return DailyTallyTab::Dependencies::defaults(); });
  return d;
}

// The location can only choose performance (0) or financial (1); the screen's index 2, daily, is
// not reachable from here.
int reportsInitialTabIndex(const RouteState& state) { return reportsFinancialTab(state) ? 1 : 0; }

QWidget* reportsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  ServiceLocator& l = sl();
  if (!l.isRegistered<ReportsCubit>() || !l.isRegistered<FinanceCubit>() || !l.isRegistered<FinanceRepository>())
    return new RoutePlaceholderPage(state.pattern, {}, parent);
  auto* page = new ReportsScreen(ReportsScreen::Dependencies::defaults(router), reportsInitialTabIndex(state), parent);
  // The scope's overview and groups, never closed by the page; each build
  // of the page reloads them. Not in the click's own turn: the pages this
  // one replaces are still alive then (hidden, deleted later) and would
  // rebuild themselves for a state they never show. A timer, not a posted
  // call: timers run after the posted events, so the page's first frame is
  // painted before the month's overview is made on this thread.
  auto* reload = new QTimer(page);
  reload->setSingleShot(true);
  QObject::connect(reload, &QTimer::timeout, page, [reload] {
    reload->deleteLater();
    ServiceLocator& scope = sl();
    // Registration is asked again because the timer fires on a later turn, when the scope may no
    // longer hold what it held as the page was built.
    if (scope.isRegistered<FinanceCubit>()) sharedStateHolder<FinanceCubit>()->loadCurrentMonth();
    if (scope.isRegistered<GroupsCubit>()) scope.get<GroupsCubit>().loadGroupsOnWorker();
  });
  reload->start(0);
  return page;
}

}  // namespace quorvi
