#pragma once

#include "core/platform/hosted_backend_client.h"
#include "core/platform/identity_service.h"
#include "core/startup/delay_scheduler.h"
#include "core/startup/startup_destination.h"
#include "core/startup/startup_initializer.h"

#include <QFuture>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QSettings;

namespace quorvi {

class HostedBackend;
class TimeZoneDatabase;

/// What the initializer works with. The application wires the process's
/// real ones (`defaultStartupServices()`); tests give their own.
struct StartupServices {
  // Platform.
  std::function<QFuture<QSettings*>()> openSettingsStore;
  std::shared_ptr<IdentityService> identity;
  IdentityAppOptions identityOptions;
  std::function<QFuture<void>()> loadTimeZones;
  std::shared_ptr<HostedBackend> backend;
  /// Empty URL: the local backend.
  QUrl backendUrl;
  QString backendAnonKey;
  std::function<void()> installCrashReporting;

  // Dependency container.
  /// Closes the account scope on the scope chain, then resets the whole
  /// container (every scope and registration).
  std::function<QFuture<void>()> resetDependencies;
  std::function<void(QSettings& store)> initDependencies;
  std::function<QFuture<void>(const QString& uid)> initializeUserScope;
  std::function<void()> startAuthenticatedWorkspaceServices;

  // App preferences.
  std::function<QFuture<void>(QSettings& store)> loadAppPreferences;

  // First route.
  std::function<bool(const QString& uid)> userDatabaseExists;
  /// The workspace context of the live account scope, or none.
  std::function<std::optional<StartupWorkspaceContext>()> workspaceContext;
  /// ExistingAccountProbe::hasProfile.
  std::function<bool(QSettings& store)> hasProfile;
  /// Builds the router at `destination`; a router built earlier stays.
  std::function<void(const QString& destination)> buildRouter;
  std::function<void()> captureNotificationLaunch;
  /// Starts loading today's sessions of the account scope; may be empty.
  std::function<QFuture<void>()> prefetchTodaySessions;

  // After the routed application is shown.
  std::function<void()> attachNotificationNavigation;
  /// None, or the failure details of an account database that does not open.
  std::function<std::optional<QString>()> checkUserDatabaseOpens;
  /// The quick check of an account database that opened, run after the
  /// first frame; resolves to none or the failure details of a damaged file.
  std::function<QFuture<std::optional<QString>>()> checkUserDatabaseIntegrity;
  std::function<void(const QString& path, const QVariant& extra)> navigate;
  std::function<QFuture<void>()> initializeVectorAnimations;
  std::function<QFuture<bool>()> ensureTrackingConsent;
  std::function<QFuture<void>()> requestNotificationPermissions;
  std::function<QFuture<void>()> initBackgroundWorker;
  std::function<QFuture<void>()> registerPeriodicScan;
  /// Runs a callback after the next frame has been drawn.
  std::function<void(std::function<void()>)> afterNextFrame;

  DelayScheduler delay = qtDelayScheduler();
};

/// Does the work of start-up: settings store, identity service, time zones,
/// crash reporting, app preferences, the signed-in user, the hosted backend,
/// the dependency container, the account scope and the first route; once
/// the routed application shows, the services that must not delay the first
/// screen. The three flags survive a failed run, so a retry skips what
/// already succeeded and repairs what was left half done.
class QuorviStartupInitializer final : public StartupInitializer {
public:
  static constexpr std::chrono::milliseconds kSignedInUserWait{6000};
  static constexpr std::chrono::milliseconds kBackgroundWorkerDelay{4000};

  explicit QuorviStartupInitializer(StartupServices services);
  ~QuorviStartupInitializer() override;

  QFuture<QString> initialize() override;
  void onApplicationShown(const QString& destination) override;

  [[nodiscard]] bool backendClientInitialized() const { return backendClientInitialized_; }
  [[nodiscard]] bool dependenciesReady() const { return dependenciesReady_; }
  [[nodiscard]] bool dependencySetupStarted() const { return dependencySetupStarted_; }

  /// The token the hosted backend sends: the current user's ID token, or
  /// none. Logs only whether a user, a uid and a token were there.
  [[nodiscard]] static QFuture<std::optional<QString>> accessToken(std::shared_ptr<IdentityService> identity);

private:
  class Run;
  friend class Run;

  StartupServices services_;
  std::unique_ptr<QObject> context_;
  bool backendClientInitialized_ = false;
  bool dependenciesReady_ = false;
  bool dependencySetupStarted_ = false;
  QSettings* store_ = nullptr;
  Subscription backgroundWorkerTimer_;
};

}  // namespace quorvi
