#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/parent_report_tables.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The account's parent report settings (`parent_report_configurations`, the
/// single row "default") and the teacher's own report presets
/// (`parent_report_presets`), both kept as opaque JSON. Every operation is
/// one statement; each save is one atomic insert-or-update.
class ParentReportConfigurationDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  [[nodiscard]] const ParentReportConfigurationsTable& parentReportConfigurations() const;
  [[nodiscard]] const ParentReportPresetsTable& parentReportPresets() const;

  /// The row "default", or none before the first save.
  [[nodiscard]] std::optional<ParentReportConfigurationRow> getConfiguration();
  /// Inserts the row, or sets the stored row's columns to the present ones.
  /// Returns the row's rowid.
  qint64 saveConfiguration(const ParentReportConfigurationsCompanion& configuration);

  /// Every preset, first saved first.
  [[nodiscard]] std::vector<ParentReportPresetRow> getCustomPresets();
  /// Inserts the preset, or overwrites the stored one with that id. Returns
  /// the row's rowid.
  qint64 savePreset(const ParentReportPresetsCompanion& preset);
  /// The rows deleted (0 for an id that is not stored).
  qint64 deletePreset(const QString& presetId);
};

}  // namespace quorvi
