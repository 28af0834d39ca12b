/*
 * Declares the abstract source of the report values, which the use cases call through a reference.
 * Five operations take a window with optional filters and the performance one takes its own period
 * type; a failure travels inside the Result.
 */
#pragma once

#include "core/error/result.h"
#include "features/performance/domain/performance_dashboard.h"
#include "features/performance/domain/performance_report_period.h"
#include "features/reports/domain/attendance_report_data.h"
#include "features/reports/domain/exams_report_data.h"
#include "features/reports/domain/financial_dashboard_data.h"
#include "features/reports/domain/report_params.h"
#include "features/reports/domain/sessions_report_data.h"
#include "features/reports/domain/student_report_data.h"

namespace quorvi {

/// The report values of the Reports section. Reads only; every operation
/// returns a Failure instead of throwing.
class ReportsRepository {
public:
  // Virtual, so deleting an implementation through this interface runs its own destructor.
  virtual ~ReportsRepository() = default;

  // Not const, like the others here, so callers need a non-const reference.
  [[nodiscard]] virtual Result<FinancialDashboardData> getFinancialDashboardReport(const ReportParams& params) = 0;
  [[nodiscard]] virtual Result<StudentReportData> getStudentsReport(const ReportParams& params) = 0;
  [[nodiscard]] virtual Result<SessionsReportData> getSessionsReport(const ReportParams& params) = 0;
  [[nodiscard]] virtual Result<AttendanceReportData> getAttendanceReport(const ReportParams& params) = 0;
  [[nodiscard]] virtual Result<ExamsReportData> getExamsReport(const ReportParams& params) = 0;
  [[nodiscard]] virtual Result<PerformanceDashboard> getPerformanceDashboard(const PerformanceReportPeriod& period) = 0;
};

}  // namespace quorvi
