/*
 * Collects the state holders registered in the service locator and builds today's lessons page
 * over them. Holders that are not registered are left out, so the page has to cope with null ones
 * and with an empty makeBloc.
 */
#include "features/sessions/presentation/pages/today_sessions_route.h"

#include "core/di/service_locator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/sessions/presentation/pages/today_sessions_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"

namespace quorvi {

QWidget* todaySessionsRoutePage(std::function<void(const QString&, std::any)> push, QWidget* parent) {
  ServiceLocator& l = sl();
  TodaySessionsScreen::Dependencies deps;
  // The account's one holder of today, shared with the dashboard.
  if (l.isRegistered<TodaySessionsCubit>()) deps.today = l.getShared<TodaySessionsCubit>();
  if (l.isRegistered<StudentsCubit>()) deps.students = l.getShared<StudentsCubit>();
  if (l.isRegistered<GroupsCubit>()) deps.groups = l.getShared<GroupsCubit>();
  // A factory rather than a bloc, so one is created when the screen first needs it.
  if (l.isRegistered<SessionsBloc>()) deps.makeBloc = [] { return sl().create<SessionsBloc>(); };
  deps.push = std::move(push);
  return new TodaySessionsScreen(std::move(deps), parent);
}

}  // namespace quorvi
