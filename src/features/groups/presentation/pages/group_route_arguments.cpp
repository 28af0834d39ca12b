/*
 * Copies the group out of a route's extra, or yields nothing for another type.
 */
#include "features/groups/presentation/pages/group_route_arguments.h"

namespace quorvi {

std::optional<StudentGroup> extraGroup(const RouteState& state) {
  if (const StudentGroup* group = state.extraAs<StudentGroup>()) return *group;
  return std::nullopt;
}

}  // namespace quorvi
