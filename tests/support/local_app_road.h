#pragma once

// The app as it runs on this machine, for road tests: documents and settings
// in a temporary folder with the onboarding done and the profile set up, the
// local identity service, the offline backend and the container, then a
// window with the routed application at a location.
#include "app/routed_application.h"
#include "core/di/injection_container.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/local_identity_service.h"
#include "core/platform/platform_services.h"
#include "core/preferences/locale_notifier.h"
#include "core/router/app_router.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace quorvi::testing {

/// Runs the event loop until `done` holds, at most 10 s; each look follows
/// the events queued so far and those they queued in turn.
inline bool waitUntilRoad(const std::function<bool()>& done) {
  if (done()) return true;
  return QTest::qWaitFor(
      [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
      },
      10000);
}

/// How the road tests see the app: English, light, the bundled fonts and
/// no motion.
inline void useEnglishRoad() {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(QStringLiteral("en")));
  QApplication::setLayoutDirection(Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), false));
}

/// Signs a new teacher up on the e-mail screen on top and waits for
/// `landsOn` (the dashboard); false when the screen is not there or that
/// page never came.
inline bool signUpOnTheEmailScreen(AppRouter& router, const QString& name, const QString& email,
                                   const QString& landsOn = QStringLiteral("/dashboard")) {
  auto* screen = qobject_cast<EmailAuthScreen*>(router.topPage());
  if (!screen) return false;
  screen->toggleMode();
  screen->nameField()->edit()->setText(name);
  screen->emailField()->edit()->setText(email);
  screen->passwordField()->edit()->setText(QStringLiteral("long-secret"));
  screen->confirmField()->edit()->setText(QStringLiteral("long-secret"));
  QTest::mouseClick(screen->submitButton(), Qt::LeftButton);
  return waitUntilRoad([&] { return router.location() == landsOn; });
}

/// Starts the app again in `window` with the account still open: as after
/// the splash, a new routed application is built on `location` in the shown
/// window, in the language and look of the moment, then shown.
inline void restartRoutedApplication(QWidget& window, const QString& location) {
  delete window.findChild<RoutedApplication*>();
  processEvents();
  auto* routed = new RoutedApplication(location, &window);
  routed->resize(window.size());
  routed->show();
}

class LocalAppRoad {
public:
  /// `makeWindow` builds the window with the routed application at the
  /// location; a plain widget holding it when empty.
  explicit LocalAppRoad(const QString& location, QSize size = QSize(1280, 800),
                        const std::function<std::unique_ptr<QWidget>(const QString&, QSize)>& makeWindow = {})
      : settings_(dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat) {
    AppDirectories::setDocumentsPathOverride(dir_.path());
    settings_.setValue(QStringLiteral("hasCompletedOnboarding"), true);
    // Roads start from a teacher who has set the profile up; a road through
    // the set-up removes the flag first.
    settings_.setValue(QStringLiteral("has_setup_profile"), true);
    identity_ = std::make_shared<LocalIdentityService>(dir_.filePath(QStringLiteral("accounts.json")), 1000);
    PlatformServices services;
    services.identity = identity_;
    installPlatformServices(services);
    identityReady_ = waitUntilRoad([f = identity_->initializeApp({})] { return f.isFinished(); });
    hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
    initDependencies(settings_);
    if (makeWindow) {
      window_ = makeWindow(location, size);
      return;
    }
    window_ = std::make_unique<QWidget>();
    window_->resize(size);
    auto* routed = new RoutedApplication(location, window_.get());
    routed->resize(window_->size());
  }

  /// Whether the identity service started.
  [[nodiscard]] bool started() const { return identityReady_; }
  /// Shows the window and signs a new teacher up on the e-mail screen; false
  /// when the service did not start or the dashboard never came.
  [[nodiscard]] bool showAndSignUp(const QString& name, const QString& email) {
    if (!identityReady_) return false;
    window_->show();
    processEvents();
    return signUpOnTheEmailScreen(router(), name, email);
  }
  [[nodiscard]] QSettings& settings() { return settings_; }
  [[nodiscard]] LocalIdentityService& identity() { return *identity_; }
  [[nodiscard]] QWidget* window() const { return window_.get(); }
  [[nodiscard]] AppRouter& router() const { return *appRouter(); }
  /// Closes the window and the account scope.
  void finish() {
    window_.reset();
    waitWithEvents(disposeUserScope());
  }
  /// Leaves no registration behind that points at this road's settings or
  /// identity service, so a later test in the same process starts clean.
  ~LocalAppRoad() {
    finish();
    waitWithEvents(resetDependencies());
    installPlatformServices({});
    AppDirectories::setDocumentsPathOverride({});
  }
  LocalAppRoad(const LocalAppRoad&) = delete;
  LocalAppRoad& operator=(const LocalAppRoad&) = delete;

private:
  TempDir dir_;
  QSettings settings_;
  std::shared_ptr<LocalIdentityService> identity_;
  bool identityReady_ = false;
  std::unique_ptr<QWidget> window_;
};

}  // namespace quorvi::testing
