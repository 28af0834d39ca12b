/*
 * Checks which look the root wears, light or dark, and when a change of it cross-fades. The look
 * comes from the chosen theme mode once the app is launched, and from the system's setting on the
 * splash or under the mode "system". LaunchedRoot gives a test a root already on the sign-in page,
 * and PortalSession plays the desktop whose setting the root follows. Signal spies count the
 * fades, and the overlays under the root show whether an old picture is still there. Mode,
 * language, reduce motion and store belong to the whole process, so they are put back after the
 * root is gone.
 */
#include "app/tavrin_app.h"

#include "app/routed_application.h"
#include "core/platform/settings_store.h"
#include "core/platform/system_color_scheme.h"
#include "core/preferences/app_preferences.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_cross_fade.h"
#include "core/theme/app_fonts.h"
#include "core/widgets/motion/reduce_motion.h"
#include "fake_desktop_portal.h"
#include "fake_startup_initializer.h"
#include "features/auth/presentation/splash_screen.h"
#include "l10n/display_language.h"
#include "manual_splash_time.h"
#include "private_session_bus.h"
#include "test_support.h"

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <functional>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The root must give the application its palette and style sheet even when
// the theme it wants is the one already marked current.
TEST(TavrinAppThemeTest, TheFirstThemeIsAppliedEvenWhenItIsAlreadyCurrent) {
  AppFonts::registerBundledFonts();
  testing::TempDir settingsDir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  settingsStore().clear();
  ReduceMotion::setEnabled(true);
  // Emptied so that a style sheet found later can only have been set after this point, not left by
  // an earlier test.
  qApp->setStyleSheet(QString());

  auto log = std::make_shared<testing::FakeStartupInitializer::Log>();
  testing::ManualSplashTime clock;
  {
    // The inner scope destroys the root before reduce motion and the store are put back.
    TavrinApp app(std::make_unique<testing::FakeStartupInitializer>(log), clock.time());
    app.setAttribute(Qt::WA_DontShowOnScreen);
    app.show();
    testing::processEvents();
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
  }
  ReduceMotion::setEnabled(false);
  settingsStore().clear();
  settingsStore().sync();
}

// The root launched on the sign-in page with the theme mode "system", the
// system light (as offscreen is), and motion on from then on.
class LaunchedRoot {
public:
  // Reduce motion is on just for the launch, so the routed application is opaque at once and no
  // entrance is still running when a test begins. It goes off at the end because theme changes do
  // not fade while it is on.
  explicit LaunchedRoot(std::unique_ptr<SystemColorScheme> system = nullptr) {
    AppFonts::registerBundledFonts();
    followDisplayLanguage();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    settingsStore().clear();
    // Other tests choose dark or light in this process-wide value, so the mode is set here rather
    // than assumed.
    themeNotifier().setValue(ThemeMode::system);
    ReduceMotion::setEnabled(true);
    auto init = std::make_unique<testing::FakeStartupInitializer>();
    auto* initializer = init.get();
    app = std::make_unique<TavrinApp>(std::move(init), clock.time(), std::move(system));
    app->resize(1100, 700);
    app->setAttribute(Qt::WA_DontShowOnScreen);
    app->show();
    testing::processEvents();
    // The initializer belongs to the root by now; the raw pointer is good for as long as the root
    // lives.
    initializer->succeed(QStringLiteral("/login"));
    testing::processEvents();
    clock.advanceWithEvents(SplashScreen::kMinimumBrandMs + 500, 20);
    ReduceMotion::setEnabled(false);
  }
  // The root is destroyed before mode and language are restored, otherwise it would react to both
  // and could start a fade while being torn down.
  ~LaunchedRoot() {
    app.reset();
    themeNotifier().setValue(ThemeMode::system);
    localeNotifier().setValue(QLocale(QLocale::Arabic));
    ReduceMotion::setEnabled(false);
    settingsStore().clear();
    settingsStore().sync();
  }
  // Counts the overlays at any depth under the root: one while a fade runs, none otherwise. An
  // overlay waiting for deleteLater() still counts until it is really deleted.
  [[nodiscard]] int pictures() const { return int(app->findChildren<ThemeCrossFadeOverlay*>().size()); }

  testing::TempDir settingsDir;
  testing::ManualSplashTime clock;
  // Last member, so it is destroyed before the clock it runs on.
  std::unique_ptr<TavrinApp> app;
};

// The fade ends by itself; a loaded machine may deliver its last frame late.
bool fadeEnds(QSignalSpy& finished, int count) {
  // The count is the total since the spy was made, not the number of new fades. It must match
  // exactly, so a surplus fade makes the wait run out after ten seconds and return false.
  return QTest::qWaitFor([&] { return finished.count() == count; }, 10000);
}

TEST(TavrinAppThemeTest, SwitchingBetweenLightAndDarkCrossFadesOnceAndLeavesNothingOfTheOldLook) {
  LaunchedRoot root;
  ASSERT_NE(root.app->routedApplication(), nullptr);
  ASSERT_FALSE(AppTheme::current().scheme.isDark());
  ThemeCrossFade& fade = root.app->themeCrossFade();
  QSignalSpy started(&fade, &ThemeCrossFade::started);
  QSignalSpy finished(&fade, &ThemeCrossFade::finished);

  // The root starts light through the system, so dark comes first and each pass is a real change
  // of look. The spies count across both: started goes from 0 to 1, then from 1 to 2.
  for (const ThemeMode mode : {ThemeMode::dark, ThemeMode::light}) {
    const bool dark = mode == ThemeMode::dark;
    // Back to light in English: a new language alone does not fade.
    if (!dark) {
      localeNotifier().setValue(QLocale(QLocale::English));
      testing::processEvents();
    }
    // Read after the language change has settled, so the difference below belongs to the mode
    // alone.
    const int before = started.count();
    themeNotifier().setValue(mode);

    // No events are processed after setValue(), so the fade and the new theme must both be in
    // place by the time it returns.
    EXPECT_EQ(started.count(), before + 1) << "one fade per change";
    EXPECT_EQ(AppTheme::current().scheme.isDark(), dark) << "the new look is on beneath the picture";
    ASSERT_EQ(root.pictures(), 1);
    ASSERT_NE(fade.animation(), nullptr);
    EXPECT_EQ(fade.animation()->duration(), 200);
    EXPECT_EQ(fade.animation()->easingCurve().type(), QEasingCurve::Linear);
    // Halfway, held for a look: the sign-in page half light, half dark.
    fade.animation()->pause();
    // 100 of 200 ms on a linear curve is exactly half. The pause keeps real time from moving the
    // fade on while the picture is rendered.
    fade.animation()->setCurrentTime(100);
    const QString shot = dark ? QStringLiteral("app_theme_cross_fade_to_dark_ar.png")
                              : QStringLiteral("app_theme_cross_fade_to_light_en.png");
    ASSERT_TRUE(testing::renderToPng(*root.app, testing::screenshotPath(shot)));
    // Goes on from 100 ms, so about half of the fade is left to run.
    fade.animation()->resume();
    ASSERT_TRUE(fadeEnds(finished, before + 1));
    EXPECT_EQ(root.pictures(), 0) << "nothing of the old picture stays";
    // The end of the fade must not set off another one.
    EXPECT_EQ(started.count(), before + 1);
    const QImage shown = root.app->grab().toImage();
    // Samples one pixel near the left edge at half height. Lightness runs from 0 to 255, so a
    // value under 128 counts as dark: 30 passes in the dark pass and fails in the light one.
    EXPECT_EQ(shown.pixelColor(4, shown.height() / 2).lightness() < 128, dark) << "the new look shows whole";
  }
}

TEST(TavrinAppThemeTest, NoFadeWhenTheLookStaysLightOrDark) {
  LaunchedRoot root;
  ThemeCrossFade& fade = root.app->themeCrossFade();
  QSignalSpy started(&fade, &ThemeCrossFade::started);
  // The steps build on one another and their order counts: the look stays light through the first
  // three, turns dark in the fourth, and the last changes the language on a dark root. The field
  // dark is the look expected after the step.
  struct Step {
    const char* name;
    std::function<void()> change;
    bool dark;
  } steps[] = {
      // The system is light, so "system" and "light" look alike.
      {"system to light", [] { themeNotifier().setValue(ThemeMode::light); }, false},
      {"light to system", [] { themeNotifier().setValue(ThemeMode::system); }, false},
      {"a new language", [] { localeNotifier().setValue(QLocale(QLocale::English)); }, false},
      {"dark with motion reduced",
       [] {
         // Reduce motion covers just the change of mode. It is off again before events are
         // processed, so the root must consult it while setValue() runs.
         ReduceMotion::setEnabled(true);
         themeNotifier().setValue(ThemeMode::dark);
         ReduceMotion::setEnabled(false);
       },
       true},
      {"the language back, dark", [] { localeNotifier().setValue(QLocale(QLocale::Arabic)); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    testing::processEvents();
    // The spy is never cleared, so zero here means that no step so far has faded.
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(root.pictures(), 0);
    EXPECT_EQ(AppTheme::current().scheme.isDark(), step.dark);
  }
}

// Before launch the splash follows the system: a stored dark mode changes
// nothing there, and the routed application comes in dark under its own
// entrance, not a cross-fade.
TEST(TavrinAppThemeTest, TheSplashKeepsTheSystemsLookAndTheLaunchDoesNotCrossFade) {
  AppFonts::registerBundledFonts();
  testing::TempDir settingsDir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  settingsStore().clear();
  themeNotifier().setValue(ThemeMode::system);
  // On while the splash appears, so that the launch below needs no advance of the clock.
  ReduceMotion::setEnabled(true);
  auto init = std::make_unique<testing::FakeStartupInitializer>();
  auto* initializer = init.get();
  testing::ManualSplashTime clock;
  {
    TavrinApp app(std::move(init), clock.time());
    app.resize(900, 600);
    app.setAttribute(Qt::WA_DontShowOnScreen);
    app.show();
    testing::processEvents();
    // The splash took reduce motion when it appeared, so it launches at once.
    ReduceMotion::setEnabled(false);
    // Made before the mode changes, so it covers both the stored mode and the launch. Motion is on
    // by then, so a count of zero cannot be put down to reduce motion.
    QSignalSpy started(&app.themeCrossFade(), &ThemeCrossFade::started);
    themeNotifier().setValue(ThemeMode::dark);
    EXPECT_FALSE(AppTheme::current().scheme.isDark());
    initializer->succeed(QStringLiteral("/login"));
    testing::processEvents();
    ASSERT_NE(app.routedApplication(), nullptr);
    // The launch is where the stored mode takes over from the system's look, here from light to
    // dark.
    EXPECT_TRUE(AppTheme::current().scheme.isDark());
    EXPECT_EQ(started.count(), 0);
  }
  themeNotifier().setValue(ThemeMode::system);
  ReduceMotion::setEnabled(false);
  settingsStore().clear();
  settingsStore().sync();
}

// The system's setting through a fake desktop portal on a bus of the test's
// own: the root's scheme listens on a connection to it.
class PortalSession {
public:
  // Qt keeps bus connections by name for the whole process. scheme() opens this one and the
  // destructor closes it, so the next session connects to its own bus instead of getting the old
  // connection back.
  static constexpr const char* kConnection = "tavrin-app-theme-portal-client";

  // Puts the fake portal on the bus with its first setting: 1 is dark, 2 is light. False means
  // that the bus is not running or that the portal could not register its name.
  [[nodiscard]] bool start(uint colorScheme) {
    if (!bus.isRunning()) return false;
    portal = std::make_unique<testing::FakeDesktopPortal>(bus.address(), QVariant::fromValue(colorScheme));
    return portal->isRegistered();
  }
  // Call it after start(), so that the portal is there to answer when the scheme is made. The
  // caller owns the result, and it must not outlive the session.
  [[nodiscard]] std::unique_ptr<SystemColorScheme> scheme() const {
    return std::make_unique<SystemColorScheme>(
        QDBusConnection::connectToBus(bus.address(), QString::fromLatin1(kConnection)), false);
  }
  // The portal leaves while its bus is still running, and the bus itself goes last, as a member.
  ~PortalSession() {
    portal.reset();
    QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnection));
  }

  testing::PrivateSessionBus bus;
  std::unique_ptr<testing::FakeDesktopPortal> portal;
};

// A macro because GTEST_SKIP, GTEST_FAIL and ASSERT_TRUE return from the function they stand in;
// inside a helper they would end the helper and let the test run on. Where CI is "true" a missing
// daemon fails the test, so these checks cannot drop out unnoticed there. It expands to two
// statements, so it needs braces under an if.
#define QUORVI_START_PORTAL(session, value)                                                                   \
  if (!(session).bus.isRunning()) {                                                                          \
    if (qEnvironmentVariable("CI") == QStringLiteral("true")) GTEST_FAIL() << "dbus-daemon did not start";    \
    GTEST_SKIP() << "no session bus (dbus-daemon did not start); the system's setting is not followed here"; \
  }                                                                                                          \
  ASSERT_TRUE((session).start(value)) << "the fake portal did not take its name"

// Under the mode "system" the system turning dark and back cross-fades once
// each way; the same setting again changes nothing.
TEST(TavrinAppThemeTest, UnderTheSystemModeTheSystemsChangeCrossFadesOnce) {
  // Declared before the root, so the bus and the portal outlive the scheme that listens to them.
  PortalSession session;
  QUORVI_START_PORTAL(session, 2u);
  LaunchedRoot root(session.scheme());
  ASSERT_NE(root.app->routedApplication(), nullptr);
  ASSERT_FALSE(AppTheme::current().scheme.isDark());
  ThemeCrossFade& fade = root.app->themeCrossFade();
  QSignalSpy started(&fade, &ThemeCrossFade::started);
  QSignalSpy finished(&fade, &ThemeCrossFade::finished);
  QSignalSpy systemChanged(&root.app->systemColorScheme(), &SystemColorScheme::changed);

  session.portal->changeColorScheme(QVariant::fromValue(1u));
  // The setting travels over the bus, so the fade starts some time after the call, unlike a change
  // of mode.
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 1; }, 10000));
  EXPECT_TRUE(AppTheme::current().scheme.isDark());
  EXPECT_EQ(root.pictures(), 1);
  ASSERT_TRUE(fadeEnds(finished, 1));
  EXPECT_EQ(root.pictures(), 0);

  // Dark again, then light: one more fade, back to light.
  session.portal->changeColorScheme(QVariant::fromValue(1u));
  // Messages from the portal arrive in order, so once light is seen the repeated dark has been
  // handled too. systemChanged stands at 1 after the first dark, stays at 1 for the repeat and
  // reaches 2 with light. Had the repeat counted, the wait would end with the look still dark.
  session.portal->changeColorScheme(QVariant::fromValue(2u));
  ASSERT_TRUE(QTest::qWaitFor([&] { return systemChanged.count() == 2; }, 10000));
  EXPECT_EQ(started.count(), 2);
  EXPECT_FALSE(AppTheme::current().scheme.isDark());
  ASSERT_TRUE(fadeEnds(finished, 2));
  const QImage shown = root.app->grab().toImage();
  EXPECT_GE(shown.pixelColor(4, shown.height() / 2).lightness(), 128) << "the light look shows whole";
}

// A chosen light or dark look stays when the system changes.
TEST(TavrinAppThemeTest, UnderAChosenModeTheSystemsChangeChangesNothing) {
  PortalSession session;
  QUORVI_START_PORTAL(session, 2u);
  LaunchedRoot root(session.scheme());
  ThemeCrossFade& fade = root.app->themeCrossFade();
  QSignalSpy started(&fade, &ThemeCrossFade::started);
  QSignalSpy systemChanged(&root.app->systemColorScheme(), &SystemColorScheme::changed);
  // Each step sets the system against the chosen mode. The values run from 2 at the start to 1 and
  // back to 2, so both are real changes; a repeated value would emit nothing and the wait below
  // would time out.
  struct Step {
    ThemeMode mode;
    uint system;
    bool dark;
  } steps[] = {{ThemeMode::light, 1u, false}, {ThemeMode::dark, 2u, true}};
  int changes = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.dark ? "dark" : "light");
    themeNotifier().setValue(step.mode);
    // Choosing dark fades by itself, and that fade must be over before the count is taken.
    // Choosing light on a light root starts none, so the wait returns at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fade.isRunning(); }, 10000));
    const int before = int(started.count());
    session.portal->changeColorScheme(QVariant::fromValue(step.system));
    // Waiting for the scheme's own signal proves that the setting arrived, so a missing fade means
    // it was ignored and not merely late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return systemChanged.count() == changes + 1; }, 10000));
    ++changes;
    testing::processEvents();
    EXPECT_EQ(started.count(), before) << "the system's change did not fade";
    EXPECT_EQ(root.pictures(), 0);
    EXPECT_EQ(AppTheme::current().scheme.isDark(), step.dark);
  }
}

// The splash starts in the system's look as the portal gives it, and
// follows a change of it.
TEST(TavrinAppThemeTest, TheSplashTakesAndFollowsTheSystemsSetting) {
  PortalSession session;
  QUORVI_START_PORTAL(session, 1u);
  AppFonts::registerBundledFonts();
  testing::TempDir settingsDir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  settingsStore().clear();
  // The opposite of the portal's dark, so the look shows which of the two the splash obeys.
  themeNotifier().setValue(ThemeMode::light);
  testing::ManualSplashTime clock;
  {
    // Start-up is never finished, so the root stays on the splash for the whole test.
    TavrinApp app(std::make_unique<testing::FakeStartupInitializer>(), clock.time(), session.scheme());
    app.resize(900, 600);
    app.setAttribute(Qt::WA_DontShowOnScreen);
    app.show();
    testing::processEvents();
    ASSERT_NE(app.splashScreen(), nullptr);
    // The stored light mode is not the splash's.
    EXPECT_TRUE(AppTheme::current().scheme.isDark());
    QSignalSpy started(&app.themeCrossFade(), &ThemeCrossFade::started);
    QSignalSpy finished(&app.themeCrossFade(), &ThemeCrossFade::finished);
    // Reduce motion must be off here, as the tests above leave it, because the test waits for a
    // fade to start and finish.
    session.portal->changeColorScheme(QVariant::fromValue(2u));
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 1; }, 10000));
    EXPECT_FALSE(AppTheme::current().scheme.isDark());
    ASSERT_TRUE(fadeEnds(finished, 1));
  }
  // The root is gone by now, so restoring the mode changes no look.
  themeNotifier().setValue(ThemeMode::system);
  settingsStore().clear();
  settingsStore().sync();
}

}  // namespace
}  // namespace quorvi
