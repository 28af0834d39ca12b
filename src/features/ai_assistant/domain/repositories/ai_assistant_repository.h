#pragma once

#include "core/database/daos/chat_message.h"
#include "core/error/result.h"
#include "features/ai_assistant/domain/tools/tool_result.h"

#include <QFuture>
#include <QString>

#include <vector>

namespace quorvi {

/// What the assistant says when no hosted backend is configured here.
inline const QString kAssistantNotConfiguredText =
    QStringLiteral("المساعد الذكي يعمل من خلال الخدمة المستضافة، وهي غير مضبوطة على هذا الجهاز.");

/// The assistant's conversations: the proxy for replies, the account's
/// database for the history. The remote calls never fail their future:
/// every failure arrives as a Failure; the local ones let storage errors
/// through.
class AiAssistantRepository {
public:
  virtual ~AiAssistantRepository() = default;

  /// Whether the hosted proxy can be reached at all (a backend is configured).
  [[nodiscard]] virtual bool isAssistantAvailable() const = 0;
  [[nodiscard]] virtual QFuture<Result<ChatMessage>> sendMessage(const std::vector<ChatMessage>& history,
                                                                 const QString& newMessage) = 0;
  [[nodiscard]] virtual QFuture<Result<ChatMessage>> sendToolResult(const std::vector<ChatMessage>& messages,
                                                                    const ToolResult& result) = 0;
  virtual void saveMessage(const ChatMessage& message) = 0;
  [[nodiscard]] virtual std::vector<ChatMessage> getMessages(const QString& sessionId) = 0;
  [[nodiscard]] virtual std::vector<ChatSession> getAllSessions() = 0;
};

}  // namespace quorvi
