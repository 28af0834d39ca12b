#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/sessions": the planner, with its own sessions state holder; a
/// placeholder until the account scope has the schedule's state holders.
[[nodiscard]] QWidget* scheduleRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/sessions/weekly": the weekly timetable.
[[nodiscard]] QWidget* weeklyScheduleRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
