/*
 * Resolves the payments route to a page. It needs the finance and students cubits in the container
 * and shows a placeholder without them. Otherwise a loader takes the group handed over or the
 * path's id, and its builder creates the screen once there is a group. The same back callback
 * serves the placeholder, the loader and the screen.
 */
#include "features/groups/presentation/pages/group_payments_screen_route.h"

#include "core/router/route_segment.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/group_payments_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QPointer>

namespace quorvi {

namespace {

std::function<void()> groupPaymentsBack(AppRouter& router, const QString& groupId) {
  QPointer<AppRouter> guard(&router);
  return [guard, groupId] {
    // A page opened directly may have nothing to pop; the failed pop then leads to the group's own
    // location. The guard makes a late call harmless once the router is gone.
    if (guard && !guard->pop()) guard->go(QStringLiteral("/groups/") + routeSegment(groupId));
  };
}

}  // namespace

QWidget* groupPaymentsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  const QString groupId = state.pathParameter(QStringLiteral("id"));
  auto back = groupPaymentsBack(router, groupId);
  if (!sl().isRegistered<GroupFinanceCubit>() || !sl().isRegistered<StudentsCubit>())
    return new RoutePlaceholderPage(state.pattern, back, parent);
  std::optional<StudentGroup> handed;
  if (const StudentGroup* group = state.extraAs<StudentGroup>()) handed = *group;
  return new GroupRouteLoader(
      groupId, handed,
      [back](const StudentGroup& group, QWidget* host) -> QWidget* {
        // The page lists the account's students: make sure they are asked for.
        StudentsCubit& students = sl().get<StudentsCubit>();
        // A load is started from the initial state alone, so reopening the page does not repeat
        // one that is running or done.
        if (std::holds_alternative<StudentsInitial>(students.state())) students.loadStudents();
        GroupPaymentsServices services = GroupPaymentsServices::fromContainer();
        services.onBack = back;
        return new GroupPaymentsScreen(group, std::move(services), host);
      },
      parent, {}, back);
}

}  // namespace quorvi
