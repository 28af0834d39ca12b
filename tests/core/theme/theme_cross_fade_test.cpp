// The cross-fade between two looks of a window: one picture of the old look
// over the new one, faded out linearly, and nothing of it left at the end.
#include "core/theme/theme_cross_fade.h"

#include "core/widgets/motion/reduce_motion.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// A window in one colour, standing in for a window under a theme.
class Swatch final : public QWidget {
public:
  // With WA_DontShowOnScreen, show() makes the widget visible to Qt without putting a window on
  // the screen. The fade can therefore treat it as a shown window while the tests run unseen.
  Swatch() {
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(240, 160);
  }
  // update() schedules a repaint and does not draw at once, so a test sees the new colour after
  // events have run or when the widget is grabbed.
  void paint(QColor colour) {
    colour_ = colour;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

private:
  QColor colour_ = QColor(0xD0, 0x20, 0x20);
};

// This equals the colour a new Swatch starts with, so the tests that go straight to a fade can
// take red as the old look without painting it first.
const QColor kRed(0xD0, 0x20, 0x20);
const QColor kBlue(0x20, 0x20, 0xD0);
const QColor kGreen(0x20, 0xD0, 0x20);

// Pending paints are delivered before the grab. The grab draws child widgets too, so a picture
// lying over the window is part of the colour read. The centre is taken from the image's own size,
// which keeps it right at any device pixel ratio.
QColor shownAtCentre(QWidget& window) {
  testing::processEvents(1);
  const QImage image = window.grab().toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Each channel within a few steps of `expected`.
bool near(const QColor& shown, const QColor& expected) {
  // Blending in 8-bit channels rounds, so an exact match would be too strict; 3 steps is still far
  // below the 176 between the test colours' high and low channels.
  return std::abs(shown.red() - expected.red()) <= 3 && std::abs(shown.green() - expected.green()) <= 3 &&
         std::abs(shown.blue() - expected.blue()) <= 3;
}

QColor halfway(const QColor& a, const QColor& b) {
  // Channel averages in whole numbers: red and blue give (208 + 32) / 2 = 120 for red and for
  // blue, and 32 for green.
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

class ThemeCrossFadeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The setting is static, not part of a window, so it is put back to off before and after each
    // test. Otherwise a test that turns it on could stop the fade in the next one.
    ReduceMotion::setEnabled(false);
    window.show();
    testing::processEvents();
  }
  void TearDown() override { ReduceMotion::setEnabled(false); }

  [[nodiscard]] int overlays() const { return int(window.findChildren<ThemeCrossFadeOverlay*>().size()); }
  // Holds the fade `ms` into its run, so a frame can be looked at.
  void holdAt(ThemeCrossFade& fade, int ms) {
    // A failed ASSERT leaves this helper but not the calling test. The pause comes before the jump
    // in time, so the clock cannot move the fade on while a frame is being read.
    ASSERT_NE(fade.animation(), nullptr);
    fade.animation()->pause();
    fade.animation()->setCurrentTime(ms);
  }
  // The wait runs the event loop and ends as soon as the count is exactly `count`. One signal too
  // many makes it time out and return false.
  bool waitUntilFinished(QSignalSpy& finished, int count = 1) {
    // A loaded machine may deliver the last frame late; it still comes.
    return QTest::qWaitFor([&] { return finished.count() == count; }, 10000);
  }

  // Declared in the fixture, so it outlives the ThemeCrossFade that each test body builds on it.
  Swatch window;
};

TEST_F(ThemeCrossFadeTest, AChangeFadesThePictureOfTheOldLookOutOnceOverTwoHundredLinearMilliseconds) {
  ThemeCrossFade fade(window);
  QSignalSpy started(&fade, &ThemeCrossFade::started);
  QSignalSpy finished(&fade, &ThemeCrossFade::finished);
  bool pictureLaidFirst = false;
  QElapsedTimer sinceChange;
  sinceChange.start();

  fade.run([&] {
    // Read inside the callback, because after run() returns it would be too late to tell whether
    // the picture came before the new colour.
    pictureLaidFirst = fade.overlay() != nullptr && fade.overlay()->isVisible();
    window.paint(kBlue);
  });

  EXPECT_TRUE(pictureLaidFirst) << "the new look is applied beneath the picture";
  EXPECT_EQ(started.count(), 1);
  ASSERT_TRUE(fade.isRunning());
  EXPECT_EQ(fade.animation()->duration(), ThemeCrossFade::kDurationMs);
  EXPECT_EQ(ThemeCrossFade::kDurationMs, 200);
  EXPECT_EQ(fade.animation()->easingCurve().type(), QEasingCurve::Linear);
  EXPECT_EQ(fade.overlay()->geometry(), window.rect());
  EXPECT_TRUE(fade.overlay()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "presses reach the window";
  holdAt(fade, 0);
  EXPECT_TRUE(near(shownAtCentre(window), kRed)) << "at first the old look shows whole";
  // The fade was set back to 0, so its full 200 ms are still to run. The timer started before
  // run(), which is why the elapsed time below cannot be shorter than the duration.
  fade.animation()->resume();

  ASSERT_TRUE(waitUntilFinished(finished));
  EXPECT_GE(sinceChange.elapsed(), ThemeCrossFade::kDurationMs);
  EXPECT_EQ(started.count(), 1);
  EXPECT_FALSE(fade.isRunning());
  EXPECT_EQ(fade.overlay(), nullptr);
  EXPECT_EQ(fade.animation(), nullptr);
  EXPECT_EQ(overlays(), 0) << "nothing of the old picture stays";
  EXPECT_TRUE(near(shownAtCentre(window), kBlue));
}

TEST_F(ThemeCrossFadeTest, HalfwayTheTwoLooksShowHalfAndHalf) {
  ThemeCrossFade fade(window);
  fade.run([&] { window.paint(kBlue); });
  holdAt(fade, ThemeCrossFade::kDurationMs / 2);
  // Linear easing makes the expected value easy to trace: 100 of 200 ms leaves an opacity of 0.5.
  EXPECT_NEAR(fade.overlay()->opacity(), 0.5, 0.01);
  EXPECT_TRUE(near(shownAtCentre(window), halfway(kRed, kBlue))) << shownAtCentre(window).name().toStdString();
  ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(QStringLiteral("theme_cross_fade_halfway.png"))));
}

// A second change while the first fades: the window is pictured as it shows
// (half the old look), the first picture goes, and one fade runs from there.
TEST_F(ThemeCrossFadeTest, AChangeDuringAFadeStartsAgainFromWhatShowsWithOnePictureAtMost) {
  ThemeCrossFade fade(window);
  QSignalSpy started(&fade, &ThemeCrossFade::started);
  QSignalSpy finished(&fade, &ThemeCrossFade::finished);
  fade.run([&] { window.paint(kBlue); });
  holdAt(fade, ThemeCrossFade::kDurationMs / 2);
  // QPointer turns null when its object is deleted. The check after the second run() comes before
  // any events are processed, so a deletion left to the event loop would fail it.
  const QPointer<ThemeCrossFadeOverlay> first = fade.overlay();
  // Sampled before the second change, since this mix of red and blue is what the next picture has
  // to show.
  const QColor mixed = shownAtCentre(window);

  fade.run([&] { window.paint(kGreen); });

  EXPECT_EQ(overlays(), 1);
  EXPECT_TRUE(first.isNull()) << "the first picture is gone";
  EXPECT_EQ(started.count(), 2);
  EXPECT_EQ(finished.count(), 0) << "the window is still covered";
  // At time 0 the new picture is opaque, so the mix must show although the window beneath is
  // already green.
  holdAt(fade, 0);
  EXPECT_TRUE(near(shownAtCentre(window), mixed)) << "no jump: the picture is what showed";
  fade.animation()->resume();
  ASSERT_TRUE(waitUntilFinished(finished));
  EXPECT_EQ(overlays(), 0);
  EXPECT_TRUE(near(shownAtCentre(window), kGreen));
}

TEST_F(ThemeCrossFadeTest, WithoutMotionOrAShownWindowTheNewLookComesAtOnce) {
  struct Case {
    const char* name;
    bool reduceMotion;
    bool shown;
  } cases[] = {{"reduce motion", true, true}, {"window hidden", false, false}};
  // Either condition alone must be enough to skip the fade: the first case keeps the window shown,
  // the second leaves motion allowed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReduceMotion::setEnabled(c.reduceMotion);
    window.setVisible(c.shown);
    window.paint(kRed);
    ThemeCrossFade fade(window);
    QSignalSpy started(&fade, &ThemeCrossFade::started);
    bool applied = false;
    fade.run([&] {
      applied = true;
      window.paint(kBlue);
    });
    EXPECT_TRUE(applied);
    EXPECT_EQ(started.count(), 0);
    EXPECT_FALSE(fade.isRunning());
    EXPECT_EQ(overlays(), 0);
    // Both conditions are undone before the colour is read, so the next case starts from the
    // normal state.
    ReduceMotion::setEnabled(false);
    window.show();
    EXPECT_TRUE(near(shownAtCentre(window), kBlue));
  }
}

TEST_F(ThemeCrossFadeTest, AResizedWindowDropsThePictureAtOnce) {
  ThemeCrossFade fade(window);
  QSignalSpy finished(&fade, &ThemeCrossFade::finished);
  fade.run([&] { window.paint(kBlue); });
  // The paused animation cannot reach its end by itself, so the one finished signal counted below
  // has to come from the resize. No wait stands between the two, so the picture must go during
  // resize() itself.
  holdAt(fade, 20);
  window.resize(320, 200);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(overlays(), 0);
  EXPECT_TRUE(near(shownAtCentre(window), kBlue));
}

}  // namespace
}  // namespace quorvi
