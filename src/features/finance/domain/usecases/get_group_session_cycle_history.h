#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/session_cycle_read_repository.h"

namespace quorvi {

/// Every session cycle due of a group; forwards to the repository.
class GetGroupSessionCycleHistory final : public UseCase<std::vector<SessionCycleSummary>, QString> {
public:
  explicit GetGroupSessionCycleHistory(SessionCycleReadRepository& repository) : repository_(repository) {}
  Result<std::vector<SessionCycleSummary>> call(const QString& groupId) override {
    return repository_.getGroupCycleHistory(groupId);
  }

private:
  SessionCycleReadRepository& repository_;
};

}  // namespace quorvi
