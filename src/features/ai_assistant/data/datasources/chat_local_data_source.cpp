/*
 * Writes chat messages to the database as rows, with their tool calls packed into one JSON text,
 * and hands both reads straight to the DAO.
 */
#include "features/ai_assistant/data/datasources/chat_local_data_source.h"

#include "core/database/daos/chat_messages_dao.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace quorvi {

void ChatLocalDataSourceImpl::saveMessage(const ChatMessage& message) {
  // The trim serves the test only: an id of two spaces throws before the DAO is touched, while "
  // a1" is stored with its space.
  if (message.id.trimmed().isEmpty()) throw std::invalid_argument("ChatMessage.id must not be empty");
  std::optional<QString> toolCallsJson;
  if (message.toolCalls && !message.toolCalls->empty()) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ToolCall& c : *message.toolCalls) {
      nlohmann::ordered_json o = nlohmann::ordered_json::object();
      o["id"] = c.id.toStdString();
      // Stored under tool_name, where the wire form of ChatMessageModel::toJson uses name;
      // fromJson accepts either key.
      o["tool_name"] = c.name.toStdString();
      // Arguments of another JSON kind, such as null or a list, are stored as {}.
      o["arguments"] = c.arguments.is_object() ? c.arguments : nlohmann::ordered_json::object();
      o["risk_level"] = toolRiskLevelName(c.riskLevel).toStdString();
      list.push_back(std::move(o));
    }
    toolCallsJson = QString::fromStdString(list.dump());
  }
  ChatMessagesCompanion row =
      ChatMessagesCompanion::insert(message.id, message.sessionId, chatRoleName(message.role), message.createdAt);
  row.content = message.content;
  row.toolCallsJson = toolCallsJson;
  dao_->insertMessage(row);
}

std::vector<ChatMessage> ChatLocalDataSourceImpl::getMessages(const QString& sessionId) {
  return dao_->getMessagesBySession(sessionId);
}

std::vector<ChatSession> ChatLocalDataSourceImpl::getAllSessions() { return dao_->getAllSessions(); }

}  // namespace quorvi
