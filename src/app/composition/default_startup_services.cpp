/*
 * Fills the table of values and callbacks that start-up runs on, binding each entry to the
 * container, the platform services or a free function. Building the table opens no store and
 * registers nothing; that happens when start-up calls the entries. Entries that need the container
 * look it up at call time, so initDependencies must have run before them, and initializeUserScope
 * before those that serve an account. Some check for a registration first and otherwise fall back
 * or do nothing.
 */
#include "app/composition/default_startup_services.h"

#include "app/routes/app_router_setup.h"
#include "core/config/app_environment.h"
#include "core/database/app_database_file.h"
#include "core/database/user_database_health.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/background_worker.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/identity_service.h"
#include "core/platform/local_notifications.h"
#include "core/platform/platform_services.h"
#include "core/platform/settings_store.h"
#include "core/platform/time_zone_database.h"
#include "core/preferences/app_preferences.h"
#include "core/router/app_router.h"
#include "core/services/tracking_consent_service.h"
#include "core/startup/crash_reporting.h"
#include "core/startup/existing_account_probe.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"

#include <QSettings>

namespace quorvi {

namespace {

// Chosen anew at each call: the static worker is built only if the container has none, and once
// one is registered later calls get that one. Callers should not keep the reference.
BackgroundWorker& containerBackgroundWorker() {
  if (sl().isRegistered<BackgroundWorker>()) return sl().get<BackgroundWorker>();
  static BackgroundWorker fallback;
  return fallback;
}

}  // namespace

// The lambdas copy the single platform members they need, so a member replaced in the platform
// services later is not seen by a table already built.
StartupServices defaultStartupServices() {
  PlatformServices& platform = platformServices();
  StartupServices s;

  // Throws while the file cannot be read: start-up then fails with its Retry.
  s.openSettingsStore = [] { return QtFuture::makeReadyFuture(&openSettingsStore()); };
  s.identity = platform.identity;
  s.loadTimeZones = [zones = platform.timeZones] { return zones->load(); };
  s.backend = platform.backend;
  s.backendUrl = AppEnvironment::hostedBackendUrl();
  s.backendAnonKey = AppEnvironment::hostedBackendAnonKey();
  s.installCrashReporting = [identity = platform.identity] {
    installCrashReporting();
    // The database core asks who is signed in and reports its failures
    // through these; the container keeps them when it adds its own.
    UserDatabaseHooks hooks = userDatabaseHooks();
    // Asked at every call, so the answer follows sign-in and sign-out; nullopt means nobody is
    // signed in.
    hooks.signedInUid = [identity]() -> std::optional<QString> {
      if (const auto user = identity->currentUser()) return user->uid;
      return std::nullopt;
    };
    hooks.recordNonFatalError = [](const QString& error, const QString& stackTrace, const QString& reason) {
      (void)recordNonFatalError(error, stackTrace, reason);
    };
    // The set began as a copy of the installed hooks, so writing it back changes these two and
    // keeps the others.
    installUserDatabaseHooks(std::move(hooks));
  };

  s.resetDependencies = [] { return resetDependencies(); };
  s.initDependencies = [](QSettings& store) { initDependencies(store); };
  s.buildRouter = [](const QString& destination) { initializeAppRouter(destination); };
  s.initializeUserScope = [](const QString& uid) { return initializeUserScope(uid); };
  // The result is dropped, so start-up has nothing to wait on here, whereas initializeUserScope
  // hands its result back.
  s.startAuthenticatedWorkspaceServices = [] { (void)startAuthenticatedWorkspaceServices(); };

  // The preferences are loaded before the ready future is made; a throw leaves the call directly,
  // not through the future.
  s.loadAppPreferences = [](QSettings& store) {
    loadAppPreferences(store);
    return QtFuture::makeReadyFuture();
  };

  s.userDatabaseExists = [](const QString& uid) { return userDatabaseExists(uid); };
  // The workspace session service resolves its context over the network
  // after start-up, so at a cold start there is none to read.
  s.workspaceContext = [] { return std::optional<StartupWorkspaceContext>(); };
  s.hasProfile = [](QSettings& store) { return ExistingAccountProbe::hasProfile(store); };
  // The finished future says only that the load was asked for, not that the sessions have arrived.
  // Without a registered cubit this does nothing.
  s.prefetchTodaySessions = [] {
    if (sl().isRegistered<TodaySessionsCubit>()) sl().get<TodaySessionsCubit>().loadToday();
    return QtFuture::makeReadyFuture();
  };

  s.checkUserDatabaseOpens = [] { return checkUserDatabaseOpens(); };
  s.checkUserDatabaseIntegrity = [] { return checkUserDatabaseIntegrity(); };
  s.ensureTrackingConsent = [] { return TrackingConsentService::ensureRequested(); };
  s.requestNotificationPermissions = [notifications = platform.notifications]() -> QFuture<void> {
    // The account's engine asks through its scheduling service.
    if (sl().isRegistered<MaintenanceNotificationEngine>()) {
      return sl().get<MaintenanceNotificationEngine>().requestPermissions();
    }
    // The bool is discarded, so true and false both end as a plain finished future. A failed
    // request skips the handler and still carries its exception on.
    return notifications->requestPermissions().then([](bool) {});
  };
  // The container must be filled before this and the next entry run, or init could reach the
  // fallback worker and the scan be registered on another.
  s.initBackgroundWorker = [] { return containerBackgroundWorker().init(); };
  s.registerPeriodicScan = [] { return containerBackgroundWorker().registerPeriodicScan(); };
  return s;
}

}  // namespace quorvi
