#pragma once

#include <functional>

class QApplication;
class QObject;
class QWidget;

namespace quorvi {

class AppTheme;

/// Puts a theme on the whole application: the AppStyle widget style, the
/// palette, the font (family with its fallback) and the application style
/// sheet, so standard widgets take the theme without styling of their own.
/// Every apply sends PaletteChange/StyleChange to all widgets, and
/// AppTheme::current() returns the theme from then on.
class ThemeApplier final {
public:
  /// Registers the bundled fonts first (once per process).
  static void apply(QApplication& app, const AppTheme& theme);

  /// Re-evaluates the style of `widget` after one of its theme properties
  /// (theme_properties.h) changed.
  static void repolish(QWidget* widget);

  /// Runs `restyle` now and again at the end of every later apply(), while
  /// `owner` lives. Applying the style sheet again resets what widgets set
  /// on themselves (fonts, palettes, minimum sizes) and repolishes children
  /// after their parent hears of it, so the rule for every screen is: what
  /// it styles by hand from the theme, it styles in such a function.
  static void restyleOnApply(QObject* owner, std::function<void()> restyle);
};

}  // namespace quorvi
