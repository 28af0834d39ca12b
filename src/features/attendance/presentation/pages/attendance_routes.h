#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// The page of "/quick-attendance": a new scan state holder per opening.
[[nodiscard]] QWidget* quickAttendanceRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// The page of "/attendance/log": a new log state holder per opening.
[[nodiscard]] QWidget* attendanceLogRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
