/*
 * Gives each report operation its own object behind the common use case interface, so a holder can
 * call one without knowing the repository. The bundle at the end builds all of them over a single
 * repository. Copies of the bundle share the same use case objects, since it holds them by shared
 * pointer.
 */
#pragma once

// The six report use cases: each forwards to the repository operation of
// the same report and returns its result unchanged.
#include "core/usecases/usecase.h"
#include "features/reports/domain/reports_repository.h"

#include <memory>

namespace quorvi {

// The comparison with the window before is the repository's work; only the requested window is
// passed on.
class GetFinancialDashboardReport final : public UseCase<FinancialDashboardData, ReportParams> {
public:
  // Explicit, so a repository is never converted to a use case unasked.
  explicit GetFinancialDashboardReport(ReportsRepository& repository) : repository_(repository) {}
  Result<FinancialDashboardData> call(const ReportParams& params) override {
    return repository_.getFinancialDashboardReport(params);
  }

private:
  // A reference, not ownership: destroying the use case leaves the repository alone, and the class
  // cannot be assigned.
  ReportsRepository& repository_;
};

class GetStudentsReport final : public UseCase<StudentReportData, ReportParams> {
public:
  explicit GetStudentsReport(ReportsRepository& repository) : repository_(repository) {}
  Result<StudentReportData> call(const ReportParams& params) override { return repository_.getStudentsReport(params); }

private:
  ReportsRepository& repository_;
};

// Keeps no result of its own, so each call asks the repository again.
class GetSessionsReport final : public UseCase<SessionsReportData, ReportParams> {
public:
  explicit GetSessionsReport(ReportsRepository& repository) : repository_(repository) {}
  Result<SessionsReportData> call(const ReportParams& params) override { return repository_.getSessionsReport(params); }

private:
  ReportsRepository& repository_;
};

// The student and group filters travel inside `params` and are not looked at here.
class GetAttendanceReport final : public UseCase<AttendanceReportData, ReportParams> {
public:
  explicit GetAttendanceReport(ReportsRepository& repository) : repository_(repository) {}
  Result<AttendanceReportData> call(const ReportParams& params) override {
    return repository_.getAttendanceReport(params);
  }

private:
  ReportsRepository& repository_;
};

// A window without exams can still come back as a value, because the exam in the result is
// optional.
class GetExamsReport final : public UseCase<ExamsReportData, ReportParams> {
public:
  explicit GetExamsReport(ReportsRepository& repository) : repository_(repository) {}
  Result<ExamsReportData> call(const ReportParams& params) override { return repository_.getExamsReport(params); }

private:
  ReportsRepository& repository_;
};

// Takes a period instead of ReportParams, so the filters of ReportParams have no way in here.
class GetPerformanceDashboard final : public UseCase<PerformanceDashboard, PerformanceReportPeriod> {
public:
  explicit GetPerformanceDashboard(ReportsRepository& repository) : repository_(repository) {}
  Result<PerformanceDashboard> call(const PerformanceReportPeriod& period) override {
    return repository_.getPerformanceDashboard(period);
  }

private:
  ReportsRepository& repository_;
};

/// The six use cases as the reports state holder takes them.
struct ReportUseCases {
  // Typed by interface, so another implementation with the same result and parameter types fits. A
  // default-constructed bundle holds null pointers; over() fills them all.
  std::shared_ptr<UseCase<FinancialDashboardData, ReportParams>> financial;
  std::shared_ptr<UseCase<StudentReportData, ReportParams>> students;
  std::shared_ptr<UseCase<SessionsReportData, ReportParams>> sessions;
  std::shared_ptr<UseCase<AttendanceReportData, ReportParams>> attendance;
  std::shared_ptr<UseCase<ExamsReportData, ReportParams>> exams;
  std::shared_ptr<UseCase<PerformanceDashboard, PerformanceReportPeriod>> performance;

  /// All six over one repository, which must outlive them.
  [[nodiscard]] static ReportUseCases over(ReportsRepository& repository) {
    // Designated initialisers must follow the order in which the fields are declared, so
    // reordering the fields means reordering these lines too.
    return ReportUseCases{
        .financial = std::make_shared<GetFinancialDashboardReport>(repository),
        .students = std::make_shared<GetStudentsReport>(repository),
        .sessions = std::make_shared<GetSessionsReport>(repository),
        .attendance = std::make_shared<GetAttendanceReport>(repository),
        .exams = std::make_shared<GetExamsReport>(repository),
        .performance = std::make_shared<GetPerformanceDashboard>(repository),
    };
  }
};

}  // namespace quorvi
