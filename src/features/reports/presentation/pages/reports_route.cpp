#include "features/reports/presentation/pages/reports_route.h"

#include "core/database/database_read_worker.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/page_state_holders.h"
#include "core/router/route_arguments.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "core/services/report_pdf_service.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/finance/domain/repositories/finance_repository.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/pages/reports_screen.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_student_lists.h"

#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;

RouterPerformanceNavigator::RouterPerformanceNavigator(AppRouter& router, QWidget* view) : router_(&router), view_(view) {}

void RouterPerformanceNavigator::push(const QString& location, std::any extra) {
  if (router_) router_->push(location, std::move(extra));
}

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

bool RouterPerformanceNavigator::isShown() const { return view_ && view_->isVisible(); }

std::shared_ptr<GroupsRepository> RouterPerformanceNavigator::groups() const {
  ServiceLocator& l = sl();
  return l.isRegistered<GroupsRepository>() ? l.getShared<GroupsRepository>() : nullptr;
}

namespace {

// Stand-ins of the money tabs until their views land.
class PlainFinancialBody final : public ReportsScreen::FinancialBody {
public:
  explicit PlainFinancialBody(QWidget* parent) : widget_(new QWidget(parent)) {}
  QWidget* widget() override { return widget_; }
  void setInputs(const FinanceLoaded&, const std::vector<Payment>&) override {}

private:
  QWidget* widget_;
};

class PlainDailyBody final : public ReportsScreen::DailyBody {
public:
  explicit PlainDailyBody(QWidget* parent) : widget_(new QWidget(parent)) {}
  QWidget* widget() override { return widget_; }
  void setDay(const QDateTime&) override {}
  void setCurrency(const QString&) override {}

private:
  QWidget* widget_;
};

}  // namespace

ReportsScreen::Dependencies ReportsScreen::Dependencies::defaults(AppRouter& router) {
  ServiceLocator& l = sl();
  Dependencies d;
  d.reports = std::shared_ptr<ReportsCubit>(l.create<ReportsCubit>());
  d.finance = sharedStateHolder<FinanceCubit>();
  d.financeRepository = l.getShared<FinanceRepository>();
  if (l.isRegistered<DatabaseReadWorker>()) d.worker = l.getShared<DatabaseReadWorker>();
  d.pdf = std::make_shared<ReportPdfService>();
  QPointer<AppRouter> guard(&router);
  d.navigator = [guard](QWidget* screen) -> PerformanceNavigatorPtr {
    if (!guard) return nullptr;
    return std::make_shared<RouterPerformanceNavigator>(*guard, screen);
  };
  d.clock = [] { return QDateTime::currentDateTime(); };
  d.financialBody = [](const FinanceLoaded&, const std::vector<Payment>&,
                        QWidget* parent) -> std::unique_ptr<FinancialBody> {
    return std::make_unique<PlainFinancialBody>(parent);
  };
  d.dailyBody = [](const QDateTime&, const QString&, PaymentsTallyCallback, AttendanceTallyCallback,
                   QWidget* parent) -> std::unique_ptr<DailyBody> { return std::make_unique<PlainDailyBody>(parent); };
  return d;
}

int reportsInitialTabIndex(const RouteState& state) { return reportsFinancialTab(state) ? 1 : 0; }

QWidget* reportsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  ServiceLocator& l = sl();
  if (!l.isRegistered<ReportsCubit>() || !l.isRegistered<FinanceCubit>() || !l.isRegistered<FinanceRepository>())
    return new RoutePlaceholderPage(state.pattern, {}, parent);
  // The scope's overview and groups, never closed by the page; each build
  // of the page reloads them.
  sharedStateHolder<FinanceCubit>()->loadCurrentMonth();
  if (l.isRegistered<GroupsCubit>()) l.get<GroupsCubit>().loadGroups();
  return new ReportsScreen(ReportsScreen::Dependencies::defaults(router), reportsInitialTabIndex(state), parent);
}

}  // namespace quorvi
