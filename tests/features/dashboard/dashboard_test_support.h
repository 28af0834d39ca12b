/*
 * Puts the whole application into one language and brightness, with motion reduced, so that
 * widgets built afterwards start in that state.
 */
#pragma once

// The dashboard's tests in a chosen language and theme.
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QApplication>

namespace quorvi::testing {

inline void useDashboardLanguage(const char* lang, bool dark = false) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  // The theme is built from the notifier's value, so the locale has to be set before this call.
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

}  // namespace quorvi::testing
