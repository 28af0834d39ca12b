#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// The page of "/groups/:id/sessions": the group handed over (same id) or
/// loaded by id, then GroupSessionsScreen over a new GroupSessionsCubit from
/// the container, loading the group's lessons at once.
[[nodiscard]] QWidget* groupSessionsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
