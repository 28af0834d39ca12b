// The assistant proxy client's reply reading over any reply: the input's
// first byte picks the status, its first line (after that byte) is the
// Content-Type header, the rest the body. A 200 reply gives a message or a
// ChatProxyFailure with a text; any other status gives a failure with a
// text.
#include "features/ai_assistant/data/datasources/ai_assistant_remote_data_source.h"
#include "fuzz_support.h"

#include <QtGlobal>

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  static const bool quiet = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  static constexpr std::array<int, 8> kStatuses{200, 400, 401, 429, 500, 503, 201, 404};
  const int status = kStatuses[data[0] % kStatuses.size()];
  const QByteArray rest = fuzz::bytes(data + 1, size - 1);
  const qsizetype lineEnd = rest.indexOf('\n');
  const QByteArray contentType = lineEnd < 0 ? QByteArray() : rest.left(lineEnd);
  const QByteArray body = lineEnd < 0 ? rest : rest.mid(lineEnd + 1);

  const std::optional<QString> serverText = AiAssistantRemoteDataSourceImpl::parseError(body);
  require(!serverText || (!serverText->isEmpty() && *serverText == serverText->trimmed()),
          "a server's error text is trimmed and not empty");
  if (status != 200) {
    const Failure failure = AiAssistantRemoteDataSourceImpl::failureForStatus(status, body);
    require(!failure.message().trimmed().isEmpty(), "a failed reply has a text to show");
    return 0;
  }
  const QDateTime now(QDate(2026, 3, 5), QTime(16, 0));
  try {
    const ChatMessage message = AiAssistantRemoteDataSourceImpl::readReply(body, contentType, [&] { return now; });
    require(message.createdAt.isValid(), "a read reply has a time");
    if (message.toolCalls) {
      for (const ToolCall& call : *message.toolCalls) require(call.arguments.is_object(), "arguments are an object");
    }
  } catch (const ChatProxyFailure& f) {
    require(!f.failure().message().trimmed().isEmpty(), "an unreadable reply has a text to show");
  } catch (...) {
    require(false, "readReply throws nothing but ChatProxyFailure");
  }
  return 0;
}
