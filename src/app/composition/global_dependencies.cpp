// The base scope's registrations: the process's services, before and
// without any signed-in account.

#include "core/di/injection_container.h"

#include "core/platform/background_worker.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/platform_services.h"
#include "core/platform/secure_store.h"
#include "core/platform/settings_store.h"
#include "core/services/analytics_service.h"
#include "features/auth/auth_wiring.h"
#include "features/parent_portal/parent_portal_wiring.h"
#include "features/schedule/data/services/schedule_repair_installation.h"

#include <QSettings>

namespace quorvi {

namespace {

/// A registration of an object the container does not own.
template <class T>
std::shared_ptr<T> unowned(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

}  // namespace

void initDependencies(QSettings& preferences) {
  // Before any account file opens: its upgrade runs the schedule repairs.
  installScheduleRepairServices();
  ServiceLocator& locator = sl();
  if (locator.isRegistered<QSettings>()) return;
  // Global registrations, in their fixed order. Entries whose services other
  // areas build are added here, in place, when those areas land.
  //  1. The HTTP client (lazy single): comes with the network client.
  //  2. The hosted-backend client that start-up initialised.
  locator.registerLazySingleton<HostedBackendClient>([] { return unowned(hostedBackend().client()); });
  //  3. FirebaseUserSource, 4. PostLoginAuthGateway (lazy singles).
  registerAuthServices(locator);
  //  5. The settings store.
  locator.registerSingleton<QSettings>(unowned(preferences));
  //  6. AnalyticsService (lazy single).
  locator.registerLazySingleton<AnalyticsService>([] { return std::make_shared<AnalyticsService>(); });
  //  7. The background worker.
  locator.registerLazySingleton<BackgroundWorker>([] { return std::make_shared<BackgroundWorker>(); });
  //  8. The secure key-value store, 9. GuardianSessionLocalDataSource,
  // 10. ParentPortalRemoteDataSource, 11. ParentPortalRepository (lazy
  // singles), 12. PortalCubit (factory): the guardian side needs no account.
  locator.registerLazySingleton<SecureStore>([] { return secureStore(); });
  registerGuardianPortal(locator);
}

void initDependencies() { initDependencies(settingsStore()); }

}  // namespace quorvi
