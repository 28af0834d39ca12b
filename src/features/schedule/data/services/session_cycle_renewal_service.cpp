/*
 * Chains the round, engine and billing services for one owner, letting an exception from any step
 * stop the later ones.
 */
#include "features/schedule/data/services/session_cycle_renewal_service.h"

#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/schedule/data/services/schedule_engine.h"
#include "features/schedule/data/services/session_cycle_round_service.h"
#include "features/schedule/domain/services/materialization_policy.h"

#include <stdexcept>

namespace quorvi {

SessionCycleRenewalService::SessionCycleRenewalService(Dependencies deps) : deps_(std::move(deps)) {}

void SessionCycleRenewalService::renew(const std::optional<QString>& groupId,
                                       const std::optional<QString>& studentId) {
  // Equal flags mean both ids or neither; throwing here comes before any write.
  if (groupId.has_value() == studentId.has_value())
    throw std::invalid_argument("Exactly one of groupId or studentId is required.");
  // Materialising and package opening share this one instant.
  const QDateTime now = deps_.clock();
  // Goes first so that materialising already sees the new round start.
  deps_.rounds->renew(groupId, studentId);
  (void)deps_.engine->ensureMaterialized(now, MaterializationPolicy::horizonEnd(now), groupId, studentId);
  if (deps_.reconciler != nullptr) (void)deps_.reconciler->openNextPrepaidPackages(now, groupId, studentId);
}

}  // namespace quorvi
