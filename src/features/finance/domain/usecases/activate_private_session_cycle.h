/*
 * Passes a student id and an activation time on to the repository and returns its result as it is.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/session_cycle_activation_repository.h"

namespace quorvi {

struct ActivatePrivateSessionCycleParams {
  QString studentId;
  QDateTime activatedAt;
  friend bool operator==(const ActivatePrivateSessionCycleParams&, const ActivatePrivateSessionCycleParams&) = default;
};

/// Opens the first prepaid package of a private student; forwards to the
/// repository.
class ActivatePrivateSessionCycle final : public UseCase<Unit, ActivatePrivateSessionCycleParams> {
public:
  explicit ActivatePrivateSessionCycle(SessionCycleActivationRepository& repository) : repository_(repository) {}
  Result<Unit> call(const ActivatePrivateSessionCycleParams& params) override {
    // The repository takes the time first and the student second, the reverse of the field order
    // in the params.
    return repository_.activatePrivate(params.activatedAt, params.studentId);
  }

private:
  SessionCycleActivationRepository& repository_;
};

}  // namespace quorvi
