/*
 * Installs one route on the backend peer and answers its calls from a state shared between the
 * test and the peer's server thread. A call is recorded, then checked, then answered from the
 * script, else from the responder, else with a fixed message. Late and missing answers are not
 * scripted here: they are faults queued on the peer, which acts on them before the route handler
 * runs.
 */
#include "ai_proxy_peer.h"

namespace quorvi::testing {

// Owned by the proxy and only observed by the route handler. `lock` guards the other members,
// since tests fill and read them while the server thread consumes them.
struct AiProxyPeer::State {
  mutable std::mutex lock;
  std::deque<Answer> script;
  QList<PeerRequest> requests;
  QList<PeerJson> bodies;
  // Runs with `lock` held, and that mutex is not recursive: a responder that called back into this
  // proxy would block forever.
  std::function<std::optional<Answer>(const PeerJson&)> responder;
};

namespace {

PeerReply aiProxyError(int status, const char* message) {
  PeerJson body = PeerJson::object();
  body["error"] = message;
  return PeerReply::json(status, body);
}

/// What the proxy refuses before a model is asked.
std::optional<PeerReply> aiProxyRefusal(const PeerCall& call) {
  // The caller is checked first, so an unknown token gets 401 even when the body is malformed too.
  if (!call.caller) return aiProxyError(401, "Invalid JWT");
  const PeerJson& p = call.params;
  if (!p.is_object() || !p.contains("messages") || !p.at("messages").is_array())
    return aiProxyError(400, "messages is required");
  if (!p.contains("tools") || !p.at("tools").is_array() || p.at("tools").size() != 21)
    return aiProxyError(400, "tools must hold the 21 declarations");
  const bool hasNew = p.contains("new_message") && p.at("new_message").is_string();
  const bool hasResult = p.contains("tool_result") && p.at("tool_result").is_object();
  // Equal flags mean both or neither, and either is refused. A field of the wrong type counts as
  // absent: a numeric `new_message` next to an object `tool_result` passes.
  if (hasNew == hasResult) return aiProxyError(400, "exactly one of new_message and tool_result");
  return std::nullopt;
}

}  // namespace

AiProxyPeer::AiProxyPeer(BackendPeer& peer) : peer_(peer), state_(std::make_shared<State>()) {
  // The peer keeps the route after this proxy is destroyed. The weak pointer lets the handler
  // notice that and answer 500 instead of using freed state.
  std::weak_ptr<State> weak = state_;
  peer_.addRoute(QString::fromLatin1(kPath), [weak](PeerCall& call) -> PeerReply {
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return aiProxyError(500, "gone");
    std::lock_guard guard(state->lock);
    // Recorded before the checks, so a refused call shows up in requests() but not in bodies().
    state->requests.push_back(call.request);
    if (std::optional<PeerReply> refusal = aiProxyRefusal(call)) return *refusal;
    state->bodies.push_back(call.params);
    Answer next = message(QStringLiteral("تمام"));
    // A queued answer wins over the responder. A refused call has returned by now, so it uses up
    // no script entry.
    if (!state->script.empty()) {
      next = state->script.front();
      state->script.pop_front();
    } else if (state->responder) {
      if (std::optional<Answer> answer = state->responder(call.params)) next = std::move(*answer);
    }
    PeerReply reply;
    reply.status = next.status;
    reply.body = next.body;
    reply.contentType = next.contentType;
    return reply;
  });
}

void AiProxyPeer::answer(Answer answer) {
  std::lock_guard guard(state_->lock);
  state_->script.push_back(std::move(answer));
}

void AiProxyPeer::answerFrom(std::function<std::optional<Answer>(const PeerJson& body)> responder) {
  std::lock_guard guard(state_->lock);
  state_->responder = std::move(responder);
}

void AiProxyPeer::answerLate(std::chrono::milliseconds delay) {
  // The delayed call still goes through the handler afterwards, so it is recorded and takes its
  // script entry when the delay ends, not when it arrives.
  PeerFault fault{PeerFault::Kind::delay};
  fault.pathContains = QStringLiteral("ai-assistant-proxy");
  fault.delay = delay;
  peer_.injectFault(fault);
}

void AiProxyPeer::answerNothing() {
  // A dropped call is cut before the route handler, so it takes no script entry and adds nothing
  // to requests() or bodies() here; the peer's own request list does hold it.
  PeerFault fault{PeerFault::Kind::drop};
  fault.pathContains = QStringLiteral("ai-assistant-proxy");
  peer_.injectFault(fault);
}

AiProxyPeer::Answer AiProxyPeer::message(const QString& content) {
  PeerJson body = PeerJson::object();
  body["id"] = "";
  body["role"] = "assistant";
  body["content"] = content.toStdString();
  return json(body);
}

AiProxyPeer::Answer AiProxyPeer::toolCall(const QString& id, const QString& name, const PeerJson& arguments,
                                          const QString& content, const QString& riskLevel) {
  PeerJson call = PeerJson::object();
  call["id"] = id.toStdString();
  call["name"] = name.toStdString();
  call["arguments"] = arguments;
  call["risk_level"] = riskLevel.toStdString();
  PeerJson body = PeerJson::object();
  body["role"] = "assistant";
  body["content"] = content.toStdString();
  // The explicit array() keeps a single call wrapped in a list, as `tool_calls` is a list even for
  // one entry.
  body["tool_calls"] = PeerJson::array({call});
  return json(body);
}

AiProxyPeer::Answer AiProxyPeer::json(const PeerJson& body, int status) {
  return Answer{status, QByteArray::fromStdString(body.dump()), "application/json"};
}

AiProxyPeer::Answer AiProxyPeer::raw(int status, const QByteArray& body, const QByteArray& contentType) {
  return Answer{status, body, contentType};
}

QList<PeerRequest> AiProxyPeer::requests() const {
  std::lock_guard guard(state_->lock);
  return state_->requests;
}

QList<PeerJson> AiProxyPeer::bodies() const {
  std::lock_guard guard(state_->lock);
  return state_->bodies;
}

}  // namespace quorvi::testing
