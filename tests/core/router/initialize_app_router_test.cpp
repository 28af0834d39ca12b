/*
 * Builds the application-wide router over a local identity service and checks that signing in and
 * out moves it without any navigation call. The order of the set-up matters: the platform services
 * are installed and the identity service is initialised before the router is made.
 */
#include "core/router/app_router.h"

#include "core/platform/local_identity_service.h"
#include "core/platform/platform_services.h"
#include "backend_peer_wait.h"
#include "test_support.h"
#include "app/routes/app_router_setup.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Runs the event loop until `future` is done.
template <class T>
void await(QFuture<T> future) {
  // ASSERT_TRUE needs a function that returns void, so await() gives no result back, and a failure
  // here leaves only await() and not the calling test.
  ASSERT_TRUE(testing::waitForFuture(future, std::chrono::seconds(5))) << "the future did not finish";
}

TEST(InitializeAppRouterTest, BuildsOnceAndFollowsTheSignInState) {
  testing::TempDir dir;
  auto identity = std::make_shared<LocalIdentityService>(dir.filePath(QStringLiteral("accounts.json")), 1000);
  PlatformServices services;
  services.identity = identity;
  installPlatformServices(services);
  await(identity->initializeApp({}));

  initializeAppRouter(QStringLiteral("/login"));
  AppRouter* router = appRouter();
  ASSERT_NE(router, nullptr);
  initializeAppRouter(QStringLiteral("/dashboard"));
  EXPECT_EQ(appRouter(), router) << "a second start-up keeps the first router";
  EXPECT_EQ(router->initialLocation(), QStringLiteral("/login"));

  auto host = std::make_unique<QWidget>();
  host->resize(1280, 720);
  (void)router->createView(host.get());
  testing::processEvents();
  EXPECT_EQ(router->location(), QStringLiteral("/login"));
  router->go(QStringLiteral("/finance"));
  EXPECT_EQ(router->location(), QStringLiteral("/login")) << "signed out";

  // Signing in re-runs the redirect for the open page.
  await(identity->createUserWithEmailAndPassword(QStringLiteral("t@example.com"), QStringLiteral("secret1")));
  // There is no go() between the sign-in and the check: the change of user alone has to take the
  // router off /login.
  testing::processEvents();
  EXPECT_EQ(router->location(), QStringLiteral("/post-login-loading"));

  // The page that sent the signed-out user back to /login now opens, and its query is kept.
  router->go(QStringLiteral("/finance?mode=overdue"));
  EXPECT_EQ(router->location(), QStringLiteral("/finance?mode=overdue"));
  await(identity->signOut());
  testing::processEvents();
  EXPECT_EQ(router->location(), QStringLiteral("/login")) << "signing out leaves the money page";
  host.reset();
}

}  // namespace
}  // namespace quorvi
