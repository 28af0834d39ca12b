/*
 * Drives the app's route table and redirect rules through a router over a fake world and checks
 * where each navigation ends. A row gives the sign-in state, the membership, the requested
 * location and whether a student is handed over. firstRouteFor turns sign-in and onboarding into
 * the first route, which goes to both the table and the router, and resolveLocation follows
 * redirects until a location stays or gives up without a value. Two smaller tests cover a redirect
 * that never settles and the guard's path checks on their own.
 */
#include "core/router/app_router.h"
#include "core/router/workspace_route_guard.h"
#include "core/startup/startup_destination.h"
#include "features/students/domain/student.h"
#include "router_test_env.h"
#include "test_support.h"
#include "app/routes/app_route_table.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::FakeRouterWorld;
using P = WorkspacePermission;
using R = WorkspaceRole;
using S = WorkspaceMemberStatus;

// Who is looking: the workspace part of a row.
struct Member {
  // While this is false the test sets no context in the world and does not read the other three
  // fields.
  bool present = false;
  S status = S::active;
  R role = R::owner;
  WorkspacePermissionSet permissions;
};
// Having no context differs from being signed out: /groups/7 opens for a signed-in user without
// one, but ends at /login when signed out.
const Member kNoContext{};
// The role alone opens everything: the permission set is empty, and /students/add still opens.
const Member kOwner{true, S::active, R::owner, {}};
const Member kPendingMember{true, S::pending, R::assistant, {}};
const Member kRejected{true, S::rejected, R::assistant, {}};
// Status is weighed before role: this owner is sent from /students/add to /workspace/team, while
// the active owner gets the form.
const Member kDisabled{true, S::disabled, R::owner, {}};
// Viewing covers the list and a student's pages, but /students/add ends at /dashboard with or
// without a student.
const Member kViewer{true, S::active, R::assistant, {P::viewStudents}};
// Creating does not include editing: the empty add form opens, but with a student handed over it
// ends at /dashboard.
const Member kCreator{true, S::active, R::assistant, {P::viewStudents, P::createStudents}};
const Member kEditor{true, S::active, R::assistant, {P::viewStudents, P::editStudents}};
// Holds both form permissions but not viewStudents, and is turned away from /students and from the
// add form alike, so both need viewing as well.
const Member kBlind{true, S::active, R::assistant, {P::createStudents, P::editStudents}};

struct Row {
  bool signedIn;
  // Reaches the router only through firstRouteFor, so it matters where a navigation goes to the
  // first route: signed out, /splash ends at /onboarding when this is false and at /login when it
  // is true.
  bool onboardingDone;
  Member member;
  // Raw text, query included. Each segment is decoded once before the rules read it: for kViewer
  // /students/%61dd is the add form and ends at /dashboard, while /students/%2561dd decodes to
  // %61dd, is not the add form, and stays.
  const char* location;
  // The student travels beside the location, not in it, so one path can end in two places: for
  // kEditor /students/add stays with a student and goes to /dashboard without one.
  bool carriesStudent;
  // Compared as whole text, in normal form and with the query of a location that stays: kCreator's
  // /students//add/?groupId=g1 must come out as /students/add?groupId=g1.
  const char* expected;
};

// Where each navigation ends, redirect rules, workspace guard, route-level
// redirects and follow-up checks together.
const Row kRows[] = {
    // Parent portal: open to everyone.
    {false, true, kNoContext, "/p/tok-1", false, "/p/tok-1"},
    {true, true, kPendingMember, "/p/tok-1", false, "/p/tok-1"},
    {true, true, kViewer, "/p/tok-1", false, "/p/tok-1"},
    // Signed out: only the public pages.
    {false, true, kNoContext, "/login", false, "/login"},
    {false, true, kNoContext, "/login/email", false, "/login/email"},
    {false, true, kNoContext, "/login/email?mode=signup", false, "/login/email?mode=signup"},
    {false, false, kNoContext, "/onboarding", false, "/onboarding"},
    {false, true, kNoContext, "/dashboard", false, "/login"},
    {false, true, kNoContext, "/students", false, "/login"},
    {false, true, kNoContext, "/groups/7", false, "/login"},
    {false, true, kNoContext, "/profile", false, "/login"},
    {false, true, kNoContext, "/database-recovery", false, "/login"},
    {false, true, kNoContext, "/workspace/team", false, "/login"},
    {false, true, kNoContext, "/workspace/join", false, "/login"},
    {false, true, kNoContext, "/", false, "/login"},
    // /splash forwards to the first route, which onboarding decides.
    {false, false, kNoContext, "/splash", false, "/onboarding"},
    {false, true, kNoContext, "/splash", false, "/login"},
    {true, true, kNoContext, "/splash", false, "/dashboard"},
    // Signed in: a fresh sign-in goes through the post-sign-in page.
    {true, true, kNoContext, "/login", false, "/post-login-loading"},
    {true, true, kPendingMember, "/login", false, "/post-login-loading"},
    {true, true, kOwner, "/login", false, "/post-login-loading"},
    {true, true, kViewer, "/login", false, "/post-login-loading"},
    {true, true, kBlind, "/login", false, "/post-login-loading"},
    {true, true, kNoContext, "/login/email", false, "/login/email"},
    {true, true, kNoContext, "/", false, "/dashboard"},
    {true, true, kOwner, "/", false, "/dashboard"},
    // No context: everything opens, except the closed entry points.
    {true, true, kNoContext, "/dashboard", false, "/dashboard"},
    {true, true, kNoContext, "/students/add", false, "/students/add"},
    {true, true, kNoContext, "/groups/7", false, "/groups/7"},
    {true, true, kNoContext, "/teacher-setup", false, "/teacher-setup"},
    {true, true, kNoContext, "/workspace/invite", false, "/dashboard"},
    {true, true, kNoContext, "/workspace/join?reason=no-invitation", false, "/dashboard"},
    // Membership not active: the team page and the few pages open to it.
    {true, true, kPendingMember, "/login/email", false, "/workspace/team"},
    {true, true, kPendingMember, "/dashboard", false, "/workspace/team"},
    {true, true, kRejected, "/students", false, "/workspace/team"},
    {true, true, kDisabled, "/students/add", false, "/workspace/team"},
    {true, true, kPendingMember, "/groups/7", false, "/workspace/team"},
    {true, true, kPendingMember, "/teacher-setup", false, "/workspace/team"},
    {true, true, kPendingMember, "/workspace/team", false, "/workspace/team"},
    {true, true, kRejected, "/profile", false, "/profile"},
    {true, true, kDisabled, "/edit-profile", false, "/edit-profile"},
    {true, true, kPendingMember, "/database-recovery", false, "/database-recovery"},
    {true, true, kPendingMember, "/post-login-loading", false, "/post-login-loading"},
    {true, true, kPendingMember, "/workspace/join", false, "/workspace/team"},  // two steps: /dashboard, then the team
    {true, true, kPendingMember, "/workspace/coming-soon", false, "/workspace/team"},
    {true, true, kPendingMember, "/", false, "/workspace/team"},
    // Active owner: everything.
    {true, true, kOwner, "/dashboard", false, "/dashboard"},
    {true, true, kOwner, "/students/add", false, "/students/add"},
    {true, true, kOwner, "/groups/7", false, "/groups/7"},
    {true, true, kOwner, "/teacher-setup", false, "/teacher-setup"},
    {true, true, kOwner, "/finance?mode=overdue", false, "/finance?mode=overdue"},
    {true, true, kOwner, "/workspace/join", false, "/dashboard"},
    // Active assistant: the assistant areas, whole segments only.
    {true, true, kViewer, "/dashboard", false, "/dashboard"},
    {true, true, kBlind, "/dashboard", false, "/dashboard"},
    {true, true, kViewer, "/dashboardx", false, "/dashboard"},
    {true, true, kViewer, "/students", false, "/students"},
    {true, true, kViewer, "/students/scanner", false, "/students/scanner"},
    {true, true, kViewer, "/students/s1", false, "/students/s1"},
    {true, true, kViewer, "/students/s1/private", false, "/students/s1/private"},
    {true, true, kViewer, "/studentsx", false, "/dashboard"},
    {true, true, kBlind, "/students", false, "/dashboard"},
    {true, true, kBlind, "/students/s1", false, "/dashboard"},
    {true, true, kViewer, "/profile", false, "/profile"},
    {true, true, kViewer, "/edit-profile", false, "/edit-profile"},
    {true, true, kViewer, "/workspace/team", false, "/workspace/team"},
    {true, true, kBlind, "/workspace/coming-soon", false, "/workspace/coming-soon"},
    {true, true, kViewer, "/post-login-loading", false, "/post-login-loading"},
    {true, true, kViewer, "/database-recovery", false, "/database-recovery"},
    {true, true, kViewer, "/groups/7", false, "/dashboard"},
    {true, true, kViewer, "/teacher-setup", false, "/dashboard"},
    {true, true, kViewer, "/finance", false, "/dashboard"},
    {true, true, kViewer, "/reports", false, "/dashboard"},
    {true, true, kViewer, "/sessions", false, "/dashboard"},
    {true, true, kViewer, "/notes", false, "/dashboard"},
    {true, true, kViewer, "/settings/about", false, "/dashboard"},
    {true, true, kViewer, "/login/email", false, "/dashboard"},
    {true, true, kViewer, "/workspace/join", false, "/dashboard"},
    // The add form: creating needs createStudents, editing (a student
    // handed over) needs editStudents.
    {true, true, kViewer, "/students/add", false, "/dashboard"},
    {true, true, kViewer, "/students/add", true, "/dashboard"},
    {true, true, kCreator, "/students/add", false, "/students/add"},
    {true, true, kCreator, "/students/add?groupId=g1", false, "/students/add?groupId=g1"},
    {true, true, kCreator, "/students/add", true, "/dashboard"},
    {true, true, kEditor, "/students/add", true, "/students/add"},
    {true, true, kEditor, "/students/add", false, "/dashboard"},
    {true, true, kBlind, "/students/add", false, "/dashboard"},
    {true, true, kBlind, "/students/add", true, "/dashboard"},
    // Spellings of one path: the rules and the matcher read one normal form
    // (single slashes, no trailing slash, each segment decoded once).
    {false, true, kNoContext, "/login/", false, "/login"},
    {false, true, kNoContext, "//login", false, "/login"},
    {false, true, kNoContext, "/login//email", false, "/login/email"},
    {false, true, kNoContext, "/dash%62oard", false, "/login"},
    {true, true, kNoContext, "/login/", false, "/post-login-loading"},
    {true, true, kNoContext, "//login", false, "/post-login-loading"},
    {true, true, kNoContext, "/%6Cogin", false, "/post-login-loading"},
    {true, true, kNoContext, "/workspace/join/", false, "/dashboard"},
    {true, true, kNoContext, "/workspace//invite", false, "/dashboard"},
    {true, true, kNoContext, "/workspace/j%6Fin?reason=no-invitation", false, "/dashboard"},
    {true, true, kPendingMember, "/workspace/team/", false, "/workspace/team"},
    {true, true, kPendingMember, "//profile", false, "/profile"},
    {true, true, kViewer, "/students/add/", false, "/dashboard"},
    {true, true, kViewer, "/students//add", false, "/dashboard"},
    {true, true, kViewer, "/students/%61dd", false, "/dashboard"},
    {true, true, kViewer, "/students/add/?groupId=g1", false, "/dashboard"},
    {true, true, kCreator, "/students/%61dd", false, "/students/add"},
    {true, true, kCreator, "/students//add/?groupId=g1", false, "/students/add?groupId=g1"},
    {true, true, kEditor, "/students/add/", true, "/students/add"},
    {true, true, kViewer, "/students/s1/", false, "/students/s1"},
    {true, true, kViewer, "/students/s%2F1", false, "/students/s%2F1"},
    {true, true, kViewer, "/students/%2561dd", false, "/students/%2561dd"},
    {true, true, kViewer, "//groups/7", false, "/dashboard"},
    {true, true, kOwner, "/groups/ad%64", false, "/groups/add"},
    {true, true, kOwner, "/groups/7/", false, "/groups/7"},
    {true, true, kOwner, "///", false, "/dashboard"},
};

// Asks the app's own startup code for the first route instead of restating its rules, so a change
// there shows in the /splash rows.
QString firstRouteFor(const Row& row) {
  StartupDestinationInputs in;
  in.hasCompletedOnboarding = row.onboardingDone;
  if (row.signedIn) in.uid = QStringLiteral("u1");
  // The inputs from here on are the same for every row, so only sign-in and onboarding can change
  // the first route.
  in.userDatabaseExists = true;
  in.hasProfile = [] { return true; };
  in.profileFlagged = true;
  return resolveStartupDestination(in);
}

TEST(AppRedirectTest, EveryNavigationEndsWhereTheRulesSay) {
  for (const Row& row : kRows) {
    // Each row gets a new world and router, so no sign-in or context carries over. The world is
    // declared first and so outlives the router built on its environment.
    FakeRouterWorld world;
    world.signedIn = row.signedIn;
    if (row.member.present) {
      world.context = FakeRouterWorld::member(row.member.role, row.member.status, row.member.permissions);
    }
    const QString first = firstRouteFor(row);
    AppRouter router(appRouteTable(first), first, world.environment());
    // An empty std::any means that nothing is handed over, and the add form is then judged as
    // creating; with a Student in it, as editing.
    std::any extra;
    if (row.carriesStudent) extra = Student{.id = QStringLiteral("s1"), .name = QStringLiteral("Mona")};
    const std::optional<QString> end = router.resolveLocation(QString::fromUtf8(row.location), extra);
    // No row expects <loop>, so a navigation that never settles fails with its row printed, and
    // the rows after it still run.
    EXPECT_EQ(end.value_or(QStringLiteral("<loop>")), QString::fromUtf8(row.expected))
        << "location " << row.location << " signedIn=" << row.signedIn << " onboarding=" << row.onboardingDone
        << " student=" << row.carriesStudent;
  }
}

// /splash forwards to the first route, which here is /splash again, so each step leads back to the
// start. The router has to notice this and return no value; following on would hang the test run.
TEST(AppRedirectTest, ARedirectThatNeverSettlesIsReportedNotFollowedForever) {
  FakeRouterWorld world;
  // A first route that sends to itself.
  AppRouter router(appRouteTable(QStringLiteral("/splash")), QStringLiteral("/splash"), world.environment());
  EXPECT_EQ(router.resolveLocation(QStringLiteral("/splash"), {}), std::nullopt);
}

// Calls the path checks without a router or a member. Passing isAssistantAllowed is not enough to
// get in: /students passes here, yet the table sends kBlind from it to /dashboard for want of
// viewStudents.
TEST(WorkspaceRouteGuardTest, AreasMatchWholeSegments) {
  EXPECT_TRUE(WorkspaceRouteGuard::isAssistantAllowed(u"/workspace/coming-soon"));
  EXPECT_TRUE(WorkspaceRouteGuard::isAssistantAllowed(u"/students"));
  // A plain prefix test would let this in, as it begins with /students.
  EXPECT_FALSE(WorkspaceRouteGuard::isAssistantAllowed(u"/studentsx"));
  EXPECT_FALSE(WorkspaceRouteGuard::isAssistantAllowed(u"/workspaces"));
  // Letter case counts: an assistant may open /dashboard, but this spelling is no allowed area.
  EXPECT_FALSE(WorkspaceRouteGuard::isAssistantAllowed(u"/Dashboard"));
  EXPECT_TRUE(WorkspaceRouteGuard::isStudentsAddRoute(u"/students/add"));
  // The query takes no part in the match, so the add form's permission rule also holds when a
  // groupId is given.
  EXPECT_TRUE(WorkspaceRouteGuard::isStudentsAddRoute(u"/students/add?groupId=1"));
  EXPECT_FALSE(WorkspaceRouteGuard::isStudentsAddRoute(u"/students/added"));
}

}  // namespace
}  // namespace quorvi
