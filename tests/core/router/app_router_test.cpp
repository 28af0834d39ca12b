/*
 * Drives the router, mostly over the app's own route table, and checks which page, location and
 * branch come out. The fixture keeps its window off the screen, and open() puts the router's view
 * into it before a test navigates. Sign-in state and workspace role live in a fake world shared
 * with the router through its environment: a test changes them, then navigates or calls refresh()
 * to have them looked at again. Two tests swap in a router of their own, one to add the desktop
 * shell and one to use plain coloured pages. The last tests need no router and cover the ownership
 * of state holders and the handling of stray percent signs.
 */
#include "core/router/app_router.h"

#include "core/bloc/cubit.h"
#include "core/di/service_locator.h"
#include "app/shell/desktop_shell.h"
#include "core/preferences/locale_notifier.h"
#include "core/router/page_state_holders.h"
#include "core/router/route_table.h"
#include "core/router/route_state.h"
#include "core/router/route_placeholder_page.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/groups/presentation/group_route_loader.h"
#include "router_test_env.h"
#include "test_support.h"
#include "app/routes/app_route_table.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::FakeRouterWorld;

// A router over the app's table in a window, with a world the test sets.
class AppRouterTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ThemeApplier::apply(*qApp, AppTheme::lightFor(QLocale(QLocale::Arabic)));
    router = std::make_unique<AppRouter>(appRouteTable(QStringLiteral("/dashboard")), QStringLiteral("/dashboard"),
                                         world.environment());
    window.resize(1280, 720);
    // Lets show() mark the window and its children as visible without putting anything on the
    // screen. The isVisible() checks in the tests depend on the window being shown.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
  }
  // Destroys the router while the window that was given to createView() still exists.
  void TearDown() override { router.reset(); }

  QWidget* open() {
    QWidget* view = router->createView(&window);
    // The window has no layout, so the view is sized by hand; the check that a full-window page
    // fills the view's rectangle builds on this.
    view->setGeometry(window.rect());
    view->show();
    testing::processEvents();
    return view;
  }

  // Reads a dynamic property of the page. A missing page or a page without the property both give
  // an empty string, so an empty result means that no route pattern is known for what is on top.
  QString topPattern() const { return router->topPage() ? router->topPage()->property("routePattern").toString() : QString(); }

  FakeRouterWorld world;
  QWidget window;
  std::unique_ptr<AppRouter> router;
};

TEST_F(AppRouterTest, StartsAtItsInitialLocationInsideTheShell) {
  open();
  EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
  EXPECT_TRUE(router->isShellShown());
  EXPECT_EQ(router->currentBranchIndex(), 0);
  ASSERT_NE(router->branchStackHost(), nullptr);
  auto* host = qobject_cast<QStackedWidget*>(router->branchStackHost());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->currentWidget(), router->topPage()) << "a branch root shows inside the shell";
  EXPECT_TRUE(router->branchStackHost()->isVisibleTo(&window));
}

TEST_F(AppRouterTest, ABranchKeepsItsStackWhenAnotherIsSelectedAndReselected) {
  open();
  router->go(QStringLiteral("/groups"));
  router->push(QStringLiteral("/groups/add"));
  // The lowest visible page is the branch root here. The pointer is kept because later steps must
  // find this very widget again, not a new page of the same kind.
  QWidget* groupsRoot = router->visiblePages().front();
  QWidget* addForm = router->topPage();
  EXPECT_EQ(router->location(), QStringLiteral("/groups/add"));
  EXPECT_EQ(router->currentBranchIndex(), 1);

  router->goBranch(2);
  EXPECT_EQ(router->location(), QStringLiteral("/students"));
  EXPECT_EQ(router->currentBranchIndex(), 2);
  EXPECT_FALSE(addForm->isVisible());

  router->goBranch(1);
  testing::processEvents();
  EXPECT_EQ(router->location(), QStringLiteral("/groups/add"));
  EXPECT_EQ(router->topPage(), addForm) << "the same page, with its state";
  EXPECT_EQ(router->visiblePages().front(), groupsRoot);
  EXPECT_TRUE(addForm->isVisible());

  // Reselecting the selected destination goes back to the branch's start.
  router->goBranch(1, true);
  testing::processEvents();
  EXPECT_EQ(router->location(), QStringLiteral("/groups"));
  EXPECT_EQ(router->topPage(), groupsRoot);
}

TEST_F(AppRouterTest, AFullWindowPageCoversTheShellAndClosesBackToIt) {
  open();
  router->go(QStringLiteral("/students"));
  QWidget* list = router->topPage();
  // Reached with go() and not push(), yet the list stays beneath: the pop() further down has to
  // bring back the same widget that was stored in `list`.
  router->go(QStringLiteral("/students/s1"));
  testing::processEvents();
  EXPECT_EQ(topPattern(), QStringLiteral("/students/:id"));
  EXPECT_EQ(router->currentRoute().pathParameter(QStringLiteral("id")), QStringLiteral("s1"));
  EXPECT_EQ(router->topPage()->geometry(), router->view()->rect()) << "covers the sidebar too";
  EXPECT_TRUE(router->topPage()->isVisible());
  EXPECT_FALSE(router->branchStackHost()->isVisibleTo(&window));

  ASSERT_TRUE(router->pop());
  testing::processEvents();
  EXPECT_EQ(router->location(), QStringLiteral("/students"));
  EXPECT_EQ(router->topPage(), list);
  EXPECT_TRUE(router->branchStackHost()->isVisibleTo(&window));

  // A page outside the shell, pushed over it, closes back to it as well
  // and hands its result to the caller.
  QString result;
  router->push(QStringLiteral("/notifications"), {}, [&](const std::any& r) {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing, so `result` is filled only when a QString is handed back.
    if (const QString* s = std::any_cast<QString>(&r)) result = *s;
  });
  EXPECT_EQ(router->location(), QStringLiteral("/notifications"));
  EXPECT_FALSE(router->branchStackHost()->isVisibleTo(&window));
  ASSERT_TRUE(router->pop(QStringLiteral("done")));
  EXPECT_EQ(result, QStringLiteral("done"));
  EXPECT_EQ(router->location(), QStringLiteral("/students"));
  EXPECT_FALSE(router->pop()) << "a branch root has nothing below";
}

TEST_F(AppRouterTest, APageWithoutALocationCoversTheBranchAndBackClosesIt) {
  open();
  router->go(QStringLiteral("/students"));
  QWidget* list = router->topPage();
  // Becomes null by itself when the widget is destroyed, which is how the test sees that closing
  // deletes the page and does not merely hide it.
  QPointer<QWidget> pushed;
  router->pushPage([&](QWidget* parent) {
    pushed = new QWidget(parent);
    return pushed.data();
  });
  testing::processEvents();
  EXPECT_EQ(router->topPage(), pushed.data());
  EXPECT_TRUE(pushed->isVisible());
  EXPECT_EQ(router->location(), QStringLiteral("/students")) << "the page has no location of its own";
  ASSERT_TRUE(router->pop());
  testing::processEvents();
  // Processing events by hand does not by itself carry out deleteLater() calls, so the deferred
  // deletions are delivered explicitly before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pushed.isNull());
  EXPECT_EQ(router->topPage(), list);
}

TEST_F(AppRouterTest, EveryPathOfTheTableOpensAPage) {
  open();
  const char* paths[] = {
      "/p/tok", "/onboarding", "/login/email?mode=signup", "/teacher-setup", "/quick-attendance", "/chat",
      "/attendance/log", "/profile", "/edit-profile", "/database-recovery", "/post-login-loading",
      "/workspace/coming-soon", "/workspace/team", "/notifications", "/certificates", "/certificates/new",
      "/certificates/settings", "/certificates/c9", "/notification-settings", "/settings/daily-followup", "/help",
      "/settings/help", "/privacy", "/settings/privacy", "/about", "/settings/about", "/card-settings",
      "/data-backup", "/backup-management", "/notes", "/dashboard", "/groups", "/groups/add", "/groups/7",
      "/groups/7/edit", "/groups/7/sessions", "/groups/7/attendance?sessionId=s&studentId=t",
      "/groups/7/parent-reports", "/groups/7/bulk-add-students", "/groups/7/payments", "/groups/7/exams",
      "/groups/7/exams/e1", "/students", "/students/scanner", "/students/add", "/students/s1",
      "/students/s1/private", "/sessions", "/sessions/today", "/sessions/add", "/sessions/weekly", "/finance",
      "/finance?mode=overdue", "/finance/students/s1/payments", "/reports", "/reports?tab=financial",
      "/reports/parent", "/reports/parent/daily-followup?groupId=g&groupName=G",
      "/reports/parent/daily-followup/session/x1", "/reports/parent/settings", "/reports/parent/settings/message",
      "/reports/parent/settings/templates", "/reports/student-detailed",
      "/reports/attendance?from=2024-05-01&to=2024-05-31", "/reports/student/s1", "/reports/income-details",
      "/reports/students", "/reports/students/s1", "/reports/groups", "/reports/expenses",
  };
  for (const char* path : paths) {
    router->go(QString::fromUtf8(path));
    testing::processEvents(1);
    // The location keeps its query, so /finance?mode=overdue is compared whole and not just as
    // /finance.
    EXPECT_EQ(router->location(), QString::fromUtf8(path));
    // Stops the test on a missing page, because the next line dereferences it.
    ASSERT_NE(router->topPage(), nullptr) << path;
    EXPECT_NE(router->topPage()->objectName(), QStringLiteral("RouteErrorPage")) << path;
    EXPECT_FALSE(topPattern().isEmpty()) << path;
  }
  // The sign-in page shows to a signed-out user only.
  world.signedIn = false;
  // /onboarding and /p/tok are also in the signed-in list above, so they have to open in both
  // states.
  for (const char* path : {"/login", "/login/email", "/onboarding", "/p/tok"}) {
    router->go(QString::fromUtf8(path));
    EXPECT_EQ(router->location(), QString::fromUtf8(path));
    EXPECT_FALSE(topPattern().isEmpty()) << path;
  }
}

TEST_F(AppRouterTest, LiteralSegmentsAreNeverTakenForAnId) {
  open();
  // Each pair is a location and the pattern that must win. Literals are compared after decoding:
  // %64 is "d", so /groups/ad%64 is /groups/add and must not open a group whose id is "add".
  // Doubled and trailing slashes count for nothing, so /students//scanner/ still finds the
  // scanner.
  const std::pair<const char*, const char*> cases[] = {
      {"/groups/add", "/groups/add"},
      {"/students/add", "/students/add"},
      {"/students/scanner", "/students/scanner"},
      {"/certificates/new", "/certificates/new"},
      {"/certificates/settings", "/certificates/settings"},
      {"/certificates/42", "/certificates/:id"},
      {"/groups/3", "/groups/:id"},
      {"/reports/students/s2", "/reports/students/:studentId"},
      {"/reports/student/s2", "/reports/student/:id"},
      {"/finance/students/s1/payments", "/finance/students/:studentId/payments"},
      {"/groups/ad%64", "/groups/add"},
      {"/students/%61dd", "/students/add"},
      {"/students//scanner/", "/students/scanner"},
      {"/certificates/n%65w", "/certificates/new"},
  };
  for (const auto& [path, pattern] : cases) {
    router->go(QString::fromUtf8(path));
    EXPECT_EQ(topPattern(), QString::fromUtf8(pattern)) << path;
  }
}

TEST_F(AppRouterTest, APathParameterIsDecodedExactlyOnce) {
  open();
  // Each pair is a location and the id it must yield. %25 is a percent sign, so %2561dd becomes
  // %61dd; a second decoding would wrongly make it "add". In a%2Fb the slash appears only after
  // the path has been split, so it stays inside the id and does not start a new segment. %D9%85 is
  // one character in UTF-8, and the trailing slash is not part of it.
  const std::pair<const char*, const char*> cases[] = {
      {"/groups/g%201", "g 1"},
      {"/groups/%2561dd", "%61dd"},
      {"/groups/a%2Fb", "a/b"},
      {"/groups/%D9%85/", "\xd9\x85"},
  };
  for (const auto& [path, id] : cases) {
    router->go(QString::fromUtf8(path));
    EXPECT_EQ(router->currentRoute().pattern, QStringLiteral("/groups/:id")) << path;
    EXPECT_EQ(router->currentRoute().pathParameter(QStringLiteral("id")), QString::fromUtf8(id)) << path;
  }
}

TEST_F(AppRouterTest, RouteLevelRedirectsAndUnknownPaths) {
  open();
  router->go(QStringLiteral("/"));
  EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
  router->go(QStringLiteral("/splash"));
  EXPECT_EQ(router->location(), QStringLiteral("/dashboard")) << "the initial location";

  router->go(QStringLiteral("/no/such/page"));
  ASSERT_NE(router->topPage(), nullptr);
  EXPECT_EQ(router->topPage()->objectName(), QStringLiteral("RouteErrorPage"));
  EXPECT_EQ(router->location(), QStringLiteral("/no/such/page"));
  // The checks above have to come before this call: once the event loop runs, the error page gives
  // way to the home page and the unknown location is gone.
  testing::processEvents();
  EXPECT_EQ(router->location(), QStringLiteral("/dashboard")) << "after its first frame it goes home";

  // Case matters: a path in capitals matches nothing.
  router->go(QStringLiteral("/Groups"));
  EXPECT_EQ(router->topPage()->objectName(), QStringLiteral("RouteErrorPage"));
}

TEST_F(AppRouterTest, ARefreshReChecksTheOpenPage) {
  open();
  router->go(QStringLiteral("/finance"));
  world.signedIn = false;
  // Changing the fake world tells the router nothing; the page that is already open is checked
  // against the new state only here.
  router->refresh();
  EXPECT_EQ(router->location(), QStringLiteral("/login")) << "signing out leaves the money page";

  world.signedIn = true;
  world.context = FakeRouterWorld::member(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                          {WorkspacePermission::viewStudents});
  router->go(QStringLiteral("/students/s1"));
  EXPECT_EQ(router->location(), QStringLiteral("/students/s1"));
  // Takes away the one permission the member had while the user stays signed in. That is why the
  // refresh ends at the dashboard and not at the sign-in page as above.
  world.context->permissions.clear();
  router->refresh();
  EXPECT_EQ(router->location(), QStringLiteral("/dashboard")) << "viewStudents revoked";
}

TEST_F(AppRouterTest, TheHomePageFollowsTheWorkspaceRoleOnEveryBuild) {
  open();
  ASSERT_EQ(router->location(), QStringLiteral("/dashboard"));
  EXPECT_EQ(router->topPage()->property("screen").toString(), QStringLiteral("DashboardScreen"));
  world.context = FakeRouterWorld::member(WorkspaceRole::assistant, WorkspaceMemberStatus::active);
  // No step here navigates; the refresh alone makes the router choose the home screen again.
  // topPage() is read afresh each time, since the earlier page may have been replaced.
  router->refresh();
  EXPECT_EQ(router->topPage()->property("screen").toString(), QStringLiteral("AssistantHomeScreen"));
  world.context = FakeRouterWorld::member(WorkspaceRole::owner, WorkspaceMemberStatus::active);
  router->refresh();
  EXPECT_EQ(router->topPage()->property("screen").toString(), QStringLiteral("DashboardScreen"));
}

TEST_F(AppRouterTest, EditingAGroupWithoutItLoadsItByIdAndNeverOpensAnEmptyForm) {
  open();
  router->go(QStringLiteral("/groups/7/edit"));
  auto* loader = qobject_cast<GroupRouteLoader*>(router->topPage());
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->groupId(), QStringLiteral("7"));
  // The lookup by id needs the event loop, so the loader's final phase can be read only after
  // this.
  testing::processEvents();
  EXPECT_EQ(loader->phase(), GroupRouteLoader::Phase::notFound) << "no such group here";

  // The same location again, now with the group as the extra. No events are processed before the
  // phase is checked, so the form has to be built by the time go() returns.
  router->go(QStringLiteral("/groups/7/edit"), StudentGroup{.id = QStringLiteral("7"), .name = QStringLiteral("G")});
  loader = qobject_cast<GroupRouteLoader*>(router->topPage());
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->phase(), GroupRouteLoader::Phase::built) << "the group handed over is used at once";
}

TEST_F(AppRouterTest, ParametersQueryAndExtraReachTheRoute) {
  open();
  // %20 followed by 1 is a space and then the digit, so the session id arrives as "s 1". The
  // route's path leaves the query out, unlike the router's location.
  router->go(QStringLiteral("/groups/7/attendance?sessionId=s%201&studentId=t"), StudentGroup{.id = "7", .name = "G"});
  const RouteState& route = router->currentRoute();
  EXPECT_EQ(route.pattern, QStringLiteral("/groups/:id/attendance"));
  EXPECT_EQ(route.path, QStringLiteral("/groups/7/attendance"));
  EXPECT_EQ(route.pathParameter(QStringLiteral("id")), QStringLiteral("7"));
  EXPECT_EQ(route.queryParameter(QStringLiteral("sessionId")), QStringLiteral("s 1"));
  // Ends the test when the extra is absent or of another type, before the next line dereferences
  // the pointer.
  ASSERT_NE(route.extraAs<StudentGroup>(), nullptr);
  EXPECT_EQ(route.extraAs<StudentGroup>()->name, QStringLiteral("G"));
}

TEST_F(AppRouterTest, GoingHereAndThereEmitsLocationAndRoutePatterns) {
  open();
  QStringList locations;
  QStringList patterns;
  // Connected after open(), so the start location is not in either list. For the first step the
  // location carries the real token while the pattern holds only the :token placeholder.
  QObject::connect(router.get(), &AppRouter::locationChanged, [&](const QString& l) { locations << l; });
  QObject::connect(router.get(), &AppRouter::routeShown, [&](const RouteState& r) { patterns << r.pattern; });
  router->go(QStringLiteral("/p/secret-token"));
  router->go(QStringLiteral("/groups"));
  EXPECT_EQ(locations, (QStringList{QStringLiteral("/p/secret-token"), QStringLiteral("/groups")}));
  EXPECT_EQ(patterns, (QStringList{QStringLiteral("/p/:token"), QStringLiteral("/groups")}));
}

TEST_F(AppRouterTest, TheDesktopShellHostsTheBranchesAndFullWindowPagesCoverIt) {
  for (const char* lang : {"ar", "en"}) {
    // Language, layout direction and theme are set before the router and shell are built, so the
    // widgets are created under this round's settings.
    localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
    QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeApplier::apply(*qApp, AppTheme::lightFor(localeNotifier().value()));
    router = std::make_unique<AppRouter>(appRouteTable(QStringLiteral("/dashboard")), QStringLiteral("/dashboard"),
                                         world.environment());
    // The builder receives the widget that hosts the branch pages and must place it inside the
    // shell it returns; the isAncestorOf() check below holds it to that.
    router->setShellBuilder([](AppRouter& r, QWidget* host, QWidget* parent) -> QWidget* {
      return new DesktopShell(r, host, parent);
    });
    open();
    router->go(QStringLiteral("/groups"));
    testing::processEvents();
    auto* shell = window.findChild<DesktopShell*>();
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_TRUE(shell->isAncestorOf(router->branchStackHost()));
    EXPECT_EQ(shell->selectedIndex(), 1) << "the sidebar follows the branch";
    EXPECT_TRUE(router->topPage()->isVisible());
    // The language is part of the file name, so the second round does not overwrite the picture of
    // the first.
    ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(QStringLiteral("router_shell_groups_%1.png").arg(lang))));

    router->push(QStringLiteral("/groups/3"), StudentGroup{.id = QStringLiteral("3"), .name = QStringLiteral("G3")});
    testing::processEvents();
    EXPECT_FALSE(shell->isVisible()) << "the page covers the sidebar";
    ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(QStringLiteral("router_over_shell_%1.png").arg(lang))));
    ASSERT_TRUE(router->pop());
    testing::processEvents();
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(router->location(), QStringLiteral("/groups"));
    // Both rounds use the same window, and a shell left over from this one could be what
    // findChild() meets in the next.
    router.reset();
  }
  // Locale and layout direction belong to the whole process and would otherwise carry over into
  // the tests that follow.
  localeNotifier().setValue(QLocale(QLocale::Arabic));
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

// A branch root of one colour, with a field that can hold the focus.
QWidget* colouredBranchRoot(const QColor& colour, const QString& name, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(name);
  // A plain child widget does not paint its own background by default; without this the palette
  // colour would never reach the screen.
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, colour);
  page->setPalette(palette);
  auto* field = new QLineEdit(page);
  field->setObjectName(name + QStringLiteral("-field"));
  // Kept in the top left corner, away from the pixel the test samples. In a 400 by 300 window at a
  // scale of one that pixel is (200, 150), while the field ends at x 129 and y 39.
  field->setGeometry(10, 10, 120, 30);
  return page;
}

// What reaches the window's backing store when branches switch: the incoming
// root whole, every time, and the focus moved into it from the outgoing one.
TEST_F(AppRouterTest, ASwitchedBranchReachesTheScreenWholeAndTakesTheFocus) {
  RouteTable table;
  table.branches[0].routes.push_back(RouteEntry{QStringLiteral("/red"), [](AppRouter&, const RouteState&, QWidget* parent) {
                                                  return colouredBranchRoot(Qt::red, QStringLiteral("red"), parent);
                                                }});
  table.branches[1].routes.push_back(RouteEntry{QStringLiteral("/blue"), [](AppRouter&, const RouteState&, QWidget* parent) {
                                                   return colouredBranchRoot(Qt::blue, QStringLiteral("blue"), parent);
                                                 }});
  router = std::make_unique<AppRouter>(std::move(table), QStringLiteral("/red"), world.environment());
  QWidget screenWindow;  // a real platform window, so paints are flushed
  screenWindow.resize(400, 300);
  screenWindow.show();
  // The screen can be read back only once the platform has really shown the window.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screenWindow));
  QWidget* view = router->createView(&screenWindow);
  view->setGeometry(screenWindow.rect());
  view->show();
  testing::processEvents();
  // Reads the pixel from the screen and not by rendering the widget: rendering would paint
  // everything anew and hide a region that had never been flushed.
  const auto shownColour = [&] {
    const QImage shown = screenWindow.screen()->grabWindow(screenWindow.winId()).toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  ASSERT_EQ(shownColour(), QColor(Qt::red));
  // The focus is placed by hand only this once; every later move between the two fields has to
  // come from the switch itself.
  router->topPage()->findChild<QLineEdit*>()->setFocus();
  ASSERT_EQ(screenWindow.focusWidget()->objectName(), QStringLiteral("red-field"));

  // The second round shows both roots again after each has been hidden, so coming back to a branch
  // is tested as well as the first visit.
  for (int round = 0; round < 2; ++round) {
    router->go(QStringLiteral("/blue"));
    testing::processEvents();
    EXPECT_EQ(shownColour(), QColor(Qt::blue)) << "round " << round;
    EXPECT_EQ(screenWindow.focusWidget()->objectName(), QStringLiteral("blue-field")) << "round " << round;
    router->go(QStringLiteral("/red"));
    testing::processEvents();
    EXPECT_EQ(shownColour(), QColor(Qt::red)) << "round " << round;
    EXPECT_EQ(screenWindow.focusWidget()->objectName(), QStringLiteral("red-field")) << "round " << round;
  }
  // The view sits in screenWindow, a local that is destroyed when this function ends and so before
  // TearDown(). The router therefore has to go here.
  router.reset();
}

// A state holder that records being closed.
struct ProbeState {
  int value = 0;
  friend bool operator==(const ProbeState&, const ProbeState&) = default;
};
class ProbeCubit : public SafeEmitMixin<Cubit<ProbeState>> {
public:
  // Keeps a plain pointer to the caller's counter, which must outlive the state holder because
  // close() writes to it.
  explicit ProbeCubit(int* closes) : SafeEmitMixin(ProbeState{}), closes_(closes) {}
  void start() { emit(ProbeState{1}); }
  // Counts every call and not just the first, so a state holder closed twice would show up in the
  // total.
  void close() override {
    ++*closes_;
    SafeEmitMixin::close();
  }

private:
  int* closes_;
};

// A type of its own, so that the service locator can keep a factory for it next to the shared
// ProbeCubit.
class FreshProbeCubit : public ProbeCubit {
public:
  using ProbeCubit::ProbeCubit;
};

TEST(PageStateHoldersTest, APageOwnsItsNewStateHolderAndOnlyBorrowsTheSharedOne) {
  int sharedCloses = 0;
  int ownCloses = 0;
  auto shared = std::make_shared<ProbeCubit>(&sharedCloses);
  // The registrations go into a scope of their own, so popping it at the end removes them without
  // touching what other tests registered.
  sl().pushNewScope(QStringLiteral("page-state-holders-test"));
  sl().registerSingleton<ProbeCubit>(shared);
  sl().registerFactory<FreshProbeCubit>([&] { return std::make_unique<FreshProbeCubit>(&ownCloses); });

  auto* page = new QWidget;
  EXPECT_EQ(sharedStateHolder<ProbeCubit>(), shared);
  // Ownership passes to the page. The returned raw pointer is good only until the page is deleted,
  // and the same goes for `fresh` below.
  ProbeCubit* own = ownStateHolder(page, std::make_unique<ProbeCubit>(&ownCloses));
  own->start();
  EXPECT_EQ(own->state().value, 1);
  FreshProbeCubit* fresh = newStateHolder<FreshProbeCubit>(page, [](FreshProbeCubit& c) { c.start(); });
  EXPECT_EQ(fresh->state().value, 1) << "the start-up call runs right after the state holder is made";

  delete page;
  // `own` and `fresh` share one counter: one close each makes 2, while 1 would mean that a state
  // holder was missed and 3 that one was closed twice.
  EXPECT_EQ(ownCloses, 2) << "both closed with their page";
  EXPECT_EQ(sharedCloses, 0) << "the account scope closes the shared one, not the page";
  // Closing the scope is asynchronous. Waiting for it keeps a late close() from writing to a
  // counter that has already gone out of scope.
  sl().popScope().waitForFinished();
}

// A "%" that starts no escape is part of its segment: the location reads the
// same once normalised again, and the segment keeps its letters.
TEST(RouteSegmentTest, AStrayPercentSignStaysInItsSegment) {
  RouteTable table;
  // Has a pattern but no page builder, which is enough because the test only matches and never
  // opens a page.
  table.routes.push_back(RouteEntry{.pattern = QStringLiteral("/students/:id")});
  struct Case {
    const char16_t* location;
    const char16_t* id;
  };
  // A percent sign counts as an escape only with two hex digits after it. %os, 50%, %4 and %2 lack
  // them and keep their letters, while %41b decodes to "A" followed by the plain "b".
  const Case cases[] = {{u"/students/%os", u"%os"}, {u"/students/50%", u"50%"}, {u"/students/%4", u"%4"},
                        {u"/students/%41b", u"Ab"}, {u"/students/%2", u"%2"}};
  for (const Case& c : cases) {
    const QString once = normalizedLocation(QString::fromUtf16(c.location));
    // Normalising a second time must change nothing. A version that escaped the sign on each pass
    // would turn 50% into 50%25 and then into 50%2525.
    EXPECT_EQ(normalizedLocation(once), once) << once.toStdString();
    const auto match = matchRoute(table, once);
    ASSERT_TRUE(match) << once.toStdString();
    EXPECT_EQ(match->pathParameters.value(QStringLiteral("id")), QString::fromUtf16(c.id)) << once.toStdString();
  }
}

}  // namespace
}  // namespace quorvi
