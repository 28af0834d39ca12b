/*
 * Both activations hand a small lambda to one shared wrapper, which asks the session for write
 * permission, runs the lambda on the reconciler and turns the outcome into a Result.
 */
#include "features/finance/data/repositories/session_cycle_activation_repository_impl.h"

#include "core/error/failures.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"
#include "core/access/workspace_session_service.h"

#include <exception>

namespace quorvi {

template <class Activate>
Result<Unit> SessionCycleActivationRepositoryImpl::activateWith(Activate&& activate) {
  if (!deps_.session) return failed<Unit>(WorkspacePermissionFailure::instance());
  // An empty refusal means writing is allowed. A set one is the failure itself and goes back
  // unchanged, so the caller sees the gate's own reason.
  if (auto refusal = deps_.session->writeRefusal(WorkspacePermission::manageFinance)) return failed<Unit>(*refusal);
  try {
    activate(*deps_.reconciler);
    return Unit{};
  } catch (const std::exception& e) {
    // The message is read as UTF-8, so text outside ASCII survives.
    return failed<Unit>(DatabaseFailure(QString::fromUtf8(e.what())));
  }
}

Result<Unit> SessionCycleActivationRepositoryImpl::activateGroup(const QDateTime& activatedAt,
                                                                 const QString& groupId) {
  return activateWith([&](SessionCycleReconcilerImpl& r) { r.activateGroupPlan(activatedAt, groupId); });
}

Result<Unit> SessionCycleActivationRepositoryImpl::activatePrivate(const QDateTime& activatedAt,
                                                                   const QString& studentId) {
  return activateWith([&](SessionCycleReconcilerImpl& r) { r.activatePrivatePlan(activatedAt, studentId); });
}

}  // namespace quorvi
