/*
 * Builds a shown page holding a UsbScannerListener and a line edit, and offers helpers that send
 * it synthetic key presses. Keys the listener does not consume bubble up to the page, which
 * records them, while scanned codes are collected in a list. Time comes from a fixed clock, so the
 * pace of a burst does not depend on the machine.
 */
#pragma once

#include "core/input/barcode/usb_scanner_listener.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimeZone>
#include <QVBoxLayout>

namespace quorvi {

// X11 keycodes (evdev + 8) of the keys used below.
constexpr quint32 kX11A = 38;
constexpr quint32 kX11S = 39;
constexpr quint32 kX11D = 40;
constexpr quint32 kX11Digit1 = 10;
constexpr quint32 kX11Digit2 = 11;
constexpr quint32 kX11Return = 36;
constexpr quint32 kX11Tab = 23;
constexpr quint32 kX11KeypadEnter = 104;

/// A page that records the key presses its children pass on.
class KeyRecordingPage : public QWidget {
public:
  QList<int> passedKeys;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    passedKeys.append(event->key());
    // Accepting stops the event here, so it does not travel on to a further parent.
    event->accept();
  }
};

// One key press as a layout delivers it: keycode is the physical key, while qtKey and text are
// what the layout makes of it.
struct ScannerKey {
  quint32 keycode;
  int qtKey;
  QString text;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class UsbScannerListenerTest : public ::testing::Test {
protected:
  void SetUp() override {
    page = new KeyRecordingPage;
    auto* layout = new QVBoxLayout(page);
    listener = new UsbScannerListener({}, clock.fn(), page);
    field = new QLineEdit(page);
    layout->addWidget(listener);
    layout->addWidget(field);
    listener->setOnScanned([this](const QString& code) { codes.append(code); });
    page->resize(400, 300);
    page->show();
    QApplication::setActiveWindow(page);
    // The listener takes the focus only after it is shown, so events must run before a test
    // starts.
    testing::processEvents();
  }
  // The listener, the field and the layout are children of page and go with it.
  void TearDown() override { delete page; }

  void wait(int ms) { clock.set(clock.now().addMSecs(ms)); }

  /// Sends one key press to the listener; true when it was consumed there.
  bool press(const ScannerKey& key, bool autoRepeat = false) {
    // An ignored key event propagates to the parent widget, so an unchanged count means that the
    // listener kept it.
    const int before = page->passedKeys.size();
    // The keycode goes in as the native scan code; the native virtual key and native modifiers
    // stay 0.
    QKeyEvent event(QEvent::KeyPress, key.qtKey, key.modifiers, key.keycode, 0, 0, key.text, autoRepeat);
    QApplication::sendEvent(listener, &event);
    return page->passedKeys.size() == before;
  }
  void typeBurst(const QList<ScannerKey>& keys) {
    for (const ScannerKey& key : keys) {
      // 10 ms between keys is reader speed, and the clock keeps that pace across successive bursts
      // unless a test waits in between.
      wait(10);
      press(key);
    }
  }
  static ScannerKey enter() { return {kX11Return, Qt::Key_Return, QStringLiteral("\r")}; }

  testing::FixedClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc())};
  KeyRecordingPage* page = nullptr;
  UsbScannerListener* listener = nullptr;
  QLineEdit* field = nullptr;
  QStringList codes;
};

}  // namespace quorvi
