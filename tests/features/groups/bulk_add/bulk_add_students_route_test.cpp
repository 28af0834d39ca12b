// "/groups/<id>/bulk-add-students" in an opened account: the router builds
// the page for the stored group, and a save of five pasted students leaves
// five members with this month's dues in the account's database.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/tables/student_tables.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/widgets/buttons/app_button.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/bulk_add_students_screen.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_cards.h"
#include "features/groups/presentation/widgets/bulk_add/join_date_card.h"
#include "features/groups/presentation/widgets/bulk_add/review_summary_bar.h"

#include "../../../core/router/routed_app_window.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Reads the database of the account that is open at the moment, so it needs a live
// `OpenedAccountScope`. A query without a value gives -1, which cannot be mistaken for a count of
// zero.
qint64 bulkRouteCount(const char* sql) {
  const std::optional<SqlValue> v = sl().get<AppDatabase>().connection().scalar(sql);
  return v ? v->toInt64() : -1;
}

TEST(BulkAddStudentsScreenRouteTest, TheRouteSavesFivePastedStudentsIntoTheGroup) {
  uikit::useTheme(true, false);
  // Opened before the connection is taken from the locator, so that the group is stored in this
  // account's database.
  testing::OpenedAccountScope scope(u"bulk-route-teacher"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  StudentGroupsCompanion group = StudentGroupsCompanion::insert(u"1"_s, u"Physics"_s);
  group.id = u"g1"_s;
  group.paymentType = u"monthly"_s;
  group.sessionPrice = 300;
  // Keeps the start before the current month on whatever day the test runs: on 14 May it is 14
  // March.
  group.groupStartDate = std::optional<QDateTime>(QDate::currentDate().addMonths(-2).startOfDay());
  // Stored before the first push, because the route carries nothing but the id.
  c.insert(StudentGroupsTable::instance(), group);

  testing::RoutedAppWindow app(u"/groups"_s, QSize(600, 1000));
  AppRouter& router = app.router;
  // The group page leads there, and hears the result.
  router.push(u"/groups/g1"_s);
  GroupDetailScreen* groupPage = nullptr;
  // The loader's page may not be there at once, so the lambda polls and keeps the pointer as soon
  // as the cast succeeds.
  ASSERT_TRUE(uikit::waitUntil([&] {
    auto* loader = qobject_cast<GroupRouteLoader*>(router.topPage());
    return loader && (groupPage = qobject_cast<GroupDetailScreen*>(loader->page())) != nullptr;
  }));
  // The group already on display travels along with the route as its extra value.
  router.push(u"/groups/g1/bulk-add-students"_s, std::any(groupPage->displayedGroup()));
  BulkAddStudentsScreen* screen = nullptr;
  // `screen` is set anew on each poll, and the wait goes on until loading has ended, so the clicks
  // below meet a finished page.
  ASSERT_TRUE(uikit::waitUntil([&] {
    auto* loader = qobject_cast<GroupRouteLoader*>(router.topPage());
    screen = loader ? qobject_cast<BulkAddStudentsScreen*>(loader->page()) : nullptr;
    return screen && !screen->isLoading();
  }));
  EXPECT_EQ(router.location(), u"/groups/g1/bulk-add-students"_s);
  EXPECT_EQ(screen->group().name, u"Physics"_s);

  // From the group's start two months back, charged from this month only.
  screen->joinDateCard()->chip(bulk_add::JoinPreset::groupStart)->click();
  // The third line has no phone and must still be saved as one of the five.
  screen->pasteCard()->pasteBox()->setPlainText(
      u"1. Ahmed Ali 01011112222\n2. Mona Samir 01022223333\n3. Omar Adel\n4. Sara Nabil 01044445555\n"
      u"5. Hany Fouad 01055556666"_s);
  screen->pasteCard()->importButton()->click();
  testing::processEvents();
  ASSERT_EQ(screen->rows().size(), 5u);
  screen->summaryBar()->saveButton()->click();
  // Returning to the group page marks the end of the save; the counts below depend on it.
  ASSERT_TRUE(uikit::waitUntil([&] { return router.topPage() != nullptr && router.location() == u"/groups/g1"_s; }));

  EXPECT_EQ(bulkRouteCount("SELECT COUNT(*) FROM students WHERE is_deleted = 0"), 5);
  EXPECT_EQ(bulkRouteCount("SELECT COUNT(*) FROM group_members WHERE group_id = 'g1' AND left_at IS NULL"), 5);
  // Distinct codes are counted, so two students sharing one would give 4.
  EXPECT_EQ(bulkRouteCount("SELECT COUNT(DISTINCT code) FROM students WHERE length(code) = 8"), 5);
  // A student with several periods counts once here. The 300 is the price stored on the group
  // above.
  EXPECT_EQ(bulkRouteCount("SELECT COUNT(DISTINCT student_id) FROM billing_obligations WHERE group_id = 'g1' "
                           "AND source_type = 'monthly_period' AND is_deleted = 0 AND adjusted_amount = 300"),
            5);
  router.pop();
  testing::processEvents();
  // Deferred deletes are not carried out by a plain `processEvents`, so they are sent explicitly
  // while the account is still open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  uikit::useTheme(false, false);
}

}  // namespace
}  // namespace quorvi
