#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "features/daily_followup/domain/follow_up_field_config.h"
#include "features/daily_followup/domain/student_session_follow_up_projection.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_daily_report_build_request.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class AppDatabase;
class DailyFollowUpReportService;

/// The facts a build collects before the money and the next lesson: the
/// daily path fills the lesson's, the period path the aggregate.
struct ReportFactsCore {
  std::optional<ParentReportSessionSnapshot> session;
  ReportAttendance attendance = ReportAttendance::notRecorded;
  std::optional<int> performanceScore;
  std::optional<bool> homeworkCompleted;
  std::optional<int> recitationScore;
  std::optional<int> recitationMaxScore;
  std::optional<QString> sessionNote;
  std::optional<ParentReportPeriodAggregate> periodAggregate;
  std::vector<PeriodExamEntry> examEntries;
  std::vector<ResolvedCustomFieldEntry> customFieldEntries;
  std::optional<DailyPerformanceResult> dailyPerformance;
  std::optional<StudentPerformanceResult> periodPerformance;
};

/// The steps of a report build that read the live tables. Each failing
/// rule throws ReportFailure with its sentence; database errors pass.
class CanonicalReportSupport final {
public:
  CanonicalReportSupport(AppDatabase& database, std::shared_ptr<DailyFollowUpReportService> followUp,
                         std::function<QDateTime()> clock);

  /// The student row; missing or deleted fails.
  [[nodiscard]] StudentData requireStudent(const QString& studentId);
  /// The group row of a group report, none for a private one.
  [[nodiscard]] std::optional<StudentGroupData> validateContext(const ParentDailyReportBuildRequest& request,
                                                                const StudentData& student);
  [[nodiscard]] ReportFactsCore buildFactsCore(const ParentDailyReportBuildRequest& request,
                                               const std::optional<StudentGroupData>& group);
  /// The first lesson of the scope still "scheduled" strictly after `after`.
  [[nodiscard]] std::optional<ParentReportNextSessionSnapshot> nextSession(const QString& studentId,
                                                                           const std::optional<QString>& groupId,
                                                                           const QDateTime& after);
  /// The active follow-up field definitions, in sort order.
  [[nodiscard]] std::vector<FollowUpFieldConfig> activeFields();

private:
  [[nodiscard]] ReportFactsCore buildDailyFactsCore(const ParentDailyReportBuildRequest& request);
  [[nodiscard]] ReportFactsCore buildPeriodFactsCore(const ParentDailyReportBuildRequest& request,
                                                     const std::optional<StudentGroupData>& group);
  [[nodiscard]] std::optional<SessionData> validateSession(const ParentDailyReportBuildRequest& request);
  [[nodiscard]] std::optional<SessionData> resolveSessionForDate(const ParentDailyReportBuildRequest& request);
  [[nodiscard]] std::optional<StudentSessionFollowUpProjection> projectionOf(const QString& sessionId,
                                                                             const QString& studentId);
  [[nodiscard]] std::vector<ResolvedCustomFieldEntry> resolveDailyCustomFieldEntries(
      const ParentDailyReportBuildRequest& request, const StudentSessionFollowUpProjection& projection);
  [[nodiscard]] std::vector<FollowUpFieldConfig> visibleCustomFields();

  AppDatabase& database_;
  std::shared_ptr<DailyFollowUpReportService> followUp_;
  std::function<QDateTime()> clock_;
  std::optional<std::vector<FollowUpFieldConfig>> fields_;
};

}  // namespace quorvi
