#pragma once

#include "features/workspace/domain/workspace_permission.h"

#include <QSet>
#include <QString>

namespace quorvi {

enum class WorkspaceRole { owner, assistant };

enum class WorkspaceMemberStatus { active, pending, rejected, disabled };

/// The signed-in member's workspace: which workspace, the role, the status
/// of the membership and the permissions granted to an assistant.
struct WorkspaceContext {
  QString workspaceId;
  WorkspaceRole role = WorkspaceRole::owner;
  WorkspaceMemberStatus status = WorkspaceMemberStatus::active;
  /// What an assistant has been granted; an owner needs none.
  QSet<WorkspacePermission> permissions;

  [[nodiscard]] bool isActive() const { return status == WorkspaceMemberStatus::active; }

  friend bool operator==(const WorkspaceContext&, const WorkspaceContext&) = default;
};

}  // namespace quorvi
