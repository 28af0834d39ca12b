// "/p/<token>" opens the guardian portal, signed in or not.
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_table.h"
#include "features/parent_portal/presentation/bloc/portal_cubit.h"
#include "features/parent_portal/presentation/pages/parent_portal_screen.h"

#include "guardian_portal_test_support.h"

#include "../../core/router/router_test_env.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "app/routes/app_route_table.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Opens the same link in both sign-in states; a guard that sent signed-out visitors elsewhere
// would fail the location check or the page cast.
TEST(ParentPortalRouteTest, PortalLinkOpensThePortalSignedInOrNot) {
  testing::GuardianPortalRig rig;
  // The registration lives in its own scope, so popping it at the end leaves the shared locator as
  // it was for other tests.
  sl().pushNewScope(u"portal-route-test"_s);
  auto repository = rig.repository;
  // A factory gives each opened screen a new cubit over the one repository.
  sl().registerFactory<PortalCubit>([repository] { return std::make_unique<PortalCubit>(repository); });
  for (const bool signedIn : {false, true}) {
    SCOPED_TRACE(signedIn ? "signed in" : "signed out");
    testing::FakeRouterWorld world;
    world.signedIn = signedIn;
    AppRouter router(appRouteTable(u"/p/tok-omar"_s), u"/p/tok-omar"_s, world.environment());
    testing::RouterWindow window(router, QSize(420, 800));
    testing::processEvents();
    EXPECT_EQ(router.location(), u"/p/tok-omar"_s);
    auto* screen = qobject_cast<ParentPortalScreen*>(router.topPage());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cubit().currentToken(), u"tok-omar"_s);

    router.go(u"/p/"_s);
    testing::processEvents();
    // Fetched again, because navigation may have replaced the page the old pointer referred to.
    screen = qobject_cast<ParentPortalScreen*>(router.topPage());
    ASSERT_NE(screen, nullptr) << router.location().toStdString();
    // The bare path gives an empty token, not a missing one, and the refusal then arrives
    // asynchronously.
    EXPECT_EQ(screen->cubit().currentToken(), QString());
    ASSERT_TRUE(uikit::waitUntil([&] { return std::holds_alternative<PortalError>(screen->cubit().state()); }, 10000));
  }
  ASSERT_TRUE(testing::waitForFuture(sl().popScope()));
}

}  // namespace
}  // namespace quorvi
