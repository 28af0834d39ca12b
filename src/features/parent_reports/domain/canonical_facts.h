#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"
#include "features/parent_reports/domain/parent_report_json.h"
#include "features/parent_reports/domain/parent_report_period_aggregate.h"
#include "features/parent_reports/domain/parent_report_snapshots.h"
#include "features/performance/domain/performance_results.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The frozen facts of one report, as the build read them.
struct CanonicalFacts {
  ParentReportStudentSnapshot student;
  ParentReportContextSnapshot context;
  /// The lesson of a daily report; none for a period report.
  std::optional<ParentReportSessionSnapshot> session;
  ReportAttendance attendance = ReportAttendance::notRecorded;
  /// The lesson's rating, 1 to 5.
  std::optional<int> performanceScore;
  std::optional<bool> homeworkCompleted;
  std::optional<int> recitationScore;
  std::optional<int> recitationMaxScore;
  /// The lesson note for the parent.
  std::optional<QString> sessionNote;
  std::optional<ParentReportFinanceSnapshot> finance;
  std::optional<ParentReportNextSessionSnapshot> nextSession;
  std::optional<DailyPerformanceResult> dailyPerformance;
  std::optional<StudentPerformanceResult> periodPerformance;
  std::optional<ParentReportPeriodAggregate> periodAggregate;
  /// Exams of the lesson; empty for period reports, whose exams are in the aggregate.
  std::vector<PeriodExamEntry> examEntries;
  /// The lesson's custom follow-up fields; empty for period reports.
  std::vector<ResolvedCustomFieldEntry> customFieldEntries;
  /// Sections that the follow-up field settings hide.
  std::vector<ParentReportSection> hiddenSections;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static CanonicalFacts fromJson(const ParentReportJson& json);

  // The performance results keep only the fields a report shows.
  [[nodiscard]] static ParentReportJson dailyPerformanceToJson(const DailyPerformanceResult& result);
  [[nodiscard]] static DailyPerformanceResult dailyPerformanceFromJson(const ParentReportJson& json);
  [[nodiscard]] static ParentReportJson periodPerformanceToJson(const StudentPerformanceResult& result);
  [[nodiscard]] static StudentPerformanceResult periodPerformanceFromJson(const ParentReportJson& json);
  [[nodiscard]] static ParentReportJson trendToJson(const PerformanceTrend& trend);
  [[nodiscard]] static PerformanceTrend trendFromJson(const ParentReportJson& json);

  friend bool operator==(const CanonicalFacts&, const CanonicalFacts&) = default;
};

}  // namespace quorvi
