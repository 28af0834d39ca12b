#pragma once

#include "core/database/daos/chat_message.h"

#include <QString>

#include <memory>
#include <vector>

namespace quorvi {

class ChatMessagesDao;

/// The stored conversations. Storage errors reach the caller unchanged.
class ChatLocalDataSource {
public:
  virtual ~ChatLocalDataSource() = default;
  virtual void saveMessage(const ChatMessage& message) = 0;
  [[nodiscard]] virtual std::vector<ChatMessage> getMessages(const QString& sessionId) = 0;
  [[nodiscard]] virtual std::vector<ChatSession> getAllSessions() = 0;
};

class ChatLocalDataSourceImpl final : public ChatLocalDataSource {
public:
  explicit ChatLocalDataSourceImpl(std::shared_ptr<ChatMessagesDao> dao) : dao_(std::move(dao)) {}

  /// Throws std::invalid_argument for a blank id; an empty tool-call list is
  /// stored as none.
  void saveMessage(const ChatMessage& message) override;
  [[nodiscard]] std::vector<ChatMessage> getMessages(const QString& sessionId) override;
  [[nodiscard]] std::vector<ChatSession> getAllSessions() override;

private:
  std::shared_ptr<ChatMessagesDao> dao_;
};

}  // namespace quorvi
