/*
 * Loads and changes one workspace's team settings through the repository and publishes each step
 * as a new state. Both operations call the repository synchronously: one emit raises the busy flag
 * and drops the old error, then the Result is read in place and a further emit carries its
 * outcome.
 */
#include "features/workspace/presentation/bloc/workspace_team_settings_cubit.h"

#include "features/workspace/domain/workspace_team_settings_repository.h"

namespace quorvi {

WorkspaceTeamSettingsCubit::WorkspaceTeamSettingsCubit(std::shared_ptr<WorkspaceTeamSettingsRepository> repository,
                                                       QString workspaceId)
    : SafeEmitMixin(WorkspaceTeamSettingsState{}),
      repository_(std::move(repository)),
      workspaceId_(std::move(workspaceId)) {}

void WorkspaceTeamSettingsCubit::load() {
  // Empty arguments keep a field's value, so the settings already held stay in the state while the
  // load runs and after it fails.
  emit(state().copyWith({}, true, {}, {}, true));
  const Result<WorkspaceTeamSettings> loaded = repository_->load(workspaceId_);
  if (!loaded) {
    emit(state().copyWith({}, false, {}, loaded.error().message()));
    return;
  }
  emit(state().copyWith(*loaded, false));
}

void WorkspaceTeamSettingsCubit::update(
    const std::function<WorkspaceTeamSettings(const WorkspaceTeamSettings&)>& transform) {
  const WorkspaceTeamSettings before = state().settings;
  const WorkspaceTeamSettings next = transform(before);
  // A transform that changes nothing ends here: no save, no emit, and an earlier error stays in
  // the state.
  if (next == before) return;
  emit(state().copyWith(next, {}, true, {}, true));
  const Result<WorkspaceTeamSettings> saved = repository_->save(workspaceId_, next);
  if (!saved) {
    emit(state().copyWith(before, {}, false, saved.error().message()));
    return;
  }
  // A later update may have replaced the settings meanwhile; its own
  // completion lowers the flag.
  if (state().settings == next) emit(state().copyWith(*saved, {}, false));
}

}  // namespace quorvi
