#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

namespace quorvi {

/// Where usage events and screen views go.
class AnalyticsClient {
public:
  virtual ~AnalyticsClient() = default;
  virtual void logEvent(const QString& name, const QVariantMap& parameters) = 0;
  virtual void logScreenView(const QString& screenName) = 0;
};

/// The analytics back end of the desktop build: nothing leaves the machine;
/// each event and screen view is one line of the diagnostic log.
class LocalAnalyticsClient final : public AnalyticsClient {
public:
  void logEvent(const QString& name, const QVariantMap& parameters) override;
  void logScreenView(const QString& screenName) override;
};

class AnalyticsService;

/// Told by the router whenever a page route becomes the current one; reports
/// it as a screen view. It is given the route's pattern ("/p/:token"), never
/// the concrete location, so tokens and ids never reach analytics.
class AnalyticsRouteObserver {
public:
  explicit AnalyticsRouteObserver(AnalyticsService& service) : service_(service) {}

  void didShowRoute(const QString& routePattern);

  /// The screen name reported for a pattern: the pattern without any query
  /// or fragment (a defence against a caller that passes a location).
  [[nodiscard]] static QString screenNameFor(const QString& routePattern);

private:
  AnalyticsService& service_;
};

/// Sends named usage events and screen views. Never fails towards its
/// caller: whatever the client throws is swallowed, and nothing is retried.
class AnalyticsService {
public:
  /// Without a client, events go to the local log.
  explicit AnalyticsService(std::shared_ptr<AnalyticsClient> analytics = {});

  void logEvent(const QString& name, const QVariantMap& parameters = {}) noexcept;
  void logScreenView(const QString& screenName) noexcept;

  /// The router's observer; lives as long as the service.
  [[nodiscard]] AnalyticsRouteObserver& getObserver() { return observer_; }

private:
  std::shared_ptr<AnalyticsClient> analytics_;
  AnalyticsRouteObserver observer_;
};

}  // namespace quorvi
