#pragma once

#include "core/error/result.h"
#include "features/parent_reports/domain/parent_report_preset.h"
#include "features/parent_reports/domain/parent_report_settings.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The teacher's parent report settings and custom presets. A stored
/// document that cannot be read fails the whole read (nothing is repaired);
/// database errors come back with their own text.
class ParentReportConfigurationRepository {
public:
  virtual ~ParentReportConfigurationRepository() = default;

  /// The stored settings, or defaults built from the teacher row (not stored).
  [[nodiscard]] virtual Result<ParentReportSettings> loadSettings() = 0;
  [[nodiscard]] virtual Result<Unit> saveSettings(const ParentReportSettings& settings) = 0;
  /// The built-in presets, then the custom ones, first saved first.
  [[nodiscard]] virtual Result<std::vector<ParentReportPreset>> loadPresets() = 0;
  /// Inserts or updates by id, keeping the first creation time. A built-in
  /// preset is refused (ValidationFailure "Built-in preset").
  [[nodiscard]] virtual Result<Unit> saveCustomPreset(const ParentReportPreset& preset) = 0;
  /// A built-in id is refused (ValidationFailure "Built-in preset cannot be
  /// deleted"); an id that is not stored changes nothing.
  [[nodiscard]] virtual Result<Unit> deleteCustomPreset(const QString& id) = 0;
};

/// The settings' weekly report day (1 Monday .. 7 Sunday); none, logged,
/// when the settings cannot be read.
[[nodiscard]] std::optional<int> loadWeeklyReportWeekday(ParentReportConfigurationRepository& repository);

}  // namespace quorvi
