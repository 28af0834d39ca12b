#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/reports/expenses", "/reports/groups" and "/reports/students": the month
/// report pages over the account's finance state holder (and, for groups,
/// its groups state holder), handed over unowned with a reload started.
[[nodiscard]] QWidget* expensesReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
[[nodiscard]] QWidget* groupsReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
[[nodiscard]] QWidget* studentsReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/reports/attendance?from=&to=": the attendance report of that period
/// (the current month when either does not parse) over a reports state
/// holder the page owns.
[[nodiscard]] QWidget* attendanceReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
