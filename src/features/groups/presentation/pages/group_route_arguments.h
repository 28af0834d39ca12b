#pragma once

#include "core/router/route_state.h"
#include "features/groups/domain/student_group.h"

#include <optional>

namespace quorvi {

/// The group routes: the extra when it is a group.
[[nodiscard]] std::optional<StudentGroup> extraGroup(const RouteState& state);

}  // namespace quorvi
