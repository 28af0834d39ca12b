#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>

namespace quorvi {

/// Two derived surfaces shared by many components.
struct QuorviSurfaces {
  /// The fill of every card-like surface.
  [[nodiscard]] static QColor card(const AppColorScheme& scheme) {
    return scheme.isDark() ? scheme.surfaceContainer : scheme.surfaceContainerLowest;
  }
  /// The fill of field surfaces that a component paints itself. In the light
  /// scheme this differs on purpose from the themed input field (white).
  [[nodiscard]] static QColor field(const AppColorScheme& scheme) {
    return scheme.isDark() ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow;
  }
};

}  // namespace quorvi
