#pragma once

#include "core/access/workspace_context.h"

#include <optional>

namespace quorvi {

/// Answers whether a workspace member may do something. Stateless: every
/// instance answers the same.
class PermissionService {
public:
  /// False without a context or unless the membership is active; an active
  /// owner may do everything; an active assistant only the grantable
  /// permissions it holds (an owner-only one is refused even when held).
  /// Callers treat a missing context as a teacher working alone and do not
  /// ask at all.
  [[nodiscard]] bool can(const std::optional<WorkspaceContext>& context, WorkspacePermission permission) const;
  [[nodiscard]] bool can(const WorkspaceContext& context, WorkspacePermission permission) const;
};

}  // namespace quorvi
