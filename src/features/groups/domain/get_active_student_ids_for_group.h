#pragma once

#include "core/usecases/usecase.h"
#include "features/groups/domain/groups_repository.h"

namespace quorvi {

/// The student ids of a group's open memberships; forwards to the repository.
class GetActiveStudentIdsForGroup final : public UseCase<QStringList, QString> {
public:
  explicit GetActiveStudentIdsForGroup(GroupsRepository& repository) : repository_(repository) {}
  Result<QStringList> call(const QString& groupId) override { return repository_.getActiveStudentIdsForGroup(groupId); }

private:
  GroupsRepository& repository_;
};

}  // namespace quorvi
