#pragma once

#include "core/access/workspace_context.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace quorvi {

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

}  // namespace quorvi
