/*
 * Reads a stored colour back in the scheme current at the time of the call, remapping it when the
 * brightness has changed since it was taken.
 */
#include "core/theme/themed_color.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_color_remap.h"

namespace quorvi {

ThemedColor::ThemedColor(const QColor& color) : color_(color), takenIn_(AppTheme::current().scheme.brightness) {}

ThemedColor ThemedColor::fixed(const QColor& color) {
  ThemedColor out;
  out.color_ = color;
  out.kind_ = Kind::fixed;
  return out;
}

ThemedColor ThemedColor::role(QColor AppColorScheme::*role) {
  ThemedColor out;
  // A null pointer falls back to Kind::taken, so now() never reads through it.
  out.kind_ = role != nullptr ? Kind::role : Kind::taken;
  out.role_ = role;
  return out;
}

QColor ThemedColor::now() const {
  if (kind_ == Kind::fixed) return color_;
  const AppColorScheme& current = AppTheme::current().scheme;
  if (kind_ == Kind::role) return current.*role_;
  if (current.brightness == takenIn_) return color_;
  // The given colour stands when the remap returns nothing.
  return ThemeColorRemap(AppColorScheme::forBrightness(takenIn_), current).color(color_).value_or(color_);
}

}  // namespace quorvi
