#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/session_cycle_read_repository.h"

namespace quorvi {

/// Every session cycle of a student; forwards to the repository.
class GetStudentSessionCycleHistory final : public UseCase<std::vector<SessionCycleSummary>, QString> {
public:
  explicit GetStudentSessionCycleHistory(SessionCycleReadRepository& repository) : repository_(repository) {}
  Result<std::vector<SessionCycleSummary>> call(const QString& studentId) override {
    return repository_.getStudentCycleHistory(studentId);
  }

private:
  SessionCycleReadRepository& repository_;
};

}  // namespace quorvi
