#pragma once

// The hosted AI proxy function, served on the backend peer's port at
// /functions/v1/ai-assistant-proxy. It checks what the real one checks: a
// bearer token the peer knows (401 otherwise; no `apikey` is needed) and a
// body with `messages`, the 21 `tools` and exactly one of `new_message` and
// `tool_result` (400 otherwise). It records every request and answers from
// a script, one entry per call: a message (tool calls included), any
// status with any body and content type, or no answer within a delay.
//
//   AiProxyPeer proxy(peer);
//   proxy.answer(AiProxyPeer::toolCall("c1", "search_student", {{"query", "أحمد"}}));
//   proxy.answer(AiProxyPeer::message("لقيت طالب واحد"));
//   proxy.answer(AiProxyPeer::raw(429, R"({"error_code":"RATE_LIMITED"})"));
//   proxy.bodies();   // what reached the proxy, as sent
#include "backend_peer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace quorvi::testing {

class AiProxyPeer {
public:
  static constexpr const char* kPath = "/functions/v1/ai-assistant-proxy";

  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
  };

  explicit AiProxyPeer(BackendPeer& peer);

  /// Queues the answer of the next accepted call; with none queued the
  /// proxy answers a plain message "تمام".
  void answer(Answer answer);
  /// The next call gets its answer only after `delay` (a proxy that hangs).
  void answerLate(std::chrono::milliseconds delay);
  /// The next call gets no answer: the connection is cut.
  void answerNothing();
  /// Answers the accepted calls that find no queued answer from what they
  /// carry, as a model reads the conversation; none falls back to "تمام".
  void answerFrom(std::function<std::optional<Answer>(const PeerJson& body)> responder);

  /// A reply with text only.
  [[nodiscard]] static Answer message(const QString& content);
  /// A reply asking for one tool call (risk level as the proxy would send it).
  [[nodiscard]] static Answer toolCall(const QString& id, const QString& name, const PeerJson& arguments,
                                       const QString& content = {}, const QString& riskLevel = QStringLiteral("safe"));
  /// A reply with the given JSON as it is.
  [[nodiscard]] static Answer json(const PeerJson& body, int status = 200);
  /// Any status, body and content type.
  [[nodiscard]] static Answer raw(int status, const QByteArray& body, const QByteArray& contentType = "application/json");

  /// Every request that reached the path, refused ones included.
  [[nodiscard]] QList<PeerRequest> requests() const;
  /// The decoded bodies of the accepted calls, in order.
  [[nodiscard]] QList<PeerJson> bodies() const;

private:
  struct State;
  BackendPeer& peer_;
  std::shared_ptr<State> state_;
};

}  // namespace quorvi::testing
