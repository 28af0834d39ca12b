/*
 * Drives the data source through a real HTTP client against a test peer that stores rows, stamps
 * them and records each request. The tests write rows at the peer, call the source, then check
 * both the answer and the recorded query. Between them they cover keyset paging, the pull cursor,
 * conditional and plain upserts, fetching by id and the time limit. The client's account owns the
 * fixture's workspace, so refusals for other workspaces can be tested too.
 */
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"

#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/sync_request_limit.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "workspace_backend_peer.h"

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::testing;
using namespace std::chrono_literals;

namespace {

const QString kStudentsRemoteTable = QStringLiteral("workspace_students");

class SupabaseWorkspaceTableRemoteDataSourceTest : public ::testing::Test {
protected:
  // The token belongs to the same uid that owns the workspace; with another uid the peer would
  // refuse writes to it, as it does for "other" in the upsert test.
  SupabaseWorkspaceTableRemoteDataSourceTest()
      : workspace(peer),
        ws(workspace.createWorkspace("uid-owner", "Centre")),
        client(peer.url(), peer.anonKey(), peerTokenProvider(peer.addAccount({"uid-owner", "o@example.com", true}))),
        source(client, kStudentsRemoteTable) {
    peer.addColumns(kStudentsRemoteTable, {"full_name"});
  }

  template <class E, class T>
  static bool failsWith(QFuture<T> f) {
    return holdsException<E>(awaitFailure(f));
  }
  /// Rows of the workspace written in one server request (one stamp).
  QString putStudents(const QStringList& ids, const QString& workspaceId = {}) {
    // An empty workspaceId stands for the fixture's workspace. The ids must not be empty, since
    // the returned stamp is read from the first one and holds for the whole batch.
    PeerJson rows = PeerJson::array();
    for (const QString& id : ids) {
      rows.push_back({{"id", id.toStdString()},
                      {"workspace_id", (workspaceId.isEmpty() ? ws : workspaceId).toStdString()},
                      {"full_name", "Student " + id.toStdString()}});
    }
    peer.putRows(kStudentsRemoteTable, rows);
    return QString::fromStdString(peer.row(kStudentsRemoteTable, ids.first())->at("updated_at").get<std::string>());
  }
  static QStringList numbered(int count) {
    QStringList ids;
    // Padding to four digits (r0000, r0001) makes text order equal number order, which the keyset
    // tests rely on.
    for (int i = 0; i < count; ++i) ids.append(QStringLiteral("r%1").arg(i, 4, 10, QChar(u'0')));
    return ids;
  }
  QList<PeerRequest> pulls() const {
    QList<PeerRequest> out;
    for (const PeerRequest& r : peer.requests()) {
      // A fetch by id is a GET on the same path and would be counted here as well, so the paging
      // tests must not mix the two.
      if (r.method == "GET" && r.path == QStringLiteral("/rest/v1/") + kStudentsRemoteTable) out.append(r);
    }
    return out;
  }

  // Declaration order matters: workspace, ws and client are built from peer, and source from
  // client, so each must come after what it uses.
  BackendPeer peer;
  WorkspaceBackendPeer workspace;
  QString ws;
  HttpHostedBackendClient client;
  SupabaseWorkspaceTableRemoteDataSource source;
};

// The page limit is 1000 and 999 + 3 rows are stored, so the first page ends on t"1 and the second
// must resume inside the shared stamp. Continuing by stamp alone would either lose t,2 and t\3 or
// repeat t"1.
TEST_F(SupabaseWorkspaceTableRemoteDataSourceTest, PullsEveryPageByKeysetQuotingTheKey) {
  const QString first = putStudents(numbered(999));
  // Three rows share one stamp across the page boundary; their ids need quoting.
  const QString shared = putStudents({"t\"1", "t,2", "t\\3"});
  putStudents({"elsewhere"}, "other-workspace");

  const std::vector<RemoteRow> rows = awaitValue(source.pullSince(std::nullopt, ws));
  ASSERT_EQ(rows.size(), 1002u);
  // A strict comparison of (stamp, id) pairs proves the order and also that no row came twice.
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto key = [&](size_t k) { return std::make_pair(rows[k]["updated_at"].get<std::string>(), rows[k]["id"].get<std::string>()); };
    EXPECT_LT(key(i - 1), key(i)) << i;
  }
  EXPECT_EQ(rows.back()["id"], "t\\3");

  const QList<PeerRequest> requests = pulls();
  ASSERT_EQ(requests.size(), 2);
  EXPECT_EQ(requests[0].target, "/rest/v1/workspace_students?select=%2A&workspace_id=eq." + ws.toUtf8() +
                                    "&order=updated_at.asc.nullslast%2Cid.asc.nullslast&limit=1000");
  // The second page continues after the first page's last row (the first
  // of the shared stamp), its values quoted with " and \ escaped.
  const QByteArray u = QUrl::toPercentEncoding(shared);
  EXPECT_EQ(requests[1].target, "/rest/v1/workspace_students?select=%2A&workspace_id=eq." + ws.toUtf8() +
                                    "&or=%28updated_at.gt.%22" + u + "%22%2Cand%28updated_at.eq.%22" + u +
                                    "%22%2Cid.gt.%22t%5C%221%22%29%29" +
                                    "&order=updated_at.asc.nullslast%2Cid.asc.nullslast&limit=1000");
  EXPECT_EQ(requests[1].queryValue("or"),
            "(updated_at.gt.\"" + shared + "\",and(updated_at.eq.\"" + shared + "\",id.gt.\"t\\\"1\"))");
  // Keeps the test meaningful: a stamp with a plus sign shows that it is percent-encoded, as a
  // bare plus in a query can be read as a space.
  EXPECT_TRUE(first.contains(u'+'));
}

// A page with exactly 1000 rows looks the same whether or not more follow, so the source asks once
// more and gets an empty page.
TEST_F(SupabaseWorkspaceTableRemoteDataSourceTest, ExactlyOneFullPageNeedsASecondRequest) {
  putStudents(numbered(1000));
  EXPECT_EQ(awaitValue(source.pullSince(std::nullopt, ws)).size(), 1000u);
  EXPECT_EQ(pulls().size(), 2);
}

TEST_F(SupabaseWorkspaceTableRemoteDataSourceTest, TheCursorLimitsTheFirstPageWithItsPlusIntact) {
  const QString cursor = putStudents({"a", "b"});
  putStudents({"c"});
  // The cursor is exclusive: a and b carry exactly that stamp and are left out, so only c arrives.
  const std::vector<RemoteRow> rows = awaitValue(source.pullSince(cursor, ws));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["id"], "c");
  EXPECT_EQ(pulls().last().queryValue("updated_at"), "gt." + cursor);
}

TEST_F(SupabaseWorkspaceTableRemoteDataSourceTest, ConditionalPushAnswersConflictsOfInsertAndStaleUpdate) {
  const RemoteRow payload = {{"id", "s1"}, {"workspace_id", ws.toStdString()}, {"full_name", "Omar"}};
  // Without a base revision the push is an insert; with one it is an update filtered on
  // updated_at, so it touches the row only while the stamp still matches.
  const ConditionalUpsertResult inserted = awaitValue(source.upsertConditional(payload, std::nullopt));
  EXPECT_FALSE(inserted.conflict);
  const std::string stamp = peer.row(kStudentsRemoteTable, "s1")->at("updated_at");
  EXPECT_EQ(inserted.serverUpdatedAt, QString::fromStdString(stamp));
  EXPECT_EQ(peer.row(kStudentsRemoteTable, "s1")->at("updated_by"), "uid-owner");

  // Another member created it first.
  EXPECT_TRUE(awaitValue(source.upsertConditional(payload, std::nullopt)).conflict);

  RemoteRow renamed = payload;
  renamed["full_name"] = "Omar A.";
  const ConditionalUpsertResult updated = awaitValue(source.upsertConditional(renamed, QString::fromStdString(stamp)));
  EXPECT_FALSE(updated.conflict);
  ASSERT_TRUE(updated.serverUpdatedAt);
  EXPECT_NE(updated.serverUpdatedAt->toStdString(), stamp);
  EXPECT_EQ(peer.requests().last().queryValue("updated_at"), "eq." + QString::fromStdString(stamp));

  // A stale revision writes nothing.
  peer.touchRow(kStudentsRemoteTable, "s1", {{"full_name", "By the assistant"}});
  // The revision passed here was current until touchRow gave the row a new stamp, so the filter
  // matches nothing and the result is a conflict instead of an exception.
  EXPECT_TRUE(awaitValue(source.upsertConditional(payload, updated.serverUpdatedAt)).conflict);
  EXPECT_EQ(peer.row(kStudentsRemoteTable, "s1")->at("full_name"), "By the assistant");

  // Other refusals pass on.
  EXPECT_TRUE(failsWith<BackendRestException>(source.upsertConditional({{"id", "s2"}, {"colour", "red"}}, std::nullopt)));
  // A payload without an id is reported as an invalid argument, distinct from the backend's own
  // refusal above.
  EXPECT_TRUE(failsWith<std::invalid_argument>(source.upsertConditional({{"full_name", "no id"}}, std::nullopt)));
}

TEST_F(SupabaseWorkspaceTableRemoteDataSourceTest, UpsertsAndFetchesById) {
  awaitValue(source.upsert({{"id", "s1"}, {"workspace_id", ws.toStdString()}, {"full_name", "Omar"}}));
  EXPECT_EQ(peer.requests().last().target, "/rest/v1/workspace_students?on_conflict=id");
  awaitValue(source.upsert({{"id", "s1"}, {"workspace_id", ws.toStdString()}, {"full_name", "Omar B."}}));
  const std::optional<RemoteRow> row = awaitValue(source.fetchById("s1"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->at("full_name"), "Omar B.");
  EXPECT_EQ(peer.requests().last().queryValue("limit"), "1");
  // An unknown id is an empty optional, not a failed future.
  EXPECT_FALSE(awaitValue(source.fetchById("missing")));
  // Rows of a workspace the account is not an active member of stay out of reach.
  EXPECT_TRUE(failsWith<BackendRestException>(source.upsert({{"id", "x"}, {"workspace_id", "other"}})));
}

TEST_F(SupabaseWorkspaceTableRemoteDataSourceTest, EveryRequestHasItsTimeLimit) {
  // The 200 ms limit is well below the injected 1500 ms delay, so each call must end by its limit.
  // One fault per method covers the pull (GET), the upsert (POST) and the conditional update
  // (PATCH).
  SupabaseWorkspaceTableRemoteDataSource quick(client, kStudentsRemoteTable, 200ms);
  for (const char* method : {"GET", "POST", "PATCH"}) {
    peer.injectFault({PeerFault::Kind::delay, kStudentsRemoteTable, method, 1, 1500ms});
  }
  EXPECT_TRUE(failsWith<SyncRequestTimeoutException>(quick.pullSince(std::nullopt, ws)));
  EXPECT_TRUE(failsWith<SyncRequestTimeoutException>(quick.upsert({{"id", "a"}, {"workspace_id", ws.toStdString()}})));
  // The revision only has to be present to route the call to PATCH; it need not match a row, since
  // the limit passes before the answer.
  EXPECT_TRUE(failsWith<SyncRequestTimeoutException>(
      quick.upsertConditional({{"id", "b"}, {"workspace_id", ws.toStdString()}}, QStringLiteral("r"))));
}

}  // namespace
