#pragma once

#include "features/workspace/domain/workspace_context.h"

namespace quorvi {

/// Answers whether the member of a workspace may do something.
class PermissionService {
public:
  /// False unless the membership is active; an owner may do everything, an
  /// assistant only what it has been granted.
  [[nodiscard]] bool can(const WorkspaceContext& context, WorkspacePermission permission) const;
};

}  // namespace quorvi
