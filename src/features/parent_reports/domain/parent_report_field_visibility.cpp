/*
 * Turns the follow-up field settings into what a report leaves out and what it adds. Built-in
 * fields are translated by key into report sections to hide, while custom fields have no section
 * and are passed on whole when they qualify.
 */
#include "features/parent_reports/domain/parent_report_field_visibility.h"

#include <QString>

namespace quorvi {

namespace {

std::vector<ParentReportSection> parentReportSectionsHiddenBy(const QString& key) {
  using S = ParentReportSection;
  if (key == u"attendance") return {S::attendance};
  if (key == u"memorization") return {S::recitation};
  if (key == u"homework") return {S::homework};
  if (key == u"interaction") return {S::performance};
  // The one key that hides two sections, so the result can be longer than the list of fields.
  if (key == u"exams") return {S::exams, S::grades};
  if (key == u"teacher_note") return {S::teacherNote};
  return {};
}

}  // namespace

std::vector<ParentReportSection> ParentReportFieldVisibility::hiddenSections(
    const std::vector<FollowUpFieldConfig>& fields) {
  std::vector<ParentReportSection> hidden;
  for (const FollowUpFieldConfig& field : fields) {
    // Both switches must be on to keep a section: enabled but not included in the report still
    // hides it. Custom fields are skipped even if their key equals a built-in one.
    if (!field.isBuiltIn || (field.enabled && field.includeInReport)) continue;
    for (const ParentReportSection section : parentReportSectionsHiddenBy(field.key)) hidden.push_back(section);
  }
  return hidden;
}

std::vector<FollowUpFieldConfig> ParentReportFieldVisibility::visibleCustomFields(
    const std::vector<FollowUpFieldConfig>& fields) {
  std::vector<FollowUpFieldConfig> visible;
  for (const FollowUpFieldConfig& field : fields) {
    if (field.source == FollowUpFieldSource::customField && field.enabled && field.includeInReport)
      visible.push_back(field);
  }
  return visible;
}

}  // namespace quorvi
