/*
 * Passes usage events and screen views to a client, which by default writes them to the diagnostic
 * log. The observer reduces a route to its screen name and hands it to the service, and the
 * service shields callers from whatever the client throws.
 */
#include "core/services/analytics_service.h"

#include "core/utils/log.h"

#include <QStringList>

namespace quorvi {

void LocalAnalyticsClient::logEvent(const QString& name, const QVariantMap& parameters) {
  QStringList pairs;
  for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
    pairs << it.key() + u'=' + it.value().toString();
  }
  if (pairs.isEmpty()) {
    // Qualified because the member logEvent hides the free function of that name.
    quorvi::logEvent(u"Analytics", {{u"event", name}});
  } else {
    quorvi::logEvent(u"Analytics", {{u"event", name}, {u"params", pairs.join(u',')}});
  }
}

void LocalAnalyticsClient::logScreenView(const QString& screenName) {
  quorvi::logEvent(u"Analytics", {{u"screen_view", screenName}});
}

QString AnalyticsRouteObserver::screenNameFor(const QString& routePattern) {
  // Cuts at the earlier mark: for /students?id=5#top the marks are at 9 and 14, leaving /students.
  qsizetype cut = routePattern.size();
  for (const QChar mark : {u'?', u'#'}) {
    const qsizetype at = routePattern.indexOf(mark);
    if (at >= 0 && at < cut) cut = at;
  }
  return routePattern.left(cut);
}

void AnalyticsRouteObserver::didShowRoute(const QString& routePattern) {
  const QString name = screenNameFor(routePattern);
  if (name.isEmpty()) return;
  service_.logScreenView(name);
}

// The observer merely stores the reference to the service, which is still being constructed here.
AnalyticsService::AnalyticsService(std::shared_ptr<AnalyticsClient> analytics)
    : analytics_(analytics ? std::move(analytics) : std::make_shared<LocalAnalyticsClient>()), observer_(*this) {}

void AnalyticsService::logEvent(const QString& name, const QVariantMap& parameters) noexcept {
  try {
    analytics_->logEvent(name, parameters);
  } catch (...) {
    // Analytics must never disturb the user.
  }
}

void AnalyticsService::logScreenView(const QString& screenName) noexcept {
  try {
    analytics_->logScreenView(screenName);
  } catch (...) {
  }
}

}  // namespace quorvi
