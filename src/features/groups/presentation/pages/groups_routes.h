#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

// The pages of the groups branch that sit beside their own route files.
// Each is a placeholder while the account scope lacks what it needs.

/// "/groups": the list over the account's one groups state holder, loaded
/// on first sight.
[[nodiscard]] QWidget* groupsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/groups/add": the group form; it closes with true after a save.
[[nodiscard]] QWidget* createGroupRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/groups/:id/edit": the group handed over, else the group of the path's
/// id, loaded first, so the edit route never opens an empty form.
[[nodiscard]] QWidget* editGroupRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/groups/:id/attendance": a group lesson's attendance over a fresh editor;
/// the students state holder is loaded around it.
[[nodiscard]] QWidget* groupAttendanceRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/groups/:id/parent-reports": the group handed over or loaded by id,
/// then the page its screen comes with later.
[[nodiscard]] QWidget* groupParentReportsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
