#pragma once

#include "core/bloc/cubit.h"
#include "features/workspace/domain/workspace_team_settings.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class WorkspaceTeamSettingsRepository;

struct WorkspaceTeamSettingsState {
  WorkspaceTeamSettings settings;
  bool isLoading = true;
  bool isSaving = false;
  std::optional<QString> error;

  /// What is not given keeps its value; `clearError` wins over a new text.
  [[nodiscard]] WorkspaceTeamSettingsState copyWith(std::optional<WorkspaceTeamSettings> settings = std::nullopt,
                                                    std::optional<bool> isLoading = std::nullopt,
                                                    std::optional<bool> isSaving = std::nullopt,
                                                    std::optional<QString> error = std::nullopt,
                                                    bool clearError = false) const {
    WorkspaceTeamSettingsState next = *this;
    if (settings) next.settings = std::move(*settings);
    if (isLoading) next.isLoading = *isLoading;
    if (isSaving) next.isSaving = *isSaving;
    if (error) next.error = std::move(error);
    if (clearError) next.error.reset();
    return next;
  }

  friend bool operator==(const WorkspaceTeamSettingsState&, const WorkspaceTeamSettingsState&) = default;
};

/// Serves one workspace's team settings page: shows a change at once and
/// saves it, and puts the settings back when the save fails.
class WorkspaceTeamSettingsCubit : public SafeEmitMixin<Cubit<WorkspaceTeamSettingsState>> {
public:
  WorkspaceTeamSettingsCubit(std::shared_ptr<WorkspaceTeamSettingsRepository> repository, QString workspaceId);

  void load();
  void update(const std::function<WorkspaceTeamSettings(const WorkspaceTeamSettings&)>& transform);

  [[nodiscard]] const QString& workspaceId() const { return workspaceId_; }

private:
  std::shared_ptr<WorkspaceTeamSettingsRepository> repository_;
  QString workspaceId_;
};

}  // namespace quorvi
