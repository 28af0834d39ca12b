#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// The page of "/groups/<id>": the group page over the account's groups,
/// students, finance and attendance-log state holders, with its exports,
/// sheets and schedules; a placeholder while the account has no groups or
/// students holder.
[[nodiscard]] QWidget* groupDetailRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
