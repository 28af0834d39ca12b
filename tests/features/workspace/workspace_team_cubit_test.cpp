// The team state holder over the real workspace repository and the backend
// peer: loading, the guards, invitations, member changes and the outcomes
// the screens' messages are chosen by.
#include "features/workspace/presentation/bloc/workspace_team_cubit.h"

#include "core/access/workspace_session_service.h"
#include "core/platform/http_hosted_backend_client.h"
#include "features/workspace/data/workspace_local_data_source.h"
#include "features/workspace/data/workspace_remote_data_source.h"
#include "features/workspace/data/workspace_repository_impl.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_team_test_support.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTimeZone>

#include <memory>

namespace quorvi {
namespace {

using namespace std::chrono_literals;
using quorvi::testing::awaitValue;
using quorvi::testing::BackendPeer;
using quorvi::testing::PeerFault;
using quorvi::testing::PeerJson;
using quorvi::testing::WorkspaceBackendPeer;
using Outcome = WorkspaceTeamOutcome;
using quorvi::testing::TeamAccount;
using P = WorkspacePermission;

// Converts to 604,800,000 ms. It is a span of elapsed time and not a number of calendar days,
// which the clock-change test near the end of the suite depends on.
constexpr std::chrono::milliseconds kWeek = 7 * 24h;

// Each test gets its own peer, workspace id and temporary directory, so request counts and rows
// start fresh. The accounts are locals of the test bodies and are therefore destroyed before the
// peer they talk to.
class WorkspaceTeamCubitTest : public ::testing::Test {
protected:
  // Gives an account its own settings file, named after its uid, so that two accounts in one test
  // do not share stored state. The clock can be replaced, which lets a test fix the moment from
  // which an expiry is counted.
  std::unique_ptr<TeamAccount> account(const QString& uid,
                                       std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); }) {
    return std::make_unique<TeamAccount>(peer, dir.filePath(uid + QStringLiteral(".ini")), uid, std::move(now));
  }
  /// A workspace of uid-owner with three active assistants.
  QStringList ownerWithAssistants(int count = 3) {
    // Fills the fixture's ws as a side effect. A count of 0 leaves the loop unused and gives a
    // workspace with just its owner, which is what the invitation tests start from.
    ws = backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("مركز النور"));
    QStringList ids;
    for (int i = 1; i <= count; ++i) {
      ids << backend.addMember(ws, QStringLiteral("uid-a%1").arg(i), QStringLiteral("assistant"),
                               QStringLiteral("active"), {QStringLiteral("viewStudents")});
    }
    return ids;
  }
  // The count runs from the start of the test, so tests either compare it with an earlier reading
  // or expect 0 for a procedure they have not yet called.
  [[nodiscard]] int calls(const char* procedure) const { return peer.requestCount(QString::fromLatin1(procedure)); }
  // Reads the row held by the peer and not the cubit's state, so it shows what was really stored.
  // An unknown id gives an empty string, which equals no status and makes a comparison with
  // "active" fail.
  [[nodiscard]] QString memberStatus(const QString& id) const {
    for (const auto& row : peer.rows(QStringLiteral("workspace_members"))) {
      if (QString::fromStdString(row["id"].get<std::string>()) == id) {
        return QString::fromStdString(row["status"].get<std::string>());
      }
    }
    return {};
  }

  quorvi::testing::TempDir dir;
  BackendPeer peer;
  // Takes the peer by reference, so it has to stay declared after it: members are built in this
  // order and destroyed in the reverse one.
  WorkspaceBackendPeer backend{peer};
  QString ws;
};

// A plain load by somebody who may manage the team: the context, both lists and the flags must all
// be settled once the future is done.
TEST_F(WorkspaceTeamCubitTest, AnOwnerLoadsMembersAndInvitesOfTheWorkspace) {
  ownerWithAssistants(2);
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  const WorkspaceTeamState& s = owner->cubit->state();
  ASSERT_TRUE(s.context);
  EXPECT_EQ(s.context->workspaceId, ws);
  EXPECT_TRUE(owner->cubit->canManageMembers());
  EXPECT_EQ(s.members.size(), 3);  // the owner and two assistants
  EXPECT_TRUE(s.invites.isEmpty());
  EXPECT_FALSE(s.isLoading);
  EXPECT_FALSE(s.error);
}

// Runs every team command as two accounts without the right to manage. Each must be stopped by the
// cubit's own guard, which shows in three ways: the outcome is notRun, no request leaves, and the
// state stays equal.
TEST_F(WorkspaceTeamCubitTest, WhoMayNotManageTheTeamChangesNothing) {
  const QStringList ids = ownerWithAssistants(1);
  struct Case {
    const char* name;
    QString uid;
    // A stranger resolves to no context, while an assistant has one and still may not manage. The
    // two cases therefore reach the guard with different states.
    bool expectContext;
  };
  const Case cases[] = {
      {"no workspace at all", QStringLiteral("uid-stranger"), false},
      {"an active assistant", QStringLiteral("uid-a1"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto member = account(c.uid);
    awaitValue(member->cubit->load());
    WorkspaceTeamCubit& cubit = *member->cubit;
    EXPECT_EQ(cubit.state().context.has_value(), c.expectContext);
    EXPECT_FALSE(cubit.canManageMembers());
    EXPECT_TRUE(cubit.state().members.isEmpty());
    EXPECT_TRUE(cubit.state().invites.isEmpty());
    // Taken after the load, whose own requests must not count. It is the total over all
    // procedures, so a command that called an unexpected one would show as well.
    const int before = peer.requestCount();
    // A copy, so the comparison at the end of the loop is with the state as it was before the
    // commands.
    const WorkspaceTeamState state = cubit.state();
    EXPECT_EQ(awaitValue(cubit.createCodeInvite(1, {P::viewStudents}, kWeek)), Outcome::notRun);
    EXPECT_EQ(awaitValue(cubit.createEmailInvite({}, QStringLiteral("a@b.c"), {P::viewStudents}, kWeek)),
              Outcome::notRun);
    EXPECT_EQ(awaitValue(cubit.revokeInvite(QStringLiteral("x"))), Outcome::notRun);
    // ids[0] is uid-a1's own row, so in the second case the assistant is trying to change their
    // own membership.
    EXPECT_EQ(awaitValue(cubit.remove(ids[0])), Outcome::notRun);
    EXPECT_EQ(awaitValue(cubit.review(ids[0], true, {P::viewStudents})), Outcome::notRun);
    EXPECT_EQ(awaitValue(cubit.setEnabled(ids[0], false)), Outcome::notRun);
    EXPECT_EQ(awaitValue(cubit.setAllAssistantsEnabled(false)), Outcome::notRun);
    EXPECT_EQ(peer.requestCount(), before);
    EXPECT_EQ(cubit.state(), state);
  }
  // Checked at the peer after both cases: the row that remove, review and setEnabled aimed at is
  // untouched.
  EXPECT_EQ(memberStatus(ids[0]), QStringLiteral("active"));
}

// Follows the generated invite through two successes and a failure: it is replaced by each success
// and dropped by the failure, while the list keeps what was created.
TEST_F(WorkspaceTeamCubitTest, ACodeInviteIsGeneratedAndListedFirstAndAFailedOneLeavesTheError) {
  ownerWithAssistants(0);
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  WorkspaceTeamCubit& cubit = *owner->cubit;
  ASSERT_EQ(awaitValue(cubit.createCodeInvite(3, {P::viewStudents}, kWeek)), Outcome::applied);
  ASSERT_TRUE(cubit.state().generatedInvite);
  ASSERT_EQ(cubit.state().invites.size(), 1);
  // The list's first entry and the generated invite are compared whole, so they must agree in
  // every compared field and not just in the id.
  EXPECT_EQ(cubit.state().invites.first(), *cubit.state().generatedInvite);
  EXPECT_EQ(cubit.state().generatedInvite->maxUses, 3);
  // Kept to recognise this invite later. The next one is put in front, so with two in the list
  // this one must be the last.
  const QString first = cubit.state().generatedInvite->id;

  ASSERT_EQ(awaitValue(cubit.createCodeInvite(1, {P::viewStudents}, kWeek)), Outcome::applied);
  EXPECT_EQ(cubit.state().invites.size(), 2);
  EXPECT_EQ(cubit.state().invites.last().id, first);

  // Aimed at the one procedure that creates code invitations, so the failure comes from the
  // creation itself.
  peer.injectFault({PeerFault::Kind::serverError, QStringLiteral("create_workspace_code_invitation")});
  EXPECT_EQ(awaitValue(cubit.createCodeInvite(1, {P::viewStudents}, kWeek)), Outcome::failed);
  // The invite from the previous success is still in the list but no longer counts as just
  // generated; otherwise a screen could show an old code as the result of the failed attempt.
  EXPECT_FALSE(cubit.state().generatedInvite);
  // Both halves matter: an error that is set but empty would leave a screen with nothing to say.
  EXPECT_TRUE(cubit.state().error && !cubit.state().error->isEmpty());
  EXPECT_FALSE(cubit.state().isSubmitting);
  EXPECT_EQ(cubit.state().invites.size(), 2);
}

// Two invites are made, so generatedInvite holds the newer. Revoking the older must leave it
// alone, and revoking the newer must clear it.
TEST_F(WorkspaceTeamCubitTest, RevokingClearsTheGeneratedInviteOnlyWhenItIsTheOneRevoked) {
  ownerWithAssistants(0);
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  WorkspaceTeamCubit& cubit = *owner->cubit;
  ASSERT_EQ(awaitValue(cubit.createCodeInvite(1, {P::viewStudents}, kWeek)), Outcome::applied);
  const QString older = cubit.state().generatedInvite->id;
  ASSERT_EQ(awaitValue(cubit.createCodeInvite(1, {P::viewStudents}, kWeek)), Outcome::applied);
  const QString newer = cubit.state().generatedInvite->id;

  ASSERT_EQ(awaitValue(cubit.revokeInvite(older)), Outcome::applied);
  ASSERT_TRUE(cubit.state().generatedInvite);
  EXPECT_EQ(cubit.state().generatedInvite->id, newer);
  // One of two is left: a revoked invite leaves the loaded list.
  ASSERT_EQ(cubit.state().invites.size(), 1);

  ASSERT_EQ(awaitValue(cubit.revokeInvite(newer)), Outcome::applied);
  EXPECT_FALSE(cubit.state().generatedInvite);
  EXPECT_TRUE(cubit.state().invites.isEmpty());
}

// Covers the guard against overlapping changes: while one is being submitted, a second is turned
// away with notRun and is not queued.
TEST_F(WorkspaceTeamCubitTest, AChangeStartedWhileAnotherRunsIsNotRunAndChangesNothing) {
  const QStringList ids = ownerWithAssistants(1);
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  WorkspaceTeamCubit& cubit = *owner->cubit;
  ASSERT_EQ(awaitValue(cubit.createCodeInvite(1, {P::viewStudents}, kWeek)), Outcome::applied);
  const QString invite = cubit.state().generatedInvite->id;

  // Holds back the answer to the revocation for 300 ms, which keeps the first change open long
  // enough for the two attempts below.
  PeerFault slow{PeerFault::Kind::delay, QStringLiteral("revoke_workspace_invite")};
  slow.delay = 300ms;
  peer.injectFault(slow);
  // Deliberately not awaited here. The next line shows that isSubmitting is already true when the
  // call returns, before any answer has come.
  QFuture<Outcome> revoking = cubit.revokeInvite(invite);
  EXPECT_TRUE(cubit.state().isSubmitting);
  // One code invitation was created above, so the check needs this reading as its base instead of
  // 0.
  const int created = calls("create_workspace_code_invitation");
  EXPECT_EQ(awaitValue(cubit.createCodeInvite(1, {P::viewStudents}, kWeek)), Outcome::notRun);
  EXPECT_EQ(awaitValue(cubit.setEnabled(ids[0], false)), Outcome::notRun);
  EXPECT_EQ(calls("create_workspace_code_invitation"), created);
  EXPECT_EQ(calls("set_workspace_member_enabled"), 0);
  // The turned-away attempts do not disturb the change that was running: it still ends as applied,
  // and then lowers the flag.
  EXPECT_EQ(awaitValue(revoking), Outcome::applied);
  EXPECT_FALSE(cubit.state().isSubmitting);
  EXPECT_EQ(memberStatus(ids[0]), QStringLiteral("active"));
}

// A change has two steps, the call and the reload after it. The outcome follows the first: a lost
// reload leaves it applied, a refused call makes it failed.
TEST_F(WorkspaceTeamCubitTest, AChangeTakenByTheBackendIsAppliedEvenWhenTheReloadFails) {
  const QStringList ids = ownerWithAssistants(1);
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  WorkspaceTeamCubit& cubit = *owner->cubit;
  // The change goes through; the reload's member list does not come back.
  PeerFault lostReload{PeerFault::Kind::serverError, QStringLiteral("workspace_members")};
  // Limits the fault to reading the member table, so the call that changes the member is not hit.
  lostReload.method = "GET";
  peer.injectFault(lostReload);
  EXPECT_EQ(awaitValue(cubit.setEnabled(ids[0], false)), Outcome::applied);
  // The peer's row proves that the change was stored even though the fresh list did not arrive.
  EXPECT_EQ(memberStatus(ids[0]), QStringLiteral("disabled"));
  EXPECT_FALSE(cubit.state().isSubmitting);

  // A refused change is a failure, with no reload after it.
  peer.clearFaults();
  // The earlier fault was cleared first, so this time it is the change that fails and not the
  // reload.
  peer.injectFault({PeerFault::Kind::serverError, QStringLiteral("set_workspace_member_enabled")});
  // Resolving the context is part of a reload, so an unchanged count after the failure shows that
  // none was started.
  const int resolves = calls("resolve_workspace_context");
  EXPECT_EQ(awaitValue(cubit.setEnabled(ids[0], true)), Outcome::failed);
  EXPECT_TRUE(cubit.state().error);
  EXPECT_EQ(calls("resolve_workspace_context"), resolves);
  // Still disabled from the first half: the refused attempt to enable stored nothing.
  EXPECT_EQ(memberStatus(ids[0]), QStringLiteral("disabled"));
}

// The bulk change runs one member after another. With a failure at the second of three, the first
// stays paused, the third is not asked for, and the lists are reloaded without losing the error.
TEST_F(WorkspaceTeamCubitTest, PausingEveryoneStopsAtTheFirstFailureAndKeepsItsError) {
  ownerWithAssistants(3);
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  WorkspaceTeamCubit& cubit = *owner->cubit;
  // The targets go in the order of the loaded list.
  QStringList order;
  // Read from the loaded state and not from the ids handed out at creation, because which member
  // is second depends on the order of this list.
  for (const WorkspaceMember& m : cubit.state().members) {
    if (m.role == WorkspaceRole::assistant) order << m.id;
  }
  ASSERT_EQ(order.size(), 3);
  // Another device removes the second assistant after the list was loaded.
  awaitValue(owner->repository->removeMember(order[1]));
  // Goes directly to the repository, past the cubit, so the cubit's list still names the removed
  // assistant as a target.
  const int before = calls("set_workspace_member_enabled");
  EXPECT_EQ(awaitValue(cubit.setAllAssistantsEnabled(false)), Outcome::failed);
  // Two calls: order[0] succeeds, order[1] is refused because the member is gone, and order[2] is
  // not sent.
  EXPECT_EQ(calls("set_workspace_member_enabled") - before, 2);
  EXPECT_EQ(memberStatus(order[0]), QStringLiteral("disabled"));
  EXPECT_EQ(memberStatus(order[2]), QStringLiteral("active"));
  // The error has to outlive the reload that follows, or the failure would be wiped before a
  // screen could show it.
  ASSERT_TRUE(cubit.state().error);
  EXPECT_FALSE(cubit.state().error->isEmpty());
  EXPECT_FALSE(cubit.state().isSubmitting);
  // The lists were reloaded: the removed assistant is gone.
  EXPECT_EQ(cubit.state().members.size(), 3);
  // The count of 3 above is the owner and the two remaining assistants.
  EXPECT_FALSE(cubit.memberById(order[1]));
}

// Which members are targets depends on the direction: pausing looks for active assistants,
// resuming for disabled ones. A pending request belongs to neither.
TEST_F(WorkspaceTeamCubitTest, PausingWithNobodyToPauseCallsNothingAndPendingMembersAreNeverTargets) {
  ws = backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("مركز النور"));
  const QString pending = backend.addMember(ws, QStringLiteral("uid-p"), QStringLiteral("assistant"),
                                            QStringLiteral("pending"));
  const QString paused = backend.addMember(ws, QStringLiteral("uid-d"), QStringLiteral("assistant"),
                                           QStringLiteral("disabled"), {QStringLiteral("viewStudents")});
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  WorkspaceTeamCubit& cubit = *owner->cubit;
  const WorkspaceTeamState state = cubit.state();
  // The two assistants are pending and disabled, so there is no active one to pause. That is
  // notRun and not applied, which lets a screen stay silent.
  EXPECT_EQ(awaitValue(cubit.setAllAssistantsEnabled(false)), Outcome::notRun);
  EXPECT_EQ(calls("set_workspace_member_enabled"), 0);
  // Equality of the whole state shows that neither an error nor a submitting flag was left behind.
  EXPECT_EQ(cubit.state(), state);

  EXPECT_EQ(awaitValue(cubit.setAllAssistantsEnabled(true)), Outcome::applied);
  // One call for two assistants: the disabled one is resumed and the pending one is passed over.
  EXPECT_EQ(calls("set_workspace_member_enabled"), 1);
  EXPECT_EQ(memberStatus(paused), QStringLiteral("active"));
  EXPECT_EQ(memberStatus(pending), QStringLiteral("pending"));
}

// Reviews two requests in one loaded cubit. After each, the member is looked up again by id,
// because a review changes the entry in the state.
TEST_F(WorkspaceTeamCubitTest, ReviewApprovesWithThePermissionsAndADeclineSendsNone) {
  ws = backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("مركز النور"));
  const QString a = backend.addMember(ws, QStringLiteral("uid-p1"), QStringLiteral("assistant"),
                                      QStringLiteral("pending"));
  const QString b = backend.addMember(ws, QStringLiteral("uid-p2"), QStringLiteral("assistant"),
                                      QStringLiteral("pending"));
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  WorkspaceTeamCubit& cubit = *owner->cubit;
  EXPECT_EQ(awaitValue(cubit.review(a, true, {P::viewStudents, P::viewGroups})), Outcome::applied);
  ASSERT_TRUE(cubit.memberById(a));
  EXPECT_EQ(cubit.memberById(a)->status, WorkspaceMemberStatus::active);
  EXPECT_EQ(cubit.memberById(a)->permissions, (WorkspacePermissionSet{P::viewStudents, P::viewGroups}));
  // A permission set is passed along with the refusal on purpose: the declined member must still
  // end up with none.
  EXPECT_EQ(awaitValue(cubit.review(b, false, {P::viewStudents})), Outcome::applied);
  ASSERT_TRUE(cubit.memberById(b));
  EXPECT_EQ(cubit.memberById(b)->status, WorkspaceMemberStatus::rejected);
  EXPECT_TRUE(cubit.memberById(b)->permissions.isEmpty());
}

// The starting point is four days before the change, so the week of validity spans it and an
// elapsed week differs from seven calendar days.
TEST_F(WorkspaceTeamCubitTest, TheExpiryIsAWeekOfRealTimeAcrossCairosClockChange) {
  ownerWithAssistants(0);
  // Cairo moves its clocks an hour ahead at midnight on 24 April 2026.
  const QDateTime now(QDate(2026, 4, 20), QTime(12, 0), QTimeZone("Africa/Cairo"));
  // The peer and the account are given the same fixed clock, since the expiry is compared to the
  // second.
  backend.setNow([now] { return now; });
  auto owner = account(QStringLiteral("uid-owner"), [now] { return now; });
  awaitValue(owner->cubit->load());
  ASSERT_EQ(awaitValue(owner->cubit->createCodeInvite(1, {P::viewStudents}, kWeek)), Outcome::applied);
  const QDateTime expires = owner->cubit->state().generatedInvite->expiresAt;
  // secsTo counts real seconds, here 604,800, whatever the local clock does in between.
  EXPECT_EQ(now.secsTo(expires), 7 * 24 * 3600);
  // Noon plus 168 hours falls on 27 April at 13:00 local time, because the clock skipped an hour
  // on the way. Adding seven calendar days would give 12:00.
  EXPECT_EQ(expires.toTimeZone(QTimeZone("Africa/Cairo")).time(), QTime(13, 0));
}

// A failed refresh must not empty a team that is already on the screen: context and members stay
// as the first load left them, and the loading flag is still lowered.
TEST_F(WorkspaceTeamCubitTest, ALoadThatResolvesNothingKeepsWhatAnEarlierLoadFound) {
  ownerWithAssistants(1);
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  // A copy taken before the fault, so the second load is compared with the first one's result.
  const WorkspaceTeamState loaded = owner->cubit->state();
  ASSERT_TRUE(loaded.context);
  peer.injectFault({PeerFault::Kind::serverError, QStringLiteral("resolve_workspace_context")});
  awaitValue(owner->cubit->load());
  EXPECT_EQ(owner->cubit->state().context, loaded.context);
  EXPECT_EQ(owner->cubit->state().members, loaded.members);
  EXPECT_FALSE(owner->cubit->state().isLoading);
}

// Closes the cubit while a creation is on its way. The future must still finish, so that a caller
// waiting for it is not left hanging, but the late answer may not reach the state.
TEST_F(WorkspaceTeamCubitTest, AnAnswerArrivingAfterCloseChangesNothing) {
  ownerWithAssistants(0);
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  PeerFault slow{PeerFault::Kind::delay, QStringLiteral("create_workspace_code_invitation")};
  slow.delay = 200ms;
  peer.injectFault(slow);
  QFuture<Outcome> creating = owner->cubit->createCodeInvite(1, {P::viewStudents}, kWeek);
  owner->cubit->close();
  // Although the request was sent, the outcome is notRun, so nothing is announced for a cubit that
  // is already closed.
  EXPECT_EQ(awaitValue(creating), Outcome::notRun);
  EXPECT_FALSE(owner->cubit->state().generatedInvite);
  // The flag was raised before the close and stays up, because no further state is taken over
  // afterwards. A true value here is the sign that the state is frozen.
  EXPECT_TRUE(owner->cubit->state().isSubmitting);
}

}  // namespace
}  // namespace quorvi
