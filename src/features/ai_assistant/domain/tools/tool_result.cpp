/*
 * Builds the outcome of a tool call as success, error or cancellation, keeping the call's id and
 * name beside the body. A cancellation leaves isError false and is told apart by its body, which
 * ChatCubit compares with a freshly built one.
 */
#include "features/ai_assistant/domain/tools/tool_result.h"

#include <utility>

namespace quorvi {

ToolResult ToolResult::success(nlohmann::ordered_json result, QString toolCallId, QString toolName) {
  return ToolResult{std::move(toolCallId), std::move(toolName), std::move(result), false};
}

ToolResult ToolResult::error(const QString& message, QString toolCallId, QString toolName) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["error"] = message.toStdString();
  return ToolResult{std::move(toolCallId), std::move(toolName), std::move(body), true};
}

ToolResult ToolResult::cancelled(QString toolCallId, QString toolName) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["status"] = "cancelled";
  body["message"] = "المستخدم ألغى العملية";
  return ToolResult{std::move(toolCallId), std::move(toolName), std::move(body), false};
}

}  // namespace quorvi
