#pragma once

#include <memory>

namespace quorvi {

class BackgroundWorker;
class HostedBackend;
class IdentityService;
class LocalNotifications;
class SecureStore;
class TimeZoneDatabase;

/// The platform stand-ins of the process. By default they are the local
/// implementations (an installation with no hosted service configured runs
/// fully offline); tests install their own.
struct PlatformServices {
  std::shared_ptr<IdentityService> identity;
  std::shared_ptr<HostedBackend> backend;
  std::shared_ptr<TimeZoneDatabase> timeZones;
  std::shared_ptr<LocalNotifications> notifications;
  /// The secure key-value store (the system keyring, else an owner-only file).
  std::shared_ptr<SecureStore> secureStore;
};

/// The process's services; made on first use (UI thread).
[[nodiscard]] PlatformServices& platformServices();
/// Replaces them (tests). Members left null are made by default.
void installPlatformServices(PlatformServices services);

/// Shorthands.
[[nodiscard]] IdentityService& identityService();
[[nodiscard]] HostedBackend& hostedBackend();
[[nodiscard]] TimeZoneDatabase& timeZoneDatabase();
[[nodiscard]] LocalNotifications& localNotifications();
[[nodiscard]] std::shared_ptr<SecureStore> secureStore();

}  // namespace quorvi
