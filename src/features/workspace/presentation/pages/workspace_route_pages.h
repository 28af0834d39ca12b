#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

// The pages of the workspace routes. Each team route makes its own team
// holder from the account scope (closed with the page) and loads it at once.

/// "/workspace/team".
[[nodiscard]] QWidget* workspaceTeamRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/workspace/invite": by e-mail when `method=email`, else by code.
[[nodiscard]] QWidget* workspaceInviteRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/workspace/join": says no invitation was found when `reason=no-invitation`.
[[nodiscard]] QWidget* workspaceJoinRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/workspace/coming-soon".
[[nodiscard]] QWidget* workspaceComingSoonRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// The dashboard of an active assistant.
[[nodiscard]] QWidget* assistantHomeRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
