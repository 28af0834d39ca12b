#pragma once

#include "core/error/failures.h"
#include "features/performance/domain/performance_dashboard.h"
#include "features/performance/domain/performance_report_period.h"
#include "features/reports/domain/attendance_report_data.h"
#include "features/reports/domain/exams_report_data.h"
#include "features/reports/domain/financial_dashboard_data.h"
#include "features/reports/domain/report_params.h"
#include "features/reports/domain/sessions_report_data.h"
#include "features/reports/domain/student_report_data.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace quorvi {

/// The report kinds; `general` is the performance dashboard.
enum class ReportType { general, financial, sessions, students, attendance, exams };

enum class PerformanceReportStatus {
  /// Nothing cached; a dashboard is being computed.
  initialLoading,
  /// A cached dashboard is shown while a new one is computed or awaited.
  refreshing,
  loaded,
  /// The computation failed and nothing is cached.
  error,
  /// The computation failed; the cached dashboard stays.
  refreshError,
};

struct ReportsInitial {
  friend bool operator==(const ReportsInitial&, const ReportsInitial&) = default;
};

struct ReportsLoading {
  ReportParams params;
  ReportType type = ReportType::general;
  friend bool operator==(const ReportsLoading&, const ReportsLoading&) = default;
};

struct ReportsError {
  QString message;
  friend bool operator==(const ReportsError&, const ReportsError&) = default;
};

struct FinancialDashboardLoaded {
  FinancialDashboardData data;
  friend bool operator==(const FinancialDashboardLoaded&, const FinancialDashboardLoaded&) = default;
};

struct SessionsReportLoaded {
  SessionsReportData data;
  ReportParams params;
  ReportType type = ReportType::sessions;
  friend bool operator==(const SessionsReportLoaded&, const SessionsReportLoaded&) = default;
};

struct StudentsReportLoaded {
  StudentReportData data;
  ReportParams params;
  ReportType type = ReportType::students;
  friend bool operator==(const StudentsReportLoaded&, const StudentsReportLoaded&) = default;
};

struct AttendanceReportLoaded {
  AttendanceReportData data;
  ReportParams params;
  ReportType type = ReportType::attendance;
  friend bool operator==(const AttendanceReportLoaded&, const AttendanceReportLoaded&) = default;
};

struct ExamsReportLoaded {
  ExamsReportData data;
  ReportParams params;
  ReportType type = ReportType::exams;
  friend bool operator==(const ExamsReportLoaded&, const ExamsReportLoaded&) = default;
};

/// The performance dashboard of a period. The dashboard is shared with the
/// cache, never changed; equal states hold equal dashboards.
struct PerformanceReportState {
  PerformanceReportPeriod period;
  PerformanceReportStatus status = PerformanceReportStatus::initialLoading;
  std::shared_ptr<const PerformanceDashboard> dashboard;
  std::optional<Failure> failure;

  friend bool operator==(const PerformanceReportState& a, const PerformanceReportState& b) {
    // The dashboards last: they are large, and mostly the same object.
    return a.status == b.status && a.period == b.period && a.failure == b.failure &&
           (a.dashboard == b.dashboard || (a.dashboard && b.dashboard && *a.dashboard == *b.dashboard));
  }
};

using ReportsState = std::variant<ReportsInitial, ReportsLoading, ReportsError, FinancialDashboardLoaded,
                                  SessionsReportLoaded, StudentsReportLoaded, AttendanceReportLoaded,
                                  ExamsReportLoaded, PerformanceReportState>;

}  // namespace quorvi
