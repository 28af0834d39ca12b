/*
 * Merges the teacher's settings with one preset into the configuration a report carries. It first
 * picks the section list, then settles whether finance belongs in it, and finally copies the
 * remaining values from either source.
 */
#include "features/parent_reports/domain/parent_report_config_resolver.h"

#include <algorithm>

namespace quorvi {

ResolvedParentReportConfig ParentReportConfigResolver::resolve(const ParentReportSettings& settings,
                                                               const ParentReportPreset& preset) const {
  // A preset with no sections of its own takes the default list from the settings.
  const std::vector<ParentReportSection>& base = preset.sections.empty() ? settings.defaultSections : preset.sections;
  // Built-in presets also follow the teacher's finance default; custom ones only their own flag.
  const bool includeFinance =
      preset.isBuiltIn ? (preset.includeFinance || settings.includeFinanceByDefault) : preset.includeFinance;

  std::vector<ParentReportSection> sections;
  // Keeps the first occurrence of a section, so duplicates in the base list vanish.
  const auto keep = [&sections](ParentReportSection section) {
    if (std::ranges::find(sections, section) == sections.end()) sections.push_back(section);
  };
  for (const ParentReportSection section : base) {
    if (section == ParentReportSection::finance && !includeFinance) continue;
    keep(section);
  }
  // Finance already in the base list keeps its place, since keep then does nothing; otherwise it
  // goes last. Attendance and exams thus become attendance, exams, finance.
  if (includeFinance) keep(ParentReportSection::finance);

  ResolvedParentReportConfig config;
  config.identity = settings.identity;
  config.reportKind = preset.kind;
  config.presetId = preset.id;
  config.reportTemplate = settings.defaultTemplate;
  config.sections = std::move(sections);
  config.showQuorviBranding = settings.showQuorviBranding;
  config.accentColorValue = settings.accentColorValue;
  config.includeTeacherPhone = settings.includeTeacherPhone;
  config.includeSignature = settings.includeSignature;
  config.publishToPortalByDefault = settings.publishToPortalByDefault;
  config.whatsappCompactByDefault = settings.whatsappCompactByDefault;
  config.customFooter = settings.customFooter;
  config.messageTemplate = preset.messageTemplate;
  return config;
}

}  // namespace quorvi
