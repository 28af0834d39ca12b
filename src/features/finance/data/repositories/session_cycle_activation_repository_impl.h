#pragma once

#include "features/finance/domain/repositories/session_cycle_activation_repository.h"

namespace quorvi {

class SessionCycleReconcilerImpl;
class WorkspaceSessionService;

/// Activation through the account's cycle reconciler, behind the finance
/// permission: a refusal writes nothing, any error is a DatabaseFailure
/// with its text.
class SessionCycleActivationRepositoryImpl final : public SessionCycleActivationRepository {
public:
  struct Dependencies {
    SessionCycleReconcilerImpl* reconciler = nullptr;
    /// The permission gate; none refuses every activation.
    const WorkspaceSessionService* session = nullptr;
  };

  explicit SessionCycleActivationRepositoryImpl(Dependencies dependencies) : deps_(dependencies) {}

  [[nodiscard]] Result<Unit> activateGroup(const QDateTime& activatedAt, const QString& groupId) override;
  [[nodiscard]] Result<Unit> activatePrivate(const QDateTime& activatedAt, const QString& studentId) override;

private:
  template <class Activate>
  [[nodiscard]] Result<Unit> activateWith(Activate&& activate);

  Dependencies deps_;
};

}  // namespace quorvi
