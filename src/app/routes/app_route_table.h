#pragma once

#include "core/router/route_table.h"

#include <QString>

namespace quorvi {

/// The application's route table: every feature's routes in matching
/// order, then the shell's five branches. `/splash` sends on to
/// `initialLocation`.
[[nodiscard]] RouteTable appRouteTable(const QString& initialLocation);

}  // namespace quorvi
