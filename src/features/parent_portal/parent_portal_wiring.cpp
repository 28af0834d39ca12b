/*
 * Registers how the guardian portal's objects are built, from the two data sources through the
 * repository to the cubit. The closures look their dependencies up when they run, not when they
 * are registered, so SecureStore and HostedBackendClient must be available by the time the first
 * portal is created.
 */
#include "features/parent_portal/parent_portal_wiring.h"

#include "core/di/service_locator.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/secure_store.h"
#include "features/parent_portal/data/datasources/guardian_session_local_data_source.h"
#include "features/parent_portal/data/datasources/parent_portal_remote_data_source.h"
#include "features/parent_portal/data/repositories/parent_portal_repository_impl.h"
#include "features/parent_portal/presentation/bloc/portal_cubit.h"

namespace quorvi {

void registerGuardianPortal(ServiceLocator& locator) {
  locator.registerLazySingleton<GuardianSessionLocalDataSource>(
      [] { return std::make_shared<GuardianSessionLocalDataSourceImpl>(sl().getShared<SecureStore>()); });
  locator.registerLazySingleton<ParentPortalRemoteDataSource>(
      [] { return std::make_shared<ParentPortalRemoteDataSourceImpl>(sl().get<HostedBackendClient>()); });
  locator.registerLazySingleton<ParentPortalRepository>([] {
    return std::make_shared<ParentPortalRepositoryImpl>(sl().getShared<GuardianSessionLocalDataSource>(),
                                                        sl().getShared<ParentPortalRemoteDataSource>());
  });
  // A factory, not a singleton: each ParentPortalScreen closes its cubit when destroyed, so a
  // shared one would reach the next page already closed.
  locator.registerFactory<PortalCubit>(
      [] { return std::make_unique<PortalCubit>(sl().getShared<ParentPortalRepository>()); });
}

}  // namespace quorvi
