#pragma once

#include "core/access/workspace_context.h"

#include <QString>

#include <any>
#include <functional>
#include <optional>

namespace quorvi {

class Subscription;

/// What the redirect reads, afresh on every run.
struct RedirectEnvironment {
  /// Whether a user is signed in.
  std::function<bool()> isSignedIn;
  /// The current workspace context, or none.
  std::function<std::optional<WorkspaceContext>()> workspaceContext;
  /// Whether the member may do `permission` (PermissionService.can).
  std::function<bool(const WorkspaceContext&, WorkspacePermission)> can;
};

/// What one run of the redirect looks at.
struct RedirectInput {
  /// The location's path, without its query string.
  QString path;
  bool signedIn = false;
  std::optional<WorkspaceContext> context;
  /// True when the navigation carries a student (the add form then edits it).
  bool carriesStudent = false;
};

/// The sign-in rules, then the workspace guard: the location to go to
/// instead, or none when the location may be shown. Never throws.
[[nodiscard]] std::optional<QString> appRedirect(const RedirectInput& input,
                                                 const std::function<bool(const WorkspaceContext&, WorkspacePermission)>& can);

/// The environment of the application: the identity service's current user,
/// the current workspace context of the account scope, PermissionService.
[[nodiscard]] RedirectEnvironment appRedirectEnvironment();

}  // namespace quorvi
