#pragma once

#include "core/error/result.h"
#include "features/workspace/domain/workspace_team_settings.h"

#include <QString>

namespace quorvi {

/// The team settings of each workspace, kept on this device.
class WorkspaceTeamSettingsRepository {
public:
  virtual ~WorkspaceTeamSettingsRepository() = default;
  /// The stored settings, or the defaults when none can be read.
  [[nodiscard]] virtual Result<WorkspaceTeamSettings> load(const QString& workspaceId) = 0;
  /// Stores the settings whole and answers them.
  [[nodiscard]] virtual Result<WorkspaceTeamSettings> save(const QString& workspaceId,
                                                           const WorkspaceTeamSettings& settings) = 0;
};

}  // namespace quorvi
