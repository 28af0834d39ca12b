// "/groups/<id>/payments" in an opened account: the router builds the
// payments page for the stored group over the account's state holders.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/tables/student_tables.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/group_payments_screen.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_detail_month_payments.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_content.h"

#include "../../../core/router/routed_app_window.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Goes through the real router and a stored row, so the page has to find its group by the id in
// the path. The row is inserted before the route is pushed, since the loader looks the group up
// from there on.
TEST(GroupPaymentsScreenRouteTest, TheRouteOpensThePaymentsPageOfTheStoredGroup) {
  uikit::useTheme(true, false);
  testing::OpenedAccountScope scope(u"group-payments-route-teacher"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  StudentGroupsCompanion group = StudentGroupsCompanion::insert(u"1"_s, u"Physics"_s);
  group.id = u"g1"_s;
  // The month section exists for a monthly group; for a type such as specific_sessions
  // monthPayments() is null and the wait below would never succeed.
  group.paymentType = u"monthly"_s;
  c.insert(StudentGroupsTable::instance(), group);

  testing::RoutedAppWindow app(u"/groups"_s, QSize(700, 1000));
  app.router.push(u"/groups/g1/payments"_s);
  GroupPaymentsScreen* screen = nullptr;
  // The router's top page is the loader, and the payments page sits inside it once built. Both are
  // looked up again on each try, and the wait ends only when the month's content is there too.
  ASSERT_TRUE(uikit::waitUntil([&] {
    auto* loader = qobject_cast<GroupRouteLoader*>(app.router.topPage());
    screen = loader ? qobject_cast<GroupPaymentsScreen*>(loader->page()) : nullptr;
    return screen && screen->monthPayments() && screen->monthPayments()->content();
  }));
  EXPECT_EQ(screen->group().name, u"Physics"_s);
  EXPECT_TRUE(screen->historyButton()->isEnabled());
}

}  // namespace
}  // namespace quorvi
