#pragma once

#include "core/access/workspace_context.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// One membership of a workspace as its owner sees it.
struct WorkspaceMember {
  /// The membership id.
  QString id;
  QString workspaceId;
  QString userId;
  WorkspaceRole role = WorkspaceRole::assistant;
  WorkspaceMemberStatus status = WorkspaceMemberStatus::pending;
  WorkspacePermissionSet permissions;
  std::optional<QString> displayName;
  std::optional<QString> email;
  std::optional<QString> invitedBy;
  std::optional<QString> approvedBy;
  std::optional<QDateTime> approvedAt;
  QDateTime createdAt;
  QDateTime updatedAt;

  friend bool operator==(const WorkspaceMember&, const WorkspaceMember&) = default;
};

}  // namespace quorvi
