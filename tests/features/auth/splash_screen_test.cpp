/*
 * Plays the splash screen against a real start-up coordinator, with the outcome of start-up and
 * the passing of time both in the test's hands. A test starts the coordinator, settles the run
 * with succeed or fail, processes events so that the state moves, and advances the manual clock so
 * that the splash plays its brand, exit and long wait. A launch shows in two places: the
 * coordinator's state and the initializer's log of shown routes. Locale, theme and reduce motion
 * are shared by the whole process, so they are set before each fixture test.
 */
#include "features/auth/presentation/splash_screen.h"

#include "core/preferences/app_preferences.h"
#include "core/startup/startup_coordinator.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "fake_startup_initializer.h"
#include "manual_splash_time.h"
#include "logo_test_support.h"
#include "test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::FakeStartupInitializer;
using testing::ManualSplashTime;

// A splash over a real coordinator whose start-up finishes on demand, with
// the splash on manual time.
class SplashScreenTest : public ::testing::Test {
protected:
  // The locale is set before the theme, which is built from it. Reduce motion is off here because
  // the brand's minimum time and the exit are skipped under it; tests that want it turn it on
  // themselves.
  void SetUp() override {
    AppFonts::registerBundledFonts();
    localeNotifier().setValue(QLocale(QStringLiteral("en")));
    ThemeApplier::apply(*qApp, AppTheme::lightFor(localeNotifier().value()));
    ReduceMotion::setEnabled(false);
  }
  void TearDown() override {
    // The screen goes before the coordinator it was built on is closed.
    splash.reset();
    coordinator.close();
    ReduceMotion::setEnabled(false);
    localeNotifier().setValue(QLocale(QLocale::Arabic));
  }

  void showSplash() {
    // When a splash already exists, the new one is built before the assignment deletes the old
    // one, so for a moment both are attached to the same coordinator.
    splash = std::make_unique<SplashScreen>(coordinator, clock.time());
    splash->resize(800, 600);
    // Qt treats the widget as shown without putting a window on the screen, so the isVisible
    // checks on its children still work.
    splash->setAttribute(Qt::WA_DontShowOnScreen);
    splash->show();
    testing::processEvents();
  }

  // Moves splash time on, letting the coordinator's futures settle.
  void advance(qint64 ms) { clock.advanceWithEvents(ms, 10); }

  // Looks at the fixture's coordinator only. A test that makes its own coordinator has to read
  // that one's state itself.
  [[nodiscard]] bool launched() const { return std::holds_alternative<StartupLaunching>(coordinator.state()); }
  [[nodiscard]] QLabel* label(const char* name) const { return splash->findChild<QLabel*>(QLatin1String(name)); }
  [[nodiscard]] QPushButton* retryButton() const { return splash->findChild<QPushButton*>(QStringLiteral("splash-retry")); }

  // The order of declaration matters: the coordinator is built from the initializer, and the
  // splash from the coordinator and the clock. Members are destroyed in reverse, so the splash
  // goes first.
  FakeStartupInitializer initializer;
  StartupCoordinator coordinator{initializer};
  ManualSplashTime clock;
  std::unique_ptr<SplashScreen> splash;
};

TEST_F(SplashScreenTest, KeepsTheBrandTwoSecondsThenExitsOnceBeforeLaunching) {
  struct Case {
    const char* name;
    qint64 readyAtMs;
    qint64 exitStartsAtMs;  // the brand's minimum, or at once when later
  };
  const Case cases[] = {
      {"ready after 300 ms", 300, SplashScreen::kMinimumBrandMs},
      {"ready after 4 s", 4000, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock = ManualSplashTime();
    // Both cases share one initializer, so its log is emptied to make the later count of one
    // belong to this case alone.
    initializer.log()->shown.clear();
    splash.reset();
    // The fixture's coordinator is closed so that only the fresh one uses the initializer. This
    // runs once per case and again in TearDown, so close has to bear repeated calls.
    coordinator.close();
    // A fresh coordinator per case.
    StartupCoordinator fresh(initializer);
    splash = std::make_unique<SplashScreen>(fresh, clock.time());
    splash->setAttribute(Qt::WA_DontShowOnScreen);
    splash->show();
    fresh.start();
    testing::processEvents();

    advance(c.readyAtMs);
    initializer.succeed(QStringLiteral("/login"));
    testing::processEvents();
    ASSERT_TRUE(std::holds_alternative<StartupReady>(fresh.state()));
    // Exiting is already true as soon as start-up is ready, even while the brand's time still
    // runs; exitProgress tells whether the exit has begun to move.
    EXPECT_TRUE(splash->isExiting());

    // Aims 20 ms before the exit should start. In the second case the clock stands at 4000, so
    // this gives 4000 - 4000 - 20 = -20 and the block is skipped, as the exit begins at once.
    const qint64 beforeExit = c.exitStartsAtMs - clock.now() - 20;
    if (beforeExit > 0) {
      advance(beforeExit);
      EXPECT_EQ(splash->exitProgress(), 0.0) << "the exit waits for the brand's time";
      EXPECT_TRUE(initializer.log()->shown.isEmpty());
    }

    // From 20 ms before the start, this lands 40 ms before the exit's end. In the second case,
    // which starts at the exit itself, it lands 20 ms before the end. The exit is moving in both,
    // but not finished.
    advance(20 + SplashScreen::kExitMs - 40);
    EXPECT_GT(splash->exitProgress(), 0.0);
    EXPECT_FALSE(splash->isBreathing());
    EXPECT_TRUE(initializer.log()->shown.isEmpty()) << "not before the exit has played";

    // Passes the end of the exit by 20 ms in the first case and by 40 ms in the second.
    advance(60);
    EXPECT_DOUBLE_EQ(splash->exitProgress(), SplashScreen::kExitTarget);
    EXPECT_LT(splash->sceneScale(), 1.0);
    EXPECT_TRUE(std::holds_alternative<StartupLaunching>(fresh.state()));
    EXPECT_EQ(initializer.log()->shown, QStringList{QStringLiteral("/login")});

    // A second ready notice (a late run) changes nothing.
    advance(1000);
    EXPECT_EQ(initializer.log()->shown.size(), 1);
    // The splash is a fixture member but the fresh coordinator is local to this loop, so the
    // splash must be deleted before the coordinator goes out of scope.
    splash.reset();
    fresh.close();
  }
}

// The coordinator becomes ready before the screen exists, so the screen cannot have heard the
// change and has to read the state for itself.
TEST_F(SplashScreenTest, ReadyBeforeTheFirstFrameIsCaughtByTheFirstFrameCheck) {
  coordinator.start();
  initializer.succeed(QStringLiteral("/onboarding"));
  testing::processEvents();
  ASSERT_TRUE(std::holds_alternative<StartupReady>(coordinator.state()));

  showSplash();
  advance(1);
  EXPECT_TRUE(splash->isExiting());
  // Covers the whole brand time and the whole exit, with 20 ms to spare.
  advance(SplashScreen::kMinimumBrandMs + SplashScreen::kExitMs + 20);
  EXPECT_TRUE(launched());
  EXPECT_EQ(initializer.log()->shown.size(), 1);
}

TEST_F(SplashScreenTest, ReduceMotionStandsStillAndLaunchesAsSoonAsReady) {
  ReduceMotion::setEnabled(true);
  showSplash();
  coordinator.start();
  testing::processEvents();
  // No splash time has been advanced yet, so the entrance must start at its end instead of
  // reaching it quickly.
  EXPECT_DOUBLE_EQ(splash->entranceProgress(), 1.0);
  EXPECT_FALSE(splash->isBreathing());

  advance(100);
  initializer.succeed(QStringLiteral("/login"));
  // The launch has to follow from the events alone; the clock is not moved after start-up
  // succeeds.
  testing::processEvents();
  EXPECT_TRUE(launched()) << "no minimum time and no exit with reduce motion";
  EXPECT_EQ(splash->exitProgress(), 0.0);
}

TEST_F(SplashScreenTest, LongWaitTextAfterFiveSecondsThenFailureAndRetry) {
  showSplash();
  coordinator.start();
  testing::processEvents();
  // The label exists with its text from the start and is merely hidden, so it can be checked
  // before the long wait begins.
  QLabel* wait = label("splash-long-wait");
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->text(), QStringLiteral("Preparing your workspace…"));

  advance(SplashScreen::kLongWaitMs - 100);
  EXPECT_FALSE(splash->isLongWaitVisible());
  // Crosses the threshold that was 100 ms away, then allows for the fade and 20 ms more.
  advance(100 + SplashScreen::kStatusFadeMs + 20);
  EXPECT_TRUE(splash->isLongWaitVisible());
  EXPECT_FALSE(retryButton()->isVisible());

  initializer.fail("disk on fire");
  testing::processEvents();
  ASSERT_TRUE(std::holds_alternative<StartupFailure>(coordinator.state()));
  EXPECT_TRUE(label("splash-failure")->isVisible());
  EXPECT_TRUE(label("splash-failure")->text().contains(
      QStringLiteral("Quorvi could not finish starting. Your data is safe; please try again.")));
  EXPECT_FALSE(wait->isVisible());
  ASSERT_TRUE(retryButton()->isVisible());
  EXPECT_EQ(retryButton()->text(), QStringLiteral("Retry"));

  QTest::mouseClick(retryButton(), Qt::LeftButton);
  testing::processEvents();
  // One run comes from start and the second from the click.
  EXPECT_EQ(initializer.log()->runs, 2) << "after an error Retry runs start-up again";
  EXPECT_TRUE(std::holds_alternative<StartupLoading>(coordinator.state()));
  EXPECT_FALSE(splash->isLongWaitVisible());
  // The clock is already past kLongWaitMs counted from the first start. Text timed from there
  // would show at once, so its absence proves that Retry restarted the count. The next 200 ms end
  // 100 ms past the new threshold.
  advance(SplashScreen::kLongWaitMs - 100);
  EXPECT_FALSE(splash->isLongWaitVisible()) << "a fresh five seconds after Retry";
  advance(200);
  EXPECT_TRUE(splash->isLongWaitVisible());
}

// The Retry keeps its least size under the application style sheet, also
// when a theme is applied again while it shows.
TEST_F(SplashScreenTest, RetryKeepsItsLeastSizeUnderTheStyleSheet) {
  showSplash();
  coordinator.start();
  initializer.fail("x");
  testing::processEvents();
  ASSERT_TRUE(retryButton()->isVisible());
  ASSERT_EQ(retryButton()->text(), QStringLiteral("Retry"));
  // The actual width alone could be large enough because of the text or the layout. Checking
  // minimumWidth as well catches a minimum that a style sheet has replaced.
  const auto expectLeastSize = [&](const char* when) {
    EXPECT_GE(retryButton()->width(), SplashScreen::kRetryMinimumSize.width()) << when;
    EXPECT_GE(retryButton()->height(), SplashScreen::kRetryMinimumSize.height()) << when;
    EXPECT_GE(retryButton()->minimumWidth(), SplashScreen::kRetryMinimumSize.width()) << when;
  };
  expectLeastSize("shown");
  ThemeApplier::apply(*qApp, AppTheme::darkFor(localeNotifier().value()));
  testing::processEvents();
  expectLeastSize("after another theme");
  ThemeApplier::apply(*qApp, AppTheme::lightFor(localeNotifier().value()));
  testing::processEvents();
  expectLeastSize("back to the first theme");
}

// The failure text's lines are 1.4 times its 13 px size in both scripts,
// not 1.4 times the Arabic font's own, far taller, line spacing.
TEST_F(SplashScreenTest, TheFailureTextKeepsItsLineHeightInBothLanguages) {
  for (const char* lang : {"ar", "en"}) {
    localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
    ThemeApplier::apply(*qApp, AppTheme::lightFor(localeNotifier().value()));
    showSplash();
    coordinator.start();
    initializer.fail("x");
    testing::processEvents();
    QLabel* failure = label("splash-failure");
    ASSERT_TRUE(failure->isVisible());
    // 13 * 1.4 is 18.2, rounded up to 19, so one line is 19 px high and two lines are 38.
    const int lineHeight = int(std::ceil(13 * 1.4));
    // Asks for the height the wrapped text needs at this width, since the label's actual height
    // could include space added by the layout.
    const int height = failure->heightForWidth(failure->width());
    EXPECT_EQ(height % lineHeight, 0) << lang << ": " << height;
    EXPECT_LE(height, 2 * lineHeight) << lang << ": two lines at most";
    // The same coordinator is started again for the next language, so it is closed here after its
    // screen has gone.
    splash.reset();
    coordinator.close();
  }
}

TEST_F(SplashScreenTest, ScreenRemovedDuringTheExitNeverLaunches) {
  showSplash();
  coordinator.start();
  // The brand's time is over before start-up succeeds, so the exit begins at once and 50 ms later
  // is under way.
  advance(SplashScreen::kMinimumBrandMs + 100);
  initializer.succeed(QStringLiteral("/login"));
  testing::processEvents();
  advance(50);
  ASSERT_GT(splash->exitProgress(), 0.0);
  // Deleting the screen in mid-exit must drop the pending launch with it, though the coordinator
  // is still open and the clock goes on.
  splash.reset();
  advance(1000);
  EXPECT_FALSE(launched());
  EXPECT_TRUE(initializer.log()->shown.isEmpty());
}

// The mark file is drawn in its box: with the file and without it the page
// differs there and nowhere else.
TEST_F(SplashScreenTest, TheMarkFileIsDrawnInItsBoxInTheSplashsInkInBothLooks) {
  ReduceMotion::setEnabled(true);  // the brand stands still: no sheen
  const QColor ink = QColor::fromRgb(SplashPalette::ink);
  // Compares the three colour channels one by one and ignores alpha. With a tolerance of 8, reds
  // of 100 and 108 are near, while 100 and 109 are not.
  const auto near = [](const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
  };
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
    QRect markBox;
    const auto shoot = [&](const char* name) {
      // Each shot builds a new splash, so the mark is loaded under the asset state that holds at
      // that moment.
      showSplash();
      auto* brand = splash->findChild<SplashBrandContent*>(QStringLiteral("SplashBrandContent"));
      EXPECT_NE(brand, nullptr);
      // An ASSERT cannot be used in a lambda that returns a value. The empty image returned here
      // is stopped by the isNull check on the first shot or the size comparison.
      if (brand == nullptr) return QImage();
      // Half of the size is added in floating point, and toAlignedRect then rounds outward, so
      // partly covered pixels at the mark's edge count as inside the box.
      const QPointF centre = QPointF(brand->mapTo(splash.get(), QPoint())) + QPointF(brand->width(), brand->height()) / 2;
      markBox = QRectF(centre.x() - SplashBrandContent::kMarkWidth / 2, centre.y() - SplashBrandContent::kMarkHeight / 2,
                       SplashBrandContent::kMarkWidth, SplashBrandContent::kMarkHeight)
                    .toAlignedRect();
      EXPECT_TRUE(testing::renderToPng(
          *splash, testing::screenshotPath(QStringLiteral("splash_mark_%1_%2.png").arg(name, dark ? "dark" : "light"))));
      return splash->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage with = shoot("file");
    QImage without;
    {
      // The bundle is missing only within this block, so the splash has to be both built and
      // grabbed before it ends.
      testing::WithoutAssetBundle missing;
      without = shoot("stand_in");
    }
    ASSERT_FALSE(with.isNull());
    ASSERT_EQ(with.size(), without.size());

    int inked = 0;
    int changedInside = 0;
    int changedOutside = 0;
    for (int y = 0; y < with.height(); ++y) {
      for (int x = 0; x < with.width(); ++x) {
        const bool changed = !near(with.pixelColor(x, y), without.pixelColor(x, y), 8);
        // The box is in widget coordinates and x and y are image pixels, so the test counts on a
        // grab with one pixel per widget unit.
        if (markBox.contains(x, y)) {
          changedInside += changed;
          inked += near(with.pixelColor(x, y), ink, 24);
        } else {
          changedOutside += changed;
        }
      }
    }
    // The mark does not fill its box, so a fifth is enough: in a box of 100 by 50, more than 1000
    // of the 5000 pixels must change.
    const int area = markBox.width() * markBox.height();
    EXPECT_GT(changedInside, area / 5) << "the file's mark, not the drawn stand-in, where the mark goes";
    EXPECT_EQ(changedOutside, 0) << "only the mark differs";
    EXPECT_GT(inked, area / 5) << "the mark in the splash's ink";
    // The page stays white in either look, so the ink reads on it.
    EXPECT_EQ(with.pixelColor(2, 2), QColor(Qt::white));
  }
  // The loop ends in the dark look, and TearDown does not restore the theme.
  ThemeApplier::apply(*qApp, AppTheme::lightFor(localeNotifier().value()));
}

// Screenshots of the three states in both languages, to look at.
TEST_F(SplashScreenTest, RendersLoadingLongWaitAndFailure) {
  for (const char* lang : {"ar", "en"}) {
    localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
    QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeApplier::apply(*qApp, AppTheme::lightFor(localeNotifier().value()));
    // Local objects give each language its own run and its own clock, apart from the fixture's.
    FakeStartupInitializer init;
    StartupCoordinator c(init);
    ManualSplashTime t;
    SplashScreen s(c, t.time());
    s.resize(1280, 720);
    s.setAttribute(Qt::WA_DontShowOnScreen);
    s.show();
    c.start();
    testing::processEvents();
    t.advanceWithEvents(800, 10);  // mid-entrance: halo and sheen
    ASSERT_TRUE(testing::renderToPng(s, testing::screenshotPath(QStringLiteral("splash_loading_%1.png").arg(lang))));
    t.advanceWithEvents(SplashScreen::kLongWaitMs, 20);
    ASSERT_TRUE(s.isLongWaitVisible());
    ASSERT_TRUE(testing::renderToPng(s, testing::screenshotPath(QStringLiteral("splash_long_wait_%1.png").arg(lang))));
    init.fail("x");
    testing::processEvents();
    ASSERT_TRUE(testing::renderToPng(s, testing::screenshotPath(QStringLiteral("splash_failure_%1.png").arg(lang))));
    // The failure under both themes at the runner's window and a small one.
    for (const bool dark : {false, true}) {
      ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
      // Two looks in two sizes add four pictures to the three above, so seven per language. The
      // names tell them apart, as in splash_failure_ar_dark_800x600.png.
      for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        ASSERT_TRUE(testing::renderToPng(s,
                                         testing::screenshotPath(QStringLiteral("splash_failure_%1_%2_%3x%4.png")
                                                                     .arg(lang)
                                                                     .arg(dark ? "dark" : "light")
                                                                     .arg(size.width())
                                                                     .arg(size.height())),
                                         size));
      }
    }
    ThemeApplier::apply(*qApp, AppTheme::lightFor(localeNotifier().value()));
    c.close();
  }
  // TearDown restores the locale but not the layout direction, so that is done here.
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
}  // namespace quorvi
