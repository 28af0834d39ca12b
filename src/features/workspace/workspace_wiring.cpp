// The account scope's workspace entries: the membership's data sources and
// repository, and the access model over them.

#include "features/workspace/workspace_wiring.h"

#include "core/access/permission_service.h"
#include "core/access/workspace_context_store.h"
#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/app_database_file.h"
#include "core/database/daos/teacher_dao.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "features/workspace/data/local_workspace_team_settings_repository.h"
#include "features/workspace/data/workspace_local_data_source.h"
#include "features/workspace/data/workspace_remote_data_source.h"
#include "features/workspace/data/workspace_repository_impl.h"
#include "features/workspace/domain/workspace_repository.h"
#include "features/workspace/presentation/bloc/workspace_join_cubit.h"
#include "features/workspace/presentation/bloc/workspace_team_cubit.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

namespace {

/// Who creates the owner's workspace when the account has no membership:
/// from the teacher row when the account's database file exists, else from
/// the signed-in identity. Catches nothing: a failed read fails the future.
QFuture<std::optional<WorkspaceBootstrapProfile>> loadWorkspaceBootstrapProfile(const UidReader& uid) {
  using Profile = std::optional<WorkspaceBootstrapProfile>;
  // All reads happen during the call itself, so the returned future is already finished, with a
  // profile, with no value or with an exception.
  try {
    // The account is read on each call, so the profile follows the account current at that moment,
    // not the one at registration.
    const QString account = uid();
    const std::optional<IdentityUser> user = identityService().currentUser();
    WorkspaceBootstrapProfile profile;
    // The file is checked before AppDatabase is requested, so an account without a file does not
    // touch the database here.
    if (userDatabaseExists(account)) {
      const std::optional<TeacherData> teacher = sl().get<AppDatabase>().teacherDao().getTeacher();
      // A database without a teacher row gives no profile, even when an identity is signed in; the
      // identity branch below is not a fallback for this case.
      if (!teacher) return QtFuture::makeReadyFuture(Profile());
      // A centre name that is missing or only spaces becomes empty after trimming, and the
      // teacher's name is used instead; "  Nile " becomes "Nile".
      const QString centre = teacher->centerName.value_or(QString()).trimmed();
      profile.workspaceName = centre.isEmpty() ? teacher->name : centre;
      // The signed-in identity wins over the teacher row for the display name and the e-mail,
      // while the workspace name above comes from the row alone.
      profile.displayName = user && !user->displayName.isEmpty() ? user->displayName : teacher->name;
      profile.email = user && !user->email.isEmpty() ? user->email : teacher->email.value_or(QString());
      return QtFuture::makeReadyFuture(Profile(profile));
    }
    if (!user) return QtFuture::makeReadyFuture(Profile());
    if (!user->displayName.isEmpty()) {
      profile.workspaceName = user->displayName;
    } else if (!user->email.isEmpty()) {
      // Takes the part before the first @, or the whole text when there is none.
      profile.workspaceName = user->email.section(u'@', 0, 0);
    } else {
      profile.workspaceName = QStringLiteral("المعلم");
    }
    profile.displayName = user->displayName.isNull() ? profile.workspaceName : user->displayName;
    profile.email = user->email;
    return QtFuture::makeReadyFuture(Profile(profile));
  } catch (...) {
    // A throw from any step above reaches the caller through the future, so it has a single path
    // for errors.
    return QtFuture::makeExceptionalFuture<Profile>(std::current_exception());
  }
}

}  // namespace

void registerWorkspaceMembership(ServiceLocator& l, const UidReader& uid) {
  // The reader is captured by value because the factory can run after this function has returned,
  // when the reference parameter may no longer be valid.
  l.registerLazySingleton<WorkspaceLocalDataSource>(
      [uid] { return std::make_shared<WorkspaceLocalDataSource>(sl().get<QSettings>(), uid); });
  // The repository asks for the store and the session service for the local data source; the alias
  // ties both to one cache.
  l.registerAlias<WorkspaceContextStore, WorkspaceLocalDataSource>();
  l.registerLazySingleton<WorkspaceRemoteDataSource>(
      [] { return std::make_shared<WorkspaceRemoteDataSource>(sl().get<HostedBackendClient>()); });
  l.registerLazySingleton<WorkspaceRepository>([] {
    return std::make_shared<WorkspaceRepositoryImpl>(sl().getShared<WorkspaceRemoteDataSource>(),
                                                     sl().getShared<WorkspaceContextStore>());
  });
}

void registerWorkspaceAccess(ServiceLocator& l, const UidReader& uid) {
  l.registerLazySingleton<PermissionService>([] { return std::make_shared<PermissionService>(); });
  // The factory needs the local data source from registerWorkspaceMembership, so that must be
  // registered before the service is first requested.
  l.registerLazySingleton<WorkspaceSessionService>([uid] {
    WorkspaceSessionService::Dependencies deps;
    // Looked up at each call rather than held, and null while no repository is registered.
    deps.repository = []() -> WorkspaceMembershipRepository* {
      ServiceLocator& locator = sl();
      return locator.isRegistered<WorkspaceRepository>() ? &locator.get<WorkspaceRepository>() : nullptr;
    };
    auto cache = sl().getShared<WorkspaceLocalDataSource>();
    // The last run's membership steers the routing until the backend
    // answers; it never counts as granted rights.
    deps.lastKnown = cache->readLastKnown();
    deps.store = cache;
    // Passed as a function, so the database and identity are read only when the service asks for a
    // profile.
    deps.bootstrapProfile = [uid] { return loadWorkspaceBootstrapProfile(uid); };
    deps.onScopeChanged = [] { notifyAccountScopeChanged(); };
    return std::make_shared<WorkspaceSessionService>(std::move(deps));
  });
  // Each cubit is a new object owned by its requester, while the repository and session service
  // behind it are shared.
  l.registerFactory<WorkspaceTeamCubit>([] {
    return std::make_unique<WorkspaceTeamCubit>(
        sl().getShared<WorkspaceRepository>(), [] { return sl().get<WorkspaceSessionService>().initialize(); },
        sl().get<PermissionService>());
  });
  l.registerLazySingleton<WorkspaceTeamSettingsRepository>(
      [] { return std::make_shared<LocalWorkspaceTeamSettingsRepository>(sl().get<QSettings>()); });
  // The cubit receives only a join function, so joining goes through the shared session service,
  // looked up when the call is made.
  l.registerFactory<WorkspaceJoinCubit>([] {
    return std::make_unique<WorkspaceJoinCubit>([](const QString& code, const QString& name, const QString& email) {
      return sl().get<WorkspaceSessionService>().join(code, name, email);
    });
  });
}

}  // namespace quorvi
