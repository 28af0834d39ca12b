/*
 * Turns the teacher's report settings into JSON and back, and makes changed copies of them. No
 * method edits its object in place: copyWith copies the whole object and lays the given changes
 * over it, and withDefaultPreset only picks which single change to pass to it. defaultPresetIdFor
 * reads what withDefaultPreset wrote, so both switches must map a period type to the same field.
 * toJson and fromJson repeat the key names as literals, so a key renamed in one must be renamed in
 * the other.
 */
#include "features/parent_reports/domain/parent_report_settings.h"

namespace quorvi {

// Also the member initialiser of defaultSections, so this list is what fromJson leaves in place
// when the key is missing. It does not name finance, summary, grades or parentNote.
std::vector<ParentReportSection> ParentReportSettings::defaultSectionList() {
  using S = ParentReportSection;
  return {S::attendance, S::homework, S::recitation, S::performance, S::exams, S::teacherNote, S::nextSession};
}

ParentReportSettings ParentReportSettings::copyWith(const Changes& c) const {
  ParentReportSettings s = *this;
  if (c.identity) s.identity = *c.identity;
  if (c.defaultPresetId) s.defaultPresetId = *c.defaultPresetId;
  // The optional is assigned whole, but only when it holds a value, so copyWith can replace a
  // weekly, monthly or last-used choice and cannot set it back to none.
  if (c.weeklyPresetId) s.weeklyPresetId = c.weeklyPresetId;
  if (c.monthlyPresetId) s.monthlyPresetId = c.monthlyPresetId;
  if (c.lastReportPeriodType) s.lastReportPeriodType = c.lastReportPeriodType;
  if (c.defaultTemplate) s.defaultTemplate = *c.defaultTemplate;
  if (c.defaultSections) s.defaultSections = *c.defaultSections;
  if (c.showQuorviBranding) s.showQuorviBranding = *c.showQuorviBranding;
  if (c.accentColorValue) s.accentColorValue = *c.accentColorValue;
  // The clear flag is tested first and wins: with clearCustomFooter true and a customFooter also
  // given, the result has no footer.
  if (c.clearCustomFooter) s.customFooter.reset();
  else if (c.customFooter) s.customFooter = c.customFooter;
  if (c.includeFinanceByDefault) s.includeFinanceByDefault = *c.includeFinanceByDefault;
  if (c.includeTeacherPhone) s.includeTeacherPhone = *c.includeTeacherPhone;
  if (c.includeSignature) s.includeSignature = *c.includeSignature;
  if (c.publishToPortalByDefault) s.publishToPortalByDefault = *c.publishToPortalByDefault;
  if (c.whatsappCompactByDefault) s.whatsappCompactByDefault = *c.whatsappCompactByDefault;
  if (c.weeklyReportWeekday) s.weeklyReportWeekday = *c.weeklyReportWeekday;
  return s;
}

// The designated initialiser leaves the other changes none. For thisWeek and "p7" the copy differs
// only in weeklyPresetId; defaultPresetId stays as it was.
ParentReportSettings ParentReportSettings::withDefaultPreset(ParentReportPeriodType periodType,
                                                             const QString& presetId) const {
  switch (periodType) {
    case ParentReportPeriodType::thisWeek: return copyWith({.weeklyPresetId = presetId});
    case ParentReportPeriodType::thisMonth: return copyWith({.monthlyPresetId = presetId});
    default: return copyWith({.defaultPresetId = presetId});
  }
}

// An unset weekly or monthly preset falls back to the built-in id, not to defaultPresetId. With
// defaultPresetId "p7" and no weekly preset, thisWeek gives "built_in_daily" while today gives
// "p7".
QString ParentReportSettings::defaultPresetIdFor(ParentReportPeriodType periodType) const {
  switch (periodType) {
    case ParentReportPeriodType::thisWeek: return weeklyPresetId.value_or(kBuiltInDailyPresetId.toString());
    case ParentReportPeriodType::thisMonth: return monthlyPresetId.value_or(kBuiltInDailyPresetId.toString());
    default: return defaultPresetId;
  }
}

ParentReportJson ParentReportSettings::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["identity"] = identity.toJson();
  json["defaultPresetId"] = text(defaultPresetId);
  json["weeklyPresetId"] = text(weeklyPresetId);
  json["monthlyPresetId"] = text(monthlyPresetId);
  json["lastReportPeriodType"] =
      lastReportPeriodType ? text(parentReportPeriodTypeName(*lastReportPeriodType)) : ParentReportJson();
  json["defaultTemplate"] = text(parentReportTemplateName(defaultTemplate));
  json["defaultSections"] = sections(defaultSections);
  json["showQuorviBranding"] = showQuorviBranding;
  // qint64 and std::int64_t can be different built-in types of the same width; the cast settles
  // which one reaches the JSON value.
  json["accentColorValue"] = static_cast<std::int64_t>(accentColorValue);
  json["customFooter"] = text(customFooter);
  json["includeFinanceByDefault"] = includeFinanceByDefault;
  json["includeTeacherPhone"] = includeTeacherPhone;
  json["includeSignature"] = includeSignature;
  json["publishToPortalByDefault"] = publishToPortalByDefault;
  json["whatsappCompactByDefault"] = whatsappCompactByDefault;
  json["weeklyReportWeekday"] = weeklyReportWeekday;
  return json;
}

ParentReportSettings ParentReportSettings::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "settings");
  ParentReportSettings s;
  s.identity = ParentReportTeacherIdentity::fromJson(requiredObject(json, "identity"));
  s.defaultPresetId = optionalText(json, "defaultPresetId").value_or(kBuiltInDailyPresetId.toString());
  s.weeklyPresetId = optionalText(json, "weeklyPresetId");
  s.monthlyPresetId = optionalText(json, "monthlyPresetId");
  s.lastReportPeriodType =
      optionalName<ParentReportPeriodType>(json, "lastReportPeriodType", parentReportPeriodTypeFromName);
  s.defaultTemplate = optionalName<ParentReportTemplate>(json, "defaultTemplate", parentReportTemplateFromName)
                          .value_or(ParentReportTemplate::cleanModern);
  // The object already holds the default list, so a missing key keeps it. A list that is present
  // replaces it whole and is not merged with it.
  if (const ParentReportJson* list = optionalArray(json, "defaultSections")) s.defaultSections = readSections(*list);
  // The fallbacks from here down repeat the member initialisers in the header. Change them
  // together, or a document without the key will load differently from a newly made object.
  s.showQuorviBranding = flag(json, "showQuorviBranding", true);
  s.accentColorValue = optionalInteger(json, "accentColorValue").value_or(kParentReportDefaultAccentColor);
  s.customFooter = optionalText(json, "customFooter");
  s.includeFinanceByDefault = flag(json, "includeFinanceByDefault", false);
  s.includeTeacherPhone = flag(json, "includeTeacherPhone", true);
  s.includeSignature = flag(json, "includeSignature", true);
  s.publishToPortalByDefault = flag(json, "publishToPortalByDefault", false);
  s.whatsappCompactByDefault = flag(json, "whatsappCompactByDefault", true);
  s.weeklyReportWeekday = optionalInt(json, "weeklyReportWeekday").value_or(4);
  return s;
}

}  // namespace quorvi
