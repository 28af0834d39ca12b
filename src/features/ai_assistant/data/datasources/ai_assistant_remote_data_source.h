#pragma once

#include "core/database/daos/chat_message.h"
#include "core/error/failures.h"
#include "features/ai_assistant/domain/tools/tool_result.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quorvi {

class HttpClient;
class IdentityService;

/// A failure of the proxy call, carrying the text the user sees.
class ChatProxyFailure : public std::runtime_error {
public:
  explicit ChatProxyFailure(Failure failure)
      : std::runtime_error(failure.message().toStdString()), failure_(std::move(failure)) {}
  [[nodiscard]] const Failure& failure() const { return failure_; }

private:
  Failure failure_;
};

/// The client of the hosted AI proxy. The futures fail with
/// ChatProxyFailure; a body that cannot be written fails with that error.
class AiAssistantRemoteDataSource {
public:
  virtual ~AiAssistantRemoteDataSource() = default;
  /// Whether a hosted backend is configured at all.
  [[nodiscard]] virtual bool isAvailable() const = 0;
  [[nodiscard]] virtual QFuture<ChatMessage> sendMessage(const std::vector<ChatMessage>& history,
                                                         const QString& newMessage) = 0;
  [[nodiscard]] virtual QFuture<ChatMessage> sendToolResult(const std::vector<ChatMessage>& messages,
                                                            const ToolResult& result) = 0;
};

class AiAssistantRemoteDataSourceImpl final : public AiAssistantRemoteDataSource {
public:
  struct Dependencies {
    std::shared_ptr<HttpClient> http;
    /// The backend's project URL; empty when none is configured.
    std::function<QUrl()> backendUrl;
    /// The identity service of the signed-in user.
    std::function<IdentityService*()> identity;
    std::chrono::milliseconds timeLimit{90000};
    std::function<QDateTime()> clock;
  };

  /// Shown instead of sending when no hosted backend is configured.
  static const QString kNoBackendText;

  explicit AiAssistantRemoteDataSourceImpl(Dependencies deps);
  ~AiAssistantRemoteDataSourceImpl() override;

  [[nodiscard]] bool isAvailable() const override;
  [[nodiscard]] QFuture<ChatMessage> sendMessage(const std::vector<ChatMessage>& history,
                                                 const QString& newMessage) override;
  [[nodiscard]] QFuture<ChatMessage> sendToolResult(const std::vector<ChatMessage>& messages,
                                                    const ToolResult& result) override;

  /// The proxy's address for a backend's REST URL.
  [[nodiscard]] static QUrl edgeFunctionUrl(const QString& restUrl);
  /// The server's error text of a reply body, or none.
  [[nodiscard]] static std::optional<QString> parseError(const QByteArray& body);
  /// The failure of a non-200 reply.
  [[nodiscard]] static Failure failureForStatus(int status, const QByteArray& body);
  /// A 200 reply's message; throws ChatProxyFailure.
  [[nodiscard]] static ChatMessage readReply(const QByteArray& body, const QByteArray& contentType,
                                             const std::function<QDateTime()>& clock);

private:
  [[nodiscard]] QFuture<ChatMessage> post(QByteArray body);

  struct Impl;
  std::shared_ptr<Impl> d_;
};

}  // namespace quorvi
