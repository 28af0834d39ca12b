// The chat state holder over the real repository (the proxy peer and a
// migrated account file), with scripted tools: the state sequences of a
// turn, the tool loop and its cap, decisions, session switches and the
// local summaries of tool results.
#include "features/ai_assistant/presentation/bloc/chat_cubit.h"

#include "core/database/daos/chat_messages_dao.h"
#include "core/platform/http_client.h"
#include "features/ai_assistant/data/datasources/ai_assistant_remote_data_source.h"
#include "features/ai_assistant/data/datasources/chat_local_data_source.h"
#include "features/ai_assistant/data/repositories/ai_assistant_repository_impl.h"
#include "features/ai_assistant/domain/tools/tool_registry.h"
#include "features/ai_assistant/domain/usecases/send_chat_message_use_case.h"

#include "../../core/startup/fake_identity_service.h"
#include "ai_proxy_peer.h"
#include "backend_peer.h"
#include "schema_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::AiProxyPeer;
using Json = nlohmann::ordered_json;

// Drives the state holder through its public calls while everything below it is real except the
// tools. A test queues proxy answers in the order they will be asked for, calls the cubit, lets
// settle() run the event loop, and then compares three records: states for what was emitted, ran
// for the tools executed, and proxy.bodies() for what was sent.
class ChatCubitTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = std::shared_ptr<AppDatabase>(open());
    auto local = std::make_shared<ChatLocalDataSourceImpl>(std::shared_ptr<ChatMessagesDao>(db, &db->chatMessagesDao()));
    const QString token = peer.addAccount({u"uid-c"_s, u"c@example.com"_s, true});
    identity.user = testing::FakeIdentityService::userWithUid(u"uid-c"_s);
    identity.token = token;
    AiAssistantRemoteDataSourceImpl::Dependencies deps;
    deps.http = std::make_shared<HttpClient>();
    const QUrl url = peer.url();
    deps.backendUrl = [url] { return url; };
    deps.identity = [this] { return &identity; };
    // Shorter than the 8 seconds settle() allows, so a request that gets no answer can fail and
    // show its state before settle() gives up.
    deps.timeLimit = 5s;
    repository = std::make_shared<AiAssistantRepositoryImpl>(
        std::make_shared<AiAssistantRemoteDataSourceImpl>(std::move(deps)), local);
  }

  // Builds the cubit with a scripted executor and subscribes before returning it, so states
  // emitted by later calls are collected. The first test counts one state after loadHistory(),
  // which shows that subscribing does not replay the initial one. There is a single subscription
  // member, so a second call in the same test would replace the first listener.
  std::unique_ptr<ChatCubit> makeCubit() {
    ChatCubit::Dependencies deps;
    deps.sendMessage = std::make_shared<SendChatMessageUseCase>(repository);
    deps.executeTool = std::make_shared<ExecuteToolUseCase>(
        [this](const ToolCall& call) {
          // Recorded before the result is built, so ran holds the executed calls in order. The
          // scripted tool succeeds every time, and its two keys, status and tool, are what the
          // local summary test later expects to read.
          ran.push_back(call);
          Json r = Json::object();
          r["status"] = "success";
          r["tool"] = call.name.toStdString();
          return ToolResult::success(r, call.id, call.name);
        },
        [](const ToolCall& call) {
          std::vector<std::pair<QString, QString>> out;
          // Only student_id is given a readable name, and the same one whatever the id is; calls
          // without that argument get no details.
          if (call.arguments.contains("student_id")) out.emplace_back(u"student_id"_s, u"أحمد علي"_s);
          return out;
        });
    // The same repository goes to the cubit and to the send use case, so tests can read through it
    // what a turn has stored.
    deps.repository = repository;
    auto cubit = std::make_unique<ChatCubit>(std::move(deps));
    subscription = cubit->listen([this](const ChatState& s) { states.push_back(s); });
    return cubit;
  }

  /// Runs events until the state holder shows no loading and no request is
  /// in flight (or the time runs out).
  void settle(ChatCubit& cubit) {
    QElapsedTimer t;
    t.start();
    // Pending and error states count as settled too, since only ChatLoaded carries the loading
    // flag. Running out of time is not reported here; the assertions after the call have to catch
    // it.
    while (t.elapsed() < 8000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      const auto* loaded = std::get_if<ChatLoaded>(&cubit.state());
      if (!loaded || !loaded->isLoading) {
        // Give a reply already on its way a moment to land.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The state is fetched again because handling events may have replaced the one loaded
        // pointed into.
        const auto* again = std::get_if<ChatLoaded>(&cubit.state());
        if (!again || !again->isLoading) return;
      }
    }
  }

  // Works for any kind of state, so a test can compare the conversation without first knowing
  // whether it is loaded, pending or failed.
  static std::vector<QString> contents(const ChatState& s) {
    std::vector<QString> out;
    for (const ChatMessage& m : chatStateMessages(s)) out.push_back(m.content);
    return out;
  }

  std::shared_ptr<AppDatabase> db;
  testing::BackendPeer peer;
  AiProxyPeer proxy{peer};
  testing::FakeIdentityService identity;
  std::shared_ptr<AiAssistantRepositoryImpl> repository;
  std::vector<ToolCall> ran;
  std::vector<ChatState> states;
  // Declared after states, so it is destroyed before the vector its listener writes to.
  Subscription subscription;
};

TEST_F(ChatCubitTest, ATurnStoresTheTrimmedTextShowsLoadingThenTheReply) {
  auto cubit = makeCubit();
  EXPECT_TRUE(std::holds_alternative<ChatInitial>(cubit->state()));
  cubit->loadHistory();
  cubit->sendMessage(u"   "_s);
  // The one state comes from loadHistory(); text of spaces alone emits nothing.
  EXPECT_EQ(states.size(), 1u);
  proxy.answer(AiProxyPeer::message(u"أهلاً بيك"_s));
  cubit->sendMessage(u"  مرحبا  "_s);
  settle(*cubit);
  // History, then the question with loading on, then the reply with loading off: one turn adds
  // exactly two states.
  ASSERT_EQ(states.size(), 3u);
  const auto& loading = std::get<ChatLoaded>(states[1]);
  EXPECT_TRUE(loading.isLoading);
  EXPECT_EQ(contents(states[1]), (std::vector<QString>{u"مرحبا"_s}));
  const auto& done = std::get<ChatLoaded>(states[2]);
  EXPECT_FALSE(done.isLoading);
  EXPECT_EQ(contents(states[2]), (std::vector<QString>{u"مرحبا"_s, u"أهلاً بيك"_s}));
  // The session appears in the list only now that it has a stored message.
  EXPECT_EQ(done.sessions.size(), 1u);
  EXPECT_EQ(proxy.bodies().front()["new_message"], "مرحبا");
  // Both are stored under the current session, the reply with its new id.
  const std::vector<ChatMessage> stored = repository->getMessages(cubit->currentSessionId());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_FALSE(stored[1].id.isEmpty());
}

TEST_F(ChatCubitTest, SafeToolsRunInALoopAndTheTurnShowsOnceAtTheEnd) {
  auto cubit = makeCubit();
  cubit->loadHistory();
  // Each tool answer makes the cubit run the tool and send another request, so these four replies
  // are used up one per request: three tool rounds and a closing text.
  proxy.answer(AiProxyPeer::toolCall(u"t1"_s, u"get_all_groups"_s, Json::object()));
  // The proxy's own level is ignored: the table says safe.
  proxy.answer(AiProxyPeer::toolCall(u"t2"_s, u"get_today_sessions"_s, Json::object(), {}, u"destructive"_s));
  proxy.answer(AiProxyPeer::toolCall(u"t3"_s, u"get_overdue_payments"_s, Json::object()));
  proxy.answer(AiProxyPeer::message(u"خلصت"_s));
  cubit->sendMessage(u"اعرض"_s);
  settle(*cubit);
  ASSERT_EQ(ran.size(), 3u);
  // Still three states: the rounds in between emit nothing, so the loading state stays until the
  // final reply.
  ASSERT_EQ(states.size(), 3u);
  // The three empty texts are the assistant replies that only asked for a tool; they remain part
  // of the conversation.
  EXPECT_EQ(contents(states[2]), (std::vector<QString>{u"اعرض"_s, u""_s, u""_s, u""_s, u"خلصت"_s}));
  ASSERT_EQ(proxy.bodies().size(), 4);
  EXPECT_EQ(proxy.bodies()[1]["tool_result"]["tool_call_id"], "t1");
  EXPECT_EQ(proxy.bodies()[3]["tool_result"]["tool_name"], "get_overdue_payments");
  // A tool-result round carries the whole conversation, ending with the asking reply.
  EXPECT_EQ(proxy.bodies()[3]["messages"].size(), 4u);
}

TEST_F(ChatCubitTest, ATurnStopsAfterEightToolRoundsWithANote) {
  auto cubit = makeCubit();
  cubit->loadHistory();
  // More tool calls are queued than the cap allows, so the turn can end only because of the cap
  // and not because the proxy ran out of them.
  for (int i = 0; i < 12; ++i)
    proxy.answer(AiProxyPeer::toolCall(u"loop-"_s + QString::number(i), u"get_all_groups"_s, Json::object()));
  cubit->sendMessage(u"لف"_s);
  settle(*cubit);
  EXPECT_EQ(ran.size(), std::size_t(ChatCubit::kMaxToolRounds));
  // One request for the question plus one per tool round: with a cap of eight that is nine. The
  // ninth reply asks for a tool again, and that call is not run.
  EXPECT_EQ(proxy.bodies().size(), 1 + ChatCubit::kMaxToolRounds);
  const auto& last = std::get<ChatLoaded>(cubit->state());
  EXPECT_FALSE(last.isLoading);
  EXPECT_EQ(last.messages.back().content, u"توقفت لأن الطلب احتاج خطوات كتير. جرّب تقسمه لطلبات أصغر."_s);
}

TEST_F(ChatCubitTest, AConfirmCallWaitsWithNamesAndConfirmingRunsExactlyThatCall) {
  auto cubit = makeCubit();
  cubit->loadHistory();
  Json args = Json::object();
  args["student_id"] = "st-1";
  // The proxy labels this call safe, yet it must wait as destructive: the level comes from the
  // app's own table, not from the reply.
  proxy.answer(AiProxyPeer::toolCall(u"d1"_s, u"delete_student"_s, args, {}, u"safe"_s));
  proxy.answer(AiProxyPeer::message(u"اتحذف"_s));
  cubit->sendMessage(u"احذف أحمد"_s);
  settle(*cubit);
  ASSERT_TRUE(ran.empty());
  const auto* pending = std::get_if<ChatToolPending>(&cubit->state());
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->pendingToolCall.riskLevel, ToolRiskLevel::destructive);
  EXPECT_EQ(pending->details, (std::vector<ToolArgumentDisplay>{{u"student_id"_s, u"أحمد علي"_s}}));
  // Same tool and arguments, different id. The confirmation has to match the waiting call by id
  // too, so this one is ignored.
  ToolCall other = pending->pendingToolCall;
  other.id = u"forged"_s;
  cubit->confirmToolExecution(other);
  EXPECT_TRUE(ran.empty());
  // The ignored confirmation left the state as it was, so pending still points into the current
  // state.
  cubit->confirmToolExecution(pending->pendingToolCall);
  settle(*cubit);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].id, u"d1"_s);
  // The arguments reach the tool unchanged: the readable name is for display only, and the tool
  // still gets st-1.
  EXPECT_EQ(ran[0].arguments, args);
  EXPECT_EQ(contents(cubit->state()).back(), u"اتحذف"_s);
}

TEST_F(ChatCubitTest, AnUnknownToolWaitsForConsentWhateverTheProxySays) {
  auto cubit = makeCubit();
  cubit->loadHistory();
  proxy.answer(AiProxyPeer::toolCall(u"u1"_s, u"format_disk"_s, Json::object(), {}, u"safe"_s));
  cubit->sendMessage(u"x"_s);
  settle(*cubit);
  const auto* pending = std::get_if<ChatToolPending>(&cubit->state());
  ASSERT_NE(pending, nullptr);
  // A name the app's table does not hold gets confirm, neither the safe level the proxy claims nor
  // destructive.
  EXPECT_EQ(pending->pendingToolCall.riskLevel, ToolRiskLevel::confirm);
  EXPECT_TRUE(ran.empty());
}

TEST_F(ChatCubitTest, EveryCallOfAReplyIsAnsweredInOrder) {
  auto cubit = makeCubit();
  cubit->loadHistory();
  // One reply with two calls: the first is safe and can run at once, the second needs consent. The
  // turn has to hold the first result until the second is decided.
  Json body = Json::parse(R"({"role":"assistant","content":"","tool_calls":[
      {"id":"a","name":"get_all_groups","arguments":{}},
      {"id":"b","name":"add_student","arguments":{"name":"سارة"}}]})");
  proxy.answer(AiProxyPeer::json(body));
  proxy.answer(AiProxyPeer::message(u"تم الاتنين"_s));
  cubit->sendMessage(u"اعمل الاتنين"_s);
  settle(*cubit);
  ASSERT_EQ(ran.size(), 1u);
  const auto* pending = std::get_if<ChatToolPending>(&cubit->state());
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->pendingToolCall.id, u"b"_s);
  cubit->rejectToolExecution(pending->pendingToolCall);
  settle(*cubit);
  // Two requests in all: the question, and a single round that carries both answers. Nothing was
  // sent when the first tool finished.
  ASSERT_EQ(proxy.bodies().size(), 2);
  const Json round = proxy.bodies()[1];
  // The first answer travels as a tool message, the last as the result.
  EXPECT_EQ(round["messages"].back()["role"], "tool");
  // The content of a tool message is itself JSON in a string, so the id is looked for as text.
  EXPECT_NE(round["messages"].back()["content"].get<std::string>().find("\"tool_call_id\":\"a\""), std::string::npos);
  EXPECT_EQ(round["tool_result"]["tool_call_id"], "b");
  // A refusal is reported to the proxy as a result with status cancelled, so the assistant can
  // answer it, as it does here.
  EXPECT_EQ(round["tool_result"]["result"]["status"], "cancelled");
  EXPECT_EQ(contents(cubit->state()).back(), u"تم الاتنين"_s);
  // Tool results are never stored.
  for (const ChatMessage& m : repository->getMessages(cubit->currentSessionId())) EXPECT_NE(m.role, ChatRole::tool);
}

TEST_F(ChatCubitTest, CancellingWhileTheProxyIsUnreachableAddsTheCancelNote) {
  auto cubit = makeCubit();
  cubit->loadHistory();
  proxy.answer(AiProxyPeer::toolCall(u"p1"_s, u"add_student"_s, Json::parse(R"({"name":"x"})")));
  cubit->sendMessage(u"ضيف"_s);
  settle(*cubit);
  // Copied, because the state that holds the call is replaced once it is decided.
  const ToolCall call = std::get<ChatToolPending>(cubit->state()).pendingToolCall;
  testing::PeerFault drop{testing::PeerFault::Kind::drop};
  drop.pathContains = u"ai-assistant-proxy"_s;
  // Injected only after the first reply has arrived: the question must succeed so that there is a
  // call to reject, and only the cancelled result is lost.
  peer.injectFault(drop);
  cubit->rejectToolExecution(call);
  settle(*cubit);
  const auto& loaded = std::get<ChatLoaded>(cubit->state());
  EXPECT_FALSE(loaded.isLoading);
  // The lost send does not become an error state. The user's decision stands, and a fixed note
  // closes the turn.
  EXPECT_EQ(loaded.messages.back().content, u"تم إلغاء العملية."_s);
}

TEST_F(ChatCubitTest, AFailedResultSendLeavesALocalSummary) {
  auto cubit = makeCubit();
  cubit->loadHistory();
  proxy.answer(AiProxyPeer::toolCall(u"g1"_s, u"get_all_groups"_s, Json::object()));
  // The first answer lets the tool run; the second fails the request that carries its result back.
  proxy.answer(AiProxyPeer::raw(500, ""));
  cubit->sendMessage(u"المجموعات"_s);
  settle(*cubit);
  const auto& loaded = std::get<ChatLoaded>(cubit->state());
  // The tool has already done its work, so the turn ends with its result written as key and value
  // lines instead of an error. The two lines are the keys set by the scripted executor.
  EXPECT_EQ(loaded.messages.back().content, u"status: success\ntool: get_all_groups"_s);
}

TEST_F(ChatCubitTest, ASendFailureIsAnErrorThatDismissesBackToTheConversation) {
  auto cubit = makeCubit();
  cubit->loadHistory();
  // The error code in the body selects the wording shown, so the user sees neither the status
  // number nor the raw code.
  proxy.answer(AiProxyPeer::raw(429, R"({"error_code":"RATE_LIMITED"})"));
  cubit->sendMessage(u"سؤال"_s);
  settle(*cubit);
  const auto* error = std::get_if<ChatError>(&cubit->state());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->errorMessage, u"الخدمة مشغولة حالياً، حاول مرة أخرى بعد لحظات"_s);
  // The question was added before the request, so it is still in the conversation under the error
  // and after it is dismissed.
  EXPECT_EQ(contents(cubit->state()), (std::vector<QString>{u"سؤال"_s}));
  cubit->dismissError();
  const auto& loaded = std::get<ChatLoaded>(cubit->state());
  EXPECT_FALSE(loaded.isLoading);
  EXPECT_EQ(contents(cubit->state()), (std::vector<QString>{u"سؤال"_s}));
  const std::size_t before = states.size();
  cubit->dismissError();
  // With no error showing, dismissing does nothing, not even emit the same state again.
  EXPECT_EQ(states.size(), before);
}

TEST_F(ChatCubitTest, ALateReplyAfterASessionSwitchStaysWithItsOwnSession) {
  auto cubit = makeCubit();
  cubit->loadHistory();
  const QString first = cubit->currentSessionId();
  // The delay keeps the request in flight while the session is switched, so the reply arrives when
  // another conversation is on screen.
  proxy.answerLate(600ms);
  proxy.answer(AiProxyPeer::message(u"رد متأخر"_s));
  cubit->sendMessage(u"سؤال قديم"_s);
  cubit->startNewSession();
  const QString second = cubit->currentSessionId();
  ASSERT_NE(first, second);
  QElapsedTimer t;
  t.start();
  // settle() would not do here: the new session is not loading, so it could return before the late
  // reply. The loop instead waits until the first session holds two stored messages, the question
  // and the reply, or three seconds pass.
  while (t.elapsed() < 3000 && repository->getMessages(first).size() < 2)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  const auto& shown = std::get<ChatLoaded>(cubit->state());
  EXPECT_EQ(shown.currentSessionId, second);
  // The reply is stored under the session that asked, but must neither show up in the current one
  // nor leave its loading flag on.
  EXPECT_TRUE(shown.messages.empty());
  EXPECT_FALSE(shown.isLoading);
  const std::vector<ChatMessage> old = repository->getMessages(first);
  ASSERT_EQ(old.size(), 2u);
  EXPECT_EQ(old[1].content, u"رد متأخر"_s);
  EXPECT_TRUE(repository->getMessages(second).empty());
  // Loading the first session again reads the late reply from storage.
  cubit->loadSession(first);
  EXPECT_EQ(contents(cubit->state()), (std::vector<QString>{u"سؤال قديم"_s, u"رد متأخر"_s}));
}

TEST_F(ChatCubitTest, AClosedHolderEmitsNothingMore) {
  auto cubit = makeCubit();
  cubit->loadHistory();
  proxy.answerLate(300ms);
  cubit->sendMessage(u"x"_s);
  cubit->close();
  // Counted after close(), so the loading state emitted by the send is allowed and only later ones
  // fail the test.
  const std::size_t before = states.size();
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(states.size(), before);
}

struct FallbackCase {
  // Becomes the suffix of the test name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* tool;
  // JSON text, parsed when the case runs.
  const char* result;
  bool isError;
  QString expected;
};

class ChatCubitFallbackTest : public ::testing::TestWithParam<FallbackCase> {};

// The summary is a static function of the call and its result, so these cases need no cubit,
// database or peer.
TEST_P(ChatCubitFallbackTest, SummarisesTheResult) {
  const FallbackCase& p = GetParam();
  ToolCall call{u"c"_s, QString::fromLatin1(p.tool), Json::object(), ToolRiskLevel::safe};
  ToolResult r{u"c"_s, call.name, Json::parse(p.result), p.isError};
  EXPECT_EQ(ChatCubit::buildToolResultFallback(call, r), p.expected);
}

// The order of precedence shows in the cases. A count wins over the list beside it: 3 is reported
// although students has one entry. Without a count the list is measured, so two groups give 2 and
// an empty list has its own text. A name fills the sentences for add_student and create_group, and
// a message is trimmed. Of six plain keys four are printed: d is null and dropped, and f is left
// out. Nested values are written without quotes, as in {m: {k: 1}}.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChatCubitFallbackTest,
    ::testing::Values(
        FallbackCase{"count", "search_student", R"({"count":3,"students":[{"id":"a"}]})", false,
                     u"تم العثور على 3 نتيجة."_s},
        FallbackCase{"empty_list", "search_student", R"({"students":[]})", false, u"لا توجد نتائج حالياً."_s},
        FallbackCase{"list", "get_all_groups", R"({"groups":[{},{}]})", false, u"تم العثور على 2 نتيجة."_s},
        FallbackCase{"added", "add_student", R"({"status":"success","student_id":"x","name":"منى"})", false,
                     u"تمت إضافة الطالب منى بنجاح."_s},
        FallbackCase{"group", "create_group", R"({"status":"success","group_id":"g","name":"الأول"})", false,
                     u"تم إنشاء المجموعة الأول بنجاح."_s},
        FallbackCase{"message", "check_schedule_conflicts", R"({"has_conflict":false,"message":" متاح "})", false,
                     u"متاح"_s},
        FallbackCase{"error_text", "x", R"({"error":"مش موجود"})", true, u"حصل خطأ: مش موجود"_s},
        FallbackCase{"error_message", "x", R"({"message":"رفض"})", true, u"رفض"_s},
        FallbackCase{"error_empty", "x", R"({})", true, u"حصل خطأ أثناء تنفيذ العملية."_s},
        FallbackCase{"error_other", "x", R"({"code":7})", true, u"حصل خطأ: {code: 7}"_s},
        FallbackCase{"success_flag", "x", R"({"success":true,"items":null})", false, u"تمت العملية بنجاح."_s},
        FallbackCase{"six_keys", "x", R"({"a":1,"b":"two","c":true,"d":null,"e":"5","f":"6"})", false,
                     u"a: 1\nb: two\nc: true\ne: 5"_s},
        FallbackCase{"nested_only", "x", R"({"m":{"k":1}})", false, u"{m: {k: 1}}"_s},
        FallbackCase{"empty", "x", R"({})", false, u"تمت العملية بنجاح."_s}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvi
