#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace quorvi {

/// The outcome of one tool call, sent back to the assistant as it is.
struct ToolResult {
  QString toolCallId;
  QString toolName;
  nlohmann::ordered_json result = nlohmann::ordered_json::object();
  bool isError = false;

  [[nodiscard]] static ToolResult success(nlohmann::ordered_json result, QString toolCallId, QString toolName);
  /// {error: message}.
  [[nodiscard]] static ToolResult error(const QString& message, QString toolCallId, QString toolName);
  /// What the assistant hears when the user turned the call down.
  [[nodiscard]] static ToolResult cancelled(QString toolCallId, QString toolName);

  friend bool operator==(const ToolResult&, const ToolResult&) = default;
};

}  // namespace quorvi
