/*
 * Chooses the widget for the settings route: the real screen or a placeholder, both with the same
 * way back.
 */
#include "features/daily_followup/presentation/pages/daily_follow_up_settings_route.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_settings_screen.h"

namespace quorvi {

QWidget* dailyFollowUpSettingsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // Checked before the screen is built, because without the registration its makeCubit would
  // return null and it could show only its error state.
  if (!sl().isRegistered<FollowUpFieldSettingsCubit>()) {
    return new RoutePlaceholderPage(state.pattern, popOrGo(router, QStringLiteral("/reports/parent/settings")), parent);
  }
  return new DailyFollowUpSettingsScreen(
      DailyFollowUpSettingsScreen::Dependencies::defaults(popOrGo(router, QStringLiteral("/reports/parent/settings"))),
      parent);
}

}  // namespace quorvi
