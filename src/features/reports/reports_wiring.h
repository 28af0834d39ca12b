#pragma once

namespace quorvi {

class ServiceLocator;

/// Run 5, after SessionLocalDataSource: ReportsLocalDataSource.
void registerReportsLocalData(ServiceLocator& l);
/// Run 7, after GetAllStudents: GetSessionsReport, GetStudentsReport,
/// GetAttendanceReport, GetExamsReport, GetFinancialDashboardReport,
/// GetPerformanceDashboard.
void registerReportsUseCases(ServiceLocator& l);

}  // namespace quorvi
