#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>

namespace quorvi {

enum class StatusTone { success, warning, error, neutral };

/// A tone's background and foreground.
struct StatusToneColorPair {
  QColor background;
  QColor foreground;
  bool operator==(const StatusToneColorPair&) const = default;
};

/// The colour pair of a tone, from the scheme (with the scheme's fallback
/// role where the first one is not defined).
struct StatusToneColors {
  [[nodiscard]] static StatusToneColorPair colors(StatusTone tone, const AppColorScheme& scheme);
};

}  // namespace quorvi
