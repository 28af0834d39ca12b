/*
 * Drives ScannerScreen with simulated reader bursts and checks what its close callback hands back:
 * a code, or nullopt when the page is left without one. The fixture supplies a host window, a
 * fixed clock shared with the burst helper, and a vector that collects the callback's results.
 * Tests built on makeScreen act on the page directly, one goes through ScannerScreen::open and its
 * dialog overlay, and the last renders images.
 */
#include "features/students/presentation/pages/scanner_screen.h"

#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/attendance/presentation/widgets/usb_scanner_panel.h"

#include "students_tools_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileInfo>
#include <QTimeZone>

#include <stdexcept>

namespace quorvi {
namespace {

using testing::FixedClock;
using testing::typeReaderBurst;

class ScannerScreenTest : public ::testing::Test {
protected:
  // Language and theme are shared state: Screenshots ends on English with dark on, so the language
  // has to be set again before every test.
  void SetUp() override { testing::useStudentsToolsLanguage("ar"); }

  // A screen in a shown window; `closed` records what it hands back.
  ScannerScreen* makeScreen(ScannerScreen::Services services) {
    // Replaces whatever readerClock the caller passed. The listener and typeReaderBurst have to
    // read the same clock, or the key timing would depend on how fast the test runs.
    services.readerClock = clock.fn();
    // Resetting the host deletes the previous window along with the screen inside it, so a pointer
    // from an earlier makeScreen call is dangling afterwards.
    host.reset(testing::studentsToolsHost({700, 600}));
    auto* screen = new ScannerScreen(
        [this](std::optional<QString> code) { closed.push_back(std::move(code)); }, std::move(services), host.get());
    screen->resize(host->size());
    screen->show();
    testing::processEvents();
    return screen;
  }

  FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc())};
  std::unique_ptr<QWidget> host;
  // One entry per callback call. An empty vector means the page has handed nothing back yet, while
  // an entry holding nullopt means it closed without a code.
  std::vector<std::optional<QString>> closed;
};

TEST_F(ScannerScreenTest, TwoQuickBurstsReturnOnlyTheFirstCode) {
  int sounds = 0;
  ScannerScreen* screen = makeScreen({.playReadSound = [&] { ++sounds; }});
  ASSERT_NE(screen->listener(), nullptr);
  EXPECT_EQ(screen->listener()->config(), (ScannerKeystrokeConfig{50, 3, 64, 300}));

  typeReaderBurst(screen->listener(), clock, QStringLiteral("40123"));
  typeReaderBurst(screen->listener(), clock, QStringLiteral("40999"));
  // Calls the handler directly, past the listener, so the screen itself must ignore a scan once it
  // has handled one. Three scans in all give one entry and one sound.
  screen->onUsbScanned(QStringLiteral("77777"));

  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0], std::optional<QString>(QStringLiteral("40123")));
  EXPECT_EQ(sounds, 1);
  EXPECT_TRUE(screen->isHandled());
  // The bundled player has a sound to play.
  EXPECT_TRUE(QFileInfo::exists(ScannerScreen::readSoundUrl().toLocalFile()));
}

TEST_F(ScannerScreenTest, AFailingSoundStillReturnsTheCode) {
  testing::TempDir emptyBundle;
  // Points asset lookup at an empty directory, so the bundled player used by the second case finds
  // no file.
  qputenv("QUORVI_ASSET_DIR", emptyBundle.path().toUtf8());
  struct Case {
    const char* name;
    std::function<void()> play;
  } cases[] = {
      {"throws", [] { throw std::runtime_error("no audio device"); }},
      // The bundled player with no sound file to play.
      {"missing file", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share the fixture's vector. Without clearing it, the second case would find two
    // entries and fail the size check.
    closed.clear();
    ScannerScreen* screen = makeScreen({.playReadSound = c.play});
    typeReaderBurst(screen->listener(), clock, QStringLiteral("5521"));
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], std::optional<QString>(QStringLiteral("5521")));
  }
  // The environment belongs to the whole process, so the override would otherwise reach later
  // tests that need the real assets.
  qunsetenv("QUORVI_ASSET_DIR");
}

TEST_F(ScannerScreenTest, TheCameraSourceReturnsNothing) {
  ScannerScreen* screen = makeScreen({.playReadSound = [] {}});
  screen->sourceSelector()->cameraButton()->click();
  testing::processEvents();
  EXPECT_EQ(screen->source(), BarcodeScanSource::camera);
  // Choosing the camera drops the listener, so it must be fetched again after switching back to
  // the reader; a pointer kept from before must not be reused.
  EXPECT_EQ(screen->listener(), nullptr);
  ASSERT_NE(screen->cameraPanel(), nullptr);

  // Reader keys reach only the page now.
  typeReaderBurst(screen, clock, QStringLiteral("40123"));
  EXPECT_TRUE(closed.empty());

  // Back to the reader, which reads again; the first code closes the page.
  screen->sourceSelector()->usbButton()->click();
  testing::processEvents();
  ASSERT_NE(screen->listener(), nullptr);
  typeReaderBurst(screen->listener(), clock, QStringLiteral("40123"));
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0], std::optional<QString>(QStringLiteral("40123")));
}

TEST_F(ScannerScreenTest, BackReturnsNothing) {
  ScannerScreen* screen = makeScreen({.playReadSound = [] {}});
  screen->back();
  // A scan after leaving adds no second entry: the size stays 1 and the entry is still nullopt.
  screen->onUsbScanned(QStringLiteral("40123"));
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0], std::nullopt);
}

TEST_F(ScannerScreenTest, OpenedOverTheWindowItClosesWithTheCodeOrWithNothingOnEscape) {
  // Makes the host without makeScreen because open() creates the screen and its overlay itself.
  host.reset(testing::studentsToolsHost({700, 600}));
  ScannerScreen* screen = ScannerScreen::open(
      host.get(), [this](std::optional<QString> code) { closed.push_back(std::move(code)); },
      {.playReadSound = [] {}, .readerClock = clock.fn()});
  testing::processEvents();
  ASSERT_EQ(AppDialogOverlay::topmost(host.get()), AppDialogOverlay::enclosing(screen));
  typeReaderBurst(screen->listener(), clock, QStringLiteral("901"));
  testing::processEvents();
  EXPECT_EQ(AppDialogOverlay::topmost(host.get()), nullptr);

  ScannerScreen* second = ScannerScreen::open(
      host.get(), [this](std::optional<QString> code) { closed.push_back(std::move(code)); },
      {.playReadSound = [] {}, .readerClock = clock.fn()});
  // Dismisses the overlay directly, with no key event. The callback still runs, with nullopt,
  // which becomes the second entry after "901".
  AppDialogOverlay::enclosing(second)->dismiss();
  testing::processEvents();
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_EQ(closed[0], std::optional<QString>(QStringLiteral("901")));
  EXPECT_EQ(closed[1], std::nullopt);
}

TEST_F(ScannerScreenTest, TheRouterResultCarriesTheCode) {
  // The surrounding spaces survive, so the code is passed on untrimmed. An empty std::any, or one
  // holding another type such as the int 42, gives nullopt.
  EXPECT_EQ(scannedCodeFrom(std::any(QStringLiteral(" 40123 "))), std::optional<QString>(QStringLiteral(" 40123 ")));
  EXPECT_EQ(scannedCodeFrom(std::any()), std::nullopt);
  EXPECT_EQ(scannedCodeFrom(std::any(42)), std::nullopt);
}

TEST_F(ScannerScreenTest, Screenshots) {
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      testing::useStudentsToolsLanguage(lang, dark);
      ScannerScreen screen([](std::optional<QString>) {}, {.playReadSound = [] {}, .readerClock = clock.fn()});
      EXPECT_TRUE(testing::renderToPng(screen, testing::studentsToolsShot(QStringLiteral("scanner"), lang, dark),
                                       {760, 560}));
      // The same screen is switched and rendered again, so two languages, two themes and two
      // sources give eight images.
      screen.setSource(BarcodeScanSource::camera);
      EXPECT_TRUE(testing::renderToPng(
          screen, testing::studentsToolsShot(QStringLiteral("scanner_camera"), lang, dark), {760, 560}));
    }
  }
}

}  // namespace
}  // namespace quorvi
