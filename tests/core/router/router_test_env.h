#pragma once

#include "core/router/route_redirect.h"
#include "features/workspace/domain/permission_service.h"
#include "workspace_test_support.h"

#include <optional>

namespace quorvi::testing {

// A sign-in state and workspace context that a test sets; the redirect
// reads them through `environment()`.
struct FakeRouterWorld {
  bool signedIn = true;
  std::optional<WorkspaceContext> context;

  [[nodiscard]] RedirectEnvironment environment() {
    RedirectEnvironment env;
    env.isSignedIn = [this] { return signedIn; };
    env.workspaceContext = [this] { return context; };
    env.can = [](const WorkspaceContext& c, WorkspacePermission p) { return PermissionService().can(c, p); };
    return env;
  }

  static WorkspaceContext member(WorkspaceRole role, WorkspaceMemberStatus status,
                                 WorkspacePermissionSet permissions = {}) {
    return workspaceMember(role, status, std::move(permissions));
  }
};

}  // namespace quorvi::testing
