#pragma once

#include "core/access/workspace_context.h"
#include "features/workspace/domain/workspace_invite.h"
#include "features/workspace/domain/workspace_member.h"

#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

/// What the owner's team screens show: the member's context as last
/// resolved, the workspace's members and invitations as last loaded, the
/// invitation made by the last create, two busy flags and the last failure.
struct WorkspaceTeamState {
  std::optional<WorkspaceContext> context;
  QList<WorkspaceMember> members;
  QList<WorkspaceInvite> invites;
  std::optional<WorkspaceInvite> generatedInvite;
  bool isLoading = false;
  bool isSubmitting = false;
  std::optional<QString> error;

  /// A field not given keeps its value; the two clear flags win over a
  /// value given with them.
  [[nodiscard]] WorkspaceTeamState copyWith(std::optional<WorkspaceContext> context = std::nullopt,
                                            std::optional<QList<WorkspaceMember>> members = std::nullopt,
                                            std::optional<QList<WorkspaceInvite>> invites = std::nullopt,
                                            std::optional<WorkspaceInvite> generatedInvite = std::nullopt,
                                            bool clearGeneratedInvite = false,
                                            std::optional<bool> isLoading = std::nullopt,
                                            std::optional<bool> isSubmitting = std::nullopt,
                                            std::optional<QString> error = std::nullopt,
                                            bool clearError = false) const {
    WorkspaceTeamState next = *this;
    if (context) next.context = std::move(context);
    if (members) next.members = std::move(*members);
    if (invites) next.invites = std::move(*invites);
    if (generatedInvite) next.generatedInvite = std::move(generatedInvite);
    if (clearGeneratedInvite) next.generatedInvite.reset();
    if (isLoading) next.isLoading = *isLoading;
    if (isSubmitting) next.isSubmitting = *isSubmitting;
    if (error) next.error = std::move(error);
    if (clearError) next.error.reset();
    return next;
  }

  friend bool operator==(const WorkspaceTeamState&, const WorkspaceTeamState&) = default;
};

}  // namespace quorvi
