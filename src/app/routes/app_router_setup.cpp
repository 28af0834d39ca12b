#include "app/routes/app_router_setup.h"

#include "app/routes/app_route_table.h"
#include "core/di/injection_container.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "core/router/app_router.h"
#include "core/router/route_redirect.h"
#include "core/services/analytics_service.h"

#include <QCoreApplication>
#include <QPointer>

namespace quorvi {

namespace {

// The container's analytics service once registered, else one of the process.
AnalyticsService& routeAnalyticsService() {
  ServiceLocator& locator = sl();
  if (locator.isRegistered<AnalyticsService>()) return locator.get<AnalyticsService>();
  static AnalyticsService fallback;
  return fallback;
}

bool& appRouterBuilt() {
  static bool built = false;
  return built;
}

}  // namespace

void initializeAppRouter(const QString& initialLocation) {
  if (appRouterBuilt()) return;
  auto* router = new AppRouter(appRouteTable(initialLocation), initialLocation, appRedirectEnvironment(),
                               QCoreApplication::instance());
  QPointer<AppRouter> guard(router);
  // The refresh signal: sign-in changes and account-scope changes.
  QObject::connect(&accountScopeRevision(), &RevisionNotifier::changed, router, [guard] {
    if (guard) guard->refresh();
  });
  auto signIn = std::make_shared<Subscription>(identityService().listenAuthState([guard](const auto&) {
    if (guard) guard->refresh();
  }));
  QObject::connect(router, &QObject::destroyed, [signIn] { signIn->cancel(); });
  // Screen views name the route's pattern, never a location that may carry
  // a token.
  QObject::connect(router, &AppRouter::routeShown, router, [](const RouteState& route) {
    if (route.pattern.isEmpty()) return;
    routeAnalyticsService().getObserver().didShowRoute(route.pattern);
  });
  setAppRouter(router);
  appRouterBuilt() = true;
}

}  // namespace quorvi
