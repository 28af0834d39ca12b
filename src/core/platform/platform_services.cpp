#include "core/platform/platform_services.h"

#include "core/platform/desktop_local_notifications.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/local_identity_service.h"
#include "core/platform/time_zone_database.h"

namespace quorvi {

namespace {

void fillDefaults(PlatformServices& s) {
  // The hosted identity client comes with the sign-in work; until then the
  // accounts of this computer are the default.
  if (!s.identity) s.identity = std::make_shared<LocalIdentityService>(LocalIdentityService::defaultAccountsFile());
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

void installPlatformServices(PlatformServices services) {
  fillDefaults(services);
  instance() = std::move(services);
}

IdentityService& identityService() { return *platformServices().identity; }
HostedBackend& hostedBackend() { return *platformServices().backend; }
TimeZoneDatabase& timeZoneDatabase() { return *platformServices().timeZones; }
LocalNotifications& localNotifications() { return *platformServices().notifications; }

}  // namespace quorvi
