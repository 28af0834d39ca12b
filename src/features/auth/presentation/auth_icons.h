/*
 * Names the icons of the sign-in screens as compile-time constants, each pairing a glyph code with
 * the rounded style, so that widgets refer to them by purpose.
 */
#pragma once

#include "core/widgets/icons/material_icon.h"

namespace quorvi::auth_icons {

inline constexpr MaterialIcon mail{0xe158, MaterialIconStyle::rounded};
inline constexpr MaterialIcon visibility{0xe8f4, MaterialIconStyle::rounded};
inline constexpr MaterialIcon visibilityOff{0xe8f5, MaterialIconStyle::rounded};
inline constexpr MaterialIcon arrowBack{0xe5c4, MaterialIconStyle::rounded, true};
inline constexpr MaterialIcon warningTriangle{0xe002, MaterialIconStyle::rounded};
inline constexpr MaterialIcon apple{0xe88e, MaterialIconStyle::rounded};

}  // namespace quorvi::auth_icons
