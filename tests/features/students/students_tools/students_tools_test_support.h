#pragma once

// Language, theme, a host window and reader keys for the students tools' tests.
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"

#include "test_support.h"

#include <QApplication>
#include <QKeyEvent>

namespace quorvi::testing {

inline void useStudentsToolsLanguage(const char* lang, bool dark = false) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

inline QString studentsToolsShot(const QString& what, const char* lang, bool dark) {
  return screenshotPath(QStringLiteral("students_tools_%1_%2_%3.png")
                            .arg(what, QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

/// A shown top-level window that sheets and pages open over.
inline QWidget* studentsToolsHost(QSize size = {900, 820}) {
  auto* host = new QWidget;
  host->setObjectName(QStringLiteral("StudentsToolsHost"));
  host->setAutoFillBackground(true);
  host->resize(size);
  host->setAttribute(Qt::WA_DontShowOnScreen, true);
  host->show();
  QApplication::setActiveWindow(host);
  processEvents();
  return host;
}

/// Types `code` as a keyboard-wedge reader does (digits only, 10 ms apart on
/// `clock`), then Enter, into `target`.
inline void typeReaderBurst(QWidget* target, FixedClock& clock, const QString& code) {
  for (const QChar c : code) {
    clock.set(clock.now().addMSecs(10));
    const int digit = c.digitValue();
    // X11 keycodes of the digit row: "1" is 10 ... "9" is 18, "0" is 19.
    const quint32 keycode = digit == 0 ? 19u : quint32(9 + digit);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, keycode, 0, 0, QString(c));
    QApplication::sendEvent(target, &press);
  }
  clock.set(clock.now().addMSecs(10));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0, 0, QStringLiteral("\r"));
  QApplication::sendEvent(target, &enter);
}

}  // namespace quorvi::testing
