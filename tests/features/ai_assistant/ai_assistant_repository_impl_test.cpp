// The chat history in a migrated account file and the repository over it
// and the proxy peer.
#include "features/ai_assistant/data/repositories/ai_assistant_repository_impl.h"

#include "core/database/daos/chat_messages_dao.h"
#include "core/platform/http_client.h"
#include "features/ai_assistant/data/datasources/ai_assistant_remote_data_source.h"
#include "features/ai_assistant/data/datasources/chat_local_data_source.h"
#include "features/ai_assistant/domain/usecases/send_chat_message_use_case.h"

#include "../../core/startup/fake_identity_service.h"
#include "ai_proxy_peer.h"
#include "backend_peer.h"
#include "schema_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::AiProxyPeer;

// Each test runs against a real account database and a peer that stands in for the backend. SetUp
// wires the layers bottom up: the DAO, the local source, the remote source with an identity the
// peer knows, then the repository over both. Tests queue replies on the proxy, call the repository
// or the use case, and read back either the stored rows or the request bodies the proxy recorded.
class AiAssistantRepositoryImplTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = std::shared_ptr<AppDatabase>(open());
    // This pointer aims at the DAO but shares ownership of the database, so the local source keeps
    // the whole database alive while it holds its DAO.
    local = std::make_shared<ChatLocalDataSourceImpl>(std::shared_ptr<ChatMessagesDao>(db, &db->chatMessagesDao()));
    const QString token = peer.addAccount({u"uid-r"_s, u"r@example.com"_s, true});
    identity.user = testing::FakeIdentityService::userWithUid(u"uid-r"_s);
    identity.token = token;
    AiAssistantRemoteDataSourceImpl::Dependencies deps;
    deps.http = std::make_shared<HttpClient>();
    const QUrl url = peer.url();
    // The URL is captured by value, but the identity below is reached through this, so the remote
    // source may call that function only while the fixture exists.
    deps.backendUrl = [url] { return url; };
    deps.identity = [this] { return &identity; };
    remote = std::make_shared<AiAssistantRemoteDataSourceImpl>(std::move(deps));
    repository = std::make_shared<AiAssistantRepositoryImpl>(remote, local);
  }

  // Equal values of second give equal timestamps, which the tests use for ties. It must stay
  // within 0 to 59, or QTime is invalid.
  static ChatMessage message(const QString& id, const QString& session, const QString& content, int second,
                             std::optional<std::vector<ToolCall>> calls = std::nullopt) {
    return ChatMessage{id, session, ChatRole::user, content, std::move(calls),
                       QDateTime(QDate(2026, 1, 5), QTime(9, 0, second))};
  }

  static Result<ChatMessage> settled(QFuture<Result<ChatMessage>> f) {
    EXPECT_TRUE(testing::waitForFuture(f, 10s));
    return f.result();
  }

  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<ChatLocalDataSourceImpl> local;
  testing::BackendPeer peer;
  // Built from peer, so it has to stay declared after it: members are initialized in declaration
  // order.
  AiProxyPeer proxy{peer};
  testing::FakeIdentityService identity;
  std::shared_ptr<AiAssistantRemoteDataSourceImpl> remote;
  std::shared_ptr<AiAssistantRepositoryImpl> repository;
};

TEST_F(AiAssistantRepositoryImplTest, ToolCallsRoundTripAndAnEmptyListIsStoredAsNone) {
  const ToolCall a{u"a"_s, u"search_student"_s, nlohmann::ordered_json::parse(R"({"query":"x","n":2})"),
                   ToolRiskLevel::safe};
  const ToolCall b{u"b"_s, u"delete_student"_s, nlohmann::ordered_json::object(), ToolRiskLevel::destructive};
  repository->saveMessage(message(u"1"_s, u"s"_s, u"first"_s, 0, std::vector<ToolCall>{a, b}));
  // Same second as the message before, so reading "first" ahead of "second" also checks that ties
  // keep the order of saving.
  repository->saveMessage(message(u"2"_s, u"s"_s, u"second"_s, 0, std::vector<ToolCall>{}));
  const std::vector<ChatMessage> read = repository->getMessages(u"s"_s);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].toolCalls, (std::vector<ToolCall>{a, b}));
  EXPECT_EQ(read[1].content, u"second"_s);
  EXPECT_FALSE(read[1].toolCalls);
  EXPECT_THROW(repository->saveMessage(message(u"  "_s, u"s"_s, u"x"_s, 1)), std::invalid_argument);
  // Id 1 is taken, so this save has to throw instead of overwriting. The count that follows shows
  // that neither rejected save left a row.
  EXPECT_THROW(repository->saveMessage(message(u"1"_s, u"s"_s, u"again"_s, 1)), std::exception);
  EXPECT_EQ(repository->getMessages(u"s"_s).size(), 2u);
}

TEST_F(AiAssistantRepositoryImplTest, ACallStoredWithoutARiskLevelReadsAsConfirm) {
  ChatMessagesCompanion row = ChatMessagesCompanion::insert(u"x"_s, u"s"_s, u"assistant"_s,
                                                            QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
  // Written through the DAO so that the JSON reaches the column exactly as given, with no risk key
  // in it.
  row.toolCallsJson = QString(uR"([{"id":"c","tool_name":"add_student","arguments":{}}])"_s);
  db->chatMessagesDao().insertMessage(row);
  const std::vector<ChatMessage> read = repository->getMessages(u"s"_s);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].toolCalls->front().riskLevel, ToolRiskLevel::confirm);
}

TEST_F(AiAssistantRepositoryImplTest, SessionsAreTitledByTheirFirstMessageNewestFirst) {
  EXPECT_TRUE(repository->getAllSessions().empty());
  repository->saveMessage(message(u"1"_s, u"old"_s, u"   "_s, 0));
  repository->saveMessage(message(u"2"_s, u"new"_s, u"سؤال جديد"_s, 5));
  repository->saveMessage(message(u"3"_s, u"old"_s, u"later in old"_s, 9));
  const std::vector<ChatSession> sessions = repository->getAllSessions();
  ASSERT_EQ(sessions.size(), 2u);
  // "old" has messages at seconds 0 and 9, "new" has one at 5. "new" still comes first, so
  // sessions are ordered by their first message (5 against 0), not by their latest.
  EXPECT_EQ(sessions[0].id, u"new"_s);
  EXPECT_EQ(sessions[0].title, u"سؤال جديد"_s);
  EXPECT_EQ(sessions[1].id, u"old"_s);
  // The first message of "old" is blank, so the fixed title is used; the later text in that
  // session is not picked up instead.
  EXPECT_EQ(sessions[1].title, u"محادثة"_s);
}

TEST_F(AiAssistantRepositoryImplTest, TheUseCaseSendsAtMostTheLastTwentyMessages) {
  SendChatMessageUseCase send(repository);
  for (const int size : {25, 20}) {
    std::vector<ChatMessage> history;
    // The contents are the indexes: of 25 messages, 0 to 24, the last twenty start at 5; of
    // exactly 20, nothing is cut and the first is 0.
    for (int i = 0; i < size; ++i) history.push_back(message(QString::number(i), u"s"_s, QString::number(i), 0));
    ASSERT_TRUE(settled(send.call(history, u"24"_s)).has_value());
    const auto sent = proxy.bodies().back()["messages"];
    ASSERT_EQ(sent.size(), 20u) << size;
    EXPECT_EQ(sent.front()["content"], std::to_string(size - 20));
    // The cut is made on what is sent; the caller's vector keeps its full length.
    EXPECT_EQ(history.size(), std::size_t(size));
  }
}

TEST_F(AiAssistantRepositoryImplTest, RemoteFailuresComeBackAsFailuresWithTheirText) {
  // With an empty body there is no error text to pass on, so the message is built from the status
  // code.
  proxy.answer(AiProxyPeer::raw(503, ""));
  const Result<ChatMessage> failed = settled(repository->sendMessage({}, u"hi"_s));
  ASSERT_FALSE(failed.has_value());
  EXPECT_TRUE(failed.error().is<ServerFailure>());
  EXPECT_EQ(failed.error().message(), u"حدث خطأ داخل خدمة المساعد الذكي (HTTP 503)"_s);

  // A result that cannot be written as JSON never leaves the repository as an exception.
  nlohmann::ordered_json bad = nlohmann::ordered_json::object();
  // These bytes are not valid UTF-8. The JSON object accepts them, and only writing it out as text
  // throws, which happens while the request is being prepared.
  bad["text"] = std::string("\xff\xfe");
  const Result<ChatMessage> unwritable =
      settled(repository->sendToolResult({}, ToolResult::success(bad, u"c"_s, u"search_student"_s)));
  ASSERT_FALSE(unwritable.has_value());
  EXPECT_TRUE(unwritable.error().message().startsWith(u"خطأ غير متوقع: "_s));
}

}  // namespace
}  // namespace quorvi
