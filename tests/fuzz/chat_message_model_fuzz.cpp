// ChatMessageModel::fromJson over any JSON the proxy could send: a message
// or a ChatMessageFormatError, never another error; every tool call's
// arguments an object; the message writes out as JSON and reads back the
// same.
#include "features/ai_assistant/data/models/chat_message_model.h"
#include "fuzz_support.h"

#include <nlohmann/json.hpp>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  using Json = nlohmann::ordered_json;
  // The last argument turns parse exceptions off: text that is not JSON gives a discarded value,
  // and the run ends below before fromJson is tried.
  const Json object = Json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (object.is_discarded()) return 0;
  // A fixed time and id make both reads below depend on the input alone, so a finding replays the
  // same way.
  const QDateTime now(QDate(2026, 3, 5), QTime(16, 0));
  const auto clock = [&] { return now; };
  const auto newId = [] { return QStringLiteral("new-id"); };
  ChatMessage message;
  try {
    message = ChatMessageModel::fromJson(object, clock, newId);
  } catch (const ChatMessageFormatError&) {
    // Refusing the input is an accepted outcome; another standard exception reaches the next
    // handler and aborts.
    return 0;
  } catch (const std::exception&) {
    require(false, "fromJson throws nothing but ChatMessageFormatError");
  }
  require(!message.id.trimmed().isEmpty(), "a message has an id");
  require(message.createdAt.isValid(), "a message has a time");
  if (message.toolCalls) {
    for (const ToolCall& call : *message.toolCalls) {
      require(call.arguments.is_object(), "tool call arguments are an object");
      require(!call.id.trimmed().isEmpty(), "a tool call has an id");
    }
  }
  std::string wire;
  try {
    // dump() throws on a string that is not valid UTF-8, so the text toJson hands over is tested
    // along with toJson itself.
    wire = ChatMessageModel::toJson(message).dump();
  } catch (const std::exception&) {
    require(false, "a read message writes out as JSON");
  }
  // No handler surrounds this read, so a message whose own output is refused ends the run as a
  // finding too.
  const ChatMessage again = ChatMessageModel::fromJson(Json::parse(wire), clock, newId);
  require(again.role == message.role && again.content == message.content, "role and text read back");
  // Must hold before again.toolCalls is dereferenced below; a missing list and an empty one count
  // as different.
  require(again.toolCalls.has_value() == message.toolCalls.has_value(), "tool calls read back");
  if (message.toolCalls) {
    // Equal sizes keep the index into the second list in range.
    require(again.toolCalls->size() == message.toolCalls->size(), "every tool call reads back");
    for (size_t i = 0; i < message.toolCalls->size(); ++i) {
      const ToolCall& a = (*message.toolCalls)[i];
      const ToolCall& b = (*again.toolCalls)[i];
      require(a.id == b.id && a.name == b.name && a.arguments == b.arguments, "a tool call reads back the same");
    }
  }
  return 0;
}
