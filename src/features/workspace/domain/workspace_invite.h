#pragma once

#include "core/access/workspace_permission.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// How an invitation reaches its assistant; on the wire its name. Unknown
/// texts read as code.
enum class WorkspaceInvitationType { email, code };

/// On the wire its name; unknown texts read as pending.
enum class WorkspaceInvitationStatus { pending, accepted, expired, revoked };

[[nodiscard]] QString toWire(WorkspaceInvitationType type);
[[nodiscard]] WorkspaceInvitationType workspaceInvitationTypeFromWire(const QString& text);
[[nodiscard]] QString toWire(WorkspaceInvitationStatus status);
[[nodiscard]] WorkspaceInvitationStatus workspaceInvitationStatusFromWire(const QString& text);

/// An invitation to a workspace. Its code is known only from the reply of
/// the call that created it; invitations read back have none.
struct WorkspaceInvite {
  QString id;
  QString workspaceId;
  std::optional<QString> inviteCode;
  WorkspaceInvitationType invitationType = WorkspaceInvitationType::code;
  WorkspaceInvitationStatus status = WorkspaceInvitationStatus::pending;
  WorkspacePermissionSet permissions;
  std::optional<QString> invitedEmailNormalized;
  std::optional<QString> invitedDisplayName;
  QDateTime expiresAt;
  int maxUses = 1;
  int usedCount = 0;
  std::optional<QDateTime> revokedAt;
  QDateTime createdAt;

  /// Not revoked, pending, not yet expired at `now` and not used up.
  [[nodiscard]] bool isActive(const QDateTime& now) const;

  friend bool operator==(const WorkspaceInvite&, const WorkspaceInvite&) = default;
};

}  // namespace quorvi
