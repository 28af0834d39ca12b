#pragma once

// Shared set-up of the shared UI kit's widget tests: a themed offscreen
// window in a chosen language and brightness, motion off unless a test
// turns it on, and a wait helper.

#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "l10n/display_language.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace quorvi::uikit {

/// Runs the event loop until `done` holds or `timeoutMs` passes. It looks
/// again as soon as events arrive (and every 2 ms, for what another thread
/// changes without posting one), after the events they posted in turn: a
/// widget shown from a handler shows a turn later.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  if (done()) return true;
  const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
  QTimer wake;
  wake.start(2);
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (done()) return true;
    if (deadline.hasExpired()) return false;
  }
}

/// Sets the display language and applies the matching theme.
inline void useTheme(bool english, bool dark) {
  followDisplayLanguage();
  localeNotifier().setValue(QLocale(english ? QLocale::English : QLocale::Arabic));
  ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(english ? QLocale::English : QLocale::Arabic), dark));
  testing::processEvents();
}

/// While `shown` stays on screen: runs `check` in Arabic light, after a
/// switch to English dark and after the switch back, as the app switches
/// (the language, then the new language's theme), and renders `shown` to
/// `<shot>_ar.png` and `<shot>_en.png` of the screenshot folder.
inline void acrossLanguageAndThemeSwitches(QWidget& shown, const QString& shot,
                                           const std::function<void(const char* when)>& check) {
  useTheme(false, false);
  check("Arabic, light");
  testing::renderToPng(shown, testing::screenshotPath(shot + QStringLiteral("_ar.png")));
  useTheme(true, true);
  check("switched to English, dark");
  testing::renderToPng(shown, testing::screenshotPath(shot + QStringLiteral("_en.png")));
  useTheme(false, false);
  check("back to Arabic, light");
}

/// A shown page (offscreen) with a vertical layout, in Arabic light unless a
/// test switches.
class UiKitTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    useTheme(false, false);
    window = new QWidget();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(800, 600);
    layout = new QVBoxLayout(window);
    window->show();
    QApplication::setActiveWindow(window);
    testing::processEvents();
  }
  void TearDown() override {
    delete window;
    window = nullptr;
    testing::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReduceMotion::setEnabled(false);
    useTheme(false, false);
  }

  /// Adds `w` to the page and lays the page out.
  template <class W>
  W* place(W* w) {
    layout->addWidget(w);
    settle();
    return w;
  }
  void settle() {
    if (window->layout() != nullptr) window->layout()->activate();
    testing::processEvents();
  }

public:
  QWidget* window = nullptr;
  QVBoxLayout* layout = nullptr;
};

}  // namespace quorvi::uikit
