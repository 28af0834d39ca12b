/*
 * Declares the navigator that reads, watches and changes the location through a router it does not
 * own.
 */
#pragma once

#include "features/notifications/navigation/notification_navigator.h"

#include <QPointer>

namespace quorvi {

class AppRouter;

/// Notification navigation over the application's router.
class RouterNotificationNavigator final : public NotificationNavigator {
public:
  explicit RouterNotificationNavigator(AppRouter& router);

  [[nodiscard]] std::optional<QString> currentLocation() const override;
  [[nodiscard]] Subscription listenLocationChanges(std::function<void()> listener) override;
  void go(const QString& location, std::any extra) override;

  [[nodiscard]] AppRouter* router() const { return router_; }

private:
  // Becomes null by itself when the router is destroyed, so router() can return null and each use
  // must check first.
  QPointer<AppRouter> router_;
};

}  // namespace quorvi
