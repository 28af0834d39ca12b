#pragma once

#include "core/access/workspace_context.h"

#include <optional>

namespace quorvi {

/// The current workspace context: none unless an account scope is live and
/// holds the workspace session service; then that service's context (itself
/// none until the membership is resolved, or without a workspace).
[[nodiscard]] std::optional<WorkspaceContext> currentWorkspaceContext();

}  // namespace quorvi
