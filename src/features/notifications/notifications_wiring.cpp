// The account scope's notification entries, at their places in the table.

#include "features/notifications/notifications_wiring.h"

#include "core/database/app_database.h"
#include "core/database/daos/notification_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/service_locator.h"
#include "core/platform/platform_services.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/groups/domain/groups_repository.h"
#include "features/notifications/data/notification_engine.h"
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/data/scheduler_service.h"
#include "features/notifications/data/timezone_service.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/notifications/presentation/bloc/notification_history_cubit.h"
#include "features/notifications/presentation/bloc/notification_settings_cubit.h"
#include "features/notifications/remote_push/remote_push_service.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/students/domain/students_repository.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

// The order of entries matters little for building, since each recipe runs at first use and pulls
// in what it needs through sl(). The recipes that capture `db` share ownership of the database,
// which keeps it alive for the DAO pointers handed out below.
void registerNotificationEngine(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<TimezoneService>([] { return std::make_shared<TimezoneService>(timeZoneDatabase()); });
  l.registerLazySingleton<SchedulerService>(
      [] { return std::make_shared<SchedulerService>(platformServices().notifications); });
  // Reads the setting anew at each call instead of fixing it at registration. A missing key gives
  // none, whereas a stored empty text still counts as a value.
  const auto storedLocale = []() -> std::optional<QString> {
    const QVariant stored = sl().get<QSettings>().value(QStringLiteral("appLocale"));
    return stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt;
  };
  // The sources are callbacks, not repository references: building the engine resolves only the
  // scheduler and the time zone service, and a repository is first looked up when a source is
  // called.
  l.registerLazySingleton<NotificationEngine>([db, storedLocale] {
    NotificationDataSources sources;
    sources.sessionsByDate = [](const QDateTime& day) { return sl().get<SessionsRepository>().getSessionsByDate(day); };
    sources.sessionsByStudent = [](const QString& studentId) {
      return sl().get<SessionsRepository>().getSessionsByStudent(studentId);
    };
    sources.groupName = [](const QString& groupId) -> std::optional<QString> {
      // Asked first because groups may not be registered in this scope; the name is then simply
      // none, the same answer as for a group that could not be read.
      if (!sl().isRegistered<GroupsRepository>()) return std::nullopt;
      auto group = sl().get<GroupsRepository>().getGroupById(groupId);
      return group ? std::optional<QString>(group->name) : std::nullopt;
    };
    // Goes straight to the DAO of the captured database, unlike the other sources, so a name can
    // be read without the students repository. A missing row gives none.
    sources.studentName = [db](const QString& studentId) -> std::optional<QString> {
      auto row = db->studentDao().getStudentById(studentId);
      return row ? std::optional<QString>(row->name) : std::nullopt;
    };
    sources.allStudents = [] { return sl().get<StudentsRepository>().getAllStudents(); };
    sources.overdueStudents = [](const QDateTime& asOf) {
      return sl().get<FinanceReadRepository>().getOverdueStudents(asOf);
    };
    // The DAO, scheduler and time zone service are passed as plain pointers, so they must outlive
    // the engine.
    return std::make_shared<NotificationEngine>(NotificationEngine::Dependencies{
        .dao = &db->notificationDao(),
        .scheduler = &sl().get<SchedulerService>(),
        .timezone = &sl().get<TimezoneService>(),
        .sources = std::move(sources),
        // Planned against the clock the notices are delivered by.
        .clock = [] { return localNotifications().now(); },
        .storedLocale = storedLocale});
  });
  l.registerAlias<MaintenanceNotificationEngine, NotificationEngine>();
  l.registerLazySingleton<NotificationHelper>([db, storedLocale] {
    // Gets the same DAO, scheduler, time zone service, clock and locale reader as the engine, so
    // both work on one queue and one idea of the current time.
    return std::make_shared<NotificationHelper>(NotificationHelper::Dependencies{.dao = &db->notificationDao(),
                                                                                 .scheduler = &sl().get<SchedulerService>(),
                                                                                 .timezone = &sl().get<TimezoneService>(),
                                                                                 .clock = [] { return localNotifications().now(); },
                                                                                 .storedLocale = storedLocale});
  });
  // The first request for this entry also builds the engine, and through it the scheduler and time
  // zone services, if they do not exist yet.
  l.registerLazySingleton<SessionNotificationScheduler>(
      [] { return std::make_shared<NotificationEngineSessionScheduler>(sl().get<NotificationEngine>()); });
}

void registerRemotePush(ServiceLocator& l) {
  // PushDeviceRemoteDataSource: here. The desktop has no remote push, so
  // nothing registers a device.
  l.registerLazySingleton<RemotePushPlatform>([] { return std::make_shared<DesktopRemotePushPlatform>(); });
  // The platform is held by shared ownership, but the scheduler only by pointer, so the scheduler
  // has to outlive this service.
  l.registerLazySingleton<RemotePushService>([] {
    RemotePushService::Dependencies deps;
    deps.scheduler = &sl().get<SchedulerService>();
    deps.platform = sl().getShared<RemotePushPlatform>();
    return std::make_shared<RemotePushService>(std::move(deps));
  });
  l.registerLazySingleton<RemotePushRepository>(
      [] { return std::make_shared<RemotePushRepositoryImpl>(sl().get<RemotePushService>()); });
  // Resolving this builds the whole chain on first use: the repository, then the service, then its
  // scheduler and platform.
  l.registerLazySingleton<StartRemotePush>(
      [] { return std::make_shared<StartRemotePush>(sl().get<RemotePushRepository>()); });
  // The post-sign-in steps start remote push through this name.
  l.registerAlias<MaintenanceRemotePush, StartRemotePush>();
  // Uses the same repository entry as StartRemotePush, so starting and unregistering act on the
  // same push service.
  l.registerLazySingleton<UnregisterRemotePush>(
      [] { return std::make_shared<UnregisterRemotePush>(sl().get<RemotePushRepository>()); });
}

// Factories hand out a new cubit per request, owned by the caller, so two open pages do not share
// state.
void registerNotificationStateHolders(ServiceLocator& l) {
  // StudentDetailedReportCubit: here.
  l.registerFactory<NotificationHistoryCubit>([] {
    // No read worker is passed, so loadNotifications() reads on the calling thread. The cubit
    // comes back already holding its lists or an error, and creating it already tries to mark the
    // history read.
    auto cubit = std::make_unique<NotificationHistoryCubit>(sl().get<NotificationDao>());
    cubit->loadNotifications();
    return cubit;
  });
  l.registerFactory<NotificationSettingsCubit>([] {
    NotificationSettingsCubit::Dependencies deps;
    deps.dao = &sl().get<NotificationDao>();
    // Each callback below holds its own share of the engine, which therefore lives as long as the
    // cubit keeps them.
    auto engine = sl().getShared<NotificationEngine>();
    // Waits for the engine's future, so the cubit goes on only after the work has ended. An
    // exception held by the future is rethrown here, to the cubit that made the call; the two
    // callbacks below behave alike.
    deps.switchOff = [engine](const QString& key) { engine->switchOff(key).waitForFinished(); };
    deps.registerFixedDailyNotifications = [engine] { engine->registerFixedDailyNotifications().waitForFinished(); };
    deps.recoverAfterBoot = [engine] { engine->recoverAfterBoot().waitForFinished(); };
    auto cubit = std::make_unique<NotificationSettingsCubit>(std::move(deps));
    // Comes last because loading needs the dependencies already moved into the cubit.
    cubit->loadSettings();
    return cubit;
  });
}

}  // namespace quorvi
