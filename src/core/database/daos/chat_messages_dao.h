#pragma once

#include "core/database/daos/chat_message.h"
#include "core/database/database_accessor.h"
#include "core/database/tables/support_tables.h"

#include <QString>

#include <vector>

namespace quorvi {

/// The assistant's stored conversations (`chat_messages`): one row per
/// message; a conversation is the rows that share a session id. Messages
/// saved within the same second keep the order they were saved in.
class ChatMessagesDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  [[nodiscard]] const ChatMessagesTable& chatMessages() const;

  /// A plain insert: an id that is already stored fails on the primary key.
  qint64 insertMessage(const ChatMessagesCompanion& message);

  /// One entry per conversation, the one started last first, titled by its
  /// first message ("محادثة" when that is blank).
  [[nodiscard]] std::vector<ChatSession> getAllSessions();

  /// The messages of one conversation, oldest first. Throws
  /// DatabaseException when a stored tool-call text is not a JSON array of
  /// objects with a text "id" and "tool_name" and an object "arguments".
  [[nodiscard]] std::vector<ChatMessage> getMessagesBySession(const QString& sessionId);
};

}  // namespace quorvi
