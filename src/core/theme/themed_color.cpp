#include "core/theme/themed_color.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_color_remap.h"

namespace quorvi {

ThemedColor::ThemedColor(const QColor& color) : color_(color), takenIn_(AppTheme::current().scheme.brightness) {}

QColor ThemedColor::now() const {
  const AppColorScheme& current = AppTheme::current().scheme;
  if (current.brightness == takenIn_) return color_;
  return ThemeColorRemap(AppColorScheme::forBrightness(takenIn_), current).color(color_).value_or(color_);
}

}  // namespace quorvi
