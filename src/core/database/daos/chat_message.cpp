/*
 * Converts chat roles and tool risk levels to and from text names, so that each name written reads
 * back as the same value.
 */
#include "core/database/daos/chat_message.h"

using namespace Qt::StringLiterals;

namespace quorvi {

ChatRole chatRoleFromJson(const QString& name) {
  if (name == u"assistant"_s) return ChatRole::assistant;
  if (name == u"tool"_s) return ChatRole::tool;
  return ChatRole::user;
}

QString chatRoleName(ChatRole role) {
  switch (role) {
    case ChatRole::assistant: return u"assistant"_s;
    case ChatRole::tool: return u"tool"_s;
    case ChatRole::user: break;
  }
  return u"user"_s;
}

ToolRiskLevel toolRiskLevelFromJson(const QString& name) {
  if (name == u"safe"_s) return ToolRiskLevel::safe;
  if (name == u"destructive"_s) return ToolRiskLevel::destructive;
  // Matching is exact, so "Safe" or an empty name also ends here: an unrecognised level asks for
  // confirmation and is never taken as safe.
  return ToolRiskLevel::confirm;
}

QString toolRiskLevelName(ToolRiskLevel level) {
  switch (level) {
    case ToolRiskLevel::safe: return u"safe"_s;
    case ToolRiskLevel::destructive: return u"destructive"_s;
    case ToolRiskLevel::confirm: break;
  }
  return u"confirm"_s;
}

}  // namespace quorvi
