#pragma once

#include "features/workspace/domain/workspace_context.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

struct WorkspaceInvite;
struct WorkspaceMember;

/// The account's own membership in the hosted backend: the part of the
/// workspace repository that the session service uses. Operations fail by
/// throwing (in the future) one of the WorkspaceException kinds, or a state
/// error (std::logic_error) for an empty reply; callers catch. Every
/// operation stores the context it yields in the context store before
/// returning it.
class WorkspaceMembershipRepository {
public:
  virtual ~WorkspaceMembershipRepository() = default;

  /// This account's membership, or none.
  [[nodiscard]] virtual QFuture<std::optional<WorkspaceContext>> resolveCurrentMembership() = 0;
  /// Claims an e-mail invitation waiting for this account, or none.
  [[nodiscard]] virtual QFuture<std::optional<WorkspaceContext>> claimEmailInvitation(
      const std::optional<QString>& displayName) = 0;
  /// Creates the account's own workspace; the new owner's context.
  [[nodiscard]] virtual QFuture<WorkspaceContext> bootstrapOwner(const QString& displayName, const QString& email,
                                                                 const QString& workspaceName) = 0;
  /// Asks to join with an invite code; the joining member's context.
  [[nodiscard]] virtual QFuture<WorkspaceContext> submitJoinRequest(const QString& inviteCode,
                                                                    const QString& displayName,
                                                                    const QString& email) = 0;
};

/// Workspace administration in the hosted backend: the membership calls,
/// invitations and members. Fails as WorkspaceMembershipRepository does.
class WorkspaceRepository : public WorkspaceMembershipRepository {
public:
  [[nodiscard]] virtual QFuture<QList<WorkspaceInvite>> getInvites(const QString& workspaceId) = 0;
  [[nodiscard]] virtual QFuture<QList<WorkspaceMember>> getMembers(const QString& workspaceId) = 0;
  [[nodiscard]] virtual QFuture<WorkspaceInvite> createCodeInvite(const QString& workspaceId,
                                                                  const QDateTime& expiresAt, int allowedUses,
                                                                  const WorkspacePermissionSet& permissions) = 0;
  [[nodiscard]] virtual QFuture<WorkspaceInvite> createEmailInvite(const QString& workspaceId,
                                                                   const std::optional<QString>& displayName,
                                                                   const QString& email, const QDateTime& expiresAt,
                                                                   const WorkspacePermissionSet& permissions) = 0;
  [[nodiscard]] virtual QFuture<void> revokeInvite(const QString& inviteId) = 0;
  [[nodiscard]] virtual QFuture<void> removeMember(const QString& membershipId) = 0;
  [[nodiscard]] virtual QFuture<WorkspaceMember> updatePermissions(const QString& membershipId,
                                                                   const WorkspacePermissionSet& permissions) = 0;
  [[nodiscard]] virtual QFuture<WorkspaceMember> setMemberEnabled(const QString& membershipId, bool enabled) = 0;
  [[nodiscard]] virtual QFuture<WorkspaceMember> reviewRequest(const QString& membershipId, bool approve,
                                                               const WorkspacePermissionSet& permissions) = 0;
};

}  // namespace quorvi
