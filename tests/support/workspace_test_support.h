/*
 * Builds a WorkspaceContext from a role and a status, with optional permissions and workspace id
 * and otherwise fixed values.
 */
#pragma once

// A membership as the backend would report it, for the workspace tests.
#include "core/access/workspace_context.h"

#include <QString>

#include <utility>

namespace quorvi::testing {

// Contexts for different workspaces still share the membership id m-1, so a test that tells
// memberships apart must change it itself.
[[nodiscard]] inline WorkspaceContext workspaceMember(WorkspaceRole role, WorkspaceMemberStatus status,
                                                      WorkspacePermissionSet permissions = {},
                                                      QString workspaceId = QStringLiteral("ws-1")) {
  WorkspaceContext context;
  context.workspaceId = std::move(workspaceId);
  context.membershipId = QStringLiteral("m-1");
  context.workspaceName = QStringLiteral("مركز النور");
  context.role = role;
  context.status = status;
  context.permissions = std::move(permissions);
  return context;
}

}  // namespace quorvi::testing
