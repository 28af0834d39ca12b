#include "features/notifications/presentation/notification_route_pages.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_table.h"
#include "features/notifications/presentation/pages/notification_history_screen.h"
#include "features/notifications/presentation/pages/notification_settings_screen.h"

#include <QPointer>

namespace quorvi {

namespace {

// Closes the page; one reached without a page below goes home.
std::function<void()> notificationPageBack(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/dashboard"));
  };
}

}  // namespace

QWidget* notificationHistoryRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<NotificationHistoryCubit>()) {
    return new RoutePlaceholderPage(state.pattern, notificationPageBack(router), parent);
  }
  return new NotificationHistoryScreen(sl().create<NotificationHistoryCubit>(), notificationPageBack(router), parent);
}

QWidget* notificationSettingsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<NotificationSettingsCubit>()) {
    return new RoutePlaceholderPage(state.pattern, notificationPageBack(router), parent);
  }
  return new NotificationSettingsScreen(sl().create<NotificationSettingsCubit>(), notificationPageBack(router),
                                        parent);
}

}  // namespace quorvi
