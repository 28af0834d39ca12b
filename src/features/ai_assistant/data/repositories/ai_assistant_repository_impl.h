/*
 * Declares the repository that pairs the remote proxy with the local message store, sharing
 * ownership of both.
 */
#pragma once

#include "features/ai_assistant/domain/repositories/ai_assistant_repository.h"

#include <memory>

namespace quorvi {

class AiAssistantRemoteDataSource;
class ChatLocalDataSource;

class AiAssistantRepositoryImpl final : public AiAssistantRepository {
public:
  AiAssistantRepositoryImpl(std::shared_ptr<AiAssistantRemoteDataSource> remote,
                            std::shared_ptr<ChatLocalDataSource> local);
  ~AiAssistantRepositoryImpl() override;

  [[nodiscard]] bool isAssistantAvailable() const override;
  [[nodiscard]] QFuture<Result<ChatMessage>> sendMessage(const std::vector<ChatMessage>& history,
                                                         const QString& newMessage) override;
  [[nodiscard]] QFuture<Result<ChatMessage>> sendToolResult(const std::vector<ChatMessage>& messages,
                                                            const ToolResult& result) override;
  void saveMessage(const ChatMessage& message) override;
  [[nodiscard]] std::vector<ChatMessage> getMessages(const QString& sessionId) override;
  [[nodiscard]] std::vector<ChatSession> getAllSessions() override;

private:
  // Takes a callable instead of a future, so that an exception thrown while the request is being
  // started is caught too.
  [[nodiscard]] QFuture<Result<ChatMessage>> settle(const std::function<QFuture<ChatMessage>()>& call);

  std::shared_ptr<AiAssistantRemoteDataSource> remote_;
  std::shared_ptr<ChatLocalDataSource> local_;
  // The context object given to onFinished for the completion callbacks of settle. Being the last
  // member, it is destroyed first, before remote_ and local_ are released.
  std::unique_ptr<QObject> context_;
};

}  // namespace quorvi
