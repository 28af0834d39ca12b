/*
 * Stores assistant chat messages and rebuilds them, and the list of conversations, from their
 * rows. Writing hands the prepared row to the table as it is, while reading a conversation goes
 * row by row and parses the tool-call text through the helpers below. Those helpers turn each
 * malformed shape into a DatabaseException that names the message. Conversations have no query of
 * their own table here: the list is worked out from the first message of each session id.
 */
#include "core/database/daos/chat_messages_dao.h"

#include "core/database/database_exceptions.h"

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

using Json = nlohmann::ordered_json;

// Since this never returns, a caller can use the value it has just checked on the very next line.
[[noreturn]] void throwBadToolCalls(const QString& messageId, const QString& why) {
  throw DatabaseException(u"unreadable tool_calls_json of chat message %1: %2"_s.arg(messageId, why));
}

// The end test must come first, because the end iterator of a missing key may not be dereferenced.
QString textMember(const Json& call, const char* key, const QString& messageId) {
  const auto it = call.find(key);
  if (it == call.end() || !it->is_string()) {
    throwBadToolCalls(messageId, u"\"%1\" is not a text"_s.arg(QString::fromLatin1(key)));
  }
  return QString::fromStdString(it->get<std::string>());
}

std::vector<ToolCall> decodeToolCalls(const QString& text, const QString& messageId) {
  // The last argument turns parser exceptions off, so bad text yields a discarded value and
  // callers meet only DatabaseException. An empty text is not valid JSON and is refused, while
  // "[]" gives an empty list.
  const Json parsed = Json::parse(text.toStdString(), nullptr, false);
  if (parsed.is_discarded()) throwBadToolCalls(messageId, u"not valid JSON"_s);
  if (!parsed.is_array()) throwBadToolCalls(messageId, u"not an array"_s);
  std::vector<ToolCall> calls;
  calls.reserve(parsed.size());
  for (const Json& element : parsed) {
    // One bad element fails the whole list, and through it the read of the entire conversation; no
    // partial result is returned.
    if (!element.is_object()) throwBadToolCalls(messageId, u"an element is not an object"_s);
    ToolCall call;
    call.id = textMember(element, "id", messageId);
    call.name = textMember(element, "tool_name", messageId);
    const auto args = element.find("arguments");
    if (args == element.end() || !args->is_object()) throwBadToolCalls(messageId, u"\"arguments\" is not an object"_s);
    call.arguments = *args;
    const auto risk = element.find("risk_level");
    // A level that is missing, null or of another type reads as "confirm".
    call.riskLevel = risk != element.end() && risk->is_string()
                         ? toolRiskLevelFromJson(QString::fromStdString(risk->get<std::string>()))
                         : ToolRiskLevel::confirm;
    calls.push_back(std::move(call));
  }
  return calls;
}

}  // namespace

const ChatMessagesTable& ChatMessagesDao::chatMessages() const { return ChatMessagesTable::instance(); }

qint64 ChatMessagesDao::insertMessage(const ChatMessagesCompanion& message) {
  return db().insert(ChatMessagesTable::instance(), message);
}

// ROW_NUMBER counts each session's messages from the oldest, so rn = 1 leaves one row per session.
// If session A has rowids 5 and 6 and session B rowid 7, all in the same second, rows 5 and 7
// remain and B is listed before A.
std::vector<ChatSession> ChatMessagesDao::getAllSessions() {
  // created_at holds whole seconds: the rowid (insertion order) decides
  // between messages of the same second, so a conversation's first message
  // and the order of conversations started in one second stay stable.
  const auto rows = db().select(ChatMessagesTable::instance(),
                                "SELECT * FROM (SELECT *, rowid AS insertion_order, ROW_NUMBER() OVER "
                                "(PARTITION BY session_id ORDER BY created_at ASC, rowid ASC) AS rn "
                                "FROM chat_messages) WHERE rn = 1 "
                                "ORDER BY created_at DESC, insertion_order DESC");
  std::vector<ChatSession> sessions;
  sessions.reserve(rows.size());
  for (const ChatMessagesData& row : rows) {
    // Trimming only decides whether the text is blank; a title that is kept retains its
    // surrounding spaces.
    const QString title = row.content.trimmed().isEmpty() ? u"محادثة"_s : row.content;
    sessions.push_back(ChatSession{row.sessionId, title, row.createdAt});
  }
  return sessions;
}

std::vector<ChatMessage> ChatMessagesDao::getMessagesBySession(const QString& sessionId) {
  const auto rows = db().select(ChatMessagesTable::instance(),
                                "SELECT * FROM chat_messages WHERE session_id = ? ORDER BY created_at ASC, rowid ASC",
                                {sessionId});
  std::vector<ChatMessage> messages;
  messages.reserve(rows.size());
  for (const ChatMessagesData& row : rows) {
    ChatMessage m;
    m.id = row.id;
    m.sessionId = row.sessionId;
    m.role = chatRoleFromJson(row.role);
    m.content = row.content;
    // A NULL column leaves toolCalls unset, whereas a stored "[]" sets it to an empty list.
    if (row.toolCallsJson) m.toolCalls = decodeToolCalls(*row.toolCallsJson, row.id);
    m.createdAt = row.createdAt;
    messages.push_back(std::move(m));
  }
  return messages;
}

}  // namespace quorvi
