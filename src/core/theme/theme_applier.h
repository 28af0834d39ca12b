#pragma once

class QApplication;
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
};

}  // namespace quorvi
