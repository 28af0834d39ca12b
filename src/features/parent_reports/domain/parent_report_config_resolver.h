#pragma once

#include "features/parent_reports/domain/parent_report_preset.h"
#include "features/parent_reports/domain/parent_report_settings.h"
#include "features/parent_reports/domain/resolved_parent_report_config.h"

namespace quorvi {

/// Merges the teacher's settings with one chosen preset into the
/// configuration a report is built with. Stateless.
class ParentReportConfigResolver final {
public:
  /// Never fails. The preset's sections (the settings' defaults when it has
  /// none), with finance kept or appended by the finance rule and repeats
  /// removed; the design comes from the settings, never from the preset.
  [[nodiscard]] ResolvedParentReportConfig resolve(const ParentReportSettings& settings,
                                                   const ParentReportPreset& preset) const;
};

}  // namespace quorvi
