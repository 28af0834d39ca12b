/*
 * Sends key presses to a UsbScannerListener through the shared fixture and checks which become
 * codes, which are swallowed and which travel on to the page. Other tests follow the keyboard
 * focus: when the listener takes it, when it must leave it alone, and how losing it affects a
 * half-read code. The last group checks the key map functions directly, without a widget.
 */
#include "core/input/barcode/usb_scanner_listener.h"

#include "usb_scanner_listener_test_fixture.h"
#include "core/input/barcode/scanner_key_map.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimeZone>
#include <QVBoxLayout>

namespace quorvi {
namespace {

TEST_F(UsbScannerListenerTest, TakesTheFocusAfterItIsShown) {
  EXPECT_TRUE(listener->hasFocus());
  EXPECT_TRUE(listener->hasReaderFocus());
}

TEST_F(UsbScannerListenerTest, ABurstEndedByEnterIsReportedOnce) {
  typeBurst({{kX11A, Qt::Key_A, QStringLiteral("a")},
             {kX11Digit1, Qt::Key_1, QStringLiteral("1")},
             {kX11Digit2, Qt::Key_2, QStringLiteral("2")},
             enter()});
  EXPECT_EQ(codes, QStringList{QStringLiteral("a12")});
  EXPECT_TRUE(page->passedKeys.isEmpty());
}

// The Qt keys and texts are Arabic, but the native keycodes still name the physical keys, and the
// code is built from those. Shift on the first key gives the capital in "Asd12", and the keypad
// Enter ends the code like the main one.
TEST_F(UsbScannerListenerTest, KeysAreReadByPositionUnderAnArabicLayout) {
  // What an Arabic layout makes of the keys A, S, D, 1 and 2 (Shift on A).
  typeBurst({{kX11A, Qt::Key_A, QStringLiteral("ِ"), Qt::ShiftModifier},
             {kX11S, 0x633, QStringLiteral("س")},
             {kX11D, 0x64a, QStringLiteral("ي")},
             {kX11Digit1, 0x661, QStringLiteral("١")},
             {kX11Digit2, 0x662, QStringLiteral("٢")},
             {kX11KeypadEnter, Qt::Key_Enter, QStringLiteral("\r")}});
  EXPECT_EQ(codes, QStringList{QStringLiteral("Asd12")});
}

// With nothing collected, Enter reports no code and still does not reach the page, so it cannot
// trigger anything there.
TEST_F(UsbScannerListenerTest, EnterFromAPersonIsSwallowed) {
  EXPECT_TRUE(press(enter()));
  EXPECT_TRUE(codes.isEmpty());
}

TEST_F(UsbScannerListenerTest, TabMovesTheFocusWhenIdleAndEndsACodeWhileCollecting) {
  typeBurst({{kX11A, Qt::Key_A, QStringLiteral("a")},
             {kX11S, Qt::Key_S, QStringLiteral("s")},
             {kX11D, Qt::Key_D, QStringLiteral("d")},
             {kX11Tab, Qt::Key_Tab, QStringLiteral("\t")}});
  EXPECT_EQ(codes, QStringList{QStringLiteral("asd")});
  // The Tab that ended the code was used up as its terminator, so the focus has not moved.
  EXPECT_TRUE(listener->hasFocus());

  wait(500);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, kX11Tab, 0, 0, QStringLiteral("\t"));
  QApplication::sendEvent(listener, &tab);
  EXPECT_TRUE(field->hasFocus());
  // Lets pending events run, so that a delayed attempt to take the focus back would show up in the
  // next check.
  testing::processEvents();
  // A control holds the focus now: the listener leaves it there.
  EXPECT_TRUE(field->hasFocus());
  EXPECT_FALSE(listener->hasReaderFocus());
}

// A false return from press() means that the page received the key. 0x6F is the up arrow, which
// yields no scanner character.
TEST_F(UsbScannerListenerTest, AutoRepeatAndUnmappedKeysArePassedOn) {
  EXPECT_FALSE(press({kX11A, Qt::Key_A, QStringLiteral("a")}, /*autoRepeat=*/true));
  EXPECT_FALSE(press({0x6F, Qt::Key_Up, QString()}));
  EXPECT_EQ(page->passedKeys, (QList<int>{Qt::Key_A, Qt::Key_Up}));
}

// Disabling stops the reports but not the consumption: a scan made meanwhile must not leak its
// keys to the page.
TEST_F(UsbScannerListenerTest, WhileDisabledCodesAreConsumedAndDropped) {
  listener->setScanEnabled(false);
  typeBurst({{kX11A, Qt::Key_A, QStringLiteral("a")},
             {kX11S, Qt::Key_S, QStringLiteral("s")},
             {kX11D, Qt::Key_D, QStringLiteral("d")},
             enter()});
  EXPECT_TRUE(codes.isEmpty());
  EXPECT_TRUE(page->passedKeys.isEmpty());

  // Turning it on discards what was half collected.
  typeBurst({{kX11A, Qt::Key_A, QStringLiteral("a")}, {kX11S, Qt::Key_S, QStringLiteral("s")}});
  // The clock does not move here, so the key gap cannot be what clears the buffer. If "as"
  // survived, the next burst would complete "asd" and report it; with it gone, "d" alone is too
  // short.
  listener->setScanEnabled(true);
  typeBurst({{kX11D, Qt::Key_D, QStringLiteral("d")}, enter()});
  EXPECT_TRUE(codes.isEmpty());
  wait(500);
  typeBurst({{kX11D, Qt::Key_D, QStringLiteral("d")},
             {kX11A, Qt::Key_A, QStringLiteral("a")},
             {kX11D, Qt::Key_D, QStringLiteral("d")},
             enter()});
  EXPECT_EQ(codes, QStringList{QStringLiteral("dad")});
}

TEST_F(UsbScannerListenerTest, LosingTheFocusDiscardsAHalfCode) {
  typeBurst({{kX11A, Qt::Key_A, QStringLiteral("a")}, {kX11S, Qt::Key_S, QStringLiteral("s")}});
  // The focus goes away and comes back with no time passing, so only the focus loss can discard
  // "as". Otherwise the "d" that follows would complete a code of three characters.
  field->setFocus();
  listener->setFocus();
  typeBurst({{kX11D, Qt::Key_D, QStringLiteral("d")}, enter()});
  EXPECT_TRUE(codes.isEmpty());
}

TEST_F(UsbScannerListenerTest, TakesBackOnlyAFreeFocus) {
  field->setFocus();
  listener->reclaimFocus();
  EXPECT_TRUE(field->hasFocus());

  // Nothing focused: the focus is free.
  field->clearFocus();
  listener->reclaimFocus();
  EXPECT_TRUE(listener->hasFocus());
}

TEST_F(UsbScannerListenerTest, DoesNotTakeTheFocusUnderAnOverlayDialog) {
  auto* content = new QLineEdit;
  AppDialogOverlay* overlay = AppDialogOverlay::open(page, content, {.animate = false});
  testing::processEvents();
  content->setFocus();
  ASSERT_FALSE(listener->hasFocus());
  // Leaves no widget focused, so the open overlay is the only thing left that keeps reclaimFocus()
  // from taking the focus.
  content->clearFocus();
  testing::processEvents();
  listener->reclaimFocus();
  EXPECT_FALSE(listener->hasFocus());

  overlay->dismiss();
  // Dismissal needs the event loop to run before the listener may have the focus again.
  testing::processEvents(6);
  listener->reclaimFocus();
  EXPECT_TRUE(listener->hasFocus());
}

TEST_F(UsbScannerListenerTest, DoesNotTakeTheFocusUnderAModalWindow) {
  // The dialog lives on the stack with page as its parent. It is destroyed when the test body
  // ends, before TearDown deletes page, so it is not deleted twice.
  QDialog dialog(page);
  dialog.setModal(true);
  // show() returns at once, while exec() would block the test in its own event loop.
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  testing::processEvents();
  page->setFocus();
  // With page and listener both without focus, the modal window is what has to hold the listener
  // back.
  listener->clearFocus();
  listener->reclaimFocus();
  EXPECT_FALSE(listener->hasFocus());
}

// The physical key comes first: keycode 38 gives 'a' even when the layout produced "ش". For keys
// outside the maps the typed text is the fallback, and the rows show "[" accepted but "ج", "é", an
// empty text and the two-character "ab" refused.
TEST(ScannerKeyMapTest, CharactersByPhysicalKey) {
  struct Case {
    quint32 usage;
    QString text;
    bool shift;
    std::optional<QChar> expected;
  };
  const Case cases[] = {
      {hidUsageFromX11Keycode(38), QStringLiteral("ش"), false, QChar(u'a')},
      {hidUsageFromX11Keycode(38), QStringLiteral("ِ"), true, QChar(u'A')},
      {hidUsageFromX11Keycode(52), QString(), false, QChar(u'z')},
      {hidUsageFromX11Keycode(19), QStringLiteral("٠"), false, QChar(u'0')},
      {hidUsageFromX11Keycode(10), QString(), true, QChar(u'!')},
      {hidUsageFromX11Keycode(20), QString(), true, QChar(u'_')},
      {hidUsageFromX11Keycode(61), QString(), true, QChar(u'?')},
      {hidUsageFromX11Keycode(65), QString(), true, QChar(u' ')},
      {hidUsageFromX11Keycode(87), QString(), true, QChar(u'1')},  // numpad 1, Shift ignored
      {hidUsageFromX11Keycode(106), QString(), false, QChar(u'/')},  // numpad divide
      {hidUsageFromX11Keycode(63), QString(), false, QChar(u'*')},  // numpad multiply
      {hidUsageFromX11Keycode(34), QStringLiteral("["), false, QChar(u'[')},  // outside the maps
      {hidUsageFromX11Keycode(34), QStringLiteral("ج"), false, std::nullopt},
      {0, QStringLiteral("é"), false, std::nullopt},
      {0, QString(), false, std::nullopt},  // a dead key
      {0, QStringLiteral("ab"), false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.usage).arg(c.text).toStdString());
    EXPECT_EQ(scannerCharacterFor(c.usage, c.text, c.shift), c.expected);
  }
}

// Both platforms' codes are brought to one usage number, so the character map is needed only once.
// The 0x100 bit marks an extended key: 0x135 is the numpad divide, not the main slash key 0x35.
TEST(ScannerKeyMapTest, WindowsScanCodesMeetTheSameKeys) {
  EXPECT_EQ(hidUsageFromWindowsScanCode(0x1E), hidUsageFromX11Keycode(38));  // A
  EXPECT_EQ(hidUsageFromWindowsScanCode(0x02), hidUsageFromX11Keycode(10));  // 1
  EXPECT_EQ(hidUsageFromWindowsScanCode(0x135), hidUsageFromX11Keycode(106));  // numpad divide
  // Zero stands for a key the table does not map.
  EXPECT_EQ(hidUsageFromWindowsScanCode(0x148), 0u);  // up arrow
}

TEST(ScannerKeyMapTest, TerminatorsAreEnterNumpadEnterAndTab) {
  EXPECT_TRUE(isScannerTerminator(hidUsageFromX11Keycode(36)));
  EXPECT_TRUE(isScannerTerminator(hidUsageFromX11Keycode(104)));
  EXPECT_TRUE(isScannerTerminator(hidUsageFromX11Keycode(23)));
  EXPECT_TRUE(isScannerTerminator(hidUsageFromWindowsScanCode(0x11C)));
  // Keycode 65 is the space bar, which is a character of the code and does not end it.
  EXPECT_FALSE(isScannerTerminator(hidUsageFromX11Keycode(65)));
  // An unmapped key has usage 0 and must not cut a code short.
  EXPECT_FALSE(isScannerTerminator(0));
}

}  // namespace
}  // namespace quorvi
