#pragma once

#include <QPalette>

#include <functional>

class QApplication;
class QColor;
class QString;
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

  /// Gives the palette role `role` of `widget` the colour `pick` takes from
  /// the current theme, now and after every later apply(). A later call for
  /// the same widget and role replaces the earlier pick, so a widget that
  /// changes its colour (a state, a selection) follows the theme in its
  /// latest one.
  static void followColor(QWidget* widget, QPalette::ColorRole role, std::function<QColor(const AppTheme&)> pick);
  /// As followColor(), for the widget's own style sheet.
  static void followStyleSheet(QWidget* widget, std::function<QString(const AppTheme&)> sheet);
};

}  // namespace quorvi
