/*
 * Picks report colours by theme brightness; the overloads without arguments read the current theme
 * on each call, so painting code should call them afresh instead of keeping the result.
 */
#include "features/reports/presentation/widgets/performance_report/performance_colors.h"

#include "core/theme/app_theme.h"

namespace quorvi {

QColor PerformanceColors::positive(const AppColorScheme& scheme) {
  return scheme.isDark() ? QColor(0xFF81C784u) : QColor(0xFF1C9A66u);
}

QColor PerformanceColors::caution(const AppColorScheme& scheme) {
  return scheme.isDark() ? QColor(0xFFFFD54Fu) : QColor(0xFFFF6F00u);
}

// A scheme may leave onSurfaceVariant unset, which shows as an invalid QColor; onSurface then
// takes its place.
QColor PerformanceColors::neutral(const AppColorScheme& scheme) {
  return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

QColor PerformanceColors::positive() { return positive(AppTheme::current().scheme); }
QColor PerformanceColors::caution() { return caution(AppTheme::current().scheme); }
QColor PerformanceColors::neutral() { return neutral(AppTheme::current().scheme); }

}  // namespace quorvi
