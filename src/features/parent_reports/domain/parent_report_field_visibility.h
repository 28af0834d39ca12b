#pragma once

#include "features/daily_followup/domain/follow_up_field_config.h"
#include "features/parent_reports/domain/parent_report_enums.h"

#include <vector>

namespace quorvi {

/// What the follow-up field settings take out of parent reports.
class ParentReportFieldVisibility final {
public:
  ParentReportFieldVisibility() = delete;

  /// The sections hidden by built-in fields that are switched off or kept
  /// out of reports, in field order: "attendance", "memorization",
  /// "homework", "interaction", "exams" (exams and grades) and
  /// "teacher_note" each hide their section; any other key hides nothing.
  [[nodiscard]] static std::vector<ParentReportSection> hiddenSections(const std::vector<FollowUpFieldConfig>& fields);

  /// The custom fields that appear in reports: source customField, enabled
  /// and included in the report, in the given (sort) order. The one rule
  /// for the report build, the period aggregate and the group summary.
  [[nodiscard]] static std::vector<FollowUpFieldConfig> visibleCustomFields(
      const std::vector<FollowUpFieldConfig>& fields);
};

}  // namespace quorvi
