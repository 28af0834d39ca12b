/*
 * Writes a report's presentation settings to JSON and reads them back, one key per field. Both
 * directions spell the keys by hand, so a renamed or added field needs the same change in each, or
 * a saved value is lost on reading. The section list and the layout go through the required
 * readers, while the override flags fall back to false.
 */
#include "features/parent_reports/domain/presentation_overrides.h"

namespace quorvi {

ParentReportJson PresentationOverrides::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["title"] = text(title);
  json["intro"] = text(intro);
  json["outro"] = text(outro);
  json["teacherNote"] = text(teacherNote);
  json["parentNote"] = text(parentNote);
  json["visibleSections"] = sections(visibleSections);
  json["layoutPreference"] = text(parentReportLayoutPreferenceName(layoutPreference));
  // The flag and its label are written independently, so a label typed earlier is kept even while
  // its override is switched off.
  json["overrideHomeworkLabel"] = overrideHomeworkLabel;
  json["homeworkLabel"] = text(homeworkLabel);
  json["overrideRecitationLabel"] = overrideRecitationLabel;
  json["recitationLabel"] = text(recitationLabel);
  json["overridePerformanceLabel"] = overridePerformanceLabel;
  json["performanceLabel"] = text(performanceLabel);
  return json;
}

PresentationOverrides PresentationOverrides::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  // Checked before any field is read, since the readers below look up keys in an object.
  requireObject(json, "presentation");
  PresentationOverrides overrides;
  overrides.title = optionalText(json, "title");
  overrides.intro = optionalText(json, "intro");
  overrides.outro = optionalText(json, "outro");
  overrides.teacherNote = optionalText(json, "teacherNote");
  overrides.parentNote = optionalText(json, "parentNote");
  overrides.visibleSections = readSections(requiredArray(json, "visibleSections"));
  overrides.layoutPreference =
      requiredName<ParentReportLayoutPreference>(json, "layoutPreference", parentReportLayoutPreferenceFromName);
  // A document without this key reads as false, the same as the member's default, so the computed
  // label stays in use.
  overrides.overrideHomeworkLabel = flag(json, "overrideHomeworkLabel", false);
  overrides.homeworkLabel = optionalText(json, "homeworkLabel");
  overrides.overrideRecitationLabel = flag(json, "overrideRecitationLabel", false);
  overrides.recitationLabel = optionalText(json, "recitationLabel");
  overrides.overridePerformanceLabel = flag(json, "overridePerformanceLabel", false);
  overrides.performanceLabel = optionalText(json, "performanceLabel");
  return overrides;
}

}  // namespace quorvi
