#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// The page of "/sessions/add" from the route's extra: a lesson to edit, a
/// student, or a map with "initialDate" and "makeupForSessionId".
QWidget* addEditSessionPage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
