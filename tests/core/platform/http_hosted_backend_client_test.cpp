/*
 * Runs the HTTP backend client against a BackendPeer owned by the test and checks both ends of an
 * exchange: what the client's future yields, and what the peer recorded or stored. The fixture
 * registers a notes table and an account whose token a test passes on, leaves out or replaces.
 * Calls return futures, so one has to be settled with awaitValue or failure before the peer's last
 * request or rows are read. REST, function, storage, transport and timeout errors arrive as
 * different exception types, and the tests match on the type as well as on status and code.
 */
#include "core/error/app_error_kind.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_client.h"
#include "core/platform/http_hosted_backend_client.h"

#include "backend_peer.h"
#include "future_test_support.h"

#include <gtest/gtest.h>

#include <QFuture>

using namespace quorvi;
using namespace quorvi::testing;
using namespace std::chrono_literals;

namespace {

// gtest builds a new fixture object for each test, so rows, injected faults and an expired token
// do not carry over from one test to the next.
class HttpHostedBackendClientTest : public ::testing::Test {
protected:
  HttpHostedBackendClientTest() {
    // The last list makes title unique: a second row with a title already held is refused with
    // 23505 in the write test. Null titles are allowed.
    peer.addTable({"notes", {"id", "workspace_id", "title", "rank", "done", "created_at", "updated_at"}, {"title"}});
    token = peer.addAccount({"uid-1", "one@example.com", true});
  }

  // Waits for the call to fail and hands back its exception as an E, so a test can read the fields
  // of that type. E comes first in the template list so that callers name it while T is deduced
  // from the future.
  template <class E, class T>
  static E failure(QFuture<T> f) {
    return exceptionAs<E>(awaitFailure(f));
  }
  // Without a bearer the client is signed out. The default limit is long enough not to matter in
  // most tests; the fault test passes a short one to run into it.
  std::unique_ptr<HostedBackendClient> client(std::optional<QString> bearer, std::chrono::milliseconds limit = 15s) {
    return std::make_unique<HttpHostedBackendClient>(peer.url(), peer.anonKey(), peerTokenProvider(bearer), limit);
  }

  BackendPeer peer;
  // Issued by the peer itself, so requests that carry it are accepted until expireToken is called
  // on it.
  QString token;
};

TEST_F(HttpHostedBackendClientTest, ReadsWithEveryFilterKindEncodedAsSent) {
  // The rows are chosen for the filters. The title of a holds a comma, a blank and parentheses,
  // which delimit lists in PostgREST and so test the quoting; c has no title, for the null cases;
  // d is the one row outside w1.
  peer.putRows("notes", BackendJson::parse(R"j([
    {"id":"a","workspace_id":"w1","title":"x, (y)","rank":1,"done":true},
    {"id":"b","workspace_id":"w1","title":"plain","rank":2,"done":false},
    {"id":"c","workspace_id":"w1","title":null,"rank":3,"done":false},
    {"id":"d","workspace_id":"w2","title":"other","rank":4,"done":false}])j"));
  auto backend = client(token);

  // The ids are compared in the order returned, so a case that matches more than one row also sets
  // an order and does not lean on the peer's own.
  struct Case {
    const char* name;
    TableQuery query;
    std::vector<std::string> ids;
  };
  // Traced on ranks 1 to 4: above 1 and at most 3 leaves b and c; limit 2 after offset 1 skips a
  // and gives b, c. The or tree takes d for rank 4 and b for its title, and descending rank puts d
  // first. Ascending titles run "plain", "x, (y)", so b precedes a, with the null of c last unless
  // order's third argument is true.
  const std::vector<Case> cases = {
      {"eq", TableQuery("notes").eq("workspace_id", "w1").order("rank", true), {"a", "b", "c"}},
      {"neq", TableQuery("notes").neq("workspace_id", "w1"), {"d"}},
      {"gt/lte", TableQuery("notes").gt("rank", "1").lte("rank", "3").order("rank", true), {"b", "c"}},
      {"gte/lt", TableQuery("notes").gte("rank", "2").lt("rank", "3"), {"b"}},
      {"in", TableQuery("notes").in("title", BackendJson::array({"x, (y)", "other"})).order("id", true), {"a", "d"}},
      {"is null", TableQuery("notes").is("title", nullptr), {"c"}},
      {"is true", TableQuery("notes").is("done", true), {"a"}},
      {"or", TableQuery("notes").orFilter(R"((rank.eq.4,and(rank.gt.1,title.eq."plain")))").order("rank", false), {"d", "b"}},
      {"nulls last", TableQuery("notes").eq("workspace_id", "w1").order("title", true), {"b", "a", "c"}},
      {"nulls first", TableQuery("notes").eq("workspace_id", "w1").order("title", true, true), {"c", "b", "a"}},
      {"limit/offset", TableQuery("notes").order("rank", true).limit(2).offset(1), {"b", "c"}},
  };
  for (const Case& c : cases) {
    const BackendJson rows = awaitValue(backend->select(c.query));
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row["id"]);
    EXPECT_EQ(ids, c.ids) << c.name;
  }

  const BackendJson picked = awaitValue(backend->select(TableQuery("notes").select({"id", "rank"}).eq("id", "a")));
  EXPECT_EQ(picked.dump(), R"([{"id":"a","rank":1}])");
  const PeerRequest last = peer.requests().last();
  // This is the target as sent, before decoding: the comma between the selected columns goes out
  // as %2C.
  EXPECT_EQ(last.target, "/rest/v1/notes?select=id%2Crank&id=eq.a");
  EXPECT_EQ(last.headers.value("apikey"), peer.anonKey().toUtf8());
  // For a signed-in user the two headers differ: apikey keeps the anonymous key while the bearer
  // is the user's token.
  EXPECT_EQ(last.headers.value("authorization"), "Bearer " + token.toUtf8());
}

// Form decoding reads a bare + in a query as a blank, which would turn the offset +00:00 of a
// timestamp into " 00:00" and spoil the comparison. The client therefore has to send %2B.
TEST_F(HttpHostedBackendClientTest, PlusInAValueArrivesAsPlus) {
  auto backend = client(token);
  const QString stamp = "2026-01-01T10:00:00.000001+00:00";
  (void)awaitValue(backend->select(TableQuery("notes").gt("updated_at", stamp).orFilter(
      "(updated_at.gt." + HttpHostedBackendClient::quotePostgrestValue(stamp) + ")")));
  const PeerRequest r = peer.requests().last();
  // The escape can be seen in the raw target alone; the queryValue checks below compare the
  // decoded values, in a plain filter and inside an or tree.
  EXPECT_TRUE(r.target.contains("%2B00%3A00")) << r.target.constData();
  EXPECT_EQ(r.queryValue("updated_at"), "gt." + stamp);
  EXPECT_EQ(r.queryValue("or"), "(updated_at.gt.\"" + stamp + "\")");
  // Quotes and backslashes inside the value each gain a backslash, and quotes go around the whole:
  // the five characters of the input become nine.
  EXPECT_EQ(HttpHostedBackendClient::quotePostgrestValue(R"(a"b\c)"), R"("a\"b\\c")");
}

// The steps share one row and depend on their order: n1 is inserted, renamed by the upsert, found
// by its new title in the update, then blocks the duplicate, and is removed last.
TEST_F(HttpHostedBackendClientTest, WritesWithPreferAndConflictColumn) {
  auto backend = client(token);
  const BackendJson inserted = awaitValue(backend->insert(
      "notes", BackendJson{{"id", "n1"}, {"workspace_id", "w1"}, {"title", "first"}}, BackendReturning::representation));
  // A single object was sent, yet the representation is an array of rows.
  ASSERT_EQ(inserted.size(), 1u);
  // The insert did not send updated_at, so its value comes from the peer and reaches the caller
  // through the representation.
  EXPECT_TRUE(inserted[0]["updated_at"].is_string());
  EXPECT_EQ(peer.requests().last().headers.value("prefer"), "return=representation");

  // Apart from the conflict column the options keep their defaults, which ask for a minimal
  // return: the result is empty although the row has changed.
  BackendUpsertOptions upsert;
  upsert.onConflict = "id";
  EXPECT_TRUE(awaitValue(backend->upsert("notes", BackendJson{{"id", "n1"}, {"title", "renamed"}}, upsert)).empty());
  const PeerRequest r = peer.requests().last();
  EXPECT_EQ(r.target, "/rest/v1/notes?on_conflict=id");
  EXPECT_EQ(r.headers.value("prefer"), "resolution=merge-duplicates,return=minimal");
  EXPECT_EQ(peer.row("notes", "n1").value()["title"], "renamed");
  // The upsert body had no workspace_id. Merging keeps the stored value, where replacing the whole
  // row would lose it.
  EXPECT_EQ(peer.row("notes", "n1").value()["workspace_id"], "w1");

  const BackendJson updated = awaitValue(backend->update(TableQuery("notes").eq("id", "n1").eq("title", "renamed"),
                                                    BackendJson{{"rank", 7}}, BackendReturning::representation));
  ASSERT_EQ(updated.size(), 1u);
  EXPECT_EQ(updated[0]["rank"], 7);
  // An update whose filters match nothing is no error. It yields an empty array, so a conditional
  // update has to look at the returned rows to know whether it took effect.
  EXPECT_TRUE(awaitValue(backend->update(TableQuery("notes").eq("title", "gone"), BackendJson{{"rank", 1}},
                                    BackendReturning::representation))
                  .empty());

  // The id n2 is new; the title is what collides with n1. The error keeps PostgreSQL's unique
  // violation code, 23505, next to the HTTP status 409.
  const auto duplicate = failure<BackendRestException>(
      backend->insert("notes", BackendJson{{"id", "n2"}, {"title", "renamed"}}));
  EXPECT_EQ(duplicate.status(), 409);
  EXPECT_EQ(duplicate.restCode(), "23505");
  EXPECT_EQ(duplicate.code(), "23505");
  EXPECT_EQ(duplicate.details(), "Key (title)=(renamed) already exists.");

  (void)awaitValue(backend->remove(TableQuery("notes").eq("id", "n1")));
  EXPECT_FALSE(peer.row("notes", "n1"));
}

TEST_F(HttpHostedBackendClientTest, RefusalsArriveWithStatusCodeMessageAndHint) {
  auto backend = client(token);
  struct Case {
    const char* name;
    QFuture<BackendJson> call;
    int status;
    const char* code;
  };
  // The calls are made while the list is built, and each future keeps its own answer, so they can
  // be awaited one after another below. An unknown column gets a different code by place: 42703 in
  // a filter or select, PGRST204 in a written body. The bad tree lacks its closing parenthesis.
  const std::vector<Case> cases = {
      {"unknown table", backend->select(TableQuery("nope")), 404, "PGRST205"},
      {"unknown column", backend->select(TableQuery("notes").eq("colour", "red")), 400, "42703"},
      {"unknown select", backend->select(TableQuery("notes").select({"colour"})), 400, "42703"},
      {"bad tree", backend->select(TableQuery("notes").orFilter("(rank.eq.1")), 400, "PGRST100"},
      {"bad operator", backend->select(TableQuery("notes").filter("rank", BackendFilterOperator::eq, "x").orFilter("(rank.like.1)")), 400, "PGRST100"},
      {"unknown write column", backend->insert("notes", BackendJson{{"colour", "red"}}), 400, "PGRST204"},
      {"unknown procedure", backend->rpc("nope", BackendJson{{"a", 1}}), 404, "PGRST202"},
  };
  for (const Case& c : cases) {
    const auto e = failure<BackendRestException>(c.call);
    EXPECT_EQ(e.status(), c.status) << c.name;
    EXPECT_EQ(e.restCode(), c.code) << c.name;
    EXPECT_FALSE(e.message().isEmpty()) << c.name;
  }
  EXPECT_EQ(failure<BackendRestException>(backend->rpc("nope")).hint(), "Perhaps you meant to call another function");

  // The client still holds the same token; it is the peer that stops accepting it. This comes
  // after the cases above because they need the token to be valid.
  peer.expireToken(token);
  const auto expired = failure<BackendRestException>(backend->select(TableQuery("notes")));
  EXPECT_EQ(expired.status(), 401);
  EXPECT_EQ(expired.restCode(), "PGRST301");

  // Built by hand because client() passes the peer's key, and this request must go out without
  // one.
  HttpHostedBackendClient noKeyClient(peer.url(), QString(), peerTokenProvider(std::nullopt));
  HostedBackendClient& noKey = noKeyClient;
  EXPECT_EQ(failure<BackendRestException>(noKey.select(TableQuery("notes"))).message(), "No API key found in request");
}

// With no token from the provider, the authorization header is still sent and carries the
// anonymous key.
TEST_F(HttpHostedBackendClientTest, SignedOutSendsTheAnonymousKeyAsBearer) {
  auto backend = client(std::nullopt);
  (void)awaitValue(backend->select(TableQuery("notes")));
  EXPECT_EQ(peer.requests().last().headers.value("authorization"), "Bearer " + peer.anonKey().toUtf8());
}

TEST_F(HttpHostedBackendClientTest, ATokenThePeerDidNotIssueIsAskedOfItsResolver) {
  QStringList asked;
  // The last argument decides row by row what a caller may see. Of the two rows below, a belongs
  // to uid-local, so the select returns that one and leaves out b.
  peer.addTable({"owned", {"id", "owner"}, {}, [](const PeerAccount* caller, const PeerJson& row) {
                   return caller && row.value("owner", "") == caller->uid.toStdString();
                 }});
  peer.putRows("owned", BackendJson::parse(R"j([{"id":"a","owner":"uid-local"},{"id":"b","owner":"uid-other"}])j"));
  // Returning an account makes the peer accept a token it did not issue; returning nothing has it
  // refused with PGRST301.
  peer.setTokenResolver([&asked](const QString& t) -> std::optional<PeerAccount> {
    asked << t;
    if (!t.startsWith(u"local-")) return std::nullopt;
    return PeerAccount{"uid-local", "local@example.com", true};
  });
  auto local = client(QStringLiteral("local-1"));
  const BackendJson rows = awaitValue(local->select(TableQuery("owned")));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["id"], "a");
  (void)awaitValue(local->select(TableQuery("owned")));
  // Resolved once, then known; an issued token never reaches the resolver.
  (void)awaitValue(client(token)->select(TableQuery("notes")));
  // Checked before the forged token is tried, since that call reaches the resolver too and would
  // add a second entry.
  EXPECT_EQ(asked, QStringList{"local-1"});
  EXPECT_EQ(failure<BackendRestException>(client(QStringLiteral("forged"))->select(TableQuery("owned"))).restCode(),
            "PGRST301");
}

TEST_F(HttpHostedBackendClientTest, ProceduresFunctionsAndStorage) {
  peer.addProcedure("echo", [](PeerCall& call) { return PeerReply::json(200, BackendJson::array({call.params})); });
  // The 401 branch is there to tell a missing caller from a refusal: the 400 expected below is
  // reached when the user's token came along with the call.
  peer.addFunction("shout", [](PeerCall& call) {
    if (!call.caller) return PeerReply::json(401, BackendJson{{"error", "signed out"}});
    return PeerReply::json(400, BackendJson{{"error", "too loud"}, {"got", call.params}});
  });
  auto backend = client(token);
  EXPECT_EQ(awaitValue(backend->rpc("echo", BackendJson{{"p_name", "a+b"}})).dump(), R"([{"p_name":"a+b"}])");
  const auto fn = failure<BackendFunctionException>(backend->invokeFunction("shout", BackendJson{{"x", 1}}));
  EXPECT_EQ(fn.status(), 400);
  // The whole JSON body of the refusal is kept, so a caller can read fields other than error, here
  // the parameters sent back.
  EXPECT_EQ(fn.body().dump(), R"({"error":"too loud","got":{"x":1}})");
  EXPECT_EQ(failure<BackendFunctionException>(backend->invokeFunction("missing")).status(), 404);

  (void)awaitValue(backend->uploadObject("teacher-backups", "uid-1/versions/slot-1.zip", "zip"));
  EXPECT_EQ(peer.objects("teacher-backups").value("uid-1/versions/slot-1.zip"), "zip");
  // Slashes in an object's name stay as path separators in the target and are not escaped.
  EXPECT_TRUE(peer.requests().last().target.endsWith("/teacher-backups/uid-1/versions/slot-1.zip"));
  (void)awaitValue(backend->uploadObject("teacher-backups", "uid-1/metadata.json", "{}"));
  EXPECT_EQ(awaitValue(backend->downloadObject("teacher-backups", "uid-1/versions/slot-1.zip")), "zip");
  // A listing covers one level: slot-1.zip lies deeper, under versions/, and is left out although
  // it has the same prefix.
  EXPECT_EQ(awaitValue(backend->listObjects("teacher-backups", "uid-1/")), QStringList{"uid-1/metadata.json"});
  (void)awaitValue(backend->removeObjects("teacher-backups", {"uid-1/metadata.json"}));
  EXPECT_EQ(failure<BackendStorageException>(backend->downloadObject("teacher-backups", "uid-1/metadata.json")).status(),
            404);
}

// A proxy's error page in a legacy encoding is neither JSON nor UTF-8: an
// edge function's answer or refusal still arrives as text that can be
// logged and shown, and a refusal keeps its kind and status.
TEST_F(HttpHostedBackendClientTest, AFunctionAnswerNeitherJsonNorUtf8ArrivesAsText) {
  // The literal is split before the last e because a hex escape takes in every hex digit that
  // follows, and that e would become part of \xe9.
  const QByteArray page = "\xff\xfe<h1>Erreur \xe9lev\xe9" "e</h1>";
  for (const int status : {200, 502}) {
    SCOPED_TRACE(status);
    const HttpResponse response{status, page, {}};
    BackendJson body;
    // The same bytes go through both ways out. With 200 the call has to return and with 502 it has
    // to throw; the check in each branch fails if the other one was taken.
    try {
      body = HttpHostedBackendClient::decodeFunctionReply(response);
      EXPECT_EQ(status, 200);
    } catch (const BackendFunctionException& e) {
      EXPECT_EQ(e.status(), 502);
      body = e.body();
    }
    ASSERT_TRUE(body.is_string());
    // QString::fromUtf8 puts replacement characters where the bytes are not UTF-8, and the body
    // has to hold that same text.
    EXPECT_EQ(QString::fromStdString(body.get<std::string>()), QString::fromUtf8(page));
    // By default dump throws on a string that is not valid UTF-8, so this would fail if the raw
    // bytes had been kept in the body.
    EXPECT_NO_THROW((void)body.dump());
  }
}

TEST_F(HttpHostedBackendClientTest, FaultsArriveAsTheirKinds) {
  auto backend = client(token, 300ms);
  // Each fault is used up by one request to notes, so it is injected right before the call it is
  // meant for, and the last select of the test meets none.
  peer.injectFault({PeerFault::Kind::serverError, "notes"});
  EXPECT_EQ(failure<BackendRestException>(backend->select(TableQuery("notes"))).status(), 503);
  peer.injectFault({PeerFault::Kind::unauthorized, "notes"});
  EXPECT_EQ(failure<BackendRestException>(backend->select(TableQuery("notes"))).restCode(), "PGRST301");
  peer.injectFault({PeerFault::Kind::drop, "notes"});
  const auto dropped = failure<HttpTransportException>(backend->select(TableQuery("notes")));
  // Shown to the user as a network error.
  EXPECT_EQ(AppErrorClassifier::classify(QString::fromUtf8(dropped.what())), AppErrorKind::network);
  // Here the peer stores the row and then drops the connection. The caller sees a transport error
  // although the write took effect, so such an error does not prove that nothing was written.
  peer.injectFault({PeerFault::Kind::dropAfterApply, "notes"});
  (void)failure<HttpTransportException>(backend->insert("notes", BackendJson{{"id", "kept"}}));
  EXPECT_TRUE(peer.row("notes", "kept"));
  // The delay of 1500 ms is five times the client's 300 ms limit, so the client gives up first.
  peer.injectFault({PeerFault::Kind::delay, "notes", {}, 1, 1500ms});
  const auto late = failure<HttpTimeoutException>(backend->select(TableQuery("notes")));
  EXPECT_EQ(AppErrorClassifier::classify(QString::fromUtf8(late.what())), AppErrorKind::network);
  // The connection still serves the next request.
  EXPECT_EQ(awaitValue(backend->select(TableQuery("notes").eq("id", "kept"))).size(), 1u);
}

}  // namespace

namespace {

// Covers the step before the client tests: a URL given to initialize makes client() return one
// that speaks HTTP. initialize has to come first, as client() throws without it.
TEST(HostedBackendTest, AConfiguredUrlSpeaksHttpWithTheAnonymousKeyAndToken) {
  BackendPeer peer;
  peer.addTable({"notes", {"id"}});
  peer.putRows("notes", BackendJson{{"id", "n1"}});
  const QString token = peer.addAccount({"uid-1", "one@example.com", true});
  HostedBackend backend;
  backend.initialize(peer.url(), peer.anonKey(), peerTokenProvider(token));
  EXPECT_EQ(awaitValue(backend.client().select(TableQuery("notes"))).size(), 1u);
  EXPECT_EQ(peer.requests().last().headers.value("authorization"), "Bearer " + token.toUtf8());
}

}  // namespace
