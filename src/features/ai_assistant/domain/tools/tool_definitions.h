#pragma once

#include "core/database/daos/chat_message.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

namespace quorvi {

/// One tool the assistant may call: its name, the Arabic description the
/// model reads, the JSON schema of its arguments and how much consent it
/// needs.
struct ToolDefinition {
  QString name;
  QString description;
  nlohmann::ordered_json parameters;
  ToolRiskLevel riskLevel = ToolRiskLevel::confirm;

  /// {name, description, parameters}, in this order; the risk level stays here.
  [[nodiscard]] nlohmann::ordered_json toFunctionDeclaration() const;

  friend bool operator==(const ToolDefinition&, const ToolDefinition&) = default;
};

/// The fixed table of the 21 tools.
class ToolDefinitions {
public:
  ToolDefinitions() = delete;

  /// A new list on every call, in the table's order.
  [[nodiscard]] static std::vector<ToolDefinition> all();
  /// The definition of that name, or null.
  [[nodiscard]] static const ToolDefinition* byName(const QString& name);
  /// The risk level of a known tool, `confirm` for any other name.
  [[nodiscard]] static ToolRiskLevel riskLevelOf(const QString& name);
  /// Every declaration as the proxy receives it, in order.
  [[nodiscard]] static nlohmann::ordered_json declarations();
};

}  // namespace quorvi
