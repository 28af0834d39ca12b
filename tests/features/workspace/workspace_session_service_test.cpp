// The session service over the real workspace repository and the backend
// peer: sharing, the time limit, the statuses, bootstrap, the cache and the
// fail-closed write gate.
#include "core/access/workspace_session_service.h"

#include "core/platform/http_hosted_backend_client.h"
#include "features/workspace/data/workspace_local_data_source.h"
#include "features/workspace/data/workspace_remote_data_source.h"
#include "features/workspace/data/workspace_repository_impl.h"
#include "features/workspace/domain/workspace_invite.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_test_support.h"

#include <QDir>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi {
namespace {

using namespace std::chrono_literals;
using quorvi::testing::BackendPeer;
using quorvi::testing::PeerCall;
using quorvi::testing::PeerFault;
using quorvi::testing::PeerJson;
using quorvi::testing::PeerReply;
using quorvi::testing::WorkspaceBackendPeer;
using Status = WorkspaceSessionStatus;
using R = WorkspaceRole;
using S = WorkspaceMemberStatus;

/// Runs the event loop until `done` holds (at most 10 s).
template <class F>
bool spinSessionUntil(F done) {
  // A condition that already holds returns at once, without running the event loop.
  if (done()) return true;
  // Polls the condition and gives false when the time runs out, so callers wrap the call in
  // EXPECT_TRUE.
  return QTest::qWaitFor(
      [&] {
        quorvi::testing::processEvents();
        return done();
      },
      10000);
}

template <class T>
T awaitSessionFuture(const QFuture<T>& future) {
  return quorvi::testing::awaitValue(future);
}

/// One signed-in account: its settings, its repository over the peer and
/// its session service.
struct SessionAccount {
  // Registers the account with the peer while the client is being initialised, and keeps the
  // resulting token in the same expression. This relies on token being declared before client. The
  // remote source gets the smaller of limit and 15 s, so the default of 30 s gives it 15 s. This
  // limit is separate from the one passed to service().
  SessionAccount(BackendPeer& peer, const QString& path, const QString& uid, std::chrono::milliseconds limit = 30s,
                 std::optional<WorkspaceBootstrapProfile> bootstrap = std::nullopt)
      : settings(path, QSettings::IniFormat),
        client(peer.url(), peer.anonKey(), quorvi::testing::peerTokenProvider(token = peer.addAccount({uid, uid + QStringLiteral("@x.test"), true}))),
        store(std::make_shared<WorkspaceLocalDataSource>(settings, [uid] { return uid; })),
        repository(std::make_shared<WorkspaceRemoteDataSource>(client, std::min<std::chrono::milliseconds>(limit, 15s)), store),
        profile(std::move(bootstrap)),
        cacheKey(WorkspaceLocalDataSource::keyFor(uid)) {}

  /// A service made now, so it reads the cache as it stands.
  WorkspaceSessionService& service(std::chrono::milliseconds limit = 30s) {
    // The callbacks hold a pointer to this account, and the repository is lent, not handed over,
    // so the account must stay in place while its service lives.
    WorkspaceSessionService::Dependencies deps;
    deps.repository = [this] { return &repository; };
    deps.store = store;
    deps.bootstrapProfile = [this] { return QtFuture::makeReadyFuture(profile); };
    // Read once, here: a test that wants a cached membership must write it to the settings before
    // calling service().
    deps.lastKnown = store->readLastKnown();
    deps.onScopeChanged = [this] { ++revisions; };
    deps.resolveLimit = limit;
    // Replaces the previous service, so a reference from an earlier call must not be used after a
    // new one. The revisions count is not reset and adds up over the account's services.
    session = std::make_unique<WorkspaceSessionService>(std::move(deps));
    return *session;
  }
  // The raw stored entry; it is an invalid QVariant when nothing is cached for this account.
  [[nodiscard]] QVariant cached() const { return settings.value(cacheKey); }

  // Member order matters from here on: the client needs the token, the store needs the settings,
  // and the repository needs both client and store. The session comes after them, so it is
  // destroyed before what it borrows.
  QString token;
  QSettings settings;
  HttpHostedBackendClient client;
  std::shared_ptr<WorkspaceLocalDataSource> store;
  WorkspaceRepositoryImpl repository;
  std::optional<WorkspaceBootstrapProfile> profile;
  QString cacheKey;
  std::unique_ptr<WorkspaceSessionService> session;
  // Goes up by one each time the service reports a scope change, which lets tests count how often
  // a membership was published.
  int revisions = 0;
};

class WorkspaceSessionServiceTest : public ::testing::Test {
protected:
  // The settings file is named after the uid, so two accounts made with the same uid in one test
  // share a cache, as after a restart.
  std::unique_ptr<SessionAccount> account(const QString& uid, std::chrono::milliseconds limit = 30s,
                                          std::optional<WorkspaceBootstrapProfile> profile = std::nullopt) {
    return std::make_unique<SessionAccount>(peer, dir.filePath(uid + QStringLiteral(".ini")), uid, limit, std::move(profile));
  }
  // Counts the requests the peer has received for one procedure, over all accounts of the test.
  [[nodiscard]] int calls(const char* procedure) const { return peer.requestCount(QString::fromLatin1(procedure)); }

  quorvi::testing::TempDir dir;
  BackendPeer peer;
  // Works on the peer above it, so it must be declared after it.
  WorkspaceBackendPeer backend{peer};
};

// The second call comes before the event loop has run, so it finds the first resolution still
// under way and gets the same answer from a single request. The backend grants three permissions,
// one of them unknown; the unknown one is dropped and the other two keep their order.
TEST_F(WorkspaceSessionServiceTest, TwoInitializeCallsShareOneSetOfCalls) {
  const QString ws = backend.createWorkspace(QStringLiteral("uid-a"), QStringLiteral("مركز النور"));
  backend.addMember(ws, QStringLiteral("uid-b"), QStringLiteral("assistant"), QStringLiteral("active"),
                    {QStringLiteral("viewStudents"), QStringLiteral("addPayments"), QStringLiteral("bogus")});
  auto b = account(QStringLiteral("uid-b"));
  WorkspaceSessionService& service = b->service();
  QFuture<WorkspaceSessionResolution> first = service.initialize();
  QFuture<WorkspaceSessionResolution> second = service.initialize();
  const WorkspaceSessionResolution one = awaitSessionFuture(first);
  EXPECT_EQ(awaitSessionFuture(second), one);
  EXPECT_EQ(calls("resolve_workspace_context"), 1);
  // A membership was found, so the step that claims an invitation by email is never reached.
  EXPECT_EQ(calls("claim_workspace_email_invitation"), 0);
  ASSERT_EQ(one.status, Status::activeAssistant);
  ASSERT_TRUE(one.context);
  EXPECT_EQ(one.context->workspaceId, ws);
  EXPECT_EQ(one.context->permissions.values(),
            (QList<WorkspacePermission>{WorkspacePermission::viewStudents, WorkspacePermission::addPayments}));
  EXPECT_EQ(service.context(), one.context);
  // One resolution publishes once, although two callers waited for it.
  EXPECT_EQ(b->revisions, 1);
  // The cache keeps its keys in their fixed order.
  const auto entry = PeerJson::parse(b->cached().toString().toStdString());
  std::vector<std::string> keys;
  for (const auto& item : entry.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"workspaceId", "membershipId", "workspaceName", "role", "status",
                                            "permissions"}));
  EXPECT_EQ(entry["workspaceName"], "مركز النور");
  EXPECT_EQ(entry["permissions"], PeerJson::parse(R"(["viewStudents","addPayments"])"));
}

TEST_F(WorkspaceSessionServiceTest, AResolutionPastItsLimitAnswersNetworkErrorAndTheNextStartsAfresh) {
  backend.createWorkspace(QStringLiteral("uid-a"), QStringLiteral("Centre"));
  // The reply is held for 2500 ms against a service limit of 600 ms, so the limit runs out first
  // by a wide margin.
  peer.injectFault({PeerFault::Kind::delay, QStringLiteral("resolve_workspace_context"), {}, 1, 2500ms});
  auto a = account(QStringLiteral("uid-a"));
  WorkspaceSessionService& service = a->service(600ms);  // stands in for the 30 seconds; room for a loaded machine
  // Must exist before the resolution starts, or the timeout line would not be captured.
  quorvi::testing::LogCapture log;
  const WorkspaceSessionResolution timedOut = awaitSessionFuture(service.initialize());
  EXPECT_EQ(timedOut.status, Status::networkError);
  EXPECT_EQ(timedOut.context, std::nullopt);
  EXPECT_TRUE(log.contains(QStringLiteral("[WorkspaceSession] state=networkError reason=timeout")));
  // Had the timed-out resolution been kept, this call would have joined it and given networkError
  // again. It sends its own request instead, which is why the count below reaches two.
  const WorkspaceSessionResolution fresh = awaitSessionFuture(service.initialize());
  EXPECT_EQ(fresh.status, Status::activeOwner);
  // The abandoned call still reaches the backend and may publish later.
  EXPECT_TRUE(spinSessionUntil([&] { return calls("resolve_workspace_context") == 2; }));
}

// Both a rejected and a pending member end up as pending. The role matters only for active
// members, who become activeAssistant or activeOwner.
TEST_F(WorkspaceSessionServiceTest, MembershipStatusesMapToSessionStatuses) {
  const QString ws = backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("Centre"));
  const std::vector<std::pair<const char*, Status>> cases = {
      {"rejected", Status::pending}, {"pending", Status::pending}, {"disabled", Status::disabled},
      {"active", Status::activeAssistant}};
  int n = 0;
  for (const auto& [memberStatus, expected] : cases) {
    // A new uid for each case, uid-1 to uid-4, gives each its own settings file, so no cached
    // membership carries over from the case before.
    const QString uid = QStringLiteral("uid-%1").arg(++n);
    backend.addMember(ws, uid, QStringLiteral("assistant"), QString::fromLatin1(memberStatus));
    auto member = account(uid);
    EXPECT_EQ(awaitSessionFuture(member->service().initialize()).status, expected) << memberStatus;
  }
  auto owner = account(QStringLiteral("uid-owner"));
  EXPECT_EQ(awaitSessionFuture(owner->service().initialize()).status, Status::activeOwner);
}

TEST_F(WorkspaceSessionServiceTest, ErrorKindsBecomeStatusesAndAProgrammingErrorIsPassedOn) {
  struct Case {
    const char* name;
    // Takes the account because the expired token case needs the token that the account received
    // when it was created.
    std::function<void(SessionAccount&)> arrange;
    Status expected;
  };
  const std::vector<Case> cases = {
      {"expired token", [&](SessionAccount& a) { peer.expireToken(a.token); }, Status::authError},
      {"dropped connection",
       [&](SessionAccount&) { peer.injectFault({PeerFault::Kind::drop, QStringLiteral("resolve_workspace_context")}); },
       Status::networkError},
      {"server error",
       [&](SessionAccount&) {
         peer.injectFault({PeerFault::Kind::serverError, QStringLiteral("resolve_workspace_context")});
       },
       Status::workspaceError},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto a = account(QStringLiteral("uid-e%1").arg(++n));
    // Runs after the account exists and before its resolution starts, so the fault meets the first
    // request.
    c.arrange(*a);
    WorkspaceSessionService& service = a->service();
    EXPECT_EQ(awaitSessionFuture(service.initialize()).status, c.expected) << c.name;
    // A failed resolution still answers with a status but does not count as resolved.
    EXPECT_FALSE(service.isResolved()) << c.name;
  }
  // A reply that is not a list is a programming error: passed on.
  peer.addProcedure(QStringLiteral("resolve_workspace_context"),
                    [](PeerCall&) { return PeerReply::json(200, PeerJson{{"a", 1}}); });
  // The handler above replaces the normal procedure for the rest of this test, so this case has to
  // come last.
  auto a = account(QStringLiteral("uid-typed"));
  // The future itself carries the exception here. The failures above were turned into a status;
  // this one must not be hidden that way.
  EXPECT_TRUE(quorvi::testing::holdsException<std::logic_error>(
      quorvi::testing::awaitFailure(a->service().initialize())));
}

TEST_F(WorkspaceSessionServiceTest, ARepositoryThatCannotBeBuiltFailsTheResolutionAndFreesIt) {
  auto a = account(QStringLiteral("uid-a"));
  int lookups = 0;
  WorkspaceSessionService::Dependencies deps;
  // Throws before a repository exists, so the failure happens while the resolution is being set up
  // and not in a reply.
  deps.repository = [&lookups]() -> WorkspaceMembershipRepository* {
    ++lookups;
    throw std::runtime_error("no backend client");
  };
  deps.store = a->store;
  WorkspaceSessionService service(std::move(deps));
  EXPECT_EQ(awaitSessionFuture(service.initialize()).status, Status::workspaceError);
  EXPECT_EQ(awaitSessionFuture(service.initialize()).status, Status::workspaceError);
  // Two lookups for two calls show that the failed resolution was let go. Had it been kept, the
  // second call would have returned the old answer with lookups still at 1.
  EXPECT_EQ(lookups, 2);
}

TEST_F(WorkspaceSessionServiceTest, NoMembershipNoInvitationAndNoProfileIsNoInvitation) {
  auto a = account(QStringLiteral("uid-alone"));
  // An outdated active owner is cached before the service is made, so the test can show that an
  // empty answer from the backend removes it.
  a->settings.setValue(a->cacheKey, WorkspaceLocalDataSource::encode(quorvi::testing::workspaceMember(R::owner, S::active)));
  WorkspaceSessionService& service = a->service();
  const WorkspaceSessionResolution resolution = awaitSessionFuture(service.initialize());
  EXPECT_EQ(resolution.status, Status::noInvitation);
  // With no membership found, an invitation is tried once. Bootstrapping would come next but needs
  // a profile, and this account has none.
  EXPECT_EQ(calls("claim_workspace_email_invitation"), 1);
  EXPECT_EQ(calls("bootstrap_workspace"), 0);
  EXPECT_FALSE(a->cached().isValid());
  // Finding no membership is a finished answer, unlike an error: the service is resolved and has
  // no context.
  EXPECT_TRUE(service.isResolved());
  EXPECT_EQ(service.currentContext(), std::nullopt);
  EXPECT_EQ(service.writeRefusal(), std::nullopt);  // a teacher working alone
}

// Goes through the whole chain: no membership, no invitation, then a workspace created from the
// profile, whose centre name becomes the workspace name.
TEST_F(WorkspaceSessionServiceTest, NoMembershipWithAProfileBootstrapsTheOwnersWorkspace) {
  auto a = account(QStringLiteral("uid-new"), 30s,
                   WorkspaceBootstrapProfile{QStringLiteral("Centre"), QStringLiteral("Mona"), QStringLiteral("m@x.test")});
  WorkspaceSessionService& service = a->service();
  const WorkspaceSessionResolution resolution = awaitSessionFuture(service.initialize());
  EXPECT_EQ(resolution.status, Status::activeOwner);
  ASSERT_TRUE(resolution.context);
  EXPECT_EQ(resolution.context->workspaceName, QStringLiteral("Centre"));
  EXPECT_EQ(calls("bootstrap_workspace"), 1);
  EXPECT_TRUE(a->cached().isValid());
  EXPECT_EQ(a->revisions, 2);  // none published first, then the owner
  // The next resolution finds the membership.
  EXPECT_EQ(awaitSessionFuture(a->service().initialize()).status, Status::activeOwner);
  // Still one after a second service has resolved: the profile is still there, but an existing
  // membership keeps it from being used again.
  EXPECT_EQ(calls("bootstrap_workspace"), 1);
}

// The backend does confirm an owner here, yet the cache has to be written before the membership is
// published. When the write fails the caller gets workspaceError, the context stays empty and no
// scope change is reported.
TEST_F(WorkspaceSessionServiceTest, AFailedCacheWritePublishesNothing) {
  backend.createWorkspace(QStringLiteral("uid-a"), QStringLiteral("Centre"));
  // A folder where the settings file should be: every write fails.
  const QString blocked = dir.filePath(QStringLiteral("uid-a.ini"));
  // The folder must be in place before the account opens its settings on the same path.
  ASSERT_TRUE(QDir().mkpath(blocked));
  auto a = account(QStringLiteral("uid-a"));
  WorkspaceSessionService& service = a->service();
  EXPECT_EQ(awaitSessionFuture(service.initialize()).status, Status::workspaceError);
  EXPECT_EQ(service.context(), std::nullopt);
  EXPECT_FALSE(service.isResolved());
  EXPECT_EQ(a->revisions, 0);
}

// Fail closed: the cached membership steers routing but grants nothing
// until the backend has confirmed it.
TEST_F(WorkspaceSessionServiceTest, TheWriteGateFailsClosedUntilTheMembershipIsConfirmed) {
  // What the gate should answer before a resolution has run, given only what is in the cache.
  struct GateCase {
    const char* name;
    std::optional<WorkspaceContext> cached;
    bool allowed;
  };
  const std::vector<GateCase> cases = {
      {"no context, no cache: a teacher alone", std::nullopt, true},
      {"cached active owner", quorvi::testing::workspaceMember(R::owner, S::active), true},
      {"cached active assistant", quorvi::testing::workspaceMember(R::assistant, S::active, {WorkspacePermission::viewStudents}), false},
      {"cached disabled assistant", quorvi::testing::workspaceMember(R::assistant, S::disabled), false},
      {"cached pending member", quorvi::testing::workspaceMember(R::assistant, S::pending), false},
  };
  // The cases share one uid and therefore one settings file. The case without a cache must stay
  // first, since nothing removes an entry; the later ones overwrite it.
  for (const GateCase& c : cases) {
    auto a = account(QStringLiteral("uid-cache"));
    if (c.cached) a->settings.setValue(a->cacheKey, WorkspaceLocalDataSource::encode(*c.cached));
    WorkspaceSessionService& service = a->service();
    EXPECT_EQ(service.currentContext(), c.cached) << c.name;
    // Without confirmation, a cached active owner passes, while an assistant is refused even when
    // cached as active. The context is still readable in both cases, so routing can use it.
    EXPECT_EQ(!service.writeRefusal().has_value(), c.allowed) << c.name;
    if (auto refusal = service.writeRefusal()) {
      EXPECT_TRUE(refusal->is<WorkspacePermissionFailure>()) << c.name;
    }
  }

  // Last known as active, paused on the backend since: refused once resolved.
  const QString ws = backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("Centre"));
  backend.addMember(ws, QStringLiteral("uid-paused"), QStringLiteral("assistant"), QStringLiteral("disabled"));
  auto paused = account(QStringLiteral("uid-paused"));
  // The cache says active and the backend says disabled; resolving must let the backend win.
  paused->settings.setValue(paused->cacheKey,
                            WorkspaceLocalDataSource::encode(quorvi::testing::workspaceMember(R::assistant, S::active, {}, ws)));
  WorkspaceSessionService& pausedService = paused->service();
  (void)awaitSessionFuture(pausedService.initialize());
  EXPECT_TRUE(pausedService.writeRefusal());

  // Confirmed active: allowed, within the permissions granted.
  backend.addMember(ws, QStringLiteral("uid-ok"), QStringLiteral("assistant"), QStringLiteral("active"),
                    {QStringLiteral("viewStudents")});
  auto ok = account(QStringLiteral("uid-ok"));
  WorkspaceSessionService& okService = ok->service();
  EXPECT_EQ(awaitSessionFuture(okService.initialize()).status, Status::activeAssistant);
  // Asked without a permission, the gate checks only the membership. With one, it also looks at
  // the grants: viewStudents was granted and passes, editStudents and manageMembers were not.
  EXPECT_EQ(okService.writeRefusal(), std::nullopt);
  EXPECT_EQ(okService.writeRefusal(WorkspacePermission::viewStudents), std::nullopt);
  EXPECT_TRUE(okService.writeRefusal(WorkspacePermission::editStudents));
  EXPECT_TRUE(okService.writeRefusal(WorkspacePermission::manageMembers));
}

// Covers both moments at which a repeated call must do nothing: while the first resolution is
// under way, and after it has finished.
TEST_F(WorkspaceSessionServiceTest, ResolveOnceStartsASingleResolution) {
  backend.createWorkspace(QStringLiteral("uid-a"), QStringLiteral("Centre"));
  auto a = account(QStringLiteral("uid-a"));
  WorkspaceSessionService& service = a->service();
  service.resolveOnce();
  service.resolveOnce();
  EXPECT_TRUE(spinSessionUntil([&] { return service.isResolved(); }));
  service.resolveOnce();
  // Gives an unwanted extra request time to reach the peer before the requests are counted.
  quorvi::testing::processEvents(5);
  EXPECT_EQ(calls("resolve_workspace_context"), 1);
}

TEST_F(WorkspaceSessionServiceTest, JoinPublishesThePendingRequest) {
  const QString ws = backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("Centre"));
  auto owner = account(QStringLiteral("uid-owner"));
  // The owner's repository is used directly, as only the joining side is meant to go through a
  // session service.
  const WorkspaceInvite invite =
      awaitSessionFuture(owner->repository.createCodeInvite(ws, QDateTime::currentDateTimeUtc().addDays(1), 1, {}));
  ASSERT_TRUE(invite.inviteCode);
  auto joiner = account(QStringLiteral("uid-join"));
  // No resolution is run first: join alone has to publish the membership and write it to the
  // cache.
  WorkspaceSessionService& service = joiner->service();
  const WorkspaceContext joined =
      awaitSessionFuture(service.join(*invite.inviteCode, QStringLiteral("Sara"), QStringLiteral("s@x.test")));
  EXPECT_EQ(joined.status, S::pending);
  EXPECT_EQ(service.context(), joined);
  EXPECT_EQ(joiner->revisions, 1);
  // A pending member has a context but may not write until the request is accepted.
  EXPECT_TRUE(service.writeRefusal());
  // The cached text must decode to the same context that the caller received, so the next start
  // sees the pending request.
  EXPECT_EQ(WorkspaceLocalDataSource::decode(joiner->cached().toString()), joined);
}

TEST_F(WorkspaceSessionServiceTest, TheCacheIsReadBackAsTheLastKnownMembershipOrNothing) {
  auto a = account(QStringLiteral("uid-a"));
  const WorkspaceContext owner = quorvi::testing::workspaceMember(R::owner, S::active, {WorkspacePermission::viewGroups});
  QFuture<void> written = a->store->write(owner);
  // Blocks without running the event loop, so the write must be able to finish without events on
  // this thread.
  written.waitForFinished();
  EXPECT_EQ(a->store->readLastKnown(), owner);
  // Damaged text under the right key counts as no known membership; reading it must not throw.
  a->settings.setValue(a->cacheKey, QStringLiteral("not json"));
  EXPECT_EQ(a->store->readLastKnown(), std::nullopt);
}

}  // namespace
}  // namespace quorvi
