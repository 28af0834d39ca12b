#pragma once

// The app's routes in an offscreen window, opened at one location.
#include "core/router/app_router.h"
#include "core/router/route_table.h"

#include "router_test_env.h"
#include "test_support.h"

#include <QWidget>

namespace quorvi::testing {

struct RoutedAppWindow {
  explicit RoutedAppWindow(const QString& location, QSize size = QSize(900, 900))
      : router(appRouteTable(location), location, world.environment()) {
    window.resize(size);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QWidget* view = router.createView(&window);
    view->setGeometry(window.rect());
    view->show();
    router.go(location);
    processEvents();
  }

  FakeRouterWorld world;
  AppRouter router;
  QWidget window;
};

}  // namespace quorvi::testing
