#pragma once

namespace quorvi {

class ServiceLocator;

/// The guardian side of the portal in the global scope, so it opens without
/// a signed-in teacher: GuardianSessionLocalDataSource (over the registered
/// secure store), ParentPortalRemoteDataSource, ParentPortalRepository (lazy
/// singles) and PortalCubit (factory), in that order.
void registerGuardianPortal(ServiceLocator& locator);

}  // namespace quorvi
