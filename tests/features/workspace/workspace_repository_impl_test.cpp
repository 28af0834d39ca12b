/*
 * Runs the workspace repository against a local peer that plays the backend, and checks the
 * requests sent, the models read back, the cached membership and the kind of each failure. A call
 * goes from the repository through the remote data source and the HTTP client to the peer; where
 * the answer is the caller's own membership, it also lands in the local store. Several accounts
 * can share one peer, each with its own settings and token, so one account's change shows up in
 * another's next call. Repository and peer share one fixed time, against which expiries are
 * judged.
 */
#include "features/workspace/data/workspace_repository_impl.h"

#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_hosted_backend_client.h"
#include "features/workspace/data/workspace_local_data_source.h"
#include "features/workspace/data/workspace_remote_data_source.h"
#include "features/workspace/data/workspace_reply_reader.h"
#include "core/access/workspace_exceptions.h"
#include "features/workspace/domain/workspace_invite.h"
#include "features/workspace/domain/workspace_member.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"
#include "workspace_backend_peer.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTimeZone>

using namespace quorvi;
using namespace quorvi::testing;
using namespace std::chrono_literals;

namespace {

// Used by the repository, by the peer and by the isActive checks. The expiries in the tests are
// chosen relative to this moment.
const QDateTime kRepositoryTestNow = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);

/// One signed-in account's repository over the peer.
struct RepositoryTestAccount {
  // Constructing an account also registers it with the peer, which provides the token the client
  // signs in with. The settings file is named after the uid, so accounts sharing a directory keep
  // separate caches.
  RepositoryTestAccount(BackendPeer& peer, const TempDir& dir, const PeerAccount& account,
                   std::chrono::milliseconds limit = 15s)
      : uid(account.uid),
        settings(dir.filePath(account.uid + ".ini"), QSettings::IniFormat),
        client(peer.url(), peer.anonKey(), peerTokenProvider(peer.addAccount(account))),
        remote(std::make_shared<WorkspaceRemoteDataSource>(client, limit)),
        store(std::make_shared<WorkspaceLocalDataSource>(settings, [u = account.uid] { return u; })),
        repository(remote, store, [] { return kRepositoryTestNow; }) {}

  // Reads the store directly and not through the repository, so it shows what was really written.
  [[nodiscard]] std::optional<WorkspaceContext> cached() const { return store->readLastKnown(); }

  // Members are initialised in the order they are declared: remote is built from client, store
  // from settings, and repository from both. Moving a declaration would hand an unbuilt member to
  // another one.
  QString uid;
  QSettings settings;
  HttpHostedBackendClient client;
  std::shared_ptr<WorkspaceRemoteDataSource> remote;
  std::shared_ptr<WorkspaceLocalDataSource> store;
  WorkspaceRepositoryImpl repository;
};

class WorkspaceRepositoryImplTest : public ::testing::Test {
protected:
  // The peer and the repositories must agree on the time, otherwise an invitation could be valid
  // for one and expired for the other.
  WorkspaceRepositoryImplTest() : workspace(peer) {
    workspace.setNow([] { return kRepositoryTestNow; });
  }

  /// The JSON body of the last call of a procedure.
  PeerJson lastParams(const QString& procedure) const {
    const QList<PeerRequest> all = peer.requests();
    // Goes backwards from the newest request, because a procedure may have been called several
    // times.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      // The slash makes the whole last path segment match, so a procedure whose name merely ends
      // in the same words is not taken.
      if (it->path.endsWith(u'/' + procedure)) return PeerJson::parse(it->body.toStdString());
    }
    // A procedure that was not called yields JSON null, which differs from the empty object sent
    // by a call without parameters.
    return nullptr;
  }

  TempDir dir;
  // Must stay above workspace, which is constructed on top of it.
  BackendPeer peer;
  WorkspaceBackendPeer workspace;
};

// The steps build on each other: bootstrap, code invitation, join request, review, permission
// change, pause, revocation, e-mail invitation and removal. Changing one step affects what the
// later ones find.
TEST_F(WorkspaceRepositoryImplTest, RunsAWorkspaceLifeWithTheParametersAsSent) {
  RepositoryTestAccount owner(peer, dir, {"uid-owner", "owner@example.com", true});
  RepositoryTestAccount assistant(peer, dir, {"uid-assistant", "assistant@example.com", true});
  RepositoryTestAccount invited(peer, dir, {"uid-invited", "New@Example.com", true});

  // An account without a workspace gets an empty result, not a failure, and nothing is cached for
  // it.
  EXPECT_FALSE(awaitValue(owner.repository.resolveCurrentMembership()));
  EXPECT_EQ(lastParams("resolve_workspace_context"), PeerJson::object());
  EXPECT_FALSE(owner.cached());

  const WorkspaceContext ownerContext =
      awaitValue(owner.repository.bootstrapOwner("Mona", "owner@example.com", "مركز النور"));
  // Compared as text, so the key names, their order and the encoding of the Arabic name all have
  // to match.
  EXPECT_EQ(lastParams("bootstrap_workspace").dump(),
            R"({"p_workspace_name":"مركز النور","p_member_display_name":"Mona","p_member_email":"owner@example.com"})");
  EXPECT_EQ(ownerContext.role, WorkspaceRole::owner);
  EXPECT_EQ(ownerContext.status, WorkspaceMemberStatus::active);
  EXPECT_EQ(ownerContext.workspaceName, "مركز النور");
  EXPECT_EQ(owner.cached(), ownerContext);
  // Bootstrapping again answers the same workspace.
  EXPECT_EQ(awaitValue(owner.repository.bootstrapOwner("Mona", "owner@example.com", "Other")), ownerContext);
  const QString ws = ownerContext.workspaceId;

  // An expiry in another zone goes out in UTC with a Z.
  const QDateTime expiry(QDate(2026, 3, 8), QTime(12, 30), QTimeZone(2 * 3600));
  const WorkspaceInvite code = awaitValue(owner.repository.createCodeInvite(
      ws, expiry, 2, {WorkspacePermission::addPayments, WorkspacePermission::viewPayments}));
  // 12:30 at two hours ahead of UTC is sent as 10:30 with milliseconds, and the permissions go out
  // in the order given.
  EXPECT_EQ(lastParams("create_workspace_code_invitation").dump(),
            R"({"target_workspace_id":")" + ws.toStdString() +
                R"(","assistant_permissions":["addPayments","viewPayments"],"expires_at":"2026-03-08T10:30:00.000Z","max_uses":2})");
  ASSERT_TRUE(code.inviteCode);
  EXPECT_EQ(code.workspaceId, ws);
  EXPECT_EQ(code.invitationType, WorkspaceInvitationType::code);
  EXPECT_EQ(code.permissions, (WorkspacePermissionSet{WorkspacePermission::addPayments, WorkspacePermission::viewPayments}));
  // QDateTime compares the moment, not the zone, so the expiry read back in UTC equals the one
  // given with an offset.
  EXPECT_EQ(code.expiresAt, expiry);
  EXPECT_TRUE(code.isActive(kRepositoryTestNow));

  // A code typed in lower case with blanks around it is sent trimmed and upper-cased.
  const WorkspaceContext joined =
      awaitValue(assistant.repository.submitJoinRequest("  " + code.inviteCode->toLower() + " ", "Sara", "s@example.com"));
  EXPECT_EQ(lastParams("submit_workspace_join_request").dump(),
            R"({"invite_code":")" + code.inviteCode->toStdString() +
                R"(","member_display_name":"Sara","member_email":"s@example.com"})");
  // Joining by code only files a request. The membership is cached while it is still pending, and
  // it takes the owner's review to make it active.
  EXPECT_EQ(joined.status, WorkspaceMemberStatus::pending);
  EXPECT_EQ(assistant.cached(), joined);

  const QList<WorkspaceMember> members = awaitValue(owner.repository.getMembers(ws));
  // Asserted and not merely expected, because the lines below index into the list.
  ASSERT_EQ(members.size(), 2);
  EXPECT_EQ(members[0].id, joined.membershipId);  // newest first
  EXPECT_EQ(members[0].displayName, "Sara");
  EXPECT_EQ(members[1].role, WorkspaceRole::owner);

  const WorkspaceMember approved =
      awaitValue(owner.repository.reviewRequest(joined.membershipId, true, {WorkspacePermission::viewStudents}));
  EXPECT_EQ(lastParams("review_workspace_join_request").dump(),
            R"({"membership_id":")" + joined.membershipId.toStdString() +
                R"(","approve":true,"assistant_permissions":["viewStudents"]})");
  EXPECT_EQ(approved.status, WorkspaceMemberStatus::active);
  EXPECT_EQ(approved.approvedBy, "uid-owner");
  // The new set replaces the old one: viewStudents from the review is gone and only viewGroups
  // remains.
  EXPECT_EQ(awaitValue(owner.repository.updatePermissions(joined.membershipId, {WorkspacePermission::viewGroups})).permissions,
            WorkspacePermissionSet{WorkspacePermission::viewGroups});
  EXPECT_EQ(awaitValue(owner.repository.setMemberEnabled(joined.membershipId, false)).status, WorkspaceMemberStatus::disabled);
  EXPECT_EQ(lastParams("set_workspace_member_enabled")["enabled"], false);
  // A disabled membership is still returned, with its status. Only removal, at the end of this
  // test, makes the result empty.
  EXPECT_EQ(awaitValue(assistant.repository.resolveCurrentMembership())->status, WorkspaceMemberStatus::disabled);

  // Read back, the invitation has no code; one of its two uses is spent.
  QList<WorkspaceInvite> invites = awaitValue(owner.repository.getInvites(ws));
  ASSERT_EQ(invites.size(), 1);
  EXPECT_FALSE(invites[0].inviteCode);
  EXPECT_EQ(invites[0].usedCount, 1);
  EXPECT_TRUE(invites[0].isActive(kRepositoryTestNow));
  awaitValue(owner.repository.revokeInvite(code.id));
  EXPECT_EQ(lastParams("revoke_workspace_invite").dump(), R"({"invite_id":")" + code.id.toStdString() + R"("})");
  invites = awaitValue(owner.repository.getInvites(ws));
  EXPECT_TRUE(invites[0].revokedAt);
  // One use and a week of validity are left, so it is the revocation alone that ends the
  // invitation.
  EXPECT_FALSE(invites[0].isActive(kRepositoryTestNow));

  const WorkspaceInvite email = awaitValue(owner.repository.createEmailInvite(ws, std::nullopt, "New@Example.com", expiry,
                                                                         {WorkspacePermission::viewStudents}));
  EXPECT_TRUE(lastParams("create_workspace_email_invitation")["invited_display_name"].is_null());
  EXPECT_EQ(email.invitationType, WorkspaceInvitationType::email);
  // The address is kept in lower case for matching, which is how the mixed-case account of the
  // invited user can claim it.
  EXPECT_EQ(email.invitedEmailNormalized, "new@example.com");
  const std::optional<WorkspaceContext> claimed = awaitValue(invited.repository.claimEmailInvitation("Nour"));
  // The request carries nothing but the display name, so the backend has to find the invitation
  // through the signed-in account.
  EXPECT_EQ(lastParams("claim_workspace_email_invitation").dump(), R"({"member_display_name":"Nour"})");
  ASSERT_TRUE(claimed);
  // Unlike a join by code, a claimed e-mail invitation is active at once and brings the
  // permissions the owner chose in advance.
  EXPECT_EQ(claimed->status, WorkspaceMemberStatus::active);
  EXPECT_EQ(claimed->permissions, WorkspacePermissionSet{WorkspacePermission::viewStudents});
  EXPECT_EQ(invited.cached(), claimed);

  awaitValue(owner.repository.removeMember(joined.membershipId));
  EXPECT_EQ(lastParams("remove_workspace_member").dump(),
            R"({"membership_id":")" + joined.membershipId.toStdString() + R"("})");
  EXPECT_FALSE(awaitValue(assistant.repository.resolveCurrentMembership()));
}

TEST_F(WorkspaceRepositoryImplTest, BackendRulesReachTheCallerAsBackendFailures) {
  RepositoryTestAccount owner(peer, dir, {"uid-owner", "owner@example.com", true});
  // The last flag marks the e-mail address as unverified. An invitation to this very address is
  // created below, so the empty claim comes from the flag and not from a missing invitation.
  RepositoryTestAccount assistant(peer, dir, {"uid-assistant", "a@example.com", false});
  const QString ws = awaitValue(owner.repository.bootstrapOwner("Mona", "owner@example.com", "Centre")).workspaceId;
  // A single use: the assistant's join request below spends it, which is why the late account is
  // refused afterwards. The order of these calls matters.
  const WorkspaceInvite once = awaitValue(owner.repository.createCodeInvite(ws, kRepositoryTestNow.addDays(1), 1, {}));
  (void)awaitValue(owner.repository.createEmailInvite(ws, "A", "a@example.com", kRepositoryTestNow.addDays(1), {}));

  // An unverified e-mail claims nothing.
  EXPECT_FALSE(awaitValue(assistant.repository.claimEmailInvitation(std::nullopt)));
  // An assistant may not invite; an owner may not join elsewhere.
  (void)awaitValue(assistant.repository.submitJoinRequest(*once.inviteCode, "A", "a@example.com"));
  EXPECT_TRUE(holdsException<WorkspaceBackendException>(awaitFailure(assistant.repository.createCodeInvite(ws, kRepositoryTestNow.addDays(1), 1, {}))));
  EXPECT_TRUE(holdsException<WorkspaceBackendException>(awaitFailure(owner.repository.submitJoinRequest(*once.inviteCode, "M", "m@x"))));
  // A used-up code is refused.
  RepositoryTestAccount late(peer, dir, {"uid-late", "late@example.com", true});
  EXPECT_TRUE(holdsException<WorkspaceBackendException>(awaitFailure(late.repository.submitJoinRequest(*once.inviteCode, "L", "l@x"))));
  // A refused join must leave no membership behind in the cache.
  EXPECT_FALSE(late.cached());
}

TEST_F(WorkspaceRepositoryImplTest, AnEmptyReplyIsAStateError) {
  RepositoryTestAccount owner(peer, dir, {"uid-owner", "owner@example.com", true});
  // Registering a procedure under an existing name replaces the peer's own answer, so the member
  // id used below need not exist.
  peer.addProcedure("bootstrap_workspace", [](PeerCall&) { return PeerReply::json(200, PeerJson::array()); });
  peer.addProcedure("set_workspace_member_enabled", [](PeerCall&) { return PeerReply::json(200, PeerJson::array()); });
  for (const std::exception_ptr& error :
       {awaitFailure(owner.repository.bootstrapOwner("M", "m@x", "W")), awaitFailure(owner.repository.setMemberEnabled("m", true))}) {
    try {
      // An exception_ptr can only be looked into by throwing it again. The last handler turns any
      // other type into a test failure instead of letting it escape.
      std::rethrow_exception(error);
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Workspace operation returned no data.");
    } catch (...) {
      ADD_FAILURE() << "not a state error";
    }
  }
  // The failed bootstrap has not written anything to the store.
  EXPECT_FALSE(owner.cached());
  // A reply that is not a list, or a row without a required key, is a type error.
  peer.addProcedure("resolve_workspace_context", [](PeerCall&) { return PeerReply::json(200, PeerJson{{"a", 1}}); });
  EXPECT_TRUE(holdsException<WorkspaceReplyTypeError>(awaitFailure(owner.repository.resolveCurrentMembership())));
  // This time the reply is a list as required, but its row has only the workspace's id and name
  // and lacks the keys of the membership.
  peer.addProcedure("resolve_workspace_context", [](PeerCall&) {
    return PeerReply::json(200, PeerJson::parse(R"([{"workspace_id":"w","workspace_name":"n"}])"));
  });
  EXPECT_TRUE(holdsException<WorkspaceReplyTypeError>(awaitFailure(owner.repository.resolveCurrentMembership())));
}

// Each case makes the same procedure fail in a different way and checks both the exception type
// and the log line. The order is authentication, backend, network, timeout.
TEST_F(WorkspaceRepositoryImplTest, FailuresBecomeTheFourErrorKindsInOrder) {
  struct Case {
    const char* name;
    std::function<void(BackendPeer&)> arrange;
    const char* logged;
    std::function<bool(const std::exception_ptr&)> kind;
  };
  // Returns a function that, when run on a peer, makes the procedure answer with the given status,
  // code and message. Everything is captured by value, since the function runs long after this
  // call has returned.
  auto refusing = [](int status, const char* code, const char* message) {
    return [=](BackendPeer& p) {
      p.addProcedure("resolve_workspace_context",
                     [=](PeerCall&) { return PeerReply::restError(status, code, message); });
    };
  };
  // The lower-case code comes with a message that says nothing about a token, so the code is
  // recognised by itself and regardless of case, yet logged as received. A unique-key conflict
  // stays a plain backend failure. A dropped connection has no code, so the log names the
  // exception type instead.
  const std::vector<Case> cases = {
      {"PGRST301", refusing(401, "PGRST301", "JWT expired"), "state=authError code=PGRST301",
       holdsException<WorkspaceAuthException>},
      {"pgrst301 in lower case", refusing(401, "pgrst301", "refused"), "state=authError code=pgrst301",
       holdsException<WorkspaceAuthException>},
      {"permission denied", refusing(403, "42501", "Permission denied for function resolve_workspace_context"),
       "state=authError code=42501", holdsException<WorkspaceAuthException>},
      {"23505", refusing(409, "23505", "duplicate key value violates unique constraint"),
       "state=backendError code=23505", holdsException<WorkspaceBackendException>},
      {"server error", [](BackendPeer& p) { p.injectFault({PeerFault::Kind::serverError, "resolve_workspace_context"}); },
       "state=backendError code=PGRST000", holdsException<WorkspaceBackendException>},
      {"dropped connection", [](BackendPeer& p) { p.injectFault({PeerFault::Kind::drop, "resolve_workspace_context"}); },
       "state=networkError type=HttpTransportException", holdsException<WorkspaceNetworkException>},
      {"no answer in time",
       [](BackendPeer& p) {
         // The answer is held back for 2000 ms while the account below waits 300 ms, so the limit
         // runs out well before the reply.
         p.injectFault({PeerFault::Kind::delay, "resolve_workspace_context", {}, 1, 2000ms});
       },
       "state=timeout", holdsException<WorkspaceTimeoutException>},
  };
  for (const Case& c : cases) {
    // Each case gets its own peer, so a replaced procedure or an injected fault cannot carry over
    // into the next one.
    BackendPeer fresh;
    WorkspaceBackendPeer backend(fresh);
    c.arrange(fresh);
    // A short limit stands in for the 15 seconds.
    RepositoryTestAccount account(fresh, dir, {"uid-1", "one@example.com", true}, 300ms);
    // Created before the call, otherwise the started line would be missed.
    LogCapture log;
    const std::exception_ptr error = awaitFailure(account.repository.resolveCurrentMembership());
    EXPECT_TRUE(c.kind(error)) << c.name;
    EXPECT_TRUE(log.contains("[WorkspaceRemote] operation=resolve_workspace_context state=started")) << c.name;
    EXPECT_TRUE(log.contains(QStringLiteral("[WorkspaceRemote] operation=resolve_workspace_context ") + c.logged))
        << c.name << "\n" << log.lines().join('\n').toStdString();
  }

  // The client's own session handling: no token could be had.
  HttpHostedBackendClient client(peer.url(), peer.anonKey(), [] {
    // The token provider itself fails with an ordinary runtime error, which has to reach the
    // caller as an authentication failure.
    return QtFuture::makeExceptionalFuture<std::optional<QString>>(std::make_exception_ptr(std::runtime_error("x")));
  });
  WorkspaceRemoteDataSource remote(client);
  LogCapture log;
  EXPECT_TRUE(holdsException<WorkspaceAuthException>(awaitFailure(remote.rpc("resolve_workspace_context"))));
  EXPECT_TRUE(log.contains("state=authError type=BackendAuthException"));
  // The call fails while the token is being fetched, so no request goes out at all.
  EXPECT_EQ(peer.requestCount("resolve_workspace_context"), 0);
}

// Each row is returned as the reply to an e-mail invitation, here as a single object and not a
// list. The id is taken from invite_id before id, and the expiry may come as expires_at or
// invite_expires_at, but a row with neither is a type error.
TEST_F(WorkspaceRepositoryImplTest, ReadsInvitationRowsByTheirKeys) {
  RepositoryTestAccount owner(peer, dir, {"uid-owner", "owner@example.com", true});
  struct Case {
    const char* name;
    const char* row;
    bool reads;
    bool active;
    const char* id;
  };
  // The inactive rows each have one reason: two of two uses spent, a revocation time despite the
  // status pending, or an expiry one second before the fixed time of 10:00.
  const std::vector<Case> cases = {
      {"invite_id wins", R"({"invite_id":"i1","id":"i2","expires_at":"2026-03-02T10:00:00+00:00"})", true, true, "i1"},
      {"expires_at alone", R"({"id":"i2","expires_at":"2026-03-02T10:00:00.123456+00:00"})", true, true, "i2"},
      {"no expiry", R"({"id":"i3"})", false, false, ""},
      {"used up", R"({"id":"i4","invite_expires_at":"2026-03-02T10:00:00Z","max_uses":2,"use_count":2})", true, false, "i4"},
      {"revoked", R"({"id":"i5","expires_at":"2026-03-02T10:00:00Z","status":"pending","revoked_at":"2026-03-01T09:00:00Z"})",
       true, false, "i5"},
      {"expired", R"({"id":"i6","expires_at":"2026-03-01T09:59:59Z"})", true, false, "i6"},
  };
  for (const Case& c : cases) {
    // Copied into a string that the handler captures by value, because the peer keeps the handler
    // beyond this iteration.
    const std::string row = c.row;
    peer.addProcedure("create_workspace_email_invitation",
                      [row](PeerCall&) { return PeerReply::json(200, PeerJson::parse(row)); });
    QFuture<WorkspaceInvite> f = owner.repository.createEmailInvite("w", std::nullopt, "e@x", kRepositoryTestNow.addDays(1), {});
    // Waits for the future to finish either way; whether it holds a value or a failure is sorted
    // out below.
    ASSERT_TRUE(waitForFuture(f));
    if (!c.reads) {
      EXPECT_TRUE(holdsException<WorkspaceReplyTypeError>(awaitFailure(f))) << c.name;
      // There is no invitation to look at, and reading the result of a failed future would throw.
      continue;
    }
    const WorkspaceInvite invite = f.result();
    EXPECT_EQ(invite.id, c.id) << c.name;
    EXPECT_EQ(invite.isActive(kRepositoryTestNow), c.active) << c.name;
    EXPECT_EQ(invite.createdAt, kRepositoryTestNow) << c.name;  // no created_at: the current time
  }
}

}  // namespace
