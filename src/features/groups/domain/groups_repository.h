#pragma once

#include "core/error/result.h"
#include "features/groups/domain/student_group.h"

#include <QString>

namespace quorvi {

/// The teacher's groups. (The groups feature gives the whole repository;
/// navigation needs only the lookup by id.)
class GroupsRepository {
public:
  virtual ~GroupsRepository() = default;

  /// The group with `groupId` (deleted groups included); a failure when
  /// there is none or it cannot be read.
  [[nodiscard]] virtual Result<StudentGroup> getGroupById(const QString& groupId) = 0;
};

}  // namespace quorvi
