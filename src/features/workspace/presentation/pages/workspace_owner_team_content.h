#pragma once

#include "core/access/workspace_permission.h"
#include "features/workspace/presentation/bloc/workspace_team_state.h"

#include <QFuture>
#include <QWidget>

namespace quorvi {

class WorkspaceTeamCubit;

/// What the owner of an active workspace sees on the team page: the
/// summary, join requests, assistants, open invites, the way to the team
/// settings and what stays with the owner alone.
class WorkspaceOwnerTeamContent final : public QWidget {
  Q_OBJECT
public:
  WorkspaceOwnerTeamContent(const WorkspaceTeamState& state, WorkspaceTeamCubit& cubit, QWidget* parent = nullptr,
                            QDateTime now = QDateTime::currentDateTime());

  /// The lists as shown.
  [[nodiscard]] static QList<WorkspaceMember> requestsOf(const WorkspaceTeamState& state);
  [[nodiscard]] static QList<WorkspaceMember> assistantsOf(const WorkspaceTeamState& state);
  [[nodiscard]] static QList<WorkspaceInvite> openInvitesOf(const WorkspaceTeamState& state, const QDateTime& now);
  /// The starting set of an approval: the stored default preset's bundle,
  /// or nothing.
  [[nodiscard]] static WorkspacePermissionSet defaultGrant(const WorkspaceTeamState& state);

  void approve(const WorkspaceMember& member);
  void reject(const WorkspaceMember& member);
  void cancelInvite(const WorkspaceInvite& invite);
  void copyCode(const WorkspaceInvite& invite);

private:
  WorkspaceTeamCubit& cubit_;
};

}  // namespace quorvi
