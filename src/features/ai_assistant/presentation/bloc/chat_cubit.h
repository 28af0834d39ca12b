#pragma once

#include "core/bloc/cubit.h"
#include "features/ai_assistant/domain/tools/tool_result.h"
#include "features/ai_assistant/presentation/bloc/chat_state.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace quorvi {

class AiAssistantRepository;
class ExecuteToolUseCase;
class SendChatMessageUseCase;

/// Drives one conversation with the assistant: stores every message, sends
/// the user's texts, runs the tool calls the replies ask for (safe ones at
/// once, the others after the user's decision) and sends each result back
/// until a reply asks for none.
///
/// A turn keeps the session it began in: its messages are saved under that
/// session, and it shows its states only while that session is current.
class ChatCubit final : public SafeEmitMixin<Cubit<ChatState>> {
public:
  /// Tool rounds a turn may take before it stops with a note.
  static constexpr int kMaxToolRounds = 8;

  struct Dependencies {
    std::shared_ptr<SendChatMessageUseCase> sendMessage;
    std::shared_ptr<ExecuteToolUseCase> executeTool;
    std::shared_ptr<AiAssistantRepository> repository;
    std::function<QDateTime()> clock;
    std::function<QString()> newId;
  };

  explicit ChatCubit(Dependencies deps);
  ~ChatCubit() override;

  void loadHistory();
  void startNewSession();
  void loadSession(const QString& sessionId);
  void sendMessage(const QString& text);
  void confirmToolExecution(const ToolCall& toolCall);
  void rejectToolExecution(const ToolCall& toolCall);
  void dismissError();

  /// False when no hosted backend is configured: the page says so and
  /// offers no input.
  [[nodiscard]] bool isAssistantAvailable() const;
  [[nodiscard]] const QString& currentSessionId() const { return sessionId_; }

  void close() override;

  /// The note written in place of a tool result that could not be sent.
  [[nodiscard]] static QString buildToolResultFallback(const ToolCall& toolCall, const ToolResult& result);

private:
  struct Turn;
  struct Batch;

  void handleResponse(const std::shared_ptr<Turn>& turn, ChatMessage reply, std::vector<ChatMessage> messages);
  void continueBatch(const std::shared_ptr<Batch>& batch);
  void sendBatchResults(const std::shared_ptr<Batch>& batch);
  void endTurnWithNote(const std::shared_ptr<Turn>& turn, std::vector<ChatMessage> messages, const QString& note);
  void emitForTurn(const std::shared_ptr<Turn>& turn, ChatState state);
  [[nodiscard]] ChatMessage ownMessage(const QString& sessionId, ChatRole role, const QString& content) const;
  [[nodiscard]] std::vector<ChatSession> sessionsOrCurrent();
  [[nodiscard]] QDateTime now() const;
  [[nodiscard]] QString newId() const;

  Dependencies deps_;
  QString sessionId_;
  /// The batch waiting for the user's decision, if any.
  std::shared_ptr<Batch> pending_;
  std::unique_ptr<QObject> context_;
};

}  // namespace quorvi
