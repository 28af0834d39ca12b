#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/students/add": the add and edit form. A handed-over student is edited,
/// the query's group is preselected; it closes with true after a save. A
/// placeholder while the account has no students or groups state holder.
[[nodiscard]] QWidget* addEditStudentRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
