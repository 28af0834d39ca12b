#pragma once

// Screenshots of the private student screens in both languages and both
// themes: the app's language, direction and theme for one picture, and the
// Arabic light app back afterwards.
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QApplication>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <functional>

namespace quorvi::testing {

struct PrivateScreenLook {
  bool english = false;
  bool dark = false;
  [[nodiscard]] QString suffix() const {
    return QString::fromLatin1(english ? "en" : "ar") + QString::fromLatin1(dark ? "_dark" : "_light");
  }
  [[nodiscard]] QLocale locale() const { return english ? QLocale(QLocale::English) : QLocale(QLocale::Arabic); }
  [[nodiscard]] Qt::LayoutDirection direction() const { return english ? Qt::LeftToRight : Qt::RightToLeft; }
  /// Gives `w` this look's language and direction.
  void dress(QWidget& w) const {
    w.setLocale(locale());
    w.setLayoutDirection(direction());
  }
};

inline void usePrivateScreenLook(const PrivateScreenLook& look) {
  AppFonts::registerBundledFonts();
  localeNotifier().setValue(look.locale());
  QApplication::setLayoutDirection(look.direction());
  ThemeApplier::apply(*qApp, AppTheme::forLocale(look.locale(), look.dark));
}

/// Runs `shoot` in the four looks, motion off, then restores Arabic light.
inline void forEachPrivateScreenLook(const std::function<void(const PrivateScreenLook&)>& shoot) {
  ReduceMotion::setEnabled(true);
  for (const bool dark : {false, true})
    for (const bool english : {true, false}) {
      const PrivateScreenLook look{english, dark};
      usePrivateScreenLook(look);
      shoot(look);
    }
  usePrivateScreenLook({});
  ReduceMotion::setEnabled(false);
}

}  // namespace quorvi::testing
