#pragma once

// The app's routes in an offscreen window, opened at one location.
#include "core/router/app_router.h"
#include "core/router/route_table.h"

#include "router_test_env.h"
#include "test_support.h"
#include "app/routes/app_route_table.h"

#include <QWidget>

namespace quorvi::testing {

struct RoutedAppWindow {
  explicit RoutedAppWindow(const QString& location, QSize size = QSize(900, 900))
      : router(appRouteTable(location), location, world.environment()), shown(router, size) {
    router.go(location);
    processEvents();
  }

  FakeRouterWorld world;
  AppRouter router;
  RouterWindow shown;
  QWidget& window = shown.window;
};

}  // namespace quorvi::testing
