// "/groups/<id>" in an opened account: the router builds the group page for
// the stored group, and a card of the groups page opens it.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/tables/student_tables.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/groups/presentation/widgets/groups_list.h"

#include "../../../core/router/routed_app_window.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Unwraps the loader on top of the router and gives null until it holds the group page, so the
// waits below can poll it.
GroupDetailScreen* shownGroupDetail(AppRouter& router) {
  auto* loader = qobject_cast<GroupRouteLoader*>(router.topPage());
  return loader ? qobject_cast<GroupDetailScreen*>(loader->page()) : nullptr;
}

// Reaches the same page twice, first by pushing its path and then by tapping the group's card. The
// first page is popped and destroyed in between, so the second wait can be met only by a newly
// opened one.
TEST(GroupDetailScreenRouteTest, TheGroupRouteAndTheGroupsCardsOpenTheGroupPage) {
  uikit::useTheme(true, false);
  testing::OpenedAccountScope scope(u"group-detail-route-teacher"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  StudentGroupsCompanion group = StudentGroupsCompanion::insert(u"1"_s, u"Physics"_s);
  group.id = u"g1"_s;
  group.paymentType = u"monthly"_s;
  group.sessionPrice = 300;
  // Stored before the window is built, so the groups page finds the row on its first read.
  c.insert(StudentGroupsTable::instance(), group);

  testing::RoutedAppWindow app(u"/groups"_s, QSize(900, 1000));
  AppRouter& router = app.router;
  router.push(u"/groups/g1"_s);
  GroupDetailScreen* screen = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] { return (screen = shownGroupDetail(router)) != nullptr; }));
  // The push carried a path and no group object, so the name shown must have come from the stored
  // row with that id.
  EXPECT_EQ(screen->displayedGroup().name, u"Physics"_s);
  EXPECT_NE(screen->schedulesList(), nullptr);
  router.pop();
  testing::processEvents();
  // processEvents does not by itself carry out a deleteLater posted at this level, so the deferred
  // deletions are flushed explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The groups page's card.
  GroupsScreen* groups = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] {
    groups = app.window.findChild<GroupsScreen*>();
    return groups && groups->isVisible() && groups->list()->groupsModel()->rowCount() == 1;
  }));
  groups->list()->tapAt(groups->list()->cardRectOf(0).center());
  ASSERT_TRUE(uikit::waitUntil([&] { return (screen = shownGroupDetail(router)) != nullptr; }));
  EXPECT_EQ(router.location(), u"/groups/g1"_s);
  EXPECT_EQ(screen->displayedGroup().id, u"g1"_s);
  router.pop();
  testing::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Language and theme are shared by the tests of a process, so they are set back at the end.
  uikit::useTheme(false, false);
}

}  // namespace
}  // namespace quorvi
