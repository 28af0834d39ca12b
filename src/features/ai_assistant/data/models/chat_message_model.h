#pragma once

#include "core/database/daos/chat_message.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

namespace quorvi {

/// A reply object that does not read as a chat message (a value of the
/// wrong JSON type, a time that is no ISO 8601 text, arguments that are no
/// object).
class ChatMessageFormatError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// The wire form of a chat message.
class ChatMessageModel {
public:
  ChatMessageModel() = delete;

  /// The message with a blank id replaced by a new one.
  [[nodiscard]] static ChatMessage fromEntity(const ChatMessage& message,
                                              const std::function<QString()>& newId = {});
  /// {role, content[, tool_calls: [{id, name, arguments}]]}: no id, session,
  /// time or risk level.
  [[nodiscard]] static nlohmann::ordered_json toJson(const ChatMessage& message);
  /// Reads a reply object; throws ChatMessageFormatError.
  [[nodiscard]] static ChatMessage fromJson(const nlohmann::ordered_json& object,
                                            const std::function<QDateTime()>& clock = {},
                                            const std::function<QString()>& newId = {});
};

/// A new random UUID version 4, without braces.
[[nodiscard]] QString newChatId();

}  // namespace quorvi
