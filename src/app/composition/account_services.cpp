// The account scope's services of the core: the finance change feed, the
// purge, the local backup and the app's prompts.

#include "app/composition/account_scope_registrations.h"

#include "core/database/app_database.h"
#include "core/database/app_database_file.h"
#include "core/database/daos/app_preferences_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/services/entity_purge_service.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/contact_picker_service.h"
#include "core/platform/platform_services.h"
#include "core/services/analytics_service.h"
#include "core/services/app_link_settings.h"
#include "core/services/app_preference_store.h"
#include "core/services/app_rating_service.h"
#include "core/services/backup_restore_service.h"
#include "core/services/critical_update_service.h"
#include "core/services/nuvaris_promo_service.h"
#include "core/services/report_pdf_service.h"
#include "features/daily_followup/daily_followup_wiring.h"
#include "features/performance/performance_wiring.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

namespace {

/// A service over the account's app preferences, kept together with the
/// store it reads them through.
template <class Service, class Make>
std::shared_ptr<Service> ownedWithItsPreferences(Make make) {
  struct Owned {
    explicit Owned(Make& make) : store(sl().get<AppPreferencesDao>()), service(make(store)) {}
    DaoAppPreferenceStore store;
    Service service;
  };
  auto owned = std::make_shared<Owned>(make);
  return std::shared_ptr<Service>(owned, &owned->service);
}

}  // namespace

void registerChangeFeeds(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  // One change feed per account scope.
  l.registerLazySingleton<FinanceRevisionService>([] { return std::make_shared<FinanceRevisionService>(); });
  l.registerLazySingleton<EntityPurgeService>([db] { return std::make_shared<EntityPurgeService>(*db); });
}

void registerReportPdfService(ServiceLocator& l) {
  // The reports' document writer: it keeps nothing between calls.
  l.registerLazySingleton<ReportPdfService>([] { return std::make_shared<ReportPdfService>(); });
}

void registerLocalBackup(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<BackupRestoreService>([db] {
    // After a restore closed it, the account database takes no more work.
    auto closed = std::make_shared<bool>(false);
    BackupRestoreService::Dependencies deps;
    deps.settings = &sl().get<QSettings>();
    // The scope's own account, also while the identity service is between users.
    const QString uid = db->uid();
    deps.databaseFile = [uid] { return resolveUserDbFile(uid); };
    deps.documentsFolder = [] { return AppDirectories::documentsPath(); };
    deps.exportsFolder = [] { return AppDirectories::exportsPath(); };
    deps.temporaryFolder = [] { return AppDirectories::temporaryPath(); };
    deps.closeDatabase = [db, closed] {
      if (*closed) return;
      *closed = true;
      db->close();
    };
    deps.teacherDao = [db, closed]() -> TeacherDao* { return *closed ? nullptr : &db->teacherDao(); };
    deps.currentUser = [uid]() -> std::optional<IdentityUser> {
      std::optional<IdentityUser> user = identityService().currentUser();
      if (user && user->uid == uid) return user;
      IdentityUser scopeUser;
      scopeUser.uid = uid;
      return scopeUser;
    };
    deps.schemaVersion = AppDatabase::schemaVersion;
    return std::make_shared<BackupRestoreService>(std::move(deps));
  });
  // The post-sign-in maintenance runs the automatic backup through this name.
  l.registerAlias<MaintenanceLocalBackup, BackupRestoreService>();
}

void registerAppPrompts(ServiceLocator& l) {
  l.registerLazySingleton<AppRatingService>([] {
    return ownedWithItsPreferences<AppRatingService>(
        [](AppPreferenceStore& store) { return AppRatingService(store, sl().get<AnalyticsService>()); });
  });
  l.registerLazySingleton<NuvarisPromoService>([] {
    return ownedWithItsPreferences<NuvarisPromoService>([](AppPreferenceStore& store) {
      return NuvarisPromoService(store, AppLinkSettings::current().nuvarisDownloadPage);
    });
  });
  l.registerLazySingleton<CriticalUpdateService>([] { return std::make_shared<CriticalUpdateService>(); });
  l.registerLazySingleton<ContactPickerService>([] { return std::make_shared<ContactPickerService>(); });
  // ContactPickerService ... DailyFollowUpHomeService: here, in the run's order.
  registerDailyFollowUpServices(l);
  // PerformancePeriodDataSource ... PerformanceDashboardDataSource: here, in the run's order.
  registerPerformanceServices(l);
  // PerformanceDashboardDataSource ... CertificateAutofillService: here, in the run's order.
}

}  // namespace quorvi
