#pragma once

#include "core/startup/quorvi_startup_initializer.h"

namespace quorvi {

/// The services of the running application (container, preferences,
/// platform stand-ins). Pieces of later areas that do not exist yet log and
/// do nothing.
[[nodiscard]] StartupServices defaultStartupServices();

}  // namespace quorvi
