#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 4: TimezoneService, SchedulerService, NotificationEngine (also as
/// MaintenanceNotificationEngine), NotificationHelper and
/// SessionNotificationScheduler, in that order. Its reads look the
/// repositories up at the call, so nothing here is built before its turn.
void registerNotificationEngine(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 4: RemotePushPlatform, RemotePushService, RemotePushRepository,
/// StartRemotePush (also as MaintenanceRemotePush), UnregisterRemotePush.
void registerRemotePush(ServiceLocator& l);

/// Run 8: NotificationHistoryCubit (its recipe starts loadNotifications()),
/// NotificationSettingsCubit (starts loadSettings()); factories.
void registerNotificationStateHolders(ServiceLocator& l);

}  // namespace quorvi
