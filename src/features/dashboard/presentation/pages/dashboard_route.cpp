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
  QPointer<AppRouter> guard(&router);
  auto push = [guard](const QString& location, std::any extra) {
    if (guard) guard->push(location, std::move(extra));
  };
  auto go = [guard](const QString& location, std::any extra) {
    if (guard) guard->go(location, std::move(extra));
  };
  return new DashboardScreen(DashboardScreen::fromContainer(push, go), parent);
}

}  // namespace quorvi
