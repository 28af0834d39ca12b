/*
 * Splits taps on local notifications between two receivers: the start and end buttons run
 * notificationTapBackground, and other taps go to the navigation coordinator.
 */
#include "features/notifications/navigation/local_notification_taps.h"

#include "core/platform/local_notifications.h"
#include "core/platform/platform_services.h"
#include "features/notifications/navigation/notification_navigation_coordinator.h"
#include "features/notifications/navigation/notification_tap_background.h"

namespace quorvi {

Subscription listenLocalNotificationTaps(LocalNotifications& notifications,
                                         NotificationNavigationCoordinator& coordinator,
                                         const StartNoticeActionEnvironment& environment) {
  // The callback holds the coordinator by reference, so the coordinator must outlive the
  // subscription; the environment is copied and may be a temporary.
  return notifications.listenActions(
      [&coordinator, environment](int id, const QString& payload, const QString& actionId) {
        if (actionId == kStartSessionAction || actionId == kEndSessionAction) {
          (void)notificationTapBackground({payload, actionId}, environment);
          return;
        }
        // An empty action id becomes nullopt, the coordinator's form for a tap without a button.
        coordinator.handleLocalNotification(id, payload,
                                            actionId.isEmpty() ? std::nullopt : std::optional<QString>(actionId));
      });
}

void startLocalNotificationTapListener() {
  // Kept for the whole process, like the coordinator it feeds.
  static Subscription* listening = nullptr;
  // The pointer is set once and not deleted, so a second call cannot deliver each tap twice.
  if (listening != nullptr) return;
  listening = new Subscription(listenLocalNotificationTaps(localNotifications(), notificationNavigation(),
                                                           StartNoticeActionEnvironment::process()));
}

}  // namespace quorvi
