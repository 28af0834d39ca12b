#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/session_cycle_read_repository.h"

namespace quorvi {

/// Which series of which student.
struct StudentSourceSessionCycleParams {
  QString studentId;
  QString sourceId;
  friend bool operator==(const StudentSourceSessionCycleParams&, const StudentSourceSessionCycleParams&) = default;
};

/// The current cycle of one series of a student; forwards to the repository.
class GetStudentSourceSessionCycle final
    : public UseCase<std::optional<SessionCycleSummary>, StudentSourceSessionCycleParams> {
public:
  explicit GetStudentSourceSessionCycle(SessionCycleReadRepository& repository) : repository_(repository) {}
  Result<std::optional<SessionCycleSummary>> call(const StudentSourceSessionCycleParams& params) override {
    return repository_.getCurrentCycle(params.studentId, params.sourceId);
  }

private:
  SessionCycleReadRepository& repository_;
};

}  // namespace quorvi
