#pragma once

#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"

#include <optional>

namespace quorvi::themetext {

/// The font of a type role of the current theme, optionally at another size
/// and weight ("titleMedium at size 17, weight 700").
inline QFont roleFont(AppTextStyle AppTextTheme::*role, std::optional<double> size = std::nullopt,
                      std::optional<int> weight = std::nullopt) {
  AppTextStyle style = AppTheme::current().textTheme.*role;
  if (size) style.size = *size;
  if (weight) style.weight = *weight;
  return style.font();
}

inline StyledText::FontFn font(AppTextStyle AppTextTheme::*role, std::optional<double> size = std::nullopt,
                               std::optional<int> weight = std::nullopt) {
  return [role, size, weight] { return roleFont(role, size, weight); };
}

/// A colour role of the current scheme at `opacity`.
inline StyledText::ColorFn color(QColor AppColorScheme::*role, double opacity = 1.0) {
  return [role, opacity] {
    return AppColorScheme::withOpacity(AppTheme::current().scheme.*role,
                                       (AppTheme::current().scheme.*role).alphaF() * opacity);
  };
}

/// `over` with its opacity painted on the opaque `base`, flattened.
inline QColor flatten(QColor over, QColor base) {
  const double a = over.alphaF();
  return QColor::fromRgbF(float(over.redF() * a + base.redF() * (1 - a)),
                          float(over.greenF() * a + base.greenF() * (1 - a)),
                          float(over.blueF() * a + base.blueF() * (1 - a)), 1.0f);
}

}  // namespace quorvi::themetext
