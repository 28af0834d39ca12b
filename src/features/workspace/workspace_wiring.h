#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 3, first: WorkspaceLocalDataSource, WorkspaceContextStore (alias of
/// WorkspaceLocalDataSource), WorkspaceRemoteDataSource, WorkspaceRepository.
void registerWorkspaceMembership(ServiceLocator& l, const UidReader& uid);

/// Run 3, last: PermissionService, WorkspaceSessionService (given
/// notifyAccountScopeChanged), WorkspaceTeamCubit (factory),
/// WorkspaceTeamSettingsRepository, WorkspaceJoinCubit (factory).
void registerWorkspaceAccess(ServiceLocator& l, const UidReader& uid);

}  // namespace quorvi
