/*
 * Declares the asynchronous calls that administer a workspace's team, on top of the inherited
 * membership calls. Listing and inviting take a workspace id, revoking takes an invite id and
 * changes to a member take a membership id. Results arrive through the returned futures;
 * WorkspaceTeamCubit is prepared for a call that throws as well as for a future that fails.
 */
#pragma once

#include "core/access/workspace_membership_repository.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

// Forward declarations are enough because the types appear only inside the futures that pure
// virtual functions return. Code that uses the results needs the full definitions.
struct WorkspaceInvite;
struct WorkspaceMember;

/// Workspace administration in the hosted backend: the membership calls,
/// invitations and members. Fails as WorkspaceMembershipRepository does.
class WorkspaceRepository : public WorkspaceMembershipRepository {
public:
  [[nodiscard]] virtual QFuture<QList<WorkspaceInvite>> getInvites(const QString& workspaceId) = 0;
  [[nodiscard]] virtual QFuture<QList<WorkspaceMember>> getMembers(const QString& workspaceId) = 0;
  [[nodiscard]] virtual QFuture<WorkspaceInvite> createCodeInvite(const QString& workspaceId,
                                                                  const QDateTime& expiresAt, int allowedUses,
                                                                  const WorkspacePermissionSet& permissions) = 0;
  // WorkspaceTeamCubit passes std::nullopt for an empty name, not an empty string.
  [[nodiscard]] virtual QFuture<WorkspaceInvite> createEmailInvite(const QString& workspaceId,
                                                                   const std::optional<QString>& displayName,
                                                                   const QString& email, const QDateTime& expiresAt,
                                                                   const WorkspacePermissionSet& permissions) = 0;
  [[nodiscard]] virtual QFuture<void> revokeInvite(const QString& inviteId) = 0;
  [[nodiscard]] virtual QFuture<void> removeMember(const QString& membershipId) = 0;
  [[nodiscard]] virtual QFuture<WorkspaceMember> updatePermissions(const QString& membershipId,
                                                                   const WorkspacePermissionSet& permissions) = 0;
  [[nodiscard]] virtual QFuture<WorkspaceMember> setMemberEnabled(const QString& membershipId, bool enabled) = 0;
  // WorkspaceTeamCubit passes an empty set when approve is false.
  [[nodiscard]] virtual QFuture<WorkspaceMember> reviewRequest(const QString& membershipId, bool approve,
                                                               const WorkspacePermissionSet& permissions) = 0;
};

}  // namespace quorvi
