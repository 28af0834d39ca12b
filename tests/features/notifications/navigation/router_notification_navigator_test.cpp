// A tap on a notice while the sign-in page shows, through the app's real
// router, route table and account scope: held until the account is open and
// the app has left the sign-in pages, then resolved and shown.
#include "features/notifications/navigation/router_notification_navigator.h"

#include "core/database/daos/student_dao.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "features/notifications/domain/notification_target.h"
#include "features/notifications/navigation/notification_navigation_coordinator.h"
#include "features/notifications/navigation/notification_route_resolver.h"

#include "../../../core/router/routed_app_window.h"
#include "account_scope_test_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

TEST(RouterNotificationNavigatorTest, TapDuringSignInIsNavigatedOnceTheAccountIsReady) {
  testing::RoutedAppWindow app(u"/login"_s);
  app.world.signedIn = false;
  app.router.go(u"/login"_s);
  testing::processEvents();

  QStringList logs;
  NotificationNavigationCoordinator::Dependencies deps = NotificationNavigationCoordinator::defaultDependencies();
  deps.isAccountReady = [&] { return app.world.signedIn && liveAccountUid().has_value(); };
  deps.log = [&](const QString& line) { logs << line; };
  NotificationNavigationCoordinator coordinator(deps);
  auto navigator = std::make_shared<RouterNotificationNavigator>(app.router);
  EXPECT_EQ(navigator->currentLocation(), u"/login"_s);
  coordinator.attachNavigator(navigator);

  coordinator.handleLocalNotification(
      41, NotificationTarget{NotificationTargetType::student, u"st-7"_s}.toPayload(), std::nullopt);
  testing::processEvents();
  EXPECT_TRUE(logs.contains(u"App ready: false (account_not_ready), holding target=NotificationTarget(student, id: st-7)"_s));

  // Sign-in: the user is known and the account scope opens (which raises
  // the account-scope revision) while the sign-in page still shows.
  app.world.signedIn = true;
  auto scope = std::make_unique<testing::OpenedAccountScope>(u"navUid"_s);
  StudentsCompanion student = StudentsCompanion::insert(u"1"_s, u"Mona"_s);
  student.id = u"st-7"_s;
  sl().get<StudentDao>().insertStudent(student, std::nullopt, {}, {}, std::nullopt);
  accountScopeRevision().raise();
  testing::processEvents();
  EXPECT_TRUE(logs.contains(u"App ready: false (startup_gate:/login), holding target=NotificationTarget(student, id: st-7)"_s));
  EXPECT_EQ(app.router.location(), u"/login"_s);

  app.router.go(u"/dashboard"_s);
  testing::processEvents(5);
  EXPECT_EQ(app.router.location(), u"/students/st-7/private"_s);
  EXPECT_EQ(app.router.currentRoute().pattern, u"/students/:id/private"_s);
  EXPECT_FALSE(coordinator.hasPendingTap());
  // Detach from the router before the scope and window go.
  coordinator.attachNavigator(nullptr);
}

}  // namespace
}  // namespace quorvi
