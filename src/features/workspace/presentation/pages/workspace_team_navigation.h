#pragma once

#include <QString>

class QWidget;

namespace quorvi {

class WorkspaceTeamCubit;

// The team screens opened over the window, sharing the opener's holder.
// Back or Escape closes each; none returns a result.

/// Clears the holder's generated invitation, then opens the invite form.
void openWorkspaceInvitePage(QWidget* context, WorkspaceTeamCubit& cubit);
void openWorkspaceMemberPage(QWidget* context, WorkspaceTeamCubit& cubit, const QString& memberId);
/// Opens nothing without a workspace context.
void openWorkspaceTeamSettingsPage(QWidget* context, WorkspaceTeamCubit& cubit);

/// "Not saved. Check your connection and try again." in the widget's language.
[[nodiscard]] QString workspaceNotSavedText(const QWidget* context);

}  // namespace quorvi
