/*
 * Checks that AnalyticsService passes events and screen names to its client, and that neither a
 * throwing client nor a missing one disturbs the caller. A recording client keeps what it
 * receives, so the tests can compare the lists.
 */
#include "core/services/analytics_service.h"

#include "memory_preference_store.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(AnalyticsServiceTest, ForwardsEventsAndSwallowsEveryClientFailure) {
  auto client = std::make_shared<testing::RecordingAnalyticsClient>();
  AnalyticsService analytics(client);
  analytics.logEvent(QStringLiteral("rating_prompt_shown"));
  EXPECT_EQ(client->events, QStringList{QStringLiteral("rating_prompt_shown")});

  // From here on the client throws, so the calls below pass only if the service catches the
  // exception for events and screen views alike.
  client->throwing = true;
  EXPECT_NO_THROW(analytics.logEvent(QStringLiteral("rating_prompt_later_clicked"), {{QStringLiteral("a"), 1}}));
  EXPECT_NO_THROW(analytics.getObserver().didShowRoute(QStringLiteral("/dashboard")));
}

TEST(AnalyticsServiceTest, WithoutAClientLogsLocally) {
  AnalyticsService analytics;
  EXPECT_NO_THROW(analytics.logEvent(QStringLiteral("rating_prompt_shown"), {{QStringLiteral("source"), QStringLiteral("test")}}));
  EXPECT_NO_THROW(analytics.logScreenView(QStringLiteral("/dashboard")));
}

TEST(AnalyticsRouteObserverTest, ReportsTheRoutePatternNeverAQueryOrFragment) {
  auto client = std::make_shared<testing::RecordingAnalyticsClient>();
  AnalyticsService analytics(client);
  AnalyticsRouteObserver& observer = analytics.getObserver();
  observer.didShowRoute(QStringLiteral("/p/:token"));
  observer.didShowRoute(QStringLiteral("/finance?mode=overdue"));
  observer.didShowRoute(QStringLiteral("/students/:id#notes"));
  // An empty pattern is dropped, not reported as a blank screen: four calls leave three names.
  observer.didShowRoute(QString());
  EXPECT_EQ(client->screens,
            (QStringList{QStringLiteral("/p/:token"), QStringLiteral("/finance"), QStringLiteral("/students/:id")}));
}

}  // namespace
}  // namespace quorvi
