// The workspace routes of the app's table: what each builds and where the
// redirect sends it.
#include "features/workspace/presentation/pages/workspace_route_pages.h"

#include "app/routes/app_route_table.h"
#include "core/preferences/locale_notifier.h"
#include "core/router/app_router.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/cards/styled_text.h"
#include "features/workspace/presentation/pages/workspace_invite_page.h"
#include "features/workspace/presentation/pages/workspace_join_page.h"
#include "features/workspace/presentation/pages/workspace_team_page.h"

#include "../../core/router/router_test_env.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

namespace quorvi {
namespace {

// Opens the app's route table in a real window for a member who is an active owner, starting at
// the dashboard. A test either sends the router to a path and inspects its top page, or calls a
// page builder itself with a hand-made RouteState. The event loop has to run after a move before
// the result is read.
class WorkspaceRoutesTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    // The tests compare English texts, so the locale is set before the theme and the pages are
    // built.
    localeNotifier().setValue(QLocale(QLocale::English));
    ThemeApplier::apply(*qApp, AppTheme::lightFor(QLocale(QLocale::English)));
    world.context = testing::FakeRouterWorld::member(WorkspaceRole::owner, WorkspaceMemberStatus::active);
    router = std::make_unique<AppRouter>(appRouteTable(QStringLiteral("/dashboard")), QStringLiteral("/dashboard"),
                                         world.environment());
    shown = std::make_unique<testing::RouterWindow>(*router, QSize(1280, 720));
    testing::processEvents();
  }
  // The window was built on the router, so it goes first. The locale notifier outlives the fixture
  // and is left on Arabic.
  void TearDown() override {
    shown.reset();
    router.reset();
    localeNotifier().setValue(QLocale(QLocale::Arabic));
  }
  // Searches the whole tree below the page for a StyledText whose text is exactly equal; a partial
  // match or text in another kind of widget does not count.
  static bool routeShows(const QWidget* page, const QString& text) {
    for (const StyledText* t : page->findChildren<StyledText*>()) {
      if (t->text() == text) return true;
    }
    return false;
  }

  // Declared first so that it is destroyed after the router that was built from its environment.
  testing::FakeRouterWorld world;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<testing::RouterWindow> shown;
};

TEST_F(WorkspaceRoutesTest, TheTeamRouteMakesAFreshPageAndHolderOnEveryOpening) {
  router->go(QStringLiteral("/workspace/team"));
  testing::processEvents(6);
  // A QPointer turns null when its page is deleted, which is how the check after leaving sees the
  // deletion.
  QPointer<WorkspaceTeamPage> first = qobject_cast<WorkspaceTeamPage*>(router->topPage());
  ASSERT_TRUE(first);
  // No account is open here: the load fails and the page says so.
  EXPECT_EQ(first->mode(), QStringLiteral("error"));
  EXPECT_TRUE(routeShows(first, QStringLiteral("Couldn't load your team")));
  router->go(QStringLiteral("/dashboard"));
  testing::processEvents(6);
  // Plain event processing can leave deleteLater requests waiting, so they are delivered here
  // before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first) << "leaving closes the page and its holder";
  router->go(QStringLiteral("/workspace/team"));
  testing::processEvents(6);
  EXPECT_TRUE(qobject_cast<WorkspaceTeamPage*>(router->topPage()));
}

TEST_F(WorkspaceRoutesTest, InviteAndJoinAreRedirectedButTheirBuildersReadTheQuery) {
  for (const char* path : {"/workspace/invite?method=email", "/workspace/join?reason=no-invitation"}) {
    router->go(QString::fromLatin1(path));
    testing::processEvents(3);
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard")) << path;
  }
  // Declared before the pages so they are deleted first and leave its child list; the other order
  // would delete them twice.
  QWidget host;
  RouteState invite;
  invite.query = QUrlQuery(QStringLiteral("method=email"));
  std::unique_ptr<QWidget> invitePage(workspaceInviteRoutePage(*router, invite, &host));
  ASSERT_TRUE(invitePage->findChild<WorkspaceInvitePage*>());
  EXPECT_EQ(invitePage->findChild<WorkspaceInvitePage*>()->method(), WorkspaceInviteMethod::email);
  // With an empty query the invite builder falls back to the code method.
  RouteState code;
  std::unique_ptr<QWidget> codePage(workspaceInviteRoutePage(*router, code, &host));
  EXPECT_EQ(codePage->findChild<WorkspaceInvitePage*>()->method(), WorkspaceInviteMethod::code);
  RouteState join;
  join.query = QUrlQuery(QStringLiteral("reason=no-invitation"));
  std::unique_ptr<QWidget> joinPage(workspaceJoinRoutePage(*router, join, &host));
  EXPECT_TRUE(routeShows(joinPage.get(), QStringLiteral("No invitation is linked to this account")));
  // The counterpart without a reason: the message must come from the query and not be a fixed part
  // of the page.
  RouteState plain;
  std::unique_ptr<QWidget> plainJoin(workspaceJoinRoutePage(*router, plain, &host));
  EXPECT_FALSE(routeShows(plainJoin.get(), QStringLiteral("No invitation is linked to this account")));
}

}  // namespace
}  // namespace quorvi
