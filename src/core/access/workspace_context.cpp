/*
 * Converts roles and statuses to wire texts and back; each enumerator written here reads back as
 * itself.
 */
#include "core/access/workspace_context.h"

namespace quorvi {

QString toWire(WorkspaceRole role) {
  return role == WorkspaceRole::owner ? QStringLiteral("owner") : QStringLiteral("assistant");
}

WorkspaceRole workspaceRoleFromWire(const QString& text) {
  // Matching is case-sensitive, so "Owner" reads as assistant.
  return text == u"owner" ? WorkspaceRole::owner : WorkspaceRole::assistant;
}

QString toWire(WorkspaceMemberStatus status) {
  switch (status) {
    case WorkspaceMemberStatus::pending: return QStringLiteral("pending");
    case WorkspaceMemberStatus::active: return QStringLiteral("active");
    case WorkspaceMemberStatus::rejected: return QStringLiteral("rejected");
    case WorkspaceMemberStatus::disabled: return QStringLiteral("disabled");
  }
  // Reached only by a value outside the four enumerators.
  return QStringLiteral("pending");
}

WorkspaceMemberStatus workspaceMemberStatusFromWire(const QString& text) {
  if (text == u"active") return WorkspaceMemberStatus::active;
  if (text == u"rejected") return WorkspaceMemberStatus::rejected;
  if (text == u"disabled") return WorkspaceMemberStatus::disabled;
  // Takes "pending" too; a status added without its own line above would read back as pending.
  return WorkspaceMemberStatus::pending;
}

}  // namespace quorvi
