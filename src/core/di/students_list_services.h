#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// The page of "/students": the roster over the account's students state
/// holder, with its sync service, groups, workspace and exports; a
/// placeholder while the account has no students holder.
[[nodiscard]] QWidget* studentsListRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
