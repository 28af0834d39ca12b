#pragma once

#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"

#include "test_support.h"

#include <QApplication>
#include <QLocale>

namespace quorvi::testing {

/// Puts the app in `lang` ("ar" or "en") with the light or dark theme.
inline void useSessionsLanguage(const char* lang, bool dark = false) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

inline QString sessionsShot(const QString& what, const char* lang, bool dark) {
  return screenshotPath(QStringLiteral("sessions_%1_%2_%3.png")
                            .arg(what, QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

}  // namespace quorvi::testing
