#pragma once

// After a switch from one colour scheme to another: which live widgets
// still hold, in a style sheet or palette of their own, a colour of a role
// of the scheme they left that the scheme they are in has no role of, or has
// only in an inverse role (the light primary is the dark inverse primary).
// Such a widget took the colour when it was built and did not follow the
// switch.
#include "core/theme/app_color_scheme.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace quorvi::testing {

/// One line per widget and colour ("Class#objectName: sheet #rrggbb
/// (role, role)"), empty when every live widget follows. Alpha variants
/// count as their role; the fixed colours of AppSemanticColors, colours
/// marked fixed (fixed_color.h) and what a palette inherits from the
/// application's are left out. `skip` leaves out widgets that show a fixed
/// colour on purpose.
[[nodiscard]] std::vector<QString> themeColourLeftovers(const AppColorScheme& before, const AppColorScheme& after,
                                                        const std::function<bool(const QWidget&)>& skip = {});

}  // namespace quorvi::testing
