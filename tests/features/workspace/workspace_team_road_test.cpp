// The team screens end to end: an open account over the backend peer, the
// app's router and its workspace routes.
#include "app/routes/app_route_table.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "core/preferences/locale_notifier.h"
#include "core/router/app_router.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/buttons/app_button.h"
#include "features/workspace/presentation/pages/workspace_invite_page.h"
#include "features/workspace/presentation/pages/workspace_member_page.h"
#include "features/workspace/presentation/pages/workspace_owner_team_content.h"
#include "features/workspace/presentation/pages/workspace_page_frame.h"
#include "features/workspace/presentation/pages/workspace_permissions_page.h"
#include "features/workspace/presentation/pages/workspace_team_navigation.h"
#include "features/workspace/presentation/pages/workspace_team_page.h"

#include "../../core/router/router_test_env.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_team_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSettings>
#include <QTest>

namespace quorvi {
namespace {

// Runs the event loop until `done` holds (at most 10 s).
template <class F>
bool roadSpinUntil(F done) {
  // A condition that already holds needs no pass of the event loop. Otherwise it is evaluated
  // repeatedly, so it may assign a pointer, as callers do, but should not trigger an action.
  if (done()) return true;
  return QTest::qWaitFor(
      [&] {
        testing::processEvents(1);
        return done();
      },
      10000);
}

// Collects labels without looking at their visibility, so finding a text shows that the widget
// exists, not that it can be seen.
QStringList roadTexts(const QWidget* root) {
  QStringList out;
  for (const StyledText* t : root->findChildren<StyledText*>()) out << t->text();
  for (const FormHeroPill* p : root->findChildren<FormHeroPill*>()) out << p->label();
  return out;
}

// Runs the real wiring from the dependency setup to the routes, with two accounts on one peer. The
// steps build on each other: the code read from the first is what Sara joins with, and her member
// id is what is approved and then paused.
TEST(WorkspaceTeamRoadTest, AnOwnerInvitesApprovesAndPausesThroughTheRouter) {
  localeNotifier().setValue(QLocale(QLocale::English));
  testing::TempDir dir;
  ScopedDocumentsPath documents(dir.path());
  QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  testing::BackendPeer peer;
  testing::WorkspaceBackendPeer backend(peer);
  backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("Nour Centre"));
  // The token belongs to uid-owner, and the backend client is given it below, so the requests made
  // through the container come from the owner.
  const QString token = peer.addAccount({QStringLiteral("uid-owner"), QStringLiteral("owner@x.test"), true});
  PlatformServices services;
  services.backend = std::make_shared<HostedBackend>();
  // Installed before hostedBackend() is used on the next line, because the backend object comes
  // from these services.
  installPlatformServices(services);
  hostedBackend().initialize(peer.url(), peer.anonKey(), testing::peerTokenProvider(token));
  initDependencies(settings);
  // Opening the user scope needs the dependencies registered just above, so the two lines cannot
  // be swapped.
  testing::awaitValue(initializeUserScope(QStringLiteral("uid-owner")));
  {
    // The inner block makes the router, its window and the pages go away before the dependencies
    // are reset at the end, as the pages still use them.
    testing::FakeRouterWorld world;
    // Supplies the membership that the router's guards see. The team page does not depend on it
    // and loads its own from the peer.
    world.context = testing::FakeRouterWorld::member(WorkspaceRole::owner, WorkspaceMemberStatus::active);
    AppRouter router(appRouteTable(QStringLiteral("/workspace/team")), QStringLiteral("/workspace/team"),
                     world.environment());
    testing::RouterWindow shown(router, QSize(1000, 1100));
    router.go(QStringLiteral("/workspace/team"));
    WorkspaceTeamPage* page = nullptr;
    // The page is fetched anew on each pass, since the top page can change while the route
    // settles. The mode becomes "owner" after the load has finished.
    ASSERT_TRUE(roadSpinUntil([&] {
      page = qobject_cast<WorkspaceTeamPage*>(router.topPage());
      return page && page->mode() == u"owner";
    })) << router.location().toStdString() << " " << (page ? page->mode().toStdString() : std::string());

    // A code invitation from the team page.
    ASSERT_TRUE(page->addAssistantButton()->isVisibleTo(page));
    page->addAssistantButton()->click();
    testing::processEvents();
    // last() is the page opened most recently over the team page, here the invitation.
    auto* invite = WorkspaceFullPage::openOver(page).last()->findChild<WorkspaceInvitePage*>();
    ASSERT_TRUE(invite);
    // Submitted as opened: no settings were saved in this scope, so the form already holds the
    // front desk's permissions.
    invite->submit();
    ASSERT_TRUE(roadSpinUntil([&] { return invite->mode() == u"ready"; }));
    QString code;
    // Taken from the peer's table and not from the page. There is a single invitation, so the last
    // row read is the right one.
    for (const testing::PeerJson& row : peer.rows(QStringLiteral("workspace_invites"))) {
      code = QString::fromStdString(row["invite_code"].get<std::string>());
    }
    ASSERT_FALSE(code.isEmpty());
    // Closes the invitation, so that the checks that follow find the team page without a page over
    // it.
    WorkspaceFullPage::openOver(page).last()->pop();

    // A join request sent at the peer shows under Pending requests.
    testing::TeamAccount sara(peer, dir.filePath(QStringLiteral("sara.ini")), QStringLiteral("uid-sara"));
    // Sara's account has its own session and settings and shares just the peer with the owner,
    // like a second device.
    testing::awaitValue(sara.session->join(code, QStringLiteral("Sara"), {}));
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // The owner's page does not learn of the request by itself; the key is delivered to it
    // directly and makes it reload.
    QCoreApplication::sendEvent(page, &f5);
    ASSERT_TRUE(roadSpinUntil([&] { return roadTexts(page).contains(QStringLiteral("Pending requests")); }));

    // Approve with the stored default (front desk: nothing was saved).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deferred deletions were carried out just before, so the search cannot return a button of a
    // view that is waiting to be deleted.
    AppButton* approve = nullptr;
    for (AppButton* b : page->findChildren<AppButton*>(QStringLiteral("SecretaryRequestApprove"))) approve = b;
    ASSERT_TRUE(approve);
    approve->click();
    // Waits until the editor is on top; the empty check comes first because last() on an empty
    // list is not allowed.
    ASSERT_TRUE(roadSpinUntil([&] {
      return !WorkspaceFullPage::openOver(page).isEmpty() &&
             WorkspaceFullPage::openOver(page).last()->findChild<WorkspacePermissionsPage*>();
    }));
    auto* editor = WorkspaceFullPage::openOver(page).last()->findChild<WorkspacePermissionsPage*>();
    EXPECT_EQ(editor->selected().size(), 6) << "the front desk's six";
    editor->save();
    // The notice is the sign that the review has been answered. Until then the member in the state
    // may still be the pending one.
    ASSERT_TRUE(roadSpinUntil([&] {
      AppSnackBarNotice* notice = AppSnackBarHost::of(page).current();
      return notice && notice->message() == u"Approved, they're now on the team";
    }));
    // The member id was given out by the peer when she joined, so it is found through her user id.
    QString saraId;
    for (const WorkspaceMember& m : page->cubit().state().members) {
      if (m.userId == u"uid-sara") saraId = m.id;
    }
    ASSERT_FALSE(saraId.isEmpty());
    EXPECT_EQ(page->cubit().memberById(saraId)->permissions.size(), 6);

    // Sara's refresh shows her access; her next start is her home.
    testing::awaitValue(sara.cubit->load());
    ASSERT_TRUE(sara.cubit->state().context);
    // Built after the load, so it shows the context that the account already holds.
    WorkspaceTeamPage saraPage(*sara.cubit, [] {});
    EXPECT_TRUE(roadTexts(&saraPage).contains(QStringLiteral("6 of 19 permissions")));
    testing::FakeRouterWorld saraWorld;
    // This router gets the membership that the backend returned for Sara, which is how her
    // approval decides where she lands.
    saraWorld.context = sara.cubit->state().context;
    AppRouter saraRouter(appRouteTable(QStringLiteral("/dashboard")), QStringLiteral("/dashboard"),
                         saraWorld.environment());
    testing::RouterWindow saraShown(saraRouter, QSize(900, 900));
    testing::processEvents();
    // An active assistant who opens the dashboard route is shown the assistant home in its place.
    EXPECT_EQ(saraRouter.topPage()->property("screen").toString(), QStringLiteral("AssistantHomeScreen"));

    // Paused from her member page, her next start ends on "Disabled".
    openWorkspaceMemberPage(page, page->cubit(), saraId);
    testing::processEvents();
    auto* memberPage = WorkspaceFullPage::openOver(page).last()->findChild<WorkspaceMemberPage*>();
    ASSERT_TRUE(memberPage);
    memberPage->setEnabledAccess(false);
    ASSERT_TRUE(roadSpinUntil([&] {
      AppSnackBarNotice* notice = AppSnackBarHost::of(page).current();
      return notice && notice->message() == u"Access paused";
    }));
    // Sara's cubit still holds the active membership until it loads again; the owner's change does
    // not reach it on its own.
    testing::awaitValue(sara.cubit->load());
    // A new page over the reloaded cubit plays the part of the next start of the app.
    WorkspaceTeamPage restart(*sara.cubit, [] {});
    EXPECT_EQ(restart.mode(), QStringLiteral("disabled"));
    EXPECT_TRUE(roadTexts(&restart).contains(QStringLiteral("Disabled")));
  }
  // The dependencies go before the platform services they were set up on, the reverse of the order
  // at the start.
  testing::awaitValue(resetDependencies());
  installPlatformServices({});
  localeNotifier().setValue(QLocale(QLocale::Arabic));
}

}  // namespace
}  // namespace quorvi
