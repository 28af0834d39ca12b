#pragma once

#include <QColor>

namespace quorvi {

/// Light or dark: which of the two schemes a colour scheme is.
enum class AppBrightness { light, dark };

/// The application's colour scheme: every Material 3 colour role, as plain
/// values. The light and the dark scheme define the same roles; everything
/// drawn in the app takes its colours from one of these (or from the
/// semantic tokens built on it), never from literal colours.
struct AppColorScheme {
  AppBrightness brightness = AppBrightness::light;

  QColor primary;
  QColor onPrimary;
  QColor primaryContainer;
  QColor onPrimaryContainer;
  QColor secondary;
  QColor onSecondary;
  QColor secondaryContainer;
  QColor onSecondaryContainer;
  QColor tertiary;
  QColor onTertiary;
  QColor tertiaryContainer;
  QColor onTertiaryContainer;
  QColor error;
  QColor onError;
  QColor errorContainer;
  QColor onErrorContainer;
  QColor surface;
  QColor onSurface;
  QColor surfaceDim;
  QColor surfaceBright;
  QColor surfaceContainerLowest;
  QColor surfaceContainerLow;
  QColor surfaceContainer;
  QColor surfaceContainerHigh;
  QColor surfaceContainerHighest;
  QColor onSurfaceVariant;
  QColor outline;
  QColor outlineVariant;
  QColor shadow;
  QColor scrim;
  QColor inverseSurface;
  QColor onInverseSurface;
  QColor inversePrimary;
  /// Always transparent: no surface is tinted by elevation.
  QColor surfaceTint;

  [[nodiscard]] bool isDark() const { return brightness == AppBrightness::dark; }
  bool operator==(const AppColorScheme&) const = default;

  /// The fixed light scheme.
  [[nodiscard]] static const AppColorScheme& light();
  /// The fixed dark scheme.
  [[nodiscard]] static const AppColorScheme& dark();
  /// The scheme of the given brightness.
  [[nodiscard]] static const AppColorScheme& forBrightness(AppBrightness brightness);
  /// `dark()` when `isDark`, else `light()`.
  [[nodiscard]] static const AppColorScheme& of(bool isDark) {
    return isDark ? dark() : light();
  }

  /// `color` at `opacity` (0..1): the "role at N %" of the design.
  [[nodiscard]] static QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
  }
};

}  // namespace quorvi
