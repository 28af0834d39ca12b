#pragma once

#include "core/bloc/cubit.h"

#include <QString>

namespace quorvi {

class LocalNotifications;
class NotificationNavigationCoordinator;
struct StartNoticeActionEnvironment;

/// The start notice's action ids.
inline const QString kStartSessionAction = QStringLiteral("start_session");
inline const QString kEndSessionAction = QStringLiteral("end_session");

/// Sends every tapped local notification on: the start notice's actions to
/// their handler, every other tap to the coordinator.
[[nodiscard]] Subscription listenLocalNotificationTaps(LocalNotifications& notifications,
                                                       NotificationNavigationCoordinator& coordinator,
                                                       const StartNoticeActionEnvironment& environment);

/// The same for the process's notifications and coordinator; later calls
/// do nothing.
void startLocalNotificationTapListener();

}  // namespace quorvi
