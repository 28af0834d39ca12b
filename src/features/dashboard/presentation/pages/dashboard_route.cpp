/*
 * Builds the home page for the router and joins its navigation callbacks to that router; the
 * page's other dependencies come from the container.
 */
#include "features/dashboard/presentation/pages/dashboard_route.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "features/dashboard/presentation/pages/dashboard_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QPointer>

namespace quorvi {

QWidget* dashboardRoutePage(AppRouter& router, QWidget* parent) {
  // The students holder is registered by every account scope.
  if (!sl().isRegistered<StudentsCubit>()) return nullptr;
  // The callbacks may be called after the router is gone, so they hold a guarded pointer; push and
  // go then do nothing.
  QPointer<AppRouter> guard(&router);
  DashboardContext navigation;
  navigation.push = [guard](const QString& location, std::any extra, std::function<void(const std::any&)> closed) {
    if (guard) guard->push(location, std::move(extra), std::move(closed));
  };
  navigation.go = [guard](const QString& location, std::any extra) {
    if (guard) guard->go(location, std::move(extra));
  };
  return new DashboardScreen(DashboardScreen::fromContainer(std::move(navigation)), parent);
}

}  // namespace quorvi
