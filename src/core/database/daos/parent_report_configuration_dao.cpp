/*
 * Reads and saves the report settings and the presets, with upserts keyed by the id. After each
 * save a second query fetches the rowid by that id, which gives the same kind of answer for an
 * insert and an update. getConfiguration reads only the row "default", whereas a save writes to
 * whatever id the companion carries.
 */
#include "core/database/daos/parent_report_configuration_dao.h"

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

/// The key of the single settings row.
QString defaultId() { return u"default"_s; }

}  // namespace

const ParentReportConfigurationsTable& ParentReportConfigurationDao::parentReportConfigurations() const {
  return ParentReportConfigurationsTable::instance();
}

const ParentReportPresetsTable& ParentReportConfigurationDao::parentReportPresets() const {
  return ParentReportPresetsTable::instance();
}

std::optional<ParentReportConfigurationRow> ParentReportConfigurationDao::getConfiguration() {
  return db().selectFirst(ParentReportConfigurationsTable::instance(),
                          "SELECT * FROM parent_report_configurations WHERE id = ?", {defaultId()});
}

qint64 ParentReportConfigurationDao::saveConfiguration(const ParentReportConfigurationsCompanion& configuration) {
  db().insertOnConflictUpdate(ParentReportConfigurationsTable::instance(), configuration);
  // An update leaves SQLite's last insert id alone: look the row up by its key.
  const QString id = configuration.id.present() ? configuration.id.value() : defaultId();
  const auto rowid = db().scalar("SELECT rowid FROM parent_report_configurations WHERE id = ?", {id});
  // Returns 0 when no row has the id looked up.
  return rowid ? rowid->toInt64() : 0;
}

std::vector<ParentReportPresetRow> ParentReportConfigurationDao::getCustomPresets() {
  // Sorted by creation time, so saving a preset again does not move it unless the companion
  // carries a different created_at.
  return db().select(ParentReportPresetsTable::instance(),
                     "SELECT * FROM parent_report_presets ORDER BY created_at ASC");
}

qint64 ParentReportConfigurationDao::savePreset(const ParentReportPresetsCompanion& preset) {
  db().insertOnConflictUpdate(ParentReportPresetsTable::instance(), preset);
  // The lookup takes the id from the companion, so the caller has to set it even for a new preset.
  const auto rowid = db().scalar("SELECT rowid FROM parent_report_presets WHERE id = ?", {preset.id.value()});
  return rowid ? rowid->toInt64() : 0;
}

qint64 ParentReportConfigurationDao::deletePreset(const QString& presetId) {
  return db().execute("DELETE FROM parent_report_presets WHERE id = ?", {presetId});
}

}  // namespace quorvi
