/*
 * Checks how chat messages are stored and read back by session, and how the session list is worked
 * out from them. Messages go in through the DAO with their role and tool calls as raw text.
 * getMessagesBySession turns that text into typed values, and getAllSessions builds one entry per
 * session from its first message. Times are whole seconds, so messages can share one, and the
 * order of saving then decides.
 */
#include "core/database/daos/chat_messages_dao.h"

#include "core/database/database_exceptions.h"

#include "core_dao_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

class ChatMessagesDaoTest : public testing::CoreDaoFixture {
protected:
  ChatMessagesDao& dao() { return db->chatMessagesDao(); }
  // The role is plain text rather than a ChatRole, so a test can store names the enum does not
  // have. Tool calls are set only when given and are not checked on the way in.
  void add(const QString& id, const QString& session, qint64 secs, const QString& content = u"x"_s,
           const std::optional<QString>& toolCalls = std::nullopt, const QString& role = u"user"_s) {
    auto m = ChatMessagesCompanion::insert(id, session, role, QDateTime::fromSecsSinceEpoch(secs));
    m.content = content;
    if (toolCalls) m.toolCallsJson = toolCalls;
    dao().insertMessage(m);
  }
  [[nodiscard]] QStringList idsOf(const QString& session) {
    QStringList ids;
    for (const auto& m : dao().getMessagesBySession(session)) ids << m.id;
    return ids;
  }
};

TEST_F(ChatMessagesDaoTest, InsertIsPlainWithDefaults) {
  // Goes round add(), which sets the content itself and would hide the default.
  dao().insertMessage(ChatMessagesCompanion::insert(u"m1"_s, u"s"_s, u"assistant"_s, QDateTime::fromSecsSinceEpoch(5)));
  const auto messages = dao().getMessagesBySession(u"s"_s);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].content, u""_s);
  EXPECT_EQ(messages[0].role, ChatRole::assistant);
  EXPECT_EQ(messages[0].toolCalls, std::nullopt);

  try {
    // The session differs but the id is taken: ids are unique over all sessions, and a second
    // insert neither replaces nor skips.
    add(u"m1"_s, u"other"_s, 6);
    FAIL() << "a duplicate id was stored";
  } catch (const SqliteException& e) {
    // Checking the code keeps some other database error from passing as the expected one.
    EXPECT_EQ(e.extendedCode(), 1555);
  }
  EXPECT_EQ(rows(u"chat_messages"_s), 1);
}

// A session is dated by its first message and the newest session comes first. B and C both start
// at 200, so C, saved later, goes ahead of B.
TEST_F(ChatMessagesDaoTest, SessionsNewestFirstTitledByTheirFirstMessage) {
  EXPECT_TRUE(dao().getAllSessions().empty());
  add(u"a1"_s, u"A"_s, 100, u"  hello"_s);
  add(u"a2"_s, u"A"_s, 900, u"later"_s);  // a later message does not move A up
  add(u"b1"_s, u"B"_s, 200, u" \t "_s);
  add(u"c1"_s, u"C"_s, 200, u""_s);  // same second as B, saved after it
  // Two first messages in one second: the one saved first counts.
  add(u"z"_s, u"D"_s, 300, u"first"_s);
  // By id y would come before z, so the title "first" shows that ids play no part in choosing the
  // first message.
  add(u"y"_s, u"D"_s, 300, u"second"_s);

  const auto sessions = dao().getAllSessions();
  // Blank content, empty or only whitespace, gives the fixed title. Other content is used as it
  // stands, so the spaces before hello remain.
  const std::vector<ChatSession> expected = {
      {u"D"_s, u"first"_s, QDateTime::fromSecsSinceEpoch(300)},
      {u"C"_s, u"محادثة"_s, QDateTime::fromSecsSinceEpoch(200)},
      {u"B"_s, u"محادثة"_s, QDateTime::fromSecsSinceEpoch(200)},
      {u"A"_s, u"  hello"_s, QDateTime::fromSecsSinceEpoch(100)},
  };
  EXPECT_EQ(sessions, expected);
}

TEST_F(ChatMessagesDaoTest, MessagesOfOneSecondKeepTheOrderTheyWereSaved) {
  // Ids sort the other way round, so neither the key nor chance gives this order.
  for (const char* id : {"m5", "m4", "m3", "m2", "m1"}) add(QString::fromLatin1(id), u"s"_s, 1000);
  // Saved after the others but one second older, so it leads: time comes first and the order of
  // saving only breaks ties.
  add(u"early"_s, u"s"_s, 999);
  add(u"elsewhere"_s, u"t"_s, 1000);
  EXPECT_EQ(idsOf(u"s"_s), (QStringList{u"early"_s, u"m5"_s, u"m4"_s, u"m3"_s, u"m2"_s, u"m1"_s}));
}

TEST_F(ChatMessagesDaoTest, RolesAndToolCallsReadBack) {
  struct Case {
    const char* name;
    QString role;
    std::optional<QString> json;
    ChatRole expectedRole;
    std::optional<std::vector<ToolCall>> expectedCalls;
  };
  using Json = nlohmann::ordered_json;
  // The keys z, a, m are deliberately not alphabetical, and ordered_json keeps them as written, so
  // a reordering would be noticed.
  const Json args = Json::parse(R"({"z":1,"a":{"n":[1,"x"]},"m":null})");
  // Unknown names fall back instead of failing: a role becomes user, and a risk level becomes
  // confirm, also when it is null or missing. Role names are matched with their case. No stored
  // list reads as nullopt, while a stored [] reads as a present, empty list.
  const std::vector<Case> cases = {
      {"no tool calls", u"assistant"_s, std::nullopt, ChatRole::assistant, std::nullopt},
      {"empty list", u"assistant"_s, u"[]"_s, ChatRole::assistant, std::vector<ToolCall>{}},
      {"unknown role", u"system"_s, std::nullopt, ChatRole::user, std::nullopt},
      {"role in other case", u"Tool"_s, std::nullopt, ChatRole::user, std::nullopt},
      {"full call, argument order kept", u"assistant"_s,
       uR"([{"id":"c1","tool_name":"add_student","arguments":{"z":1,"a":{"n":[1,"x"]},"m":null},"risk_level":"safe"}])"_s,
       ChatRole::assistant, std::vector<ToolCall>{{u"c1"_s, u"add_student"_s, args, ToolRiskLevel::safe}}},
      {"risk missing, null or unknown", u"tool"_s,
       uR"([{"id":"a","tool_name":"t","arguments":{}},{"id":"b","tool_name":"t","arguments":{},"risk_level":null},)"
       uR"({"id":"c","tool_name":"t","arguments":{},"risk_level":"extreme"},)"
       uR"({"id":"d","tool_name":"t","arguments":{},"risk_level":"destructive"}])"_s,
       ChatRole::tool,
       std::vector<ToolCall>{{u"a"_s, u"t"_s, Json::object(), ToolRiskLevel::confirm},
                             {u"b"_s, u"t"_s, Json::object(), ToolRiskLevel::confirm},
                             {u"c"_s, u"t"_s, Json::object(), ToolRiskLevel::confirm},
                             {u"d"_s, u"t"_s, Json::object(), ToolRiskLevel::destructive}}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Each case saves a message with the id m, which would be refused if the one before were still
    // there.
    c().execute("DELETE FROM chat_messages");
    add(u"m"_s, u"s"_s, 10, u"text"_s, tc.json, tc.role);
    const auto messages = dao().getMessagesBySession(u"s"_s);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].role, tc.expectedRole);
    EXPECT_EQ(messages[0].toolCalls, tc.expectedCalls);
    if (tc.expectedCalls && !tc.expectedCalls->empty()) {
      // The dumped text shows the order of the keys, nested ones included.
      EXPECT_EQ(messages[0].toolCalls->front().arguments.dump(), tc.expectedCalls->front().arguments.dump());
    }
    EXPECT_EQ(messages[0].createdAt, QDateTime::fromSecsSinceEpoch(10));
  }
}

// A good message is stored beside the bad one, and the read throws rather than returning the good
// one alone. Unlike an unknown risk level, these faults have no fallback.
TEST_F(ChatMessagesDaoTest, MalformedToolCallsFailTheWholeRead) {
  // The text must be a list of objects, each with a string id, a string tool_name and an object as
  // arguments; each entry breaks one of these.
  const std::vector<QString> bad = {
      u"not json"_s,
      uR"({"id":"a"})"_s,
      uR"([1])"_s,
      uR"([{"tool_name":"t","arguments":{}}])"_s,
      uR"([{"id":7,"tool_name":"t","arguments":{}}])"_s,
      uR"([{"id":"a","tool_name":null,"arguments":{}}])"_s,
      uR"([{"id":"a","tool_name":"t"}])"_s,
      uR"([{"id":"a","tool_name":"t","arguments":[1]}])"_s,
  };
  for (const QString& json : bad) {
    SCOPED_TRACE(json.toStdString());
    c().execute("DELETE FROM chat_messages");
    add(u"good"_s, u"s"_s, 1);
    add(u"bad"_s, u"s"_s, 2, u"x"_s, json);
    EXPECT_THROW((void)dao().getMessagesBySession(u"s"_s), DatabaseException);
    EXPECT_EQ(dao().getAllSessions().size(), 1u);  // the session list does not decode tool calls
  }
}

}  // namespace
}  // namespace quorvi
