#pragma once

#include "core/database/daos/chat_message.h"

#include <QString>

#include <utility>
#include <variant>
#include <vector>

namespace quorvi {

/// An argument of a pending tool call as the user reads it: the ids are
/// replaced by what they name.
struct ToolArgumentDisplay {
  QString key;
  QString value;
  friend bool operator==(const ToolArgumentDisplay&, const ToolArgumentDisplay&) = default;
};

/// Before the first load.
struct ChatInitial {
  std::vector<ChatSession> sessions;
  QString currentSessionId;
  friend bool operator==(const ChatInitial&, const ChatInitial&) = default;
};

/// The conversation is shown; loading while a request or a tool round runs.
struct ChatLoaded {
  std::vector<ChatSession> sessions;
  QString currentSessionId;
  std::vector<ChatMessage> messages;
  bool isLoading = false;
  friend bool operator==(const ChatLoaded&, const ChatLoaded&) = default;
};

/// A reply asks for a tool call that needs the user's decision.
struct ChatToolPending {
  std::vector<ChatSession> sessions;
  QString currentSessionId;
  std::vector<ChatMessage> messages;
  ToolCall pendingToolCall;
  /// The call's arguments in order, ids resolved to names.
  std::vector<ToolArgumentDisplay> details;
  friend bool operator==(const ChatToolPending&, const ChatToolPending&) = default;
};

/// A send or a reply failed; the text is shown with the conversation.
struct ChatError {
  std::vector<ChatSession> sessions;
  QString currentSessionId;
  QString errorMessage;
  std::vector<ChatMessage> messages;
  friend bool operator==(const ChatError&, const ChatError&) = default;
};

using ChatState = std::variant<ChatInitial, ChatLoaded, ChatToolPending, ChatError>;

/// The messages of any state (none before the first load).
[[nodiscard]] inline const std::vector<ChatMessage>& chatStateMessages(const ChatState& state) {
  static const std::vector<ChatMessage> none;
  return std::visit(
      [](const auto& s) -> const std::vector<ChatMessage>& {
        if constexpr (requires { s.messages; }) {
          return s.messages;
        } else {
          return none;
        }
      },
      state);
}

[[nodiscard]] inline const std::vector<ChatSession>& chatStateSessions(const ChatState& state) {
  return std::visit([](const auto& s) -> const std::vector<ChatSession>& { return s.sessions; }, state);
}

[[nodiscard]] inline const QString& chatStateSessionId(const ChatState& state) {
  return std::visit([](const auto& s) -> const QString& { return s.currentSessionId; }, state);
}

}  // namespace quorvi
