#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>

namespace quorvi {

/// The colour rules of the performance report: a rise, a warning, and no
/// change. A fall is the theme's error colour.
class PerformanceColors final {
public:
  [[nodiscard]] static QColor positive(const AppColorScheme& scheme);
  [[nodiscard]] static QColor caution(const AppColorScheme& scheme);
  [[nodiscard]] static QColor neutral(const AppColorScheme& scheme);
  /// The rules over the current theme.
  [[nodiscard]] static QColor positive();
  [[nodiscard]] static QColor caution();
  [[nodiscard]] static QColor neutral();
};

}  // namespace quorvi
