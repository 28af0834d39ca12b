#pragma once

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// The account's cloud backup, registered also as the maintenance's cloud
/// backup (every writer's markDirty reaches it) and as the sign-in's cloud
/// recovery.
void registerCloudBackupService(ServiceLocator& locator, const std::shared_ptr<AppDatabase>& database);

}  // namespace quorvi
