#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/groups/:id/bulk-add-students": the group handed over (or loaded by the
/// path's id) on the bulk add page over the account's students state
/// holder, which starts loading; the page closes with its result.
[[nodiscard]] QWidget* bulkAddStudentsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
