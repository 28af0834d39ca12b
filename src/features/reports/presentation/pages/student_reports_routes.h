#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/reports/students/:studentId": the student's general report.
[[nodiscard]] QWidget* studentGeneralReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

/// "/reports/student-detailed": the detailed report of a student and a period.
[[nodiscard]] QWidget* studentDetailedReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/reports/student/:id": the student report page still being built.
[[nodiscard]] QWidget* studentReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
