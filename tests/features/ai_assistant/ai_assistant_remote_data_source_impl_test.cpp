// The hosted AI proxy client against the proxy peer, signed in through the
// identity service's own emulator when scripts/test runs it (else the local
// identity service): the bodies and headers sent, every row of the failure
// table, the reading of replies and the time limit.
#include "features/ai_assistant/data/datasources/ai_assistant_remote_data_source.h"

#include "core/platform/future_support.h"
#include "core/platform/http_client.h"
#include "core/platform/local_identity_service.h"
#include "core/platform/rest_identity_service.h"
#include "core/platform/secure_store.h"
#include "features/ai_assistant/data/models/chat_message_model.h"
#include "features/ai_assistant/domain/tools/tool_definitions.h"

#include "ai_proxy_peer.h"
#include "backend_peer.h"
#include "test_support.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::AiProxyPeer;
using testing::PeerJson;

/// A signed-in identity: the emulator's when it runs, else a local account.
struct SignedInIdentity {
  // Declared before the service so that it is destroyed after it: the secrets or accounts file
  // that the service is given lies in this directory.
  testing::TempDir dir;
  std::unique_ptr<IdentityService> service;
  QString token;

  // Picks a service, starts it, makes an account and keeps that account's token. Creating the
  // account also signs it in, so idToken needs no separate sign-in call. The checks are EXPECT
  // because ASSERT returns from the function, which a constructor does not allow; SetUp then stops
  // a test whose token came out empty.
  SignedInIdentity() {
    const QString emulator = qEnvironmentVariable("QUORVI_AUTH_EMULATOR");
    // An unset variable and an empty one read the same here, and both lead to the local service.
    if (!emulator.isEmpty()) {
      service = std::make_unique<RestIdentityService>(
          RestIdentityEndpoints::emulator(emulator, u"fake-api-key"_s),
          std::make_shared<FileSecureStore>(dir.filePath(u"secrets.json"_s)));
    } else {
      service = std::make_unique<LocalIdentityService>(dir.filePath(u"accounts.json"_s), 1000);
    }
    EXPECT_TRUE(testing::waitForFuture(service->initializeApp({}), 10s));
    // Ten hex digits of a fresh UUID give each fixture its own address, so accounts left in an
    // emulator by earlier tests do not collide with this one.
    const QString email = u"ai-"_s + QUuid::createUuid().toString(QUuid::Id128).left(10) + u"@example.com"_s;
    auto created = service->createUserWithEmailAndPassword(email, u"secret-pass"_s);
    EXPECT_TRUE(testing::waitForFuture(created, 10s));
    auto t = service->idToken(false);
    EXPECT_TRUE(testing::waitForFuture(t, 10s));
    token = t.result();
  }
};

// Joins a signed-in identity to a backend peer with the AI proxy on it. A test sets the proxy's
// answer first, then calls through client(), then reads back what the proxy received.
class AiAssistantRemoteDataSourceImplTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(identity.token.isEmpty());
    // A copy, so that the resolver holds its own string and does not reach back into the fixture.
    const QString known = identity.token;
    // Only this fixture's token maps to an account. For another token the resolver gives nullopt,
    // which the proxy turns into a refusal.
    peer.setTokenResolver([known](const QString& t) -> std::optional<testing::PeerAccount> {
      if (t != known) return std::nullopt;
      return testing::PeerAccount{u"uid-ai"_s, u"ai@example.com"_s, true};
    });
  }

  // Builds a client pointed at the peer, by default as the fixture's own user. A service passed as
  // who is held as a bare pointer, so it must outlive the client and its pending call.
  std::unique_ptr<AiAssistantRemoteDataSourceImpl> client(std::chrono::milliseconds limit = 90s,
                                                          IdentityService* who = nullptr) {
    AiAssistantRemoteDataSourceImpl::Dependencies deps;
    deps.http = http;
    const QUrl url = peer.url();
    deps.backendUrl = [url] { return url; };
    IdentityService* signedIn = who ? who : identity.service.get();
    deps.identity = [signedIn] { return signedIn; };
    deps.timeLimit = limit;
    deps.clock = [] { return QDateTime(QDate(2026, 1, 5), QTime(10, 0)); };
    return std::make_unique<AiAssistantRemoteDataSourceImpl>(std::move(deps));
  }

  /// The failure text of a finished call, or "<value>".
  static QString failureText(QFuture<ChatMessage> f) {
    EXPECT_TRUE(testing::waitForFuture(f, 10s));
    try {
      // The stored exception is thrown again so that the handlers can sort it by type. A proxy
      // failure gives its bare message; another exception gets the "<other: " prefix, so it cannot
      // pass for an expected text.
      if (auto e = futureException(f)) std::rethrow_exception(e);
    } catch (const ChatProxyFailure& failure) {
      return failure.failure().message();
    } catch (const std::exception& e) {
      return u"<other: "_s + QString::fromUtf8(e.what()) + u">"_s;
    }
    return u"<value>"_s;
  }

  static ChatMessage valueOf(QFuture<ChatMessage> f) {
    EXPECT_TRUE(testing::waitForFuture(f, 10s));
    EXPECT_FALSE(futureException(f));
    // If the call failed, result() throws the stored exception again, so the test ends here
    // instead of going on with an empty message.
    return f.result();
  }

  // Passing calls turns the message into an assistant one, and an empty list counts as passed:
  // std::vector<ToolCall>{} gives the assistant role with zero calls, while leaving the argument
  // out gives the user role with no list.
  static ChatMessage userMessage(const QString& text, std::optional<std::vector<ToolCall>> calls = std::nullopt) {
    ChatMessage m;
    m.id = u"m-"_s + text;
    m.sessionId = u"s-1"_s;
    m.role = calls ? ChatRole::assistant : ChatRole::user;
    m.content = text;
    m.toolCalls = std::move(calls);
    m.createdAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    return m;
  }

  // Order matters from here on: the proxy is built on the peer, so the peer must be declared
  // before it and is destroyed after it.
  SignedInIdentity identity;
  testing::BackendPeer peer;
  AiProxyPeer proxy{peer};
  std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>();
};

// The history covers three shapes: a user message, an assistant message with one call, and an
// assistant message with an empty call list. The last must still send "tool_calls":[], while the
// first must leave the key out.
TEST_F(AiAssistantRemoteDataSourceImplTest, SendMessagePostsTheExactBodyWithOnlyItsTwoHeaders) {
  auto c = client();
  ToolCall call{u"c1"_s, u"search_student"_s, PeerJson::parse(R"({"query":"أحمد"})"), ToolRiskLevel::safe};
  const std::vector<ChatMessage> history = {userMessage(u"مرحبا"_s), userMessage(u""_s, std::vector<ToolCall>{call}),
                                            userMessage(u"بدون"_s, std::vector<ToolCall>{})};
  proxy.answer(AiProxyPeer::message(u"أهلاً"_s));
  const ChatMessage reply = valueOf(c->sendMessage(history, u"  سؤال  "_s));
  EXPECT_EQ(reply.content, u"أهلاً"_s);
  EXPECT_EQ(reply.role, ChatRole::assistant);

  // ASSERT, because front() on an empty list would be undefined.
  ASSERT_EQ(proxy.requests().size(), 1);
  const testing::PeerRequest r = proxy.requests().front();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, QString::fromLatin1(AiProxyPeer::kPath));
  EXPECT_EQ(r.headers.value("content-type"), "application/json");
  EXPECT_EQ(r.headers.value("authorization"), "Bearer " + identity.token.toUtf8());
  EXPECT_FALSE(r.headers.contains("apikey"));

  PeerJson expected = PeerJson::object();
  expected["messages"] = PeerJson::parse(
      R"([{"role":"user","content":"مرحبا"},)"
      R"({"role":"assistant","content":"","tool_calls":[{"id":"c1","name":"search_student","arguments":{"query":"أحمد"}}]},)"
      R"({"role":"assistant","content":"بدون","tool_calls":[]}])");
  // The question was passed with two spaces on either side; the client trims it before sending.
  expected["new_message"] = "سؤال";
  expected["tools"] = ToolDefinitions::declarations();
  ASSERT_EQ(proxy.bodies().size(), 1);
  // Comparing the dumped text checks the order of the keys as well as their values, so a reordered
  // body fails too.
  EXPECT_EQ(proxy.bodies().front().dump(), expected.dump());
}

// A tool result goes out in place of a new message: the key list below has tool_result and no
// new_message, with the history and the tools still sent.
TEST_F(AiAssistantRemoteDataSourceImplTest, SendToolResultPostsTheResultObject) {
  auto c = client();
  PeerJson result = PeerJson::object();
  result["count"] = 2;
  result["students"] = PeerJson::array();
  proxy.answer(AiProxyPeer::message(u"تم"_s));
  (void)valueOf(c->sendToolResult({userMessage(u"q"_s)}, ToolResult::success(result, u"c9"_s, u"search_student"_s)));
  ASSERT_EQ(proxy.bodies().size(), 1);
  const PeerJson body = proxy.bodies().front();
  std::vector<std::string> keys;
  for (const auto& [k, v] : body.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"messages", "tool_result", "tools"}));
  // The keys are expected in the order they were inserted, not alphabetically: tool_call_id comes
  // before result, and is_error is last.
  EXPECT_EQ(body["tool_result"].dump(),
            R"({"tool_call_id":"c9","tool_name":"search_student","result":{"count":2,"students":[]},"is_error":false})");
}

// One row of the failure table: the reply the proxy gives and the text the user must then see.
struct StatusCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  int status;
  QByteArray body;
  QByteArray contentType;
  QString expected;
};

// Adds the row to the common fixture. Each row runs as a test of its own, with a fresh identity
// and fresh peers.
class AiAssistantRemoteDataSourceImplStatusTest : public AiAssistantRemoteDataSourceImplTest,
                                                  public ::testing::WithParamInterface<StatusCase> {};

TEST_P(AiAssistantRemoteDataSourceImplStatusTest, EachReplyGivesItsText) {
  const StatusCase& p = GetParam();
  proxy.answer(AiProxyPeer::raw(p.status, p.body, p.contentType));
  EXPECT_EQ(failureText(client()->sendMessage({}, u"hi"_s)), p.expected);
}

// The rows fix which text wins. A text found in the body beats the status default and is trimmed:
// " bad body " shows as "bad body". It may sit in message, error, error.message or content, and a
// lone error_code such as MODEL_DOWN is shown as it is. RATE_LIMITED is the exception: its fixed
// text beats "slow down". 500 and 503 count as the assistant's service, 501 as the server. Only
// 200 is a success, so 201 fails with its content as the text, and a 200 that cannot be read fails
// with one of three texts.
INSTANTIATE_TEST_SUITE_P(
    FailureTable, AiAssistantRemoteDataSourceImplStatusTest,
    ::testing::Values(
        StatusCase{"bad_request_default", 400, "", "application/json", u"الطلب المرسل للمساعد غير صالح"_s},
        StatusCase{"bad_request_parsed", 400, R"({"message":" bad body "})", "application/json", u"bad body"_s},
        StatusCase{"unauthorized_default", 401, "", "application/json", u"انتهت صلاحية الجلسة — سجل دخول تاني"_s},
        StatusCase{"unauthorized_nested", 401, R"({"error":{"message":"token revoked"}})", "application/json",
                   u"token revoked"_s},
        StatusCase{"rate_limited_code_wins", 429, R"({"error":"slow down","error_code":"RATE_LIMITED"})",
                   "application/json", u"الخدمة مشغولة حالياً، حاول مرة أخرى بعد لحظات"_s},
        StatusCase{"rate_default", 429, "", "application/json", u"عدد الرسائل تخطى الحد المسموح — جرب تاني بعد دقيقة"_s},
        StatusCase{"rate_parsed", 429, R"({"error":"quota"})", "application/json", u"quota"_s},
        StatusCase{"service_503", 503, "", "application/json", u"حدث خطأ داخل خدمة المساعد الذكي (HTTP 503)"_s},
        StatusCase{"service_500_code", 500, R"({"error_code":"MODEL_DOWN"})", "application/json", u"MODEL_DOWN"_s},
        StatusCase{"server_501", 501, "", "application/json", u"حدث خطأ في الخادم (HTTP 501)"_s},
        StatusCase{"not_found_text", 404, "  no such function \n", "text/plain", u"no such function"_s},
        StatusCase{"created_is_no_success", 201, R"({"content":"x"})", "application/json", u"x"_s},
        StatusCase{"ok_not_json", 200, "<html>", "text/html", u"الخادم أرسل استجابة غير صالحة"_s},
        StatusCase{"ok_array", 200, "[1,2]", "application/json", u"استجابة غير صالحة من المساعد الذكي"_s},
        StatusCase{"ok_bad_time", 200, R"({"created_at":"yesterday"})", "application/json",
                   u"تعذر قراءة رد المساعد الذكي"_s},
        StatusCase{"ok_bad_arguments", 200, R"({"tool_calls":[{"id":"a","name":"x","arguments":"[1]"}]})",
                   "application/json", u"تعذر قراءة رد المساعد الذكي"_s},
        StatusCase{"ok_number_content", 200, R"({"content":5})", "application/json", u"تعذر قراءة رد المساعد الذكي"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiAssistantRemoteDataSourceImplTest, TheProxyRefusesAnUnknownTokenAndTheClientShowsItsText) {
  // A real signed-in user with a token of its own, kept in a separate accounts file. The client
  // therefore sends the request, and it is the proxy that refuses it.
  auto stranger = std::make_unique<LocalIdentityService>(identity.dir.filePath(u"other.json"_s), 1000);
  ASSERT_TRUE(testing::waitForFuture(stranger->initializeApp({}), 10s));
  ASSERT_TRUE(testing::waitForFuture(stranger->createUserWithEmailAndPassword(u"x@example.com"_s, u"secret-pass"_s), 10s));
  EXPECT_EQ(failureText(client(90s, stranger.get())->sendMessage({}, u"hi"_s)), u"Invalid JWT"_s);
  // The proxy keeps bodies only of requests it accepts, so a refused one leaves this list empty.
  EXPECT_TRUE(proxy.bodies().isEmpty());
}

// Two checks that come before the network: a service with no account in it, then a signed-in user
// whose backend address is empty.
TEST_F(AiAssistantRemoteDataSourceImplTest, WithoutASignedInUserOrABackendNothingIsSent) {
  auto nobody = std::make_unique<LocalIdentityService>(identity.dir.filePath(u"nobody.json"_s), 1000);
  ASSERT_TRUE(testing::waitForFuture(nobody->initializeApp({}), 10s));
  EXPECT_EQ(failureText(client(90s, nobody.get())->sendMessage({}, u"hi"_s)), u"يجب تسجيل الدخول أولاً"_s);

  AiAssistantRemoteDataSourceImpl::Dependencies deps;
  deps.http = http;
  // An empty address is how the client learns that there is no backend; isAvailable() is then
  // false and a call fails with kNoBackendText.
  deps.backendUrl = [] { return QUrl(); };
  IdentityService* signedIn = identity.service.get();
  deps.identity = [signedIn] { return signedIn; };
  AiAssistantRemoteDataSourceImpl local(std::move(deps));
  EXPECT_FALSE(local.isAvailable());
  EXPECT_EQ(failureText(local.sendMessage({}, u"hi"_s)), AiAssistantRemoteDataSourceImpl::kNoBackendText);
  // Looks at requests, not bodies, since a request that was sent and refused would show up only
  // here. The first client did have a working address, so this covers the sign-in check too.
  EXPECT_TRUE(proxy.requests().isEmpty());
}

TEST_F(AiAssistantRemoteDataSourceImplTest, AProxyThatNeverAnswersEndsInTheTransportTextAfterTheLimit) {
  proxy.answerLate(3s);
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(failureText(client(300ms)->sendMessage({}, u"hi"_s)), u"تعذر الاتصال بالخادم — تأكد من اتصالك بالإنترنت"_s);
  // The bound lies between the 300 ms limit and the 3 s answer: finishing under 2500 ms shows that
  // the limit ended the call and not the late reply.
  EXPECT_LT(timer.elapsed(), 2500);
}

// A connection closed without a reply reads the same to the user as one that ran out of time.
TEST_F(AiAssistantRemoteDataSourceImplTest, ADroppedConnectionIsTheTransportText) {
  proxy.answerNothing();
  EXPECT_EQ(failureText(client()->sendMessage({}, u"hi"_s)), u"تعذر الاتصال بالخادم — تأكد من اتصالك بالإنترنت"_s);
}

TEST_F(AiAssistantRemoteDataSourceImplTest, AnUnreadableReplyIsLoggedByLengthNeverItsBody) {
  testing::LogCapture log;
  // The body is valid JSON and fails only on created_at, a number where a time text is needed. The
  // content is thus at hand when the failure is logged, and the log may give its length but not
  // its words.
  proxy.answer(AiProxyPeer::raw(200, R"({"content":"سر الطالب","created_at":7})"));
  EXPECT_EQ(failureText(client()->sendMessage({}, u"hi"_s)), u"تعذر قراءة رد المساعد الذكي"_s);
  EXPECT_TRUE(log.contains(u"length="_s));
  EXPECT_FALSE(log.contains(u"سر الطالب"_s));
}

// The reply uses the alternative spellings: tool_name for name, arguments as a string holding
// JSON, and a charset after the content type. The string "{\"a\":1}" must come out as the object
// {"a":1}.
TEST_F(AiAssistantRemoteDataSourceImplTest, ReadsARepliesToolCallsAndCharset) {
  proxy.answer(AiProxyPeer::raw(
      200,
      R"({"id":"r1","session_id":"other","role":"assistant","content":"x","created_at":"2026-01-05T08:30:00.000",)"
      R"("tool_calls":[{"id":"t1","tool_name":"get_all_groups","arguments":"{\"a\":1}","risk_level":"safe"}]})",
      "application/json; charset=utf-8"));
  const ChatMessage m = valueOf(client()->sendMessage({}, u"hi"_s));
  EXPECT_EQ(m.id, u"r1"_s);
  EXPECT_EQ(m.sessionId, u"other"_s);
  // The time text has no zone, so it is read as local time, which is also what this QDateTime
  // constructor uses.
  EXPECT_EQ(m.createdAt, QDateTime(QDate(2026, 1, 5), QTime(8, 30)));
  ASSERT_TRUE(m.toolCalls);
  ASSERT_EQ(m.toolCalls->size(), 1u);
  EXPECT_EQ(m.toolCalls->front().name, u"get_all_groups"_s);
  EXPECT_EQ(m.toolCalls->front().arguments.dump(), R"({"a":1})");
  EXPECT_EQ(m.toolCalls->front().riskLevel, ToolRiskLevel::safe);
}

// Posts by hand, without the assistant client, to check the peer's own rules; the other tests lean
// on these refusals.
TEST(AiProxyPeerTest, RefusesWhatTheProxyRefuses) {
  testing::BackendPeer peer;
  AiProxyPeer proxy(peer);
  const QString token = peer.addAccount({u"uid-p"_s, u"p@example.com"_s, true});
  HttpClient http;
  const auto post = [&](const QByteArray& body, const QByteArray& bearer) {
    HttpRequest r;
    r.method = "POST";
    r.url = QUrl(peer.url().toString() + QString::fromLatin1(AiProxyPeer::kPath));
    r.headers = {{"Content-Type", "application/json"}};
    // With an empty bearer the header is left out altogether, so the first post tests a missing
    // token and the second a wrong one.
    if (!bearer.isEmpty()) r.headers.append({"Authorization", "Bearer " + bearer});
    r.body = body;
    auto f = http.send(r);
    EXPECT_TRUE(testing::waitForFuture(f, 10s));
    // An HTTP error arrives as an ordinary result with its status code, not as an exception, so
    // 401 and 400 can be read here.
    return f.result().statusCode;
  };
  const std::string tools = ToolDefinitions::declarations().dump();
  PeerJson twenty = ToolDefinitions::declarations();
  // Drops one declaration: the proxy takes only the full tool list, so a list one short is
  // answered with 400.
  twenty.erase(twenty.begin());
  const QByteArray ok = QByteArray::fromStdString(R"({"messages":[],"new_message":"x","tools":)" + tools + "}");
  EXPECT_EQ(post(ok, {}), 401);
  EXPECT_EQ(post(ok, "forged"), 401);
  EXPECT_EQ(post(QByteArray::fromStdString(R"({"new_message":"x","tools":)" + tools + "}"), token.toUtf8()), 400);
  EXPECT_EQ(post(QByteArray::fromStdString(R"({"messages":[],"new_message":"x","tools":)" + twenty.dump() + "}"),
                 token.toUtf8()),
            400);
  // A body must carry exactly one of new_message and tool_result. This one has both and the next
  // has neither; both get 400.
  EXPECT_EQ(post(QByteArray::fromStdString(R"({"messages":[],"new_message":"x","tool_result":{},"tools":)" + tools + "}"),
                 token.toUtf8()),
            400);
  EXPECT_EQ(post(QByteArray::fromStdString(R"({"messages":[],"tools":)" + tools + "}"), token.toUtf8()), 400);
  EXPECT_TRUE(proxy.bodies().isEmpty());
  EXPECT_EQ(post(ok, token.toUtf8()), 200);
  EXPECT_EQ(proxy.bodies().size(), 1);
  // Refused posts count as requests: two with 401, four with 400 and one accepted make seven.
  EXPECT_EQ(proxy.requests().size(), 7);
}

// The clock and the id maker are passed in, so the filled-in values can be foretold.
TEST(ChatMessageModelTest, FromJsonFillsWhatIsMissing) {
  const QDateTime now(QDate(2026, 1, 5), QTime(10, 0));
  int made = 0;
  // Counts its calls, so the number in an id shows how many ids had been made by then.
  const auto newId = [&made] { return u"new-"_s + QString::number(++made); };
  const auto clock = [now] { return now; };

  const ChatMessage empty = ChatMessageModel::fromJson(nlohmann::ordered_json::object(), clock, newId);
  EXPECT_EQ(empty.id, u"new-1"_s);
  EXPECT_EQ(empty.role, ChatRole::assistant);
  EXPECT_EQ(empty.content, u""_s);
  EXPECT_EQ(empty.sessionId, u""_s);
  EXPECT_FALSE(empty.toolCalls);
  EXPECT_EQ(empty.createdAt, now);

  const ChatMessage odd = ChatMessageModel::fromJson(
      nlohmann::ordered_json::parse(
          R"({"id":"  ","role":"system","tool_calls":[{"name":null,"tool_name":"x"},{"id":"b","risk_level":"weird"}]})"),
      clock, newId);
  // An id of blanks counts as missing and is replaced by a new one.
  EXPECT_EQ(odd.id, u"new-2"_s);
  // An unknown role becomes user, while a missing one, as in the empty object above, becomes
  // assistant.
  EXPECT_EQ(odd.role, ChatRole::user);
  ASSERT_EQ(odd.toolCalls->size(), 2u);
  // A null name counts as absent, so tool_name is used; with neither key, as in the second call,
  // the name is empty.
  EXPECT_EQ((*odd.toolCalls)[0].name, u"x"_s);
  // A risk level that is missing or unknown falls back to confirm, never to safe.
  EXPECT_EQ((*odd.toolCalls)[0].riskLevel, ToolRiskLevel::confirm);
  EXPECT_TRUE((*odd.toolCalls)[0].arguments.empty());
  EXPECT_EQ((*odd.toolCalls)[1].name, u""_s);
  EXPECT_EQ((*odd.toolCalls)[1].riskLevel, ToolRiskLevel::confirm);

  const ChatMessage none = ChatMessageModel::fromJson(nlohmann::ordered_json::parse(R"({"tool_calls":[]})"), clock, newId);
  // An empty list stays a list, apart from the absent one above, which leaves toolCalls unset.
  ASSERT_TRUE(none.toolCalls);
  EXPECT_TRUE(none.toolCalls->empty());
}

}  // namespace
}  // namespace quorvi
