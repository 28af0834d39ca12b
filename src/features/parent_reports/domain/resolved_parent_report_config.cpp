/*
 * Answers which sections a report shows and stores its frozen settings as JSON. toJson and
 * fromJson must agree on every key. Identity, kind, preset, template and sections go through the
 * required readers, while the rest may be absent and take a default or none.
 */
#include "features/parent_reports/domain/resolved_parent_report_config.h"

#include <algorithm>

namespace quorvi {

// A linear search by equality; an empty list includes nothing.
bool ResolvedParentReportConfig::includes(ParentReportSection section) const {
  return std::ranges::find(sections, section) != sections.end();
}

// None clears the template rather than keeping the current one, so a caller who wants it unchanged
// must pass it again.
ResolvedParentReportConfig ResolvedParentReportConfig::copyWith(std::optional<QString> newMessageTemplate) const {
  ResolvedParentReportConfig copy = *this;
  copy.messageTemplate = std::move(newMessageTemplate);
  return copy;
}

ParentReportJson ResolvedParentReportConfig::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["identity"] = identity.toJson();
  json["reportKind"] = text(parentReportKindName(reportKind));
  json["presetId"] = text(presetId);
  json["template"] = text(parentReportTemplateName(reportTemplate));
  // The member named sections hides the helper of the same name, so the call has to be qualified.
  json["sections"] = report_json::sections(sections);
  json["showQuorviBranding"] = showQuorviBranding;
  // The default, 4280640491, is above 2147483647, the largest signed 32-bit value, so a narrower
  // cast would change the colour.
  json["accentColorValue"] = static_cast<std::int64_t>(accentColorValue);
  json["includeTeacherPhone"] = includeTeacherPhone;
  json["includeSignature"] = includeSignature;
  json["publishToPortalByDefault"] = publishToPortalByDefault;
  json["whatsappCompactByDefault"] = whatsappCompactByDefault;
  json["customFooter"] = text(customFooter);
  json["parentVisibleNote"] = text(parentVisibleNote);
  json["nextSessionOverride"] = date(nextSessionOverride);
  json["messageTemplate"] = text(messageTemplate);
  return json;
}

ResolvedParentReportConfig ResolvedParentReportConfig::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "resolvedConfig");
  ResolvedParentReportConfig config;
  config.identity = ParentReportTeacherIdentity::fromJson(requiredObject(json, "identity"));
  config.reportKind = requiredName<ParentReportKind>(json, "reportKind", parentReportKindFromName);
  config.presetId = requiredText(json, "presetId");
  config.reportTemplate = requiredName<ParentReportTemplate>(json, "template", parentReportTemplateFromName);
  config.sections = readSections(requiredArray(json, "sections"));
  // The fallbacks here and below repeat the member defaults in the struct; change both together,
  // or a document without the key reads differently from a new configuration.
  config.showQuorviBranding = flag(json, "showQuorviBranding", true);
  config.accentColorValue = optionalInteger(json, "accentColorValue").value_or(kParentReportDefaultAccentColor);
  config.includeTeacherPhone = flag(json, "includeTeacherPhone", true);
  config.includeSignature = flag(json, "includeSignature", true);
  config.publishToPortalByDefault = flag(json, "publishToPortalByDefault", false);
  config.whatsappCompactByDefault = flag(json, "whatsappCompactByDefault", true);
  config.customFooter = optionalText(json, "customFooter");
  config.parentVisibleNote = optionalText(json, "parentVisibleNote");
  config.nextSessionOverride = optionalDate(json, "nextSessionOverride");
  config.messageTemplate = optionalText(json, "messageTemplate");
  return config;
}

}  // namespace quorvi
