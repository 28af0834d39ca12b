#include "core/router/current_workspace_context.h"

#include "core/di/injection_container.h"
#include "core/access/workspace_session_service.h"

namespace quorvi {

std::optional<WorkspaceContext> currentWorkspaceContext() {
  if (!liveAccountUid()) return std::nullopt;
  ServiceLocator& locator = sl();
  if (!locator.isRegistered<WorkspaceSessionService>()) return std::nullopt;
  try {
    return locator.get<WorkspaceSessionService>().currentContext();
  } catch (const std::exception&) {
    // A service that cannot be built has no context to offer.
    return std::nullopt;
  }
}

}  // namespace quorvi
