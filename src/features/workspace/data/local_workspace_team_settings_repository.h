#pragma once

#include "features/workspace/domain/workspace_team_settings_repository.h"

class QSettings;

namespace quorvi {

/// Keeps each workspace's team settings as one JSON text in the settings
/// store, under `workspace_team_settings_<workspace id>`.
class LocalWorkspaceTeamSettingsRepository final : public WorkspaceTeamSettingsRepository {
public:
  explicit LocalWorkspaceTeamSettingsRepository(QSettings& settings) : settings_(settings) {}

  [[nodiscard]] Result<WorkspaceTeamSettings> load(const QString& workspaceId) override;
  [[nodiscard]] Result<WorkspaceTeamSettings> save(const QString& workspaceId,
                                                   const WorkspaceTeamSettings& settings) override;

  [[nodiscard]] static QString key(const QString& workspaceId);

private:
  QSettings& settings_;
};

}  // namespace quorvi
