/*
 * Settles a permission question by ordered checks: status, then role, then the granted set.
 */
#include "core/access/permission_service.h"

namespace quorvi {

bool PermissionService::can(const std::optional<WorkspaceContext>& context, WorkspacePermission permission) const {
  // `*context` selects the plain-reference overload, so this call does not recurse.
  return context && can(*context, permission);
}

bool PermissionService::can(const WorkspaceContext& context, WorkspacePermission permission) const {
  if (!context.isActive()) return false;
  if (context.role == WorkspaceRole::owner) return true;
  if (ownerOnlyPermissions().contains(permission)) return false;
  return context.permissions.contains(permission);
}

}  // namespace quorvi
