#include "app/composition/register_cloud_backup.h"

#include "core/database/app_database.h"
#include "core/database/app_database_file.h"
#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/identity_service.h"
#include "core/platform/local_hosted_backend_client.h"
#include "core/platform/platform_services.h"
#include "core/services/backup_restore_service.h"
#include "core/services/cloud_backup_object_store.h"
#include "core/services/cloud_backup_service.h"
#include "core/services/device_identity_service.h"

#include <QSettings>

namespace quorvi {

namespace {

// The backend's storage, reached when first used: building the service
// needs no backend client yet.
class ScopeCloudBackupObjectStore final : public CloudBackupObjectStore {
public:
  QFuture<void> upload(const QString& path, const QString& file) override { return store().upload(path, file); }
  QFuture<QByteArray> download(const QString& path) override { return store().download(path); }

private:
  CloudBackupObjectStore& store() {
    if (!store_) store_ = std::make_unique<SupabaseCloudBackupObjectStore>(sl().get<HostedBackendClient>());
    return *store_;
  }
  std::unique_ptr<SupabaseCloudBackupObjectStore> store_;
};

}  // namespace

void registerCloudBackupService(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<CloudBackupService>(
      [db] {
        // Nothing here opens the account database: the recovery runs before its file exists.
        const QString uid = db->uid();
        CloudBackupService::Dependencies deps;
        deps.settings = &sl().get<QSettings>();
        deps.store = std::make_shared<ScopeCloudBackupObjectStore>();
        // The local stand-in is what start-up gives a computer without a
        // hosted backend: there is no cloud to back up to.
        deps.backendConfigured = [] {
          if (!sl().isRegistered<HostedBackendClient>()) return false;
          return dynamic_cast<LocalHostedBackendClient*>(&sl().get<HostedBackendClient>()) == nullptr;
        };
        // The signed-in identity only while it is this scope's account: a
        // scope outliving a switch never uploads into the next account's folder.
        deps.currentUid = [uid]() -> std::optional<QString> {
          const std::optional<IdentityUser> user = identityService().currentUser();
          if (!user || user->uid != uid) return std::nullopt;
          return user->uid;
        };
        deps.currentUser = [uid]() -> std::optional<IdentityUser> {
          std::optional<IdentityUser> user = identityService().currentUser();
          if (user && user->uid == uid) return user;
          return std::nullopt;
        };
        deps.databaseFile = [uid] { return resolveUserDbFile(uid); };
        deps.documentsFolder = [] { return AppDirectories::documentsPath(); };
        deps.temporaryFolder = [] { return AppDirectories::temporaryPath(); };
        deps.deviceId = []() -> std::optional<QString> {
          if (!sl().isRegistered<DeviceIdentityService>()) return std::nullopt;
          QFuture<QString> id = sl().get<DeviceIdentityService>().getOrCreateDeviceId();
          if (!id.isFinished() || futureError(id)) return std::nullopt;
          return id.result();
        };
        deps.restore = [](const QString& file) { return sl().get<BackupRestoreService>().restoreFromBackup(file); };
        deps.teacherDao = [db]() -> TeacherDao* {
          return sl().isRegistered<AppDatabase>() ? &db->teacherDao() : nullptr;
        };
        return std::make_shared<CloudBackupService>(std::move(deps));
      },
      [](std::shared_ptr<CloudBackupService> service) {
        service->dispose();
        return readyFuture();
      });
  l.registerAlias<MaintenanceCloudBackup, CloudBackupService>();
  l.registerAlias<CloudBackupRecovery, CloudBackupService>();
}

}  // namespace quorvi
