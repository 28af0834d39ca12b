#pragma once

#include "core/error/failures.h"
#include "features/groups/domain/student_group.h"

#include <optional>

namespace quorvi {

/// A stored group edit. The row is saved; when re-pricing its coming
/// monthly dues failed afterwards, `repricingFailure` says why, and
/// `GroupsRepository::repriceUpcomingDues` may be asked again.
struct GroupUpdate {
  StudentGroup group;
  std::optional<Failure> repricingFailure;
};

}  // namespace quorvi
