/*
 * Settles a permission check in order: an inactive membership refuses even an owner, then
 * ownership allows, then the granted set decides.
 */
#include "features/workspace/domain/permission_service.h"

namespace quorvi {

bool PermissionService::can(const WorkspaceContext& context, WorkspacePermission permission) const {
  if (!context.isActive()) return false;
  if (context.role == WorkspaceRole::owner) return true;
  return context.permissions.contains(permission);
}

}  // namespace quorvi
