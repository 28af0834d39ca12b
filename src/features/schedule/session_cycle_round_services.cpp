/*
 * Builds the round panel's two callbacks. They capture nothing and ask the service locator again
 * on each use, so a panel that outlives an account scope holds no pointer into it.
 */
#include "features/schedule/session_cycle_round_services.h"

#include "core/di/service_locator.h"
#include "features/schedule/data/services/session_cycle_renewal_service.h"
#include "features/schedule/data/services/session_cycle_round_service.h"

namespace quorvi {

SessionCycleRoundPanel::Dependencies sessionCycleRoundPanelServicesFromContainer() {
  SessionCycleRoundPanel::Dependencies deps;
  deps.status = [](const std::optional<QString>& groupId,
                   const std::optional<QString>& studentId) -> std::optional<SessionCycleRoundStatus> {
    // Looked up at each read: outside an account scope there is no round.
    if (!sl().isRegistered<SessionCycleRoundService>()) return std::nullopt;
    return sl().get<SessionCycleRoundService>().status(groupId, studentId);
  };
  // Has no fallback like the one in status: the renewal service must be registered whenever this
  // is called.
  deps.renew = [](const std::optional<QString>& groupId, const std::optional<QString>& studentId) {
    sl().get<SessionCycleRenewalService>().renew(groupId, studentId);
  };
  return deps;
}

}  // namespace quorvi
