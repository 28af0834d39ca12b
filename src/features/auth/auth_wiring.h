#pragma once

namespace quorvi {

class ServiceLocator;

/// The global scope's sign-in services: the identity service's user source
/// and the post-login gateway over it (lazy singles, in that order).
void registerAuthServices(ServiceLocator& locator);

/// The account scope's AccountDeletionService (run 4, first).
void registerAccountDeletion(ServiceLocator& l);

}  // namespace quorvi
