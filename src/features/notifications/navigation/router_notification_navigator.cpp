/*
 * Adapts AppRouter to the navigator interface, checking before each use that the router still
 * exists: reads then give nothing, while go() throws.
 */
#include "features/notifications/navigation/router_notification_navigator.h"

#include "core/router/app_router.h"

#include <QObject>

#include <stdexcept>

namespace quorvi {

RouterNotificationNavigator::RouterNotificationNavigator(AppRouter& router) : router_(&router) {}

std::optional<QString> RouterNotificationNavigator::currentLocation() const {
  if (!router_) return std::nullopt;
  const QString location = router_->location();
  // A location without a matched route pattern counts as no location yet.
  if (location.isEmpty() || router_->currentRoute().pattern.isEmpty()) return std::nullopt;
  return locationPath(location);
}

Subscription RouterNotificationNavigator::listenLocationChanges(std::function<void()> listener) {
  if (!router_) return {};
  // The router is also the context object, so the connection ends with it; the Subscription can
  // end it sooner.
  const QMetaObject::Connection connection =
      QObject::connect(router_.data(), &AppRouter::locationChanged, router_.data(),
                       [listener = std::move(listener)](const QString&) { listener(); });
  return Subscription([connection] { QObject::disconnect(connection); });
}

void RouterNotificationNavigator::go(const QString& location, std::any extra) {
  if (!router_) throw std::logic_error("the router is gone");
  router_->go(location, std::move(extra));
}

}  // namespace quorvi
