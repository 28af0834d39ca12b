/*
 * Cuts a conversation down to its newest messages and hands it to the repository, whose future
 * goes back to the caller unchanged.
 */
#pragma once

#include "features/ai_assistant/domain/repositories/ai_assistant_repository.h"

#include <memory>
#include <utility>

namespace quorvi {

/// Sends a user message with at most the last 20 messages of the
/// conversation.
class SendChatMessageUseCase final {
public:
  static constexpr std::size_t kHistoryLimit = 20;

  explicit SendChatMessageUseCase(std::shared_ptr<AiAssistantRepository> repository)
      : repository_(std::move(repository)) {}

  [[nodiscard]] QFuture<Result<ChatMessage>> call(const std::vector<ChatMessage>& history,
                                                  const QString& newMessage) const {
    if (history.size() <= kHistoryLimit) return repository_->sendMessage(history, newMessage);
    // With 25 messages this copies indices 5 to 24. The size check above keeps the iterator from
    // moving before begin() on a short history.
    const std::vector<ChatMessage> last(history.end() - std::ptrdiff_t(kHistoryLimit), history.end());
    return repository_->sendMessage(last, newMessage);
  }

private:
  std::shared_ptr<AiAssistantRepository> repository_;
};

}  // namespace quorvi
