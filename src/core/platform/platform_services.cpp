/*
 * Keeps one set of services for the process and fills in whichever members are still null each
 * time it is asked for, so the accessors can dereference them without a check. The filling takes
 * no lock and belongs on the UI thread.
 */
#include "core/platform/platform_services.h"

#include "core/platform/desktop_local_notifications.h"
#include "core/platform/hosted_backend.h"
#include "core/config/app_environment.h"
#include "core/platform/local_identity_service.h"
#include "core/platform/rest_identity_service.h"
#include "core/platform/secure_store.h"

#include <QDir>
#include <QStandardPaths>
#include "core/platform/time_zone_database.h"

namespace quorvi {

namespace {

// Falls back to a folder in the home directory when the platform reports no data location.
// cleanPath gives `/a/b/` and `/a//b` the same keyring name.
std::shared_ptr<SecureStore> defaultSecureStore() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.quorvi");
  auto file = std::make_shared<FileSecureStore>(QDir(dir).filePath(QStringLiteral("secure_store.json")));
  // Each data folder has its own secrets in the keyring, as in its file.
  return makeSecureStore(QStringLiteral("Quorvi %1").arg(QDir::cleanPath(dir)), file);
}

// Members already set are left alone, so repeated calls cost only null checks. The secure store
// has to come first: the hosted identity service is constructed with it.
void fillDefaults(PlatformServices& s) {
  if (!s.secureStore) s.secureStore = defaultSecureStore();
  // The hosted identity service when the build names its key; otherwise the
  // accounts of this computer.
  if (!s.identity) {
    const QString apiKey = AppEnvironment::identityApiKey();
    if (apiKey.isEmpty()) {
      s.identity = std::make_shared<LocalIdentityService>(LocalIdentityService::defaultAccountsFile());
    } else {
      RestIdentityEndpoints endpoints;
      endpoints.apiKey = apiKey;
      s.identity = std::make_shared<RestIdentityService>(endpoints, s.secureStore);
    }
  }
  if (!s.backend) s.backend = std::make_shared<HostedBackend>();
  if (!s.timeZones) s.timeZones = std::make_shared<TimeZoneDatabase>();
  if (!s.notifications) s.notifications = std::make_shared<DesktopLocalNotifications>();
}

PlatformServices& instance() {
  static PlatformServices services;
  return services;
}

}  // namespace

PlatformServices& platformServices() {
  auto& s = instance();
  fillDefaults(s);
  return s;
}

// Defaults are filled into the parameter before the assignment, so an identity service made here
// uses the given secure store, not the previous one. References handed out earlier may dangle
// afterwards, because the old shared pointers are dropped.
void installPlatformServices(PlatformServices services) {
  fillDefaults(services);
  instance() = std::move(services);
}

IdentityService& identityService() { return *platformServices().identity; }
HostedBackend& hostedBackend() { return *platformServices().backend; }
TimeZoneDatabase& timeZoneDatabase() { return *platformServices().timeZones; }
LocalNotifications& localNotifications() { return *platformServices().notifications; }
// Returns shared ownership, unlike the references above, so a holder keeps its store through a
// later installPlatformServices.
std::shared_ptr<SecureStore> secureStore() { return platformServices().secureStore; }

}  // namespace quorvi
