/*
 * Converts chat messages to and from the JSON objects of the wire form. Writing keeps only the
 * fields the wire form carries. Reading fills absent or null fields with defaults, but a value of
 * the wrong JSON type throws ChatMessageFormatError. The small wire helpers apply that rule field
 * by field, so one bad field rejects the whole message.
 */
#include "features/ai_assistant/data/models/chat_message_model.h"

#include <QUuid>

#include <string>

namespace quorvi {

namespace {

using WireJson = nlohmann::ordered_json;

// Absent, null and blank ids all get a new one, but a number such as 7 throws. An id that is kept
// is returned untrimmed.
QString wireId(const WireJson& object, const char* key, const std::function<QString()>& newId) {
  if (!object.contains(key) || object.at(key).is_null()) return newId();
  const WireJson& v = object.at(key);
  if (!v.is_string()) throw ChatMessageFormatError(std::string("`") + key + "` is not a text");
  const QString text = QString::fromStdString(v.get<std::string>());
  return text.trimmed().isEmpty() ? newId() : text;
}

// Absent and null both read as none, while "" counts as present, so a caller's default does not
// replace it.
std::optional<QString> wireText(const WireJson& object, const char* key) {
  if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
  const WireJson& v = object.at(key);
  if (!v.is_string()) throw ChatMessageFormatError(std::string("`") + key + "` is not a text");
  return QString::fromStdString(v.get<std::string>());
}

WireJson wireArguments(const WireJson& call) {
  if (!call.contains("arguments") || call.at("arguments").is_null()) return WireJson::object();
  const WireJson& v = call.at("arguments");
  if (v.is_object()) return v;
  if (v.is_string()) {
    // With exceptions switched off, malformed text yields a discarded value that is no object, so
    // it ends in the ChatMessageFormatError below. The text {"a":1} is accepted, whereas "" and
    // [1] are refused.
    WireJson decoded = WireJson::parse(v.get<std::string>(), nullptr, false);
    if (decoded.is_object()) return decoded;
  }
  throw ChatMessageFormatError("`arguments` is not an object");
}

}  // namespace

QString newChatId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

ChatMessage ChatMessageModel::fromEntity(const ChatMessage& message, const std::function<QString()>& newId) {
  ChatMessage copy = message;
  if (copy.id.trimmed().isEmpty()) copy.id = newId ? newId() : newChatId();
  return copy;
}

WireJson ChatMessageModel::toJson(const ChatMessage& message) {
  WireJson o = WireJson::object();
  o["role"] = chatRoleName(message.role).toStdString();
  o["content"] = message.content.toStdString();
  // A set but empty list is written as "tool_calls": []; only an unset one leaves the key out.
  if (message.toolCalls) {
    WireJson calls = WireJson::array();
    for (const ToolCall& c : *message.toolCalls) {
      WireJson call = WireJson::object();
      call["id"] = c.id.toStdString();
      call["name"] = c.name.toStdString();
      call["arguments"] = c.arguments.is_object() ? c.arguments : WireJson::object();
      calls.push_back(std::move(call));
    }
    o["tool_calls"] = std::move(calls);
  }
  return o;
}

// The object {} is a valid reply: it gives a new id, an empty session and content, the assistant
// role, the current time and no tool calls.
ChatMessage ChatMessageModel::fromJson(const WireJson& object, const std::function<QDateTime()>& clock,
                                       const std::function<QString()>& newId) {
  if (!object.is_object()) throw ChatMessageFormatError("the reply is not an object");
  const std::function<QString()> makeId = newId ? newId : std::function<QString()>(newChatId);
  ChatMessage m;
  m.id = wireId(object, "id", makeId);
  m.sessionId = wireText(object, "session_id").value_or(QString());
  const std::optional<QString> role = wireText(object, "role");
  m.role = role ? chatRoleFromJson(*role) : ChatRole::assistant;
  m.content = wireText(object, "content").value_or(QString());
  if (const std::optional<QString> created = wireText(object, "created_at")) {
    // A text that is present must parse, and "" throws instead of falling back to the clock. A
    // time of 10:00Z becomes 12:00 on a machine at UTC+2.
    QDateTime at = QDateTime::fromString(created->trimmed(), Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(created->trimmed(), Qt::ISODate);
    if (!at.isValid()) throw ChatMessageFormatError("`created_at` is not an ISO 8601 date-time");
    m.createdAt = at.toLocalTime();
  } else {
    m.createdAt = clock ? clock() : QDateTime::currentDateTime();
  }
  if (object.contains("tool_calls") && !object.at("tool_calls").is_null()) {
    const WireJson& list = object.at("tool_calls");
    if (!list.is_array()) throw ChatMessageFormatError("`tool_calls` is not a list");
    std::vector<ToolCall> calls;
    for (const WireJson& item : list) {
      if (!item.is_object()) throw ChatMessageFormatError("a tool call is not an object");
      ToolCall c;
      c.id = wireId(item, "id", makeId);
      // A present name wins even when it is ""; tool_name is read only when name is absent or
      // null.
      if (const std::optional<QString> name = wireText(item, "name")) {
        c.name = *name;
      } else {
        c.name = wireText(item, "tool_name").value_or(QString());
      }
      c.arguments = wireArguments(item);
      const std::optional<QString> level = wireText(item, "risk_level");
      // A call that states no level is treated as needing confirmation, the same default
      // ToolDefinitions::riskLevelOf uses for unknown tools.
      c.riskLevel = level ? toolRiskLevelFromJson(*level) : ToolRiskLevel::confirm;
      calls.push_back(std::move(c));
    }
    m.toolCalls = std::move(calls);
  }
  return m;
}

}  // namespace quorvi
