#pragma once

#include "features/performance/domain/performance_dashboard_input.h"
#include "features/performance/domain/performance_results.h"
#include "features/reports/domain/reports_repository.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace quorvi {

class FinanceReadRepository;
class ReportsLocalDataSource;

/// The report values over the reports data source, the finance period
/// report and the performance services. Writes nothing, keeps nothing
/// between calls; whatever a read throws becomes a DatabaseFailure with its
/// text.
class ReportsRepositoryImpl final : public ReportsRepository {
public:
  struct Dependencies {
    ReportsLocalDataSource* reports = nullptr;
    FinanceReadRepository* finance = nullptr;
    /// The top performers service: at most five students of `studentIds`
    /// with their results over [from, to], best first.
    std::function<std::vector<std::pair<QString, StudentPerformanceResult>>(
        const QDateTime& from, const QStringList& studentIds, const QDateTime& to)>
        topPerformers;
    /// The performance dashboard data source: the input of a period at `now`.
    std::function<PerformanceDashboardInput(const PerformanceReportPeriod& period, const QDateTime& now)>
        dashboardInput;
    /// The dashboard of a period at `now` built as it is read; when set, it
    /// is used instead of dashboardInput.
    std::function<PerformanceDashboard(const PerformanceReportPeriod& period, const QDateTime& now)> dashboard;
    /// Now, in local time, read once per performance dashboard.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit ReportsRepositoryImpl(Dependencies deps) : deps_(std::move(deps)) {}

  Result<FinancialDashboardData> getFinancialDashboardReport(const ReportParams& params) override;
  Result<StudentReportData> getStudentsReport(const ReportParams& params) override;
  Result<SessionsReportData> getSessionsReport(const ReportParams& params) override;
  Result<AttendanceReportData> getAttendanceReport(const ReportParams& params) override;
  Result<ExamsReportData> getExamsReport(const ReportParams& params) override;
  Result<PerformanceDashboard> getPerformanceDashboard(const PerformanceReportPeriod& period) override;

  /// (current - previous) / previous x 100; against 0: 100 for a rise, else 0.
  [[nodiscard]] static double calcChange(double current, double previous);

private:
  Dependencies deps_;
};

}  // namespace quorvi
