// The session service over a scripted repository: the test answers each
// backend call when it chooses, so sharing, time limits and ordering show.
#include "features/workspace/domain/workspace_session_service.h"

#include "features/workspace/data/workspace_local_data_source.h"
#include "features/workspace/domain/workspace_exceptions.h"
#include "features/workspace/domain/workspace_repository.h"

#include "test_support.h"
#include "workspace_test_support.h"

#include <QDir>
#include <QPromise>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi {
namespace {

using namespace std::chrono_literals;
using Status = WorkspaceSessionStatus;

template <class T>
T awaitSessionFuture(const QFuture<T>& future) {
  EXPECT_TRUE(quorvi::testing::awaitWithEvents(future));
  return future.result();
}

WorkspaceContext sessionContext(WorkspaceRole role, WorkspaceMemberStatus status, WorkspacePermissionSet permissions = {}) {
  return quorvi::testing::workspaceMember(role, status, std::move(permissions));
}

/// A backend whose answers the test gives: each call is recorded and waits
/// on a promise until answered (or is answered at once by a preset reply).
class ScriptedWorkspaceRepository final : public WorkspaceMembershipRepository {
public:
  using MaybeContext = std::optional<WorkspaceContext>;
  struct Call {
    QString name;
    QStringList arguments;
  };

  std::optional<MaybeContext> resolveReply;  // none: the call hangs until answered
  std::exception_ptr resolveError;
  MaybeContext claimReply;
  std::optional<WorkspaceContext> bootstrapReply;
  QList<Call> calls;
  std::shared_ptr<QPromise<MaybeContext>> hangingResolve;

  QFuture<MaybeContext> resolveCurrentMembership() override {
    calls.append({QStringLiteral("resolve"), {}});
    if (resolveError) return QtFuture::makeExceptionalFuture<MaybeContext>(resolveError);
    if (resolveReply) return QtFuture::makeReadyFuture(*resolveReply);
    hangingResolve = std::make_shared<QPromise<MaybeContext>>();
    hangingResolve->start();
    return hangingResolve->future();
  }
  QFuture<MaybeContext> claimEmailInvitation(const std::optional<QString>& displayName) override {
    calls.append({QStringLiteral("claim"), {displayName.value_or(QStringLiteral("<none>"))}});
    return QtFuture::makeReadyFuture(claimReply);
  }
  QFuture<WorkspaceContext> bootstrapOwner(const QString& displayName, const QString& email,
                                           const QString& workspaceName) override {
    calls.append({QStringLiteral("bootstrap"), {displayName, email, workspaceName}});
    return QtFuture::makeReadyFuture(bootstrapReply.value());
  }
  QFuture<WorkspaceContext> submitJoinRequest(const QString& code, const QString&, const QString&) override {
    calls.append({QStringLiteral("join"), {code}});
    return QtFuture::makeReadyFuture(sessionContext(WorkspaceRole::assistant, WorkspaceMemberStatus::pending));
  }
  QStringList callNames() const {
    QStringList names;
    for (const Call& c : calls) names << c.name;
    return names;
  }

};

class WorkspaceSessionServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    store = std::make_shared<WorkspaceLocalDataSource>(*settings, [] { return QStringLiteral("uid-1"); });
  }

  std::unique_ptr<WorkspaceSessionService> makeService(std::optional<WorkspaceContext> lastKnown = std::nullopt,
                                                       std::chrono::milliseconds limit = 30s) {
    WorkspaceSessionService::Dependencies deps;
    deps.repository = [this] { return &repository; };
    deps.store = store;
    deps.bootstrapProfile = [this] { return QtFuture::makeReadyFuture(profile); };
    deps.lastKnown = std::move(lastKnown);
    deps.onScopeChanged = [this] { ++revisions; };
    deps.resolveLimit = limit;
    return std::make_unique<WorkspaceSessionService>(std::move(deps));
  }
  QVariant cached() const { return settings->value(QStringLiteral("workspace_context_uid-1")); }

  quorvi::testing::TempDir dir;
  std::unique_ptr<QSettings> settings;
  std::shared_ptr<WorkspaceLocalDataSource> store;
  ScriptedWorkspaceRepository repository;
  std::optional<WorkspaceBootstrapProfile> profile;
  int revisions = 0;
};

TEST_F(WorkspaceSessionServiceTest, TwoInitializeCallsShareOneSetOfCalls) {
  auto service = makeService();
  QFuture<WorkspaceSessionResolution> first = service->initialize();
  QFuture<WorkspaceSessionResolution> second = service->initialize();
  ASSERT_TRUE(repository.hangingResolve);
  const auto assistant = sessionContext(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                        {WorkspacePermission::viewStudents, WorkspacePermission::addPayments});
  repository.hangingResolve->addResult(std::optional(assistant));
  repository.hangingResolve->finish();
  const WorkspaceSessionResolution a = awaitSessionFuture(first);
  const WorkspaceSessionResolution b = awaitSessionFuture(second);
  EXPECT_EQ(repository.callNames(), QStringList{QStringLiteral("resolve")});
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.status, Status::activeAssistant);
  EXPECT_EQ(service->context(), assistant);
  EXPECT_EQ(revisions, 1);
  // The cache keeps its keys in their fixed order.
  EXPECT_EQ(cached().toString(),
            QStringLiteral(R"({"workspaceId":"ws-1","membershipId":"m-1","workspaceName":"مركز النور",)"
                           R"("role":"assistant","status":"active","permissions":["viewStudents","addPayments"]})"));
  EXPECT_EQ(WorkspaceLocalDataSource::decode(cached().toString()), assistant);
}

TEST_F(WorkspaceSessionServiceTest, AResolutionPastItsLimitAnswersNetworkErrorAndTheNextStartsAfresh) {
  auto service = makeService(std::nullopt, 40ms);
  const WorkspaceSessionResolution timedOut = awaitSessionFuture(service->initialize());
  EXPECT_EQ(timedOut.status, Status::networkError);
  EXPECT_EQ(timedOut.context, std::nullopt);
  auto abandoned = repository.hangingResolve;
  (void)service->initialize();
  EXPECT_EQ(repository.callNames().size(), 2);
  // The abandoned work may still finish and publish.
  abandoned->addResult(std::optional(sessionContext(WorkspaceRole::owner, WorkspaceMemberStatus::active)));
  abandoned->finish();
  quorvi::testing::processEvents(5);
  EXPECT_TRUE(service->context());
}

struct MembershipCase {
  const char* name;
  WorkspaceRole role;
  WorkspaceMemberStatus status;
  Status expected;
};

TEST_F(WorkspaceSessionServiceTest, MembershipStatusesMapToSessionStatuses) {
  const std::vector<MembershipCase> cases = {
      {"rejected is pending", WorkspaceRole::assistant, WorkspaceMemberStatus::rejected, Status::pending},
      {"pending", WorkspaceRole::assistant, WorkspaceMemberStatus::pending, Status::pending},
      {"disabled", WorkspaceRole::assistant, WorkspaceMemberStatus::disabled, Status::disabled},
      {"owner", WorkspaceRole::owner, WorkspaceMemberStatus::active, Status::activeOwner},
  };
  for (const auto& c : cases) {
    repository.resolveReply = std::optional(sessionContext(c.role, c.status));
    auto service = makeService();
    EXPECT_EQ(awaitSessionFuture(service->initialize()).status, c.expected) << c.name;
  }
}

TEST_F(WorkspaceSessionServiceTest, ErrorKindsBecomeStatusesAndKeepThePublishedContext) {
  const std::vector<std::pair<std::exception_ptr, Status>> cases = {
      {std::make_exception_ptr(WorkspaceTimeoutException()), Status::networkError},
      {std::make_exception_ptr(WorkspaceNetworkException()), Status::networkError},
      {std::make_exception_ptr(WorkspaceAuthException()), Status::authError},
      {std::make_exception_ptr(WorkspaceBackendException()), Status::workspaceError},
      {std::make_exception_ptr(std::runtime_error("disk")), Status::workspaceError},
  };
  for (const auto& [error, expected] : cases) {
    repository.resolveError = error;
    auto service = makeService();
    EXPECT_EQ(awaitSessionFuture(service->initialize()).status, expected);
    EXPECT_FALSE(service->isResolved());
  }
  // A programming error is passed on.
  repository.resolveError = std::make_exception_ptr(std::logic_error("Workspace operation returned no data."));
  auto service = makeService();
  QFuture<WorkspaceSessionResolution> failing = service->initialize();
  quorvi::testing::processEvents(5);
  EXPECT_THROW(failing.waitForFinished(), std::logic_error);
}

TEST_F(WorkspaceSessionServiceTest, NoMembershipNoInvitationAndNoProfileIsNoInvitation) {
  settings->setValue(QStringLiteral("workspace_context_uid-1"), QStringLiteral("{}"));
  repository.resolveReply = std::optional<WorkspaceContext>();
  auto service = makeService();
  const auto resolution = awaitSessionFuture(service->initialize());
  EXPECT_EQ(resolution.status, Status::noInvitation);
  EXPECT_EQ(repository.callNames(), (QStringList{QStringLiteral("resolve"), QStringLiteral("claim")}));
  EXPECT_EQ(repository.calls[1].arguments, QStringList{QStringLiteral("<none>")});
  EXPECT_FALSE(cached().isValid());
  EXPECT_TRUE(service->isResolved());
  EXPECT_EQ(service->writeRefusal(), std::nullopt);  // a teacher working alone
}

TEST_F(WorkspaceSessionServiceTest, NoMembershipWithAProfileBootstrapsTheOwnersWorkspace) {
  repository.resolveReply = std::optional<WorkspaceContext>();
  profile = WorkspaceBootstrapProfile{QStringLiteral("Centre"), QStringLiteral("Mona"), QStringLiteral("m@x.test")};
  repository.bootstrapReply = sessionContext(WorkspaceRole::owner, WorkspaceMemberStatus::active);
  auto service = makeService();
  const auto resolution = awaitSessionFuture(service->initialize());
  EXPECT_EQ(resolution.status, Status::activeOwner);
  EXPECT_EQ(repository.callNames(),
            (QStringList{QStringLiteral("resolve"), QStringLiteral("claim"), QStringLiteral("bootstrap")}));
  EXPECT_EQ(repository.calls[1].arguments, QStringList{QStringLiteral("Mona")});
  EXPECT_EQ(repository.calls[2].arguments,
            (QStringList{QStringLiteral("Mona"), QStringLiteral("m@x.test"), QStringLiteral("Centre")}));
  EXPECT_TRUE(cached().isValid());
  EXPECT_EQ(revisions, 2);  // none published first, then the owner
}

TEST_F(WorkspaceSessionServiceTest, AFailedCacheWritePublishesNothing) {
  // A folder where the settings file should be: every write fails.
  const QString blocked = dir.filePath(QStringLiteral("blocked.ini"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  settings = std::make_unique<QSettings>(blocked, QSettings::IniFormat);
  store = std::make_shared<WorkspaceLocalDataSource>(*settings, [] { return QStringLiteral("uid-1"); });
  repository.resolveReply = std::optional(sessionContext(WorkspaceRole::owner, WorkspaceMemberStatus::active));
  auto service = makeService();
  const auto resolution = awaitSessionFuture(service->initialize());
  EXPECT_EQ(resolution.status, Status::workspaceError);
  EXPECT_EQ(service->context(), std::nullopt);
  EXPECT_EQ(revisions, 0);
}

struct GateCase {
  const char* name;
  std::optional<WorkspaceContext> lastKnown;
  bool allowedBeforeResolution;
};

// Fail closed: the cached membership steers routing but grants nothing.
TEST_F(WorkspaceSessionServiceTest, TheWriteGateFailsClosedUntilTheMembershipIsConfirmed) {
  using R = WorkspaceRole;
  using M = WorkspaceMemberStatus;
  const std::vector<GateCase> cases = {
      {"no context, no cache: a teacher alone", std::nullopt, true},
      {"cached active owner", sessionContext(R::owner, M::active), true},
      {"cached active assistant", sessionContext(R::assistant, M::active, {WorkspacePermission::viewStudents}), false},
      {"cached disabled assistant", sessionContext(R::assistant, M::disabled), false},
      {"cached pending member", sessionContext(R::assistant, M::pending), false},
      {"cached disabled owner", sessionContext(R::owner, M::disabled), false},
  };
  for (const auto& c : cases) {
    auto service = makeService(c.lastKnown);
    EXPECT_EQ(service->currentContext(), c.lastKnown) << c.name;
    EXPECT_EQ(!service->writeRefusal().has_value(), c.allowedBeforeResolution) << c.name;
    if (auto refusal = service->writeRefusal()) {
      EXPECT_TRUE(refusal->is<WorkspacePermissionFailure>()) << c.name;
    }
  }

  // Once resolved, the backend's answer counts, including the permission.
  repository.resolveReply =
      std::optional(sessionContext(R::assistant, M::active, {WorkspacePermission::viewStudents}));
  auto service = makeService(sessionContext(R::assistant, M::disabled));
  (void)awaitSessionFuture(service->initialize());
  EXPECT_EQ(service->writeRefusal(), std::nullopt);
  EXPECT_EQ(service->writeRefusal(WorkspacePermission::viewStudents), std::nullopt);
  EXPECT_TRUE(service->writeRefusal(WorkspacePermission::editStudents));
  EXPECT_TRUE(service->writeRefusal(WorkspacePermission::manageMembers));

  repository.resolveReply = std::optional(sessionContext(R::assistant, M::disabled));
  auto paused = makeService(sessionContext(R::owner, M::active));
  (void)awaitSessionFuture(paused->initialize());
  EXPECT_TRUE(paused->writeRefusal());
}

TEST_F(WorkspaceSessionServiceTest, TheCacheIsReadBackAsTheLastKnownMembership) {
  const auto owner = sessionContext(WorkspaceRole::owner, WorkspaceMemberStatus::active);
  QFuture<void> written = store->write(owner);
  written.waitForFinished();
  EXPECT_EQ(store->readLastKnown(), owner);
  settings->setValue(QStringLiteral("workspace_context_uid-1"), QStringLiteral("not json"));
  EXPECT_EQ(store->readLastKnown(), std::nullopt);
}

TEST_F(WorkspaceSessionServiceTest, ResolveOnceStartsASingleResolution) {
  repository.resolveReply = std::optional(sessionContext(WorkspaceRole::owner, WorkspaceMemberStatus::active));
  auto service = makeService();
  service->resolveOnce();
  service->resolveOnce();
  quorvi::testing::processEvents(5);
  EXPECT_EQ(repository.callNames(), QStringList{QStringLiteral("resolve")});
  EXPECT_TRUE(service->isResolved());
}

TEST_F(WorkspaceSessionServiceTest, JoinPublishesTheRequestedMembership) {
  auto service = makeService();
  const WorkspaceContext joined = awaitSessionFuture(service->join(QStringLiteral("AB12CD"), QStringLiteral("Sara"),
                                                                   QStringLiteral("s@x.test")));
  EXPECT_EQ(joined.status, WorkspaceMemberStatus::pending);
  EXPECT_EQ(service->context(), joined);
  EXPECT_EQ(revisions, 1);
  EXPECT_TRUE(service->writeRefusal());
}

}  // namespace
}  // namespace quorvi
