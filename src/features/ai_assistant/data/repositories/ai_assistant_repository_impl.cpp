/*
 * Joins the remote proxy and the local message store behind one interface. Both sending calls run
 * through settle, which turns a thrown exception or a failed future into a Failure inside the
 * Result, so callers have one kind of outcome to handle. Saving and reading go straight to the
 * local store, and its exceptions reach the caller.
 */
#include "features/ai_assistant/data/repositories/ai_assistant_repository_impl.h"

#include "core/error/failures.h"
#include "core/platform/future_support.h"
#include "features/ai_assistant/data/datasources/ai_assistant_remote_data_source.h"
#include "features/ai_assistant/data/datasources/chat_local_data_source.h"

#include <QDebug>
#include <QObject>
#include <QPromise>

namespace quorvi {

namespace {

// The order of the handlers matters: ChatProxyFailure derives from std::runtime_error, so behind
// the std::exception handler it would never match, and its own Failure would be replaced by the
// generic text.
Failure chatFailureOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ChatProxyFailure& f) {
    return f.failure();
  } catch (const std::exception& e) {
    return ServerFailure(QStringLiteral("خطأ غير متوقع: ") + QString::fromUtf8(e.what()));
  } catch (...) {
    return ServerFailure(QStringLiteral("خطأ غير متوقع: "));
  }
}

}  // namespace

AiAssistantRepositoryImpl::AiAssistantRepositoryImpl(std::shared_ptr<AiAssistantRemoteDataSource> remote,
                                                     std::shared_ptr<ChatLocalDataSource> local)
    : remote_(std::move(remote)), local_(std::move(local)), context_(std::make_unique<QObject>()) {}

AiAssistantRepositoryImpl::~AiAssistantRepositoryImpl() = default;

bool AiAssistantRepositoryImpl::isAssistantAvailable() const { return remote_->isAvailable(); }

QFuture<Result<ChatMessage>> AiAssistantRepositoryImpl::settle(const std::function<QFuture<ChatMessage>()>& call) {
  QFuture<ChatMessage> sent;
  try {
    sent = call();
  } catch (...) {
    // Covers a throw before any future exists; the caller gets an already finished future that
    // holds the Failure.
    return QtFuture::makeReadyFuture(Result<ChatMessage>(std::unexpected(chatFailureOf(std::current_exception()))));
  }
  // Shared with the callback because it must outlive this method: a QPromise destroyed before
  // finish() cancels its future.
  auto promise = std::make_shared<QPromise<Result<ChatMessage>>>();
  promise->start();
  QFuture<Result<ChatMessage>> future = promise->future();
  onFinished(sent, context_.get(), [promise](const QFuture<ChatMessage>& done) {
    // The error is checked first because result() on a failed future would rethrow inside the
    // callback.
    if (const std::exception_ptr error = futureException(done)) {
      promise->addResult(Result<ChatMessage>(std::unexpected(chatFailureOf(error))));
    } else {
      promise->addResult(Result<ChatMessage>(done.result()));
    }
    promise->finish();
  });
  return future;
}

QFuture<Result<ChatMessage>> AiAssistantRepositoryImpl::sendMessage(const std::vector<ChatMessage>& history,
                                                                    const QString& newMessage) {
  // Capturing by reference works because settle runs the lambda before it returns and does not
  // keep it.
  return settle([&] { return remote_->sendMessage(history, newMessage); });
}

QFuture<Result<ChatMessage>> AiAssistantRepositoryImpl::sendToolResult(const std::vector<ChatMessage>& messages,
                                                                       const ToolResult& result) {
  return settle([&] { return remote_->sendToolResult(messages, result); });
}

void AiAssistantRepositoryImpl::saveMessage(const ChatMessage& message) { local_->saveMessage(message); }

std::vector<ChatMessage> AiAssistantRepositoryImpl::getMessages(const QString& sessionId) {
  return local_->getMessages(sessionId);
}

std::vector<ChatSession> AiAssistantRepositoryImpl::getAllSessions() { return local_->getAllSessions(); }

}  // namespace quorvi
