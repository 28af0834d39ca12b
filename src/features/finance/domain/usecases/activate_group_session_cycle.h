#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/session_cycle_activation_repository.h"

namespace quorvi {

struct ActivateGroupSessionCycleParams {
  QString groupId;
  QDateTime activatedAt;
  friend bool operator==(const ActivateGroupSessionCycleParams&, const ActivateGroupSessionCycleParams&) = default;
};

/// Opens the first prepaid package of every current member of a group;
/// forwards to the repository.
class ActivateGroupSessionCycle final : public UseCase<Unit, ActivateGroupSessionCycleParams> {
public:
  explicit ActivateGroupSessionCycle(SessionCycleActivationRepository& repository) : repository_(repository) {}
  Result<Unit> call(const ActivateGroupSessionCycleParams& params) override {
    return repository_.activateGroup(params.activatedAt, params.groupId);
  }

private:
  SessionCycleActivationRepository& repository_;
};

}  // namespace quorvi
