#pragma once

#include "core/access/workspace_permission.h"

#include <QHashFunctions>
#include <QString>

namespace quorvi {

/// A member's role; on the wire its name. Unknown texts read as assistant.
enum class WorkspaceRole { owner, assistant };

/// A membership's status; on the wire its name. Unknown texts read as
/// pending, so an unreadable membership can never act as an active one.
enum class WorkspaceMemberStatus { pending, active, rejected, disabled };

[[nodiscard]] QString toWire(WorkspaceRole role);
[[nodiscard]] WorkspaceRole workspaceRoleFromWire(const QString& text);
[[nodiscard]] QString toWire(WorkspaceMemberStatus status);
[[nodiscard]] WorkspaceMemberStatus workspaceMemberStatusFromWire(const QString& text);

/// The signed-in account's own membership of a workspace, as the backend
/// reported it. Value-equal over all six fields.
struct WorkspaceContext {
  QString workspaceId;
  QString membershipId;
  QString workspaceName;
  WorkspaceRole role = WorkspaceRole::assistant;
  WorkspaceMemberStatus status = WorkspaceMemberStatus::pending;
  /// What the member was granted (an owner's set is not consulted).
  WorkspacePermissionSet permissions;

  [[nodiscard]] bool isActive() const { return status == WorkspaceMemberStatus::active; }

  friend bool operator==(const WorkspaceContext&, const WorkspaceContext&) = default;
  // Found through the argument only, so it hides no other qHash.
  friend size_t qHash(const WorkspaceContext& context, size_t seed = 0) noexcept {
    return qHashMulti(seed, context.workspaceId, context.membershipId, context.workspaceName,
                      static_cast<int>(context.role), static_cast<int>(context.status), context.permissions);
  }
};

}  // namespace quorvi
