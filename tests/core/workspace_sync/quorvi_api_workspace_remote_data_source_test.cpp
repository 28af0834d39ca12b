/*
 * Drives the HTTP data source against a scripted peer and checks both sides: the requests the peer
 * received and the values or errors the caller gets. Each test adds routes to the peer, builds a
 * source through the fixture and awaits its futures. The peer's request log then shows paths,
 * queries and headers, or that nothing was sent. The last test needs no peer and covers
 * construction without a base URL.
 */
#include "core/workspace_sync/quorvi_api_workspace_remote_data_source.h"

#include "core/config/app_environment.h"
#include "core/platform/http_client.h"

#include "backend_peer.h"
#include "future_test_support.h"

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::testing;

namespace {

class QuorviApiWorkspaceRemoteDataSourceTest : public ::testing::Test {
protected:
  QuorviApiWorkspaceRemoteDataSourceTest() { token = peer.addAccount({"uid-1", "one@example.com", true}); }

  // Builds a source with fixed providers. The workspace id contains a space so that path encoding
  // shows in the request, and the constant UUID lets a test compare a whole body as text. An empty
  // idToken stands for a signed-out account.
  std::unique_ptr<QuorviApiWorkspaceRemoteDataSource> source(std::optional<QString> idToken,
                                                              std::optional<QString> device = QStringLiteral("dev-1")) {
    QuorviApiWorkspaceRemoteDataSource::Providers p;
    p.idToken = peerTokenProvider(idToken);
    p.workspaceId = [] { return std::optional<QString>(QStringLiteral("ws 1")); };
    p.deviceId = [device] { return QtFuture::makeReadyFuture(device); };
    p.newUuid = [] { return QUuid("{9b2f4c1e-0000-4000-8000-000000000001}"); };
    // The base path has no trailing slash: one is added.
    return std::make_unique<QuorviApiWorkspaceRemoteDataSource>(http, QUrl(peer.url().toString() + "/api/v1"),
                                                                "payments", p);
  }
  // An exception_ptr can only be read by rethrowing it. Anything not derived from std::exception
  // would escape from here and fail the test.
  static QString text(const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      return QString::fromUtf8(x.what());
    }
  }

  BackendPeer peer;
  HttpClient http;
  QString token;
};

TEST_F(QuorviApiWorkspaceRemoteDataSourceTest, PullsPagesWhileTheServiceHasMore) {
  // Two pages are served. The second says has_more "yes", a string and not a literal true, so
  // paging must stop there even though a next_cursor is given. A third request would get the 500
  // and fail the whole pull.
  peer.addRoute("/api/v1/workspaces/", [](PeerCall& call) {
    const std::optional<QString> cursor = call.request.queryValue("cursor");
    if (!cursor) {
      return PeerReply::json(200, PeerJson::parse(R"({"rows":[{"id":"a"},{"id":"b"}],"has_more":true,"next_cursor":"c+1"})"));
    }
    if (*cursor == u"c+1") return PeerReply::json(200, PeerJson::parse(R"({"rows":[{"id":"c"}],"has_more":"yes","next_cursor":"c+2"})"));
    return PeerReply::json(500, PeerJson::object());
  });
  const std::vector<RemoteRow> rows = awaitValue(source(token)->pullSince(std::nullopt, "ws 1"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2]["id"], "c");
  const QList<PeerRequest> sent = peer.requests();
  ASSERT_EQ(sent.size(), 2);
  // The first request carries no cursor parameter at all, not an empty one.
  EXPECT_EQ(sent[0].target, "/api/v1/workspaces/ws%201/sync/payments");
  // The plus sign must be sent as %2B, because a bare + in a query is commonly read as a space and
  // the peer would then see another cursor.
  EXPECT_EQ(sent[1].target, "/api/v1/workspaces/ws%201/sync/payments?cursor=c%2B1");
  EXPECT_EQ(sent[1].headers.value("authorization"), "Bearer " + token.toUtf8());
  EXPECT_EQ(sent[1].headers.value("accept"), "application/json");
}

TEST_F(QuorviApiWorkspaceRemoteDataSourceTest, ConditionalPushSendsItsBodyAndReadsApplied) {
  QList<PeerJson> bodies;
  peer.addRoute("/api/v1/workspaces/ws 1/sync/payments/upsert-conditional", [&bodies](PeerCall& call) {
    bodies.append(call.params);
    // The first call gets a real true, the second the string "true", which must not count as
    // applied.
    const bool applied = bodies.size() == 1;
    return PeerReply::json(200, applied ? PeerJson{{"applied", true}, {"server_updated_at", "s1"}}
                                        : PeerJson{{"applied", "true"}, {"server_updated_at", "s2"}});
  });
  const RemoteRow payload = {{"id", "p1"}, {"amount", 100}};
  const ConditionalUpsertResult applied = awaitValue(source(token)->upsertConditional(payload, std::nullopt));
  EXPECT_FALSE(applied.conflict);
  EXPECT_EQ(applied.serverUpdatedAt, "s1");
  // The body is compared as text, so key order matters too. Without an expected revision the key
  // is still sent, as null, which marks the write as an insert.
  EXPECT_EQ(bodies[0].dump(),
            R"({"payload":{"id":"p1","amount":100},"expected_updated_at":null,"idempotency_key":"9b2f4c1e-0000-4000-8000-000000000001","device_id":"dev-1"})");
  EXPECT_EQ(peer.requests().last().headers.value("content-type"), "application/json");
  // Anything but a literal true is a conflict; an unknown device id is left out.
  const ConditionalUpsertResult refused = awaitValue(source(token, std::nullopt)->upsertConditional(payload, QStringLiteral("s1")));
  EXPECT_TRUE(refused.conflict);
  // The reply did carry s2, but a conflict must not hand it on as the revision of a successful
  // write.
  EXPECT_FALSE(refused.serverUpdatedAt);
  EXPECT_FALSE(bodies[1].contains("device_id"));
  EXPECT_EQ(bodies[1]["expected_updated_at"], "s1");
}

TEST_F(QuorviApiWorkspaceRemoteDataSourceTest, RefusalsBecomeQuorviApiExceptions) {
  // Three refusals: a 500 whose body supplies code and message, a 404 that fetchById turns into
  // "no row", and a 418 with an empty body, where the code falls back to UNKNOWN_ERROR and the
  // message is built from the status.
  peer.addRoute("/api/v1/workspaces/ws 1/sync/payments/upsert", [](PeerCall&) {
    return PeerReply::json(500, PeerJson::parse(R"({"error":{"code":"X","message":"m"}})"));
  });
  peer.addRoute("/api/v1/workspaces/ws 1/sync/payments/gone", [](PeerCall&) { return PeerReply{404, {}, {}}; });
  peer.addRoute("/api/v1/workspaces/ws 1/sync/payments/teapot", [](PeerCall&) { return PeerReply{418, {}, {}}; });
  auto api = source(token);
  EXPECT_EQ(text(awaitFailure(api->upsert({{"id", "p1"}}))), "QuorviApiException(500 X: m)");
  EXPECT_FALSE(awaitValue(api->fetchById("gone")));
  EXPECT_EQ(text(awaitFailure(api->fetchById("teapot"))),
            "QuorviApiException(418 UNKNOWN_ERROR: Request failed with status 418)");
}

TEST_F(QuorviApiWorkspaceRemoteDataSourceTest, ASignedOutAccountSendsNothing) {
  auto api = source(std::nullopt);
  // All four operations must report the missing token through their future, with the same text.
  for (const std::exception_ptr& e : {awaitFailure(api->pullSince(std::nullopt, "ws 1")), awaitFailure(api->upsert({{"id", "a"}})),
                                      awaitFailure(api->fetchById("a")), awaitFailure(api->upsertConditional({{"id", "a"}}, {}))}) {
    EXPECT_EQ(text(e), "QuorviApiUnauthenticatedError: no Firebase ID token available");
  }
  // The token is checked before any network traffic, so the peer has seen no request.
  EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(QuorviApiWorkspaceRemoteDataSourceTest, AnEmptyBaseUrlSettingRefusesToBuildNamingIt) {
  // The test only makes sense when the build has no base URL. If reading the setting succeeds the
  // test is skipped; the ConfigurationError is the expected case and lets it go on.
  try {
    (void)AppEnvironment::quorviApiBaseUrl();
    GTEST_SKIP() << "this build sets QUORVI_API_BASE_URL";
  } catch (const ConfigurationError&) {
  }
  try {
    // This constructor takes no URL, so the refusal must come while the object is being built and
    // not at its first request. The message has to start with the setting's name.
    QuorviApiWorkspaceRemoteDataSource unbuilt(http, "payments", {});
    ADD_FAILURE() << "built without a base URL";
  } catch (const ConfigurationError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("QUORVI_API_BASE_URL"));
  }
}

}  // namespace
