/*
 * Takes the app's root from start-up to its first routed page under manual control: a fake
 * initializer succeeds or fails on demand, and the splash's time moves just when a test advances
 * it. The fixture builds a root on an emptied settings store, and finishStartup() carries it past
 * the splash. The tests then read the coordinator's state, the routed location and the page.
 * Settings, reduce motion and the application's properties are shared by the whole process, so
 * what a test changes there has to be put back before the next.
 */
#include "app/tavrin_app.h"

#include "app/engine_host.h"
#include "app/routed_application.h"
#include "core/platform/settings_store.h"
#include "core/preferences/app_preferences.h"
#include "core/router/route_placeholder_page.h"
#include "core/startup/startup_coordinator.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/widgets/motion/reduce_motion.h"
#include "fake_startup_initializer.h"
#include "features/auth/presentation/login_screen.h"
#include "features/auth/presentation/splash_screen.h"
#include "features/onboarding/presentation/onboarding_screen.h"
#include "manual_splash_time.h"
#include "test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::FakeStartupInitializer;
using testing::ManualSplashTime;

// The root over a start-up that finishes on demand, its splash on manual time.
class TavrinAppTest : public ::testing::Test {
protected:
  // The settings path comes before the first use of the store, because QSettings::setPath()
  // affects just the objects made after it. A store that already exists keeps its file, so clear()
  // is what gives a later test an empty one. Reduce motion must be on before show(), as the splash
  // takes it on appearing.
  void SetUp() override {
    AppFonts::registerBundledFonts();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    settingsStore().clear();
    ReduceMotion::setEnabled(true);
    auto init = std::make_unique<FakeStartupInitializer>(log);
    initializer = init.get();
    app = std::make_unique<TavrinApp>(std::move(init), clock.time());
    app->resize(1280, 720);
    // Qt treats the root as shown, so layouts run and isVisible() is true, but no window appears
    // on the screen.
    app->setAttribute(Qt::WA_DontShowOnScreen);
    app->show();
    testing::processEvents();
  }
  // The root goes first, so it does not see reduce motion and the store being put back.
  void TearDown() override {
    app.reset();
    ReduceMotion::setEnabled(false);
    settingsStore().clear();
    settingsStore().sync();
  }

  // The events between the two steps let the root take the result before time moves on. Time then
  // goes 500 ms beyond the splash's minimum. The destination is a request that the router may
  // redirect, so callers check the location themselves.
  void finishStartup(const QString& destination) {
    initializer->succeed(destination);
    testing::processEvents();
    clock.advanceWithEvents(SplashScreen::kMinimumBrandMs + 500, 20);
  }

  testing::TempDir settingsDir;
  std::shared_ptr<FakeStartupInitializer::Log> log = std::make_shared<FakeStartupInitializer::Log>();
  // Owned by the root, so it dangles once app is reset.
  FakeStartupInitializer* initializer = nullptr;
  ManualSplashTime clock;
  // Declared last, so it is destroyed before the clock whose time() it was given.
  std::unique_ptr<TavrinApp> app;
};

TEST_F(TavrinAppTest, ShowsTheSplashUntilLaunchingThenTheRoutedApplicationForGood) {
  EXPECT_EQ(log->runs, 1) << "the root starts start-up itself";
  ASSERT_NE(app->splashScreen(), nullptr);
  EXPECT_TRUE(app->splashScreen()->isVisible());
  EXPECT_EQ(app->routedApplication(), nullptr);

  finishStartup(QStringLiteral("/login"));
  ASSERT_TRUE(std::holds_alternative<StartupLaunching>(app->coordinator().state()));
  ASSERT_NE(app->routedApplication(), nullptr);
  EXPECT_EQ(app->routedApplication()->location(), QStringLiteral("/login"));
  EXPECT_EQ(app->splashScreen(), nullptr);
  EXPECT_EQ(app->routedOpacity(), 1.0) << "reduce motion shows it opaque at once";
  // Comparing the whole list also proves that the destination was reported once and no other was.
  EXPECT_EQ(log->shown, QStringList{QStringLiteral("/login")});

  // Nothing later brings the splash back.
  RoutedApplication* routed = app->routedApplication();
  // The coordinator has already launched, so both calls must leave the root as it is. The same
  // pointer afterwards shows that the routed application was not built anew.
  app->coordinator().start();
  app->coordinator().launchApplication();
  testing::processEvents();
  EXPECT_EQ(app->routedApplication(), routed);
  EXPECT_EQ(app->splashScreen(), nullptr);
  EXPECT_NE(qobject_cast<LoginScreen*>(routed->page()), nullptr) << "the sign-in screen shows";
}

// The runner's window lays the root out, so it takes the root's least size
// and refuses to be made smaller, in either direction.
TEST_F(TavrinAppTest, TheWindowThatLaysTheRootOutRefusesASizeBelowTheLeast) {
  // The fixture's own root is not needed here; the one under test is a child of the host, which
  // deletes it. Its start-up is never finished, so the least size has to hold while the splash
  // shows.
  app.reset();
  QWidget host;
  host.setAttribute(Qt::WA_DontShowOnScreen);
  auto* layout = new QVBoxLayout(&host);
  // Margins would be added to the root's least size, and the host's minimum would no longer equal
  // it.
  layout->setContentsMargins(0, 0, 0, 0);
  auto* root = new TavrinApp(std::make_unique<FakeStartupInitializer>(log), clock.time(), nullptr, &host);
  layout->addWidget(root);
  host.resize(1280, 720);
  host.show();
  testing::processEvents();
  const QSize least = engine_host::kMinimumWindowSize;
  EXPECT_EQ(host.minimumSize(), least);
  // One size is small in both directions; the other two are each a single pixel short on one side.
  for (const QSize asked : {QSize(800, 500), QSize(least.width() - 1, 720), QSize(1280, least.height() - 1)}) {
    host.resize(asked);
    testing::processEvents();
    // expandedTo() takes the larger value for each side, so a height one pixel short comes back as
    // the least height while a sufficient width stays as asked.
    EXPECT_EQ(host.size(), asked.expandedTo(least)) << asked.width() << "x" << asked.height();
  }
  host.resize(least);
  testing::processEvents();
  EXPECT_EQ(root->size(), least);
}

TEST_F(TavrinAppTest, AFailedStartKeepsTheSplashAndARetryLeadsToTheApp) {
  initializer->fail("no settings");
  testing::processEvents();
  ASSERT_TRUE(std::holds_alternative<StartupFailure>(app->coordinator().state()));
  auto* retry = app->findChild<QPushButton*>(QStringLiteral("splash-retry"));
  ASSERT_NE(retry, nullptr);
  ASSERT_TRUE(retry->isVisible());
  QTest::mouseClick(retry, Qt::LeftButton);
  testing::processEvents();
  // SetUp's run was the first and the retry is the second. The same initializer serves both, so
  // finishStartup() below completes the second.
  EXPECT_EQ(log->runs, 2);
  finishStartup(QStringLiteral("/dashboard"));
  ASSERT_NE(app->routedApplication(), nullptr);
  // Nobody is signed in here, so the router's redirect keeps the app on the
  // sign-in page.
  EXPECT_EQ(app->routedApplication()->location(), QStringLiteral("/login"));
}

TEST_F(TavrinAppTest, APortalLinkOnTheCommandLineOpensTheGuardianPageSignedOut) {
  // Set after the root was made, so the test also needs the arguments to be read later than the
  // root's construction.
  qApp->setProperty(engine_host::kArgumentsProperty,
                    QVariant::fromValue(QList<QByteArray>{"https://portal.example.com/p/Ab3xY9kQ2z"}));
  finishStartup(QStringLiteral("/dashboard"));
  // The application object outlives the test, and a link left here would reach the roots of later
  // tests.
  qApp->setProperty(engine_host::kArgumentsProperty, QVariant());
  ASSERT_NE(app->routedApplication(), nullptr);
  // The link wins over the dashboard that start-up asked for, and its path alone becomes the
  // location.
  EXPECT_EQ(app->routedApplication()->location(), QStringLiteral("/p/Ab3xY9kQ2z"));
}

TEST_F(TavrinAppTest, FinishingOnboardingWritesTheKeyAndMovesToLogin) {
  finishStartup(QStringLiteral("/onboarding"));
  RoutedApplication* routed = app->routedApplication();
  ASSERT_NE(routed, nullptr);
  auto* onboarding = qobject_cast<OnboardingScreen*>(routed->page());
  ASSERT_NE(onboarding, nullptr);
  ASSERT_TRUE(testing::renderToPng(*app, testing::screenshotPath(QStringLiteral("app_onboarding.png"))));

  QTest::mouseClick(onboarding->findChild<QPushButton*>(QStringLiteral("onboarding-skip")), Qt::LeftButton);
  testing::processEvents();
  EXPECT_EQ(routed->location(), QStringLiteral("/login"));
  EXPECT_EQ(qobject_cast<OnboardingScreen*>(routed->page()), nullptr);
  settingsStore().sync();
  // The store is made once per process; read its own file back.
  QSettings reread(settingsStore().fileName(), QSettings::IniFormat);
  // A missing key reads as an invalid value, which toBool() turns into false, so this fails if
  // nothing was written.
  EXPECT_TRUE(reread.value(QStringLiteral("hasCompletedOnboarding")).toBool());
}

TEST_F(TavrinAppTest, TheRoutedApplicationFadesInOverThreeHundredMilliseconds) {
  ReduceMotion::setEnabled(false);
  // Started before the launch, so the measured time includes the entire fade. Late frames can only
  // lengthen it, which keeps the lower bound at the end valid on a slow machine.
  QElapsedTimer sinceLaunch;
  sinceLaunch.start();
  // The splash took reduce motion when it appeared, so it launches at once.
  initializer->succeed(QStringLiteral("/login"));
  testing::processEvents();
  ASSERT_NE(app->routedApplication(), nullptr);
  EXPECT_LT(app->routedOpacity(), 1.0);
  // A loaded machine may deliver the last frame late; the fade still ends
  // opaque, and never sooner than its duration.
  EXPECT_TRUE(QTest::qWaitFor([&] { return app->routedOpacity() == 1.0; }, 10000))
      << "the routed application never became opaque";
  EXPECT_EQ(app->routedOpacity(), 1.0);
  EXPECT_GE(sinceLaunch.elapsed(), TavrinApp::kEntranceMs);
}

}  // namespace
}  // namespace quorvi
