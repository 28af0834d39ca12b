#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace quorvi {

/// Who wrote a chat message; stored and sent by name.
enum class ChatRole { user, assistant, tool };

/// The role whose name equals `name` exactly; any other text is `user`.
[[nodiscard]] ChatRole chatRoleFromJson(const QString& name);
[[nodiscard]] QString chatRoleName(ChatRole role);

/// How much a tool call needs the user's consent; stored by name.
enum class ToolRiskLevel { safe, confirm, destructive };

/// The level whose name equals `name` exactly; any other text is `confirm`.
[[nodiscard]] ToolRiskLevel toolRiskLevelFromJson(const QString& name);
[[nodiscard]] QString toolRiskLevelName(ToolRiskLevel level);

/// One tool call that an assistant message asks for. The arguments keep the
/// order their JSON object had.
struct ToolCall {
  QString id;
  QString name;
  nlohmann::ordered_json arguments = nlohmann::ordered_json::object();
  ToolRiskLevel riskLevel = ToolRiskLevel::confirm;

  friend bool operator==(const ToolCall&, const ToolCall&) = default;
};

/// One message of an assistant conversation. No tool calls and an empty
/// list of them are different things.
struct ChatMessage {
  QString id;
  QString sessionId;
  ChatRole role = ChatRole::user;
  QString content;
  std::optional<std::vector<ToolCall>> toolCalls;
  QDateTime createdAt;

  friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

/// A stored conversation, as the history lists it: its first message gives
/// the title and the time.
struct ChatSession {
  QString id;
  QString title;
  QDateTime createdAt;

  friend bool operator==(const ChatSession&, const ChatSession&) = default;
};

}  // namespace quorvi
