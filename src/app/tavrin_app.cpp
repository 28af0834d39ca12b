#include "app/tavrin_app.h"

#include "app/composition/default_startup_services.h"
#include "app/engine_host.h"
#include "app/launch_location.h"
#include "app/routed_application.h"
#include "core/platform/system_color_scheme.h"
#include "core/preferences/app_preferences.h"
#include "core/startup/quorvi_startup_initializer.h"
#include "core/startup/startup_coordinator.h"
#include "core/theme/app_theme.h"
#include "core/theme/screen_scaling.h"
#include "core/theme/theme_applier.h"
#include "core/theme/theme_cross_fade.h"
#include "core/widgets/buttons/enter_activates_button.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/auth/presentation/splash_screen.h"
#include "features/notifications/navigation/local_notification_taps.h"
#include "features/notifications/navigation/notification_navigation_coordinator.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QStyleHints>

namespace quorvi {

TavrinApp::TavrinApp(QWidget* parent) : QWidget(parent) {
  // Read before the app puts its own palette on.
  const bool paletteDark = SystemColorScheme::paletteIsDark();
  auto services = defaultStartupServices();
  // Start-up sends an unusable database to its recovery page.
  services.navigate = [this](const QString& path, const QVariant& extra) {
    if (!routed_) return;
    // The recovery page shows the failure text handed over here.
    if (extra.isValid()) {
      routed_->go(path, extra.toString());
    } else {
      routed_->go(path);
    }
  };
  // Notification taps reach the coordinator from the start; it holds them
  // until the router is attached and the account is ready.
  services.captureNotificationLaunch = [] {
    startLocalNotificationTapListener();
    (void)captureNotificationLaunch();
  };
  services.attachNotificationNavigation = [] {
    if (AppRouter* router = appRouter()) attachNotificationNavigation(*router);
  };
  init(std::make_unique<QuorviStartupInitializer>(std::move(services)), SplashTime::real(),
       std::make_unique<SystemColorScheme>(QDBusConnection::sessionBus(), paletteDark));
}

TavrinApp::TavrinApp(std::unique_ptr<StartupInitializer> initializer, const SplashTime& splashTime,
                     std::unique_ptr<SystemColorScheme> systemScheme, QWidget* parent)
    : QWidget(parent) {
  if (!systemScheme) systemScheme = std::make_unique<SystemColorScheme>(SystemColorScheme::paletteIsDark());
  init(std::move(initializer), splashTime, std::move(systemScheme));
}

void TavrinApp::init(std::unique_ptr<StartupInitializer> initializer, const SplashTime& splashTime,
                     std::unique_ptr<SystemColorScheme> systemScheme) {
  setObjectName(QStringLiteral("TavrinApp"));
  setMinimumSize(engine_host::kMinimumWindowSize);
  initializer_ = std::move(initializer);
  Q_ASSERT(!coordinator_);
  coordinator_ = std::make_unique<StartupCoordinator>(
      *initializer_, std::chrono::milliseconds(kStartupTimeLimitMs));

  systemScheme_ = systemScheme.release();
  systemScheme_->setParent(this);

  EnterActivatesButton::install();
  themeFade_ = new ThemeCrossFade(*this);
  applyTheme(false);
  connect(&localeNotifier(), &LocaleNotifier::changed, this, [this] { applyTheme(true); });
  connect(&themeNotifier(), &ThemeNotifier::changed, this, [this] { applyTheme(true); });
  connect(systemScheme_, &SystemColorScheme::changed, this, [this] { applyTheme(true); });

  splash_ = new SplashScreen(*coordinator_, splashTime, this);
  splash_->setGeometry(rect());
  splash_->show();
  coordinator_->listen(this, [this](const StartupState&) { onState(); });
  coordinator_->start();
}

TavrinApp::~TavrinApp() {
  // Views that watch the coordinator go first.
  delete splash_.data();
  coordinator_->close();
}

void TavrinApp::applyTheme(bool crossFade) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app == nullptr) return;
  const QLocale locale = localeNotifier().value();
  // The start-up application follows the system; the stored mode applies
  // only to the routed application.
  bool dark = systemScheme_->prefersDark();
  if (routed_) {
    const ThemeMode mode = themeNotifier().value();
    if (mode != ThemeMode::system) dark = mode == ThemeMode::dark;
  }
  const AppTheme theme = AppTheme::forLocale(locale, dark);
  // The first call always applies: the default current theme may equal the
  // wanted one while the application's palette and style sheet are unset.
  if (themeApplied_ && theme == AppTheme::current()) return;
  // Only light against dark fades; a new language keeps the look.
  const bool fade = crossFade && themeApplied_ && theme.scheme.isDark() != AppTheme::current().scheme.isDark();
  themeApplied_ = true;
  if (fade) {
    themeFade_->run([app, theme] { ThemeApplier::apply(*app, theme); });
  } else {
    ThemeApplier::apply(*app, theme);
  }
}

void TavrinApp::onState() {
  if (routed_) return;  // the switch happens once
  if (const auto* launching = std::get_if<StartupLaunching>(&coordinator_->state())) {
    showRoutedApplication(launching->destination);
  }
}

void TavrinApp::showRoutedApplication(const QString& destination) {
  ScreenScaling::instance().init(QSizeF(size()), QSizeF(size()));
  // A link handed to the program opens its page (the portal's signed in or
  // not; the others as the router's guards allow); otherwise the app starts
  // where start-up says.
  const auto arguments = qApp->property(engine_host::kArgumentsProperty).value<QList<QByteArray>>();
  routed_ = new RoutedApplication(launchLocation(arguments).value_or(destination), this);
  // The stored mode takes over under the entrance's own fade.
  applyTheme(false);
  routed_->setGeometry(rect());
  if (splash_) {
    splash_->hide();
    splash_->deleteLater();
    splash_ = nullptr;
  }

  if (!entranceStarted_) {
    entranceStarted_ = true;
    if (!ReduceMotion::enabled()) {
      fade_ = new QGraphicsOpacityEffect(routed_);
      fade_->setOpacity(0.0);
      routed_->setGraphicsEffect(fade_);
      fadeAnimation_ = new QPropertyAnimation(fade_, "opacity", this);
      fadeAnimation_->setDuration(kEntranceMs);
      fadeAnimation_->setStartValue(0.0);
      fadeAnimation_->setEndValue(1.0);
      fadeAnimation_->setEasingCurve(QEasingCurve::OutQuad);
      connect(fadeAnimation_, &QPropertyAnimation::finished, this, [this] {
        // Drawing through the effect costs on every frame; drop it at the end.
        if (routed_) routed_->setGraphicsEffect(nullptr);
      });
      fadeAnimation_->start();
    }
  }
  routed_->show();
}

SplashScreen* TavrinApp::splashScreen() const { return splash_; }

RoutedApplication* TavrinApp::routedApplication() const { return routed_; }

double TavrinApp::routedOpacity() const {
  if (!routed_) return 0.0;
  return fade_ ? fade_->opacity() : 1.0;
}

void TavrinApp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (splash_) splash_->setGeometry(rect());
  if (routed_) {
    // Lengths keep their design values at any window size.
    ScreenScaling::instance().init(QSizeF(size()), QSizeF(size()));
    routed_->setGeometry(rect());
  }
}

}  // namespace quorvi
