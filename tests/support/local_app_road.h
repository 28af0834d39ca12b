#pragma once

// The app as it runs on this machine, for road tests: documents and settings
// in a temporary folder with the onboarding done, the local identity service,
// the offline backend and the container, then a window with the routed
// application at a location.
#include "app/routed_application.h"
#include "core/di/injection_container.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/local_identity_service.h"
#include "core/platform/platform_services.h"
#include "core/router/app_router.h"
#include "test_support.h"

#include <QSettings>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace quorvi::testing {

/// Runs the event loop until `done` holds, at most 10 s.
inline bool waitUntilRoad(const std::function<bool()>& done) {
  for (int i = 0; i < 1000 && !done(); ++i) QTest::qWait(10);
  return done();
}

class LocalAppRoad {
public:
  explicit LocalAppRoad(const QString& location, QSize size = QSize(1280, 800))
      : settings_(dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat) {
    AppDirectories::setDocumentsPathOverride(dir_.path());
    settings_.setValue(QStringLiteral("hasCompletedOnboarding"), true);
    identity_ = std::make_shared<LocalIdentityService>(dir_.filePath(QStringLiteral("accounts.json")), 1000);
    PlatformServices services;
    services.identity = identity_;
    installPlatformServices(services);
    identityReady_ = waitUntilRoad([f = identity_->initializeApp({})] { return f.isFinished(); });
    hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
    initDependencies(settings_);
    window_ = std::make_unique<QWidget>();
    window_->resize(size);
    auto* routed = new RoutedApplication(location, window_.get());
    routed->resize(window_->size());
  }

  /// Whether the identity service started.
  [[nodiscard]] bool started() const { return identityReady_; }
  [[nodiscard]] QSettings& settings() { return settings_; }
  [[nodiscard]] LocalIdentityService& identity() { return *identity_; }
  [[nodiscard]] QWidget* window() const { return window_.get(); }
  [[nodiscard]] AppRouter& router() const { return *appRouter(); }
  /// Closes the window and the account scope.
  void finish() {
    window_.reset();
    waitWithEvents(disposeUserScope());
  }

private:
  TempDir dir_;
  QSettings settings_;
  std::shared_ptr<LocalIdentityService> identity_;
  bool identityReady_ = false;
  std::unique_ptr<QWidget> window_;
};

}  // namespace quorvi::testing
