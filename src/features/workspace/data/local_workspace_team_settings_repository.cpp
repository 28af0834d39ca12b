/*
 * Loads and saves one encoded settings text per workspace in a QSettings store that the caller
 * owns and must keep alive longer than this object.
 */
#include "features/workspace/data/local_workspace_team_settings_repository.h"

#include <QSettings>

namespace quorvi {

QString LocalWorkspaceTeamSettingsRepository::key(const QString& workspaceId) {
  return QStringLiteral("workspace_team_settings_") + workspaceId;
}

Result<WorkspaceTeamSettings> LocalWorkspaceTeamSettingsRepository::load(const QString& workspaceId) {
  const QVariant stored = settings_.value(key(workspaceId));
  // Nothing stored counts as success with the defaults, not as a failure.
  if (!stored.isValid() || stored.isNull()) return WorkspaceTeamSettings::defaults();
  return decodeWorkspaceTeamSettings(stored.toString());
}

Result<WorkspaceTeamSettings> LocalWorkspaceTeamSettingsRepository::save(const QString& workspaceId,
                                                                         const WorkspaceTeamSettings& settings) {
  settings_.setValue(key(workspaceId), encodeWorkspaceTeamSettings(settings));
  // setValue() changes only the state in memory. sync() writes it out, so a write error can show
  // in status() only after it.
  settings_.sync();
  if (settings_.status() != QSettings::NoError) {
    return std::unexpected(DatabaseFailure(QStringLiteral("The team settings could not be saved.")));
  }
  return settings;
}

}  // namespace quorvi
