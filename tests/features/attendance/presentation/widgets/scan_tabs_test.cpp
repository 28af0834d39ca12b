/*
 * Checks the two ways a student code gets into the attendance screen, a USB reader that types like
 * a keyboard and a camera that reads frames, along with the rule for recording a scan without
 * asking. Key events go to the USB tab's listener and detections or drawn QR frames to the camera
 * tab; both hand the code to a callback that collects it. Busy and reset then decide what the
 * panel shows and, for the camera, whether another code is accepted. The last test renders the
 * tabs in both languages and themes.
 */
#include "features/attendance/presentation/widgets/barcode_scan_tab.h"
#include "features/attendance/presentation/widgets/camera_scan_unavailable_panel.h"
#include "features/attendance/presentation/widgets/usb_auto_record_session.h"
#include "features/attendance/presentation/widgets/usb_scan_tab.h"
#include "features/attendance/presentation/widgets/usb_scanner_panel.h"

#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace quorvi {
namespace {

// Order matters: the theme is chosen from the locale stored in the first line. All three settings
// are process-wide, so the fixture's TearDown goes back to Arabic.
void scanTabsUseLanguage(const char* lang, bool dark = false) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

// Shared by all the widget tests here; the panel suites use it directly under other names.
class ScanTabsTestBase : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    scanTabsUseLanguage("en");
  }
  void TearDown() override { scanTabsUseLanguage("ar"); }
};

// ---------------------------------------------------------------- auto record

AttendanceScanSession scanTabsSession(std::optional<QString> status) {
  AttendanceScanSession s;
  s.session.id = QStringLiteral("lesson-1");
  // nullopt stands for a lesson in which the student has no mark yet.
  s.attendanceStatus = std::move(status);
  return s;
}

// A scan records by itself only when one lesson is running and the student is not marked in it. In
// all other cases the function returns nothing.
TEST(UsbAutoRecordSessionTest, OnlyAnUnmarkedActiveLesson) {
  using T = AttendanceScanResolutionType;
  struct Case {
    T type;
    std::optional<AttendanceScanSession> primary;
    bool records;
  };
  // Each refused row breaks one condition. The second has a mark, the third has no lesson, and the
  // rest carry an unmarked lesson, so only their type can be the reason for the refusal.
  const Case cases[] = {
      {T::activeSession, scanTabsSession(std::nullopt), true},
      {T::activeSession, scanTabsSession(QStringLiteral("attended")), false},
      {T::activeSession, std::nullopt, false},
      {T::multipleActiveSessions, scanTabsSession(std::nullopt), false},
      {T::upcomingToday, scanTabsSession(std::nullopt), false},
      {T::endedToday, scanTabsSession(std::nullopt), false},
      {T::noSessionToday, scanTabsSession(std::nullopt), false},
      {T::disabledStudent, scanTabsSession(std::nullopt), false},
  };
  for (const Case& c : cases) {
    // Names the failing row by the number of its type; the first three rows share one.
    SCOPED_TRACE(static_cast<int>(c.type));
    AttendanceScanResolution resolution;
    resolution.type = c.type;
    resolution.primary = c.primary;
    const std::optional<AttendanceScanSession> session = usbAutoRecordSession(resolution);
    EXPECT_EQ(session.has_value(), c.records);
    if (c.records) {
      EXPECT_EQ(session->session.id, QStringLiteral("lesson-1"));
    }
  }
}

// ------------------------------------------------------------------ USB panel

using UsbScannerPanelTest = ScanTabsTestBase;

// Feeds the panel combinations of focus, last code and busy, and compares the text it shows with
// the text it gives to assistive tools.
TEST_F(UsbScannerPanelTest, ShowsTheReaderState) {
  struct Case {
    bool focus;
    std::optional<QString> code;
    bool busy;
    QString title;
    QStringList lines;
  };
  const QString code = QStringLiteral("ST-0042");
  // A code is shown only while busy, and then it wins over the focus: the third and fourth rows
  // differ in focus but expect the same text. Without a lookup running, the focus alone picks
  // between ready and inactive.
  const Case cases[] = {
      {false, std::nullopt, false, QStringLiteral("Barcode reader"),
       {QStringLiteral("Reader inactive"), QStringLiteral("Click here to activate the reader")}},
      {true, std::nullopt, false, QStringLiteral("Barcode reader"),
       {QStringLiteral("Ready to scan..."), QStringLiteral("Point the barcode reader at the card")}},
      {true, code, true, QStringLiteral("✓ Barcode read"), {code}},
      {false, code, true, QStringLiteral("✓ Barcode read"), {code}},
      // The answer arrived: ready again although the code is still held.
      {true, code, false, QStringLiteral("Barcode reader"),
       {QStringLiteral("Ready to scan..."), QStringLiteral("Point the barcode reader at the card")}},
  };
  for (const Case& c : cases) {
    // A new panel for each row, so no state carries over from the row before.
    UsbScannerPanel panel;
    panel.setHasFocus(c.focus);
    panel.setLastCode(c.code);
    panel.setBusy(c.busy);
    EXPECT_EQ(panel.titleText(), c.title);
    EXPECT_EQ(panel.lineTexts(), c.lines);
    // A screen reader says the same, the panel being a control without the focus.
    EXPECT_EQ(panel.accessibleName(), c.title);
    EXPECT_EQ(panel.accessibleDescription(), c.lines.join(u' '));
  }
}

// Two equal clicks, one before and one after the panel is told it has the focus, must add up to
// one request.
TEST_F(UsbScannerPanelTest, ATapRequestsTheFocusOnlyWithoutIt) {
  UsbScannerPanel panel;
  int requests = 0;
  panel.setOnRequestFocus([&] { ++requests; });
  // The panel is never shown, so it gets its size here; (150, 100) is then its centre.
  panel.resize(300, 200);
  QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(150, 100));
  panel.setHasFocus(true);
  QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(150, 100));
  EXPECT_EQ(requests, 1);
  // The panel must not take the keyboard focus itself, since the keys of the reader have to reach
  // the tab's listener.
  EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
}

// -------------------------------------------------------------------- USB tab

class UsbScanTabTest : public ScanTabsTestBase {
protected:
  // The base runs first, so the tab is built in English. `field` is a second control that can take
  // the focus away from the reader.
  void SetUp() override {
    ScanTabsTestBase::SetUp();
    auto* layout = new QVBoxLayout(&window);
    // Parented to `window`, as is the field, so the window deletes both and the raw pointers are
    // not owned here.
    tab = new UsbScanTab([this](const QString& code) { codes.append(code); }, clock.fn(), &window);
    field = new QLineEdit(&window);
    layout->addWidget(tab);
    layout->addWidget(field);
    window.resize(420, 420);
    window.show();
    // A widget reports `hasFocus()` only inside the active window, so the focus tests depend on
    // this.
    QApplication::setActiveWindow(&window);
    testing::processEvents();
  }

  // Plays a reader: one key press for each character, then a carriage return that ends the code.
  // "ST-77" makes six presses and moves the clock by 60 ms.
  void typeCode(const QString& code) {
    for (QChar c : code + u'\r') {
      // The gap between keys comes from the fake clock, so it is 10 ms however slowly the test
      // runs.
      clock.set(clock.now().addMSecs(10));
      // All characters but the return share Key_A; the real character travels in the event's text.
      const bool enter = c == u'\r';
      // No scan codes: the key map falls back to the event's own text.
      QKeyEvent press(QEvent::KeyPress, enter ? Qt::Key_Return : Qt::Key_A, Qt::NoModifier, QString(c));
      // Delivered straight to the listener, whichever widget has the focus, and handled before the
      // call returns.
      QApplication::sendEvent(tab->listener(), &press);
    }
  }

  // Declared before `window`, so it is destroyed after the tab that was given its function.
  testing::FixedClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc())};
  QWidget window;
  UsbScanTab* tab = nullptr;
  QLineEdit* field = nullptr;
  QStringList codes;
};

TEST_F(UsbScanTabTest, ATapGivesTheFocusBackToTheReader) {
  field->setFocus();
  testing::processEvents();
  // `value(0)` gives an empty string for an empty list, so a missing line fails the check instead
  // of crashing.
  EXPECT_EQ(tab->panel()->lineTexts().value(0), QStringLiteral("Reader inactive"));
  QTest::mouseClick(tab->panel(), Qt::LeftButton, {}, tab->panel()->rect().center());
  testing::processEvents();
  EXPECT_TRUE(tab->listener()->hasFocus());
  EXPECT_EQ(tab->panel()->lineTexts().value(0), QStringLiteral("Ready to scan..."));
}

TEST_F(UsbScanTabTest, ShowsTheCodeWhileItIsLookedUpAndForgetsItOnReset) {
  // Busy does not stop this tab from passing codes on, unlike the camera tab. It is set first so
  // that the panel shows the code as soon as it is typed.
  tab->setBusy(true);
  typeCode(QStringLiteral("ST-77"));
  EXPECT_EQ(codes, QStringList{QStringLiteral("ST-77")});
  EXPECT_EQ(tab->panel()->titleText(), QStringLiteral("✓ Barcode read"));
  EXPECT_EQ(tab->panel()->lineTexts(), QStringList{QStringLiteral("ST-77")});
  // Ends the display of the code but not the memory of it: `lastCode()` still returns it until the
  // reset.
  tab->setBusy(false);
  EXPECT_EQ(tab->panel()->lineTexts().value(0), QStringLiteral("Ready to scan..."));
  EXPECT_EQ(tab->lastCode(), QStringLiteral("ST-77"));
  // Moves the focus away before the reset, to show that the reset does not pull it back to the
  // reader.
  field->setFocus();
  tab->resetScan();
  EXPECT_EQ(tab->lastCode(), std::nullopt);
  // A control the user chose keeps the focus.
  EXPECT_TRUE(field->hasFocus());
}

// Busy is on so that a remembered code would change the title; the plain title shows that the
// panel never received it.
TEST_F(UsbScanTabTest, ADroppedCodeLeavesThePanelAlone) {
  tab->setCodesEnabled(false);
  tab->setBusy(true);
  typeCode(QStringLiteral("ST-77"));
  EXPECT_TRUE(codes.isEmpty());
  EXPECT_EQ(tab->lastCode(), std::nullopt);
  EXPECT_EQ(tab->panel()->titleText(), QStringLiteral("Barcode reader"));
}

// ----------------------------------------------------------------- camera tab

QImage scanTabsQrImage(const std::string& text) {
  // The margin leaves the light border that a QR reader needs around the code.
  const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(8).encode(text, 220, 220);
  // Sized from the matrix rather than from the 220 asked for, so the loops below cover exactly its
  // cells.
  QImage image(matrix.width(), matrix.height(), QImage::Format_RGB32);
  for (int y = 0; y < matrix.height(); ++y) {
    // A set cell is a dark module, drawn black on white.
    for (int x = 0; x < matrix.width(); ++x) image.setPixel(x, y, matrix.get(x, y) ? 0xff000000 : 0xffffffff);
  }
  return image;
}

DetectedBarcode scanTabsCode(const QString& value) { return {value, QStringLiteral("QRCode")}; }

// Collects the codes the camera tab reports and lets a test choose whether the screen accepts
// them.
class BarcodeScanTabTest : public ScanTabsTestBase {
protected:
  QStringList codes;
  // The callback's answer: true means the code was taken and the tab waits for a reset, false
  // means it goes on scanning.
  bool take = true;
  // Declared last because its callback uses the two members above.
  BarcodeScanTab tab{[this](const QString& code) {
    codes.append(code);
    return take;
  }};
};

TEST_F(BarcodeScanTabTest, TheFirstNonBlankCodeWinsUntrimmed) {
  // A code made only of spaces is neither reported nor able to block the next detection.
  tab.handleDetection({scanTabsCode(QStringLiteral("   "))});
  EXPECT_TRUE(codes.isEmpty());
  EXPECT_FALSE(tab.isProcessing());
  // The null code is skipped, the next one is reported with its spaces intact, and "ST-2" from the
  // same detection is not reported.
  tab.handleDetection({scanTabsCode(QString()), scanTabsCode(QStringLiteral(" ST-1 ")), scanTabsCode(QStringLiteral("ST-2"))});
  EXPECT_EQ(codes, QStringList{QStringLiteral(" ST-1 ")});
  EXPECT_TRUE(tab.isProcessing());
}

// Two separate locks are tested: busy, set from outside, and the tab's own processing state, which
// starts with an accepted code.
TEST_F(BarcodeScanTabTest, IgnoresDetectionsWhileBusyOrUntilReset) {
  tab.setBusy(true);
  tab.handleDetection({scanTabsCode(QStringLiteral("ST-1"))});
  EXPECT_TRUE(codes.isEmpty());
  tab.setBusy(false);
  tab.handleDetection({scanTabsCode(QStringLiteral("ST-1"))});
  // Dropped, not queued: the tab is still processing "ST-1", and "ST-2" has to be seen again after
  // the reset to be reported.
  tab.handleDetection({scanTabsCode(QStringLiteral("ST-2"))});
  EXPECT_EQ(codes, QStringList{QStringLiteral("ST-1")});
  tab.resetScan();
  tab.handleDetection({scanTabsCode(QStringLiteral("ST-2"))});
  EXPECT_EQ(codes, (QStringList{QStringLiteral("ST-1"), QStringLiteral("ST-2")}));
}

TEST_F(BarcodeScanTabTest, ACodeTheScreenIgnoredLetsTheTabScanOn) {
  take = false;
  tab.handleDetection({scanTabsCode(QStringLiteral("ST-1"))});
  EXPECT_FALSE(tab.isProcessing());
  tab.handleDetection({scanTabsCode(QStringLiteral("ST-2"))});
  EXPECT_EQ(codes, (QStringList{QStringLiteral("ST-1"), QStringLiteral("ST-2")}));
}

// Uses real QR images, so decoding, the interval between decodes and the memory of the last code
// are tested together.
TEST_F(BarcodeScanTabTest, DecodesFramesAndSeesACodeOnceUntilAnotherIsSeen) {
  const QImage first = scanTabsQrImage("STUDENT-1");
  const QImage second = scanTabsQrImage("STUDENT-2");
  // A camera sends frames on and on; one is decoded once the interval since
  // the last decode has passed.
  const auto filmUntilReported = [&](const QImage& frame, int count) {
    // The condition itself feeds a frame each time it is polled, so frames inside the interval are
    // skipped until one is decoded. `count` is the total of codes so far, not the number of new
    // ones.
    return QTest::qWaitFor(
        [&] {
          tab.handleFrame(frame);
          return codes.size() >= count;
        },
        BarcodeScanTab::kDecodeIntervalMs + 10'000);
  };
  // The first frame is decoded at once, as no earlier decode holds it back.
  tab.handleFrame(first);
  EXPECT_EQ(codes, QStringList{QStringLiteral("STUDENT-1")});
  // Allows the next code but does not forget the last one, which is why the same card stays silent
  // below.
  tab.resetScan();
  // Past the interval, so the next frame is decoded: only the time shows
  // that a frame was looked at and not reported.
  QTest::qWait(BarcodeScanTab::kDecodeIntervalMs + 1);
  // The same card still in front of the camera is not reported again.
  tab.handleFrame(first);
  EXPECT_EQ(codes.size(), 1);
  ASSERT_TRUE(filmUntilReported(second, 2)) << "another card is reported";
  tab.resetScan();
  ASSERT_TRUE(filmUntilReported(first, 3)) << "the first card, seen again after another, is reported";
  EXPECT_EQ(codes, (QStringList{QStringLiteral("STUDENT-1"), QStringLiteral("STUDENT-2"), QStringLiteral("STUDENT-1")}));
}

TEST_F(BarcodeScanTabTest, StatusFollowsBusy) {
  EXPECT_EQ(tab.statusText(), QStringLiteral("Point the camera at the student's QR code or barcode"));
  tab.setBusy(true);
  EXPECT_EQ(tab.statusText(), QStringLiteral("Identifying student..."));
  EXPECT_EQ(tab.switchCameraButton()->toolTip(), QStringLiteral("Switch camera"));
  EXPECT_EQ(tab.flashButton()->toolTip(), QStringLiteral("Flash"));
}

using CameraScanUnavailablePanelTest = ScanTabsTestBase;

// The second panel is built after the switch, so it takes its message from the new language.
TEST_F(CameraScanUnavailablePanelTest, NamesNoPlatform) {
  CameraScanUnavailablePanel en;
  EXPECT_EQ(en.messageText(), QStringLiteral("No camera was found. Use a USB barcode reader."));
  scanTabsUseLanguage("ar");
  CameraScanUnavailablePanel ar;
  EXPECT_EQ(ar.messageText(), QStringLiteral("لم يتم العثور على كاميرا. استخدم قارئ Barcode USB."));
}

// ---------------------------------------------------------------- screenshots

TEST_F(ScanTabsTestBase, RendersTheTabsInBothLanguagesAndThemes) {
  // Four combinations with six images each; a failed render stops the test.
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      scanTabsUseLanguage(lang, dark);
      const QString suffix = QStringLiteral("%1_%2").arg(QString::fromLatin1(lang), dark ? u"dark" : u"light");
      testing::FixedClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc())};
      {
        UsbScanTab tab([](const QString&) {}, clock.fn());
        // The tab is never shown in a window here, so the focus state is set on the panel by hand.
        tab.panel()->setHasFocus(false);
        ASSERT_TRUE(testing::renderToPng(tab, testing::screenshotPath(QStringLiteral("usb_scan_tab_inactive_%1.png").arg(suffix)), QSize(420, 300)));
        tab.panel()->setHasFocus(true);
        ASSERT_TRUE(testing::renderToPng(tab, testing::screenshotPath(QStringLiteral("usb_scan_tab_ready_%1.png").arg(suffix)), QSize(420, 300)));
        tab.panel()->setLastCode(QStringLiteral("ST-2026-0042"));
        // The code alone would leave the panel in its ready state; busy is what makes it show the
        // code.
        tab.setBusy(true);
        ASSERT_TRUE(testing::renderToPng(tab, testing::screenshotPath(QStringLiteral("usb_scan_tab_reading_%1.png").arg(suffix)), QSize(420, 300)));
      }
      {
        BarcodeScanTab tab([](const QString&) { return true; });
        QImage frame(640, 480, QImage::Format_RGB32);
        // A plain mid-tone background, so the white square of the code stands out in the preview.
        frame.fill(QColor(120, 110, 100));
        {
          // The inner block ends the painter before the frame is handed over. The 200-pixel code
          // is centred: (640 - 200) / 2 = 220 and (480 - 200) / 2 = 140.
          QPainter painter(&frame);
          painter.drawImage(220, 140, scanTabsQrImage("preview").scaled(200, 200));
        }
        tab.handleFrame(frame);
        // The callback accepts codes, so a decoded frame would leave the tab processing; the reset
        // makes the first image show it waiting.
        tab.resetScan();
        ASSERT_TRUE(testing::renderToPng(tab, testing::screenshotPath(QStringLiteral("camera_scan_tab_%1.png").arg(suffix)), QSize(520, 420)));
        tab.setBusy(true);
        ASSERT_TRUE(testing::renderToPng(tab, testing::screenshotPath(QStringLiteral("camera_scan_tab_busy_%1.png").arg(suffix)), QSize(520, 420)));
      }
      {
        CameraScanUnavailablePanel panel;
        ASSERT_TRUE(testing::renderToPng(panel, testing::screenshotPath(QStringLiteral("camera_scan_unavailable_%1.png").arg(suffix)), QSize(420, 220)));
      }
    }
  }
}

}  // namespace
}  // namespace quorvi
