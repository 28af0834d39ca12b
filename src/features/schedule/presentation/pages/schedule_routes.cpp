/*
 * Builds the two schedule pages for the router, or a placeholder while the weekly cubit is not
 * registered.
 */
#include "features/schedule/presentation/pages/schedule_routes.h"

#include "core/di/service_locator.h"
#include "core/router/route_navigation.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/presentation/pages/schedule_screen.h"
#include "features/schedule/presentation/pages/weekly_schedule_screen.h"

namespace quorvi {

QWidget* scheduleRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // This one registration stands for the whole set that `fromContainer` fetches, so it is tested
  // before anything is resolved. `placeholderPage` returns a page builder, which is called at once
  // with the same arguments.
  if (!sl().isRegistered<WeeklyScheduleCubit>()) return placeholderPage(false)(router, state, parent);
  return new ScheduleScreen(ScheduleScreen::Dependencies::fromContainer(pushThrough(router)), parent);
}

QWidget* weeklyScheduleRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<WeeklyScheduleCubit>()) return placeholderPage()(router, state, parent);
  return new WeeklyScheduleScreen(WeeklyScheduleScreen::Holders::fromContainer(), popOrGo(router), parent);
}

}  // namespace quorvi
