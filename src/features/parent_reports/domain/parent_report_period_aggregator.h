#pragma once

#include "features/daily_followup/domain/follow_up_field_config.h"
#include "features/daily_followup/domain/student_session_follow_up_projection.h"
#include "features/parent_reports/domain/parent_report_period_aggregate.h"

#include <QDateTime>

#include <vector>

namespace quorvi {

/// Turns the follow-up views of a student's held lessons into the period
/// aggregate of a report. Pure.
class ParentReportPeriodAggregator final {
public:
  ParentReportPeriodAggregator() = delete;

  /// `customFields` are the custom follow-up fields that appear in reports,
  /// in display order; `projections` the student's views of the counted
  /// lessons, in any order (what needs an order is sorted here).
  [[nodiscard]] static ParentReportPeriodAggregate aggregate(const std::vector<FollowUpFieldConfig>& customFields,
                                                             const QDateTime& from,
                                                             const std::vector<StudentSessionFollowUpProjection>& projections,
                                                             const QDateTime& to, ParentReportPeriodType type);

  /// One entry per exam of the lesson, in the lesson's order: the student's
  /// first result of that exam, or "not taken" without a score when there is
  /// none, it is marked absent or it has no score.
  [[nodiscard]] static std::vector<PeriodExamEntry> examEntriesFor(const StudentSessionFollowUpProjection& projection);
};

}  // namespace quorvi
