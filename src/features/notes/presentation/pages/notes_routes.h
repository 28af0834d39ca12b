#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// /notes: the teacher's notes with a new state holder from the account scope.
[[nodiscard]] QWidget* teacherNotesRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
