#pragma once

#include "core/error/result.h"
#include "features/groups/domain/student_group.h"

#include <QString>

#include <vector>

namespace quorvi {

/// The teacher's groups, each with its live member count.
class GroupsRepository {
public:
  virtual ~GroupsRepository() = default;

  /// The teacher's groups that are not deleted, in stored order; an empty
  /// list when the account may not view groups.
  [[nodiscard]] virtual Result<std::vector<StudentGroup>> getGroups(const QString& teacherId) = 0;

  /// The group with `groupId` (deleted groups included); a failure when
  /// there is none, it cannot be read or the account may not view groups.
  [[nodiscard]] virtual Result<StudentGroup> getGroupById(const QString& groupId) = 0;
};

}  // namespace quorvi
