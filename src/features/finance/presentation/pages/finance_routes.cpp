/*
 * Builds the widgets behind two finance routes by wiring state holders into a page. Both builders
 * check the service locator first and fall back to a placeholder page when a cubit they test for
 * is not registered. The shared finance holder is told to load the current month on each visit,
 * while the payments and rate holders are new for the page or frame they are made with. Navigation
 * callbacks hold a guarded router pointer and do nothing once the router is gone.
 */
#include "features/finance/presentation/pages/finance_routes.h"

#include "core/router/app_router.h"
#include "core/router/page_state_holders.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/finance/presentation/bloc/exchange_rate_cubit.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/pages/finance_page.h"
#include "features/finance/presentation/pages/income_details_screen.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

QWidget* financeRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  ServiceLocator& l = sl();
  if (!l.isRegistered<FinanceCubit>() || !l.isRegistered<PaymentsManagementCubit>())
    return new RoutePlaceholderPage(state.pattern, {}, parent);
  // The page exists before its holders because the new ones are made with it as their argument;
  // start() then hands them all over in one move.
  auto* page = new FinancePage(parent);
  FinancePage::Holders holders;
  holders.finance = sharedStateHolder<FinanceCubit>();
  holders.finance->loadCurrentMonth();
  const bool overdue = state.queryParameter(QStringLiteral("mode")) == QStringLiteral("overdue");
  holders.payments = newStateHolder<PaymentsManagementCubit>(page, [overdue](PaymentsManagementCubit& c) {
    if (overdue) c.showOverdue();
  });
  holders.rates = newStateHolder<ExchangeRateCubit>(page);
  holders.students = &l.get<StudentsCubit>();
  holders.students->loadStudents();
  holders.groups = &l.get<GroupsCubit>();
  holders.groups->loadGroups();
  QPointer<AppRouter> guard(&router);
  holders.push = [guard](const QString& to, std::any extra) {
    if (guard) guard->push(to, std::move(extra));
  };
  page->start(std::move(holders));
  return page;
}

QWidget* incomeDetailsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  ServiceLocator& l = sl();
  QPointer<AppRouter> guard(&router);
  // Goes one page back; when pop() returns false it opens the reports page, so the back button
  // still leads somewhere.
  auto back = [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/reports"));
  };
  if (!l.isRegistered<FinanceCubit>() || !l.isRegistered<ExchangeRateCubit>())
    return new RoutePlaceholderPage(state.pattern, back, parent);
  // The page needs its holders before it is built: a frame holds both.
  auto* frame = new QWidget(parent);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  std::shared_ptr<FinanceCubit> finance = sharedStateHolder<FinanceCubit>();
  finance->loadCurrentMonth();
  ExchangeRateCubit* rates = newStateHolder<ExchangeRateCubit>(frame);
  auto* screen = new IncomeDetailsScreen(*finance, *rates, back, [] { return QDateTime::currentDateTime(); }, frame);
  layout->addWidget(screen);
  return frame;
}

}  // namespace quorvi
