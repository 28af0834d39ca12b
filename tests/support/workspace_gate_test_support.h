#pragma once

// The workspace gate in the states a write must be checked against.
#include "core/access/workspace_session_service.h"

#include <memory>

namespace quorvi::testing {

/// A gate the backend has answered with `context`.
[[nodiscard]] inline std::unique_ptr<WorkspaceSessionService> resolvedWorkspaceGate(const WorkspaceContext& context) {
  auto gate = std::make_unique<WorkspaceSessionService>();
  gate->setCurrentContext(context);
  return gate;
}

/// A gate still waiting for the backend, knowing `lastKnown` from the last run.
[[nodiscard]] inline std::unique_ptr<WorkspaceSessionService> unresolvedWorkspaceGate(const WorkspaceContext& lastKnown) {
  WorkspaceSessionService::Dependencies deps;
  deps.lastKnown = lastKnown;
  return std::make_unique<WorkspaceSessionService>(std::move(deps));
}

}  // namespace quorvi::testing
