#pragma once

#include "core/router/route_redirect.h"
#include "features/workspace/domain/permission_service.h"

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
    WorkspaceContext context;
    context.workspaceId = QStringLiteral("ws-1");
    context.membershipId = QStringLiteral("m-1");
    context.role = role;
    context.status = status;
    context.permissions = std::move(permissions);
    return context;
  }
};

}  // namespace quorvi::testing
