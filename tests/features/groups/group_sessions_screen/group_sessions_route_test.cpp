// "/groups/:id/sessions" in an opened account: the router builds the real
// screen over a new state holder, and its quick action opens the sheet.
#include "core/router/app_router.h"
#include "core/router/route_table.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/groups/presentation/bloc/group_sessions_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/pages/group_sessions_screen.h"
#include "core/widgets/buttons/app_button.h"

#include "../../../core/router/routed_app_window.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"
#include "group_sessions_screen_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Pushes group addresses onto a real router within an opened account and checks which page comes
// up. The router's top page is a loader that holds the actual screen, so the tests unwrap it in
// two steps. Events are processed after each push, pop or language switch before the page is
// looked at. Each test ends by popping what it pushed and carrying out deferred deletions while
// the window and account still exist.
TEST(GroupSessionsScreenRouteTest, TheRouteOpensTheScreenUnderItsOwnStateHolder) {
  uikit::useTheme(true, false);
  // Declared before the window, so the window is destroyed first and its pages never outlive the
  // account.
  testing::OpenedAccountScope scope(u"sessions-route-teacher"_s);
  testing::RoutedAppWindow app(u"/groups"_s, QSize(900, 900));
  AppRouter& router = app.router;

  StudentGroup group;
  group.id = u"g1"_s;
  group.name = u"Physics"_s;
  // The group travels with the address as an untyped extra; the check on the screen's group id
  // below shows that it arrived.
  router.push(u"/groups/g1/sessions"_s, std::any(group));
  testing::processEvents();
  auto* loader = qobject_cast<GroupRouteLoader*>(router.topPage());
  // On failure the message names the class that did come up, or "none" where there is no page to
  // ask.
  ASSERT_NE(loader, nullptr) << (router.topPage() ? router.topPage()->metaObject()->className() : "none");
  auto* screen = qobject_cast<GroupSessionsScreen*>(loader->page());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->group().id, u"g1"_s);
  // The new state holder loaded the group's (empty) month at once.
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->content() != nullptr; }));

  // Asks whether the button is shown relative to the screen, so the state of the surrounding
  // window does not matter.
  ASSERT_TRUE(screen->quickAttendanceButton()->isVisibleTo(screen));
  AppBottomSheet* sheet = screen->openQuickAttendance();
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(qobject_cast<GroupQuickAttendanceBottomSheetView*>(sheet->content()), nullptr);
  // The sheet is closed before the page that opened it is popped.
  sheet->dismiss();
  testing::processEvents();
  router.pop();
  testing::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The theme outlives the test, so it is set back to the pair the next test uses.
  uikit::useTheme(false, false);
}


// The group page's quick actions lead to the group's lessons by month and to
// its exams, each with the group handed over.
TEST(GroupDetailQuickActionsRouteTest, TheGroupPageOpensTheLessonsAndTheExams) {
  uikit::useTheme(false, false);
  testing::OpenedAccountScope scope(u"group-stand-in-teacher"_s);
  testing::RoutedAppWindow app(u"/groups"_s, QSize(900, 900));
  AppRouter& router = app.router;
  QWidget& window = app.window;

  StudentGroup group;
  group.id = u"g1"_s;
  group.name = u"Physics"_s;
  router.push(u"/groups/g1"_s, std::any(group));
  testing::processEvents();
  auto* loader = qobject_cast<GroupRouteLoader*>(router.topPage());
  ASSERT_NE(loader, nullptr);
  auto* groupPage = qobject_cast<GroupDetailScreen*>(loader->page());
  ASSERT_NE(groupPage, nullptr);
  for (const char* lang : {"ar", "en"}) {
    testing::useGroupSessionsLanguage(lang);
    testing::processEvents();
    EXPECT_TRUE(testing::renderToPng(window, testing::groupSessionsShot(u"group_page"_s, lang, false)));
  }
  testing::useGroupSessionsLanguage("en");
  // A language switch builds the page again.
  testing::processEvents();
  // Both pointers are looked up again, because the rebuild after the language switch can leave the
  // earlier ones pointing at deleted widgets.
  loader = qobject_cast<GroupRouteLoader*>(router.topPage());
  ASSERT_NE(loader, nullptr);
  groupPage = qobject_cast<GroupDetailScreen*>(loader->page());
  ASSERT_NE(groupPage, nullptr);

  // "Daily follow-up" and "Exams", the second and sixth tiles.
  groupPage->quickActions()->tiles().at(1)->click();
  testing::processEvents();
  auto* sessionsLoader = qobject_cast<GroupRouteLoader*>(router.topPage());
  ASSERT_NE(sessionsLoader, nullptr);
  // The page type and the address are checked separately, as the address alone would not show
  // which screen was built.
  EXPECT_NE(qobject_cast<GroupSessionsScreen*>(sessionsLoader->page()), nullptr);
  EXPECT_EQ(router.location(), u"/groups/g1/sessions"_s);
  router.pop();
  testing::processEvents();

  // The group page stayed on the stack beneath the lessons, so this pointer is still good after
  // the pop, unlike after a language switch.
  groupPage->quickActions()->tiles().at(5)->click();
  testing::processEvents();
  EXPECT_EQ(router.location(), u"/groups/g1/exams"_s);
  // Here the loader is still the group page's, so a different top page shows that the exams were
  // opened above it.
  EXPECT_NE(router.topPage(), loader);
  router.pop();
  testing::processEvents();
  // The first pop left the exams; this one leaves the group page itself.
  router.pop();
  testing::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace quorvi
