#pragma once

#include "core/access/workspace_context.h"
#include "features/workspace/domain/workspace_invite.h"
#include "features/workspace/domain/workspace_member.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace quorvi {

/// A reply row of the workspace backend lacks a required key or holds a
/// value of the wrong type. A programming error, not a workspace error kind.
class WorkspaceReplyTypeError : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

/// Reads the rows the workspace procedures and tables answer. Each throws
/// WorkspaceReplyTypeError for a missing required key or a wrong type.
class WorkspaceReplyReader {
public:
  /// A context row: workspace_id, membership_id, workspace_name (required),
  /// role, member_status, permissions.
  [[nodiscard]] static WorkspaceContext context(const nlohmann::ordered_json& row);
  /// An invitation row; `now` stands in for a missing or unreadable
  /// created_at.
  [[nodiscard]] static WorkspaceInvite invite(const nlohmann::ordered_json& row, const QDateTime& now);
  [[nodiscard]] static WorkspaceMember member(const nlohmann::ordered_json& row);
  /// An ISO 8601 time (any number of fraction digits, Z or an offset);
  /// invalid when unreadable.
  [[nodiscard]] static QDateTime parseTime(const QString& text);
};

}  // namespace quorvi
