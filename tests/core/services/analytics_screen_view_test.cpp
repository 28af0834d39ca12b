/*
 * Runs the real route table in an AppRouter and forwards its routeShown signal to the analytics
 * observer, then checks the screen names a recording client received. Two portal locations with
 * different tokens are opened, and both must be reported under the same pattern.
 */
#include "core/router/app_router.h"
#include "core/services/analytics_service.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "memory_preference_store.h"
#include "app/routes/app_route_table.h"

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Screen views of the router's pages name the route's pattern, so a
// guardian's token or a record's id never reaches analytics.
class AnalyticsScreenViewTest : public uikit::UiKitTest {};

TEST_F(AnalyticsScreenViewTest, RouterPagesReportTheirPatterns) {
  auto client = std::make_shared<testing::RecordingAnalyticsClient>();
  AnalyticsService analytics(client);
  RedirectEnvironment env;
  env.isSignedIn = [] { return false; };
  env.workspaceContext = [] { return std::optional<WorkspaceContext>(); };
  env.can = [](const WorkspaceContext&, WorkspacePermission) { return true; };
  // Created after analytics, which the connected lambda captures by reference, so the router and
  // its connection are gone first.
  AppRouter router(appRouteTable(u"/p/secret-token-123"_s), u"/p/secret-token-123"_s, env);
  QObject::connect(&router, &AppRouter::routeShown, &router,
                   [&](const RouteState& route) { analytics.getObserver().didShowRoute(route.pattern); });
  layout->addWidget(router.createView(window));
  settle();
  router.go(u"/p/other-token?x=1"_s);
  settle();
  // Without this check the loop below would pass on an empty list, even if no screen had been
  // reported.
  ASSERT_FALSE(client->screens.isEmpty());
  for (const QString& screen : client->screens) {
    EXPECT_EQ(screen, u"/p/:token"_s);
    EXPECT_FALSE(screen.contains(u"token-"_s));
  }
}

}  // namespace
}  // namespace quorvi
