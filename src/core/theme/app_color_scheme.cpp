/*
 * Holds the two fixed colour sets and hands them out by reference. Each set is built by its own
 * function on the first request and then kept in a function-local static, so later requests cost
 * nothing and the references stay valid until the program's static objects are destroyed.
 * forBrightness() only chooses between the two.
 */
#include "core/theme/app_color_scheme.h"

namespace quorvi {

namespace {

// QColor::fromRgb() ignores the top byte and sets alpha to 255, so the six-digit values below come
// out opaque although their alpha bits are zero.
QColor rgb(QRgb value) { return QColor::fromRgb(value); }

// A role left out here would still compile and stay a default-constructed, invalid QColor, so a
// new role needs a line in both builders.
AppColorScheme makeLight() {
  AppColorScheme s;
  s.brightness = AppBrightness::light;
  s.primary = rgb(0x2251C7);
  s.onPrimary = rgb(0xFFFFFF);
  s.primaryContainer = rgb(0xE3EBFF);
  s.onPrimaryContainer = rgb(0x0B1F55);
  s.secondary = rgb(0x0F7F70);
  s.onSecondary = rgb(0xFFFFFF);
  s.secondaryContainer = rgb(0xD3F2EC);
  s.onSecondaryContainer = rgb(0x00201B);
  s.tertiary = rgb(0xB45F0C);
  s.onTertiary = rgb(0xFFFFFF);
  s.tertiaryContainer = rgb(0xFFE6CC);
  s.onTertiaryContainer = rgb(0x3A1D00);
  s.error = rgb(0xD33A3A);
  s.onError = rgb(0xFFFFFF);
  s.errorContainer = rgb(0xFDE3E1);
  s.onErrorContainer = rgb(0x7A0F12);
  s.surface = rgb(0xF5F7FB);
  s.onSurface = rgb(0x0E1730);
  s.surfaceDim = rgb(0xD5DBE6);
  s.surfaceBright = rgb(0xFFFFFF);
  s.surfaceContainerLowest = rgb(0xFFFFFF);
  s.surfaceContainerLow = rgb(0xEFF2F8);
  s.surfaceContainer = rgb(0xE9EDF5);
  s.surfaceContainerHigh = rgb(0xE2E7F0);
  s.surfaceContainerHighest = rgb(0xDAE0EB);
  s.onSurfaceVariant = rgb(0x4A556B);
  s.outline = rgb(0x7D889D);
  s.outlineVariant = rgb(0xDCE2EC);
  s.shadow = rgb(0x14254F);
  s.scrim = rgb(0x000000);
  s.inverseSurface = rgb(0x16213A);
  s.onInverseSurface = rgb(0xEFF2F8);
  s.inversePrimary = rgb(0x94B4FF);
  // Set without rgb(), which would turn any value opaque.
  s.surfaceTint = QColor(Qt::transparent);
  return s;
}

AppColorScheme makeDark() {
  AppColorScheme s;
  s.brightness = AppBrightness::dark;
  s.primary = rgb(0x94B4FF);
  s.onPrimary = rgb(0x06225F);
  s.primaryContainer = rgb(0x1C3C8F);
  s.onPrimaryContainer = rgb(0xDCE6FF);
  s.secondary = rgb(0x6FD8C4);
  s.onSecondary = rgb(0x00382F);
  s.secondaryContainer = rgb(0x0D5246);
  s.onSecondaryContainer = rgb(0xC9F3EA);
  s.tertiary = rgb(0xFFB877);
  s.onTertiary = rgb(0x4A2500);
  s.tertiaryContainer = rgb(0x6B3A08);
  s.onTertiaryContainer = rgb(0xFFE6CC);
  s.error = rgb(0xFF8F87);
  s.onError = rgb(0x5F0B0B);
  s.errorContainer = rgb(0x7A1B1B);
  s.onErrorContainer = rgb(0xFFDAD6);
  s.surface = rgb(0x0B1120);
  s.onSurface = rgb(0xE6EBF5);
  s.surfaceDim = rgb(0x080D1A);
  s.surfaceBright = rgb(0x26324D);
  s.surfaceContainerLowest = rgb(0x080D1A);
  s.surfaceContainerLow = rgb(0x0F1728);
  s.surfaceContainer = rgb(0x141D31);
  s.surfaceContainerHigh = rgb(0x1A253C);
  s.surfaceContainerHighest = rgb(0x222E48);
  s.onSurfaceVariant = rgb(0xA7B1C6);
  s.outline = rgb(0x6B7791);
  s.outlineVariant = rgb(0x263149);
  s.shadow = rgb(0x000000);
  s.scrim = rgb(0x000000);
  s.inverseSurface = rgb(0xE6EBF5);
  s.onInverseSurface = rgb(0x141D31);
  // Mirrors the light scheme: this is the light primary, and the light inversePrimary is the dark
  // primary. Change them in pairs.
  s.inversePrimary = rgb(0x2251C7);
  s.surfaceTint = QColor(Qt::transparent);
  return s;
}

}  // namespace

const AppColorScheme& AppColorScheme::light() {
  // Initialisation of a local static is thread-safe, so simultaneous first calls still build one
  // scheme.
  static const AppColorScheme scheme = makeLight();
  return scheme;
}

const AppColorScheme& AppColorScheme::dark() {
  static const AppColorScheme scheme = makeDark();
  return scheme;
}

const AppColorScheme& AppColorScheme::forBrightness(AppBrightness brightness) {
  return brightness == AppBrightness::dark ? dark() : light();
}

}  // namespace quorvi
