#pragma once

// The desktop's road to a theme switch: the app's own root, with the theme
// mode "system", follows the colour scheme a fake desktop portal gives on a
// session bus of the test's own. A walker built with window() runs the
// routed application under that root; switchTo() turns the portal's
// setting and waits for the app to take it.
#include "app/tavrin_app.h"
#include "core/platform/system_color_scheme.h"
#include "core/preferences/app_preferences.h"
#include "core/theme/app_theme.h"
#include "fake_desktop_portal.h"
#include "fake_startup_initializer.h"
#include "features/auth/presentation/splash_screen.h"
#include "manual_splash_time.h"
#include "private_session_bus.h"
#include "test_support.h"

#include <QDBusConnection>
#include <QSize>
#include <QTest>

#include <functional>
#include <memory>

namespace quorvi::testing {

class DesktopThemeRoad {
public:
  static constexpr const char* kConnection = "desktop-theme-road-client";

  DesktopThemeRoad() = default;
  DesktopThemeRoad(const DesktopThemeRoad&) = delete;
  DesktopThemeRoad& operator=(const DesktopThemeRoad&) = delete;
  ~DesktopThemeRoad() {
    portal_.reset();
    QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnection));
    themeNotifier().setValue(ThemeMode::system);
  }

  [[nodiscard]] bool busRunning() const { return bus_.isRunning(); }
  /// Starts the portal (or sets the one started) with the desktop dark or
  /// light and sets the mode to system; false when the portal did not take
  /// its name.
  [[nodiscard]] bool start(bool dark) {
    if (!bus_.isRunning()) return false;
    const QVariant value = QVariant::fromValue(dark ? 1u : 2u);
    if (portal_) portal_->setColorScheme(value);
    else portal_ = std::make_unique<FakeDesktopPortal>(bus_.address(), value);
    themeNotifier().setValue(ThemeMode::system);
    return portal_->isRegistered();
  }

  /// Builds the app's root at a location, launched past its splash.
  [[nodiscard]] std::function<std::unique_ptr<QWidget>(const QString&, QSize)> window() {
    return [this](const QString& location, QSize size) -> std::unique_ptr<QWidget> {
      auto init = std::make_unique<FakeStartupInitializer>();
      FakeStartupInitializer* initializer = init.get();
      auto scheme = std::make_unique<SystemColorScheme>(
          QDBusConnection::connectToBus(bus_.address(), QString::fromLatin1(kConnection)), false);
      auto app = std::make_unique<TavrinApp>(std::move(init), clock_.time(), std::move(scheme));
      app_ = app.get();
      app->resize(size);
      app->show();
      processEvents();
      initializer->succeed(location);
      processEvents();
      clock_.advanceWithEvents(SplashScreen::kMinimumBrandMs + 500, 20);
      return app;
    };
  }

  /// Sets the portal's colour scheme (1 dark; 0 no preference and 2 light
  /// give light here) and waits until the app draws in that look.
  void switchTo(uint colorScheme) {
    const bool dark = colorScheme == 1u;
    portal_->changeColorScheme(QVariant::fromValue(colorScheme));
    const bool taken = QTest::qWaitFor([&] { return AppTheme::current().scheme.isDark() == dark; }, 10000);
    if (!taken) ADD_FAILURE() << "the app did not take the portal's colour scheme " << colorScheme;
    processEvents();
  }

  [[nodiscard]] TavrinApp* app() const { return app_; }

private:
  PrivateSessionBus bus_;
  std::unique_ptr<FakeDesktopPortal> portal_;
  ManualSplashTime clock_;
  TavrinApp* app_ = nullptr;
};

}  // namespace quorvi::testing

/// Skips (or, on CI, fails) when no private bus starts; fails when the
/// portal does not take its name.
#define QUORVI_START_DESKTOP_ROAD(road, dark)                                                               \
  if (!(road).busRunning()) {                                                                               \
    if (qEnvironmentVariable("CI") == QStringLiteral("true")) GTEST_FAIL() << "dbus-daemon did not start"; \
    GTEST_SKIP() << "no session bus (dbus-daemon did not start); the desktop's setting is not followed here"; \
  }                                                                                                         \
  ASSERT_TRUE((road).start(dark)) << "the fake portal did not take its name"
