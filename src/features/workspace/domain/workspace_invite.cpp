/*
 * Converts invitation types and statuses to and from their wire texts and decides whether an
 * invitation is still usable.
 */
#include "features/workspace/domain/workspace_invite.h"

namespace quorvi {

QString toWire(WorkspaceInvitationType type) {
  return type == WorkspaceInvitationType::email ? QStringLiteral("email") : QStringLiteral("code");
}

// The comparison is exact, so "Email" reads as code.
WorkspaceInvitationType workspaceInvitationTypeFromWire(const QString& text) {
  return text == u"email" ? WorkspaceInvitationType::email : WorkspaceInvitationType::code;
}

QString toWire(WorkspaceInvitationStatus status) {
  switch (status) {
    case WorkspaceInvitationStatus::pending: return QStringLiteral("pending");
    case WorkspaceInvitationStatus::accepted: return QStringLiteral("accepted");
    case WorkspaceInvitationStatus::expired: return QStringLiteral("expired");
    case WorkspaceInvitationStatus::revoked: return QStringLiteral("revoked");
  }
  // Only a value outside the enumeration gets here; it takes the same default as reading does.
  return QStringLiteral("pending");
}

WorkspaceInvitationStatus workspaceInvitationStatusFromWire(const QString& text) {
  if (text == u"accepted") return WorkspaceInvitationStatus::accepted;
  if (text == u"expired") return WorkspaceInvitationStatus::expired;
  if (text == u"revoked") return WorkspaceInvitationStatus::revoked;
  return WorkspaceInvitationStatus::pending;
}

// Both limits are strict: an invite is inactive at the very instant of expiresAt, and with maxUses
// 1 after one use. A revocation time counts even while the status is still pending.
bool WorkspaceInvite::isActive(const QDateTime& now) const {
  return !revokedAt && status == WorkspaceInvitationStatus::pending && expiresAt > now && usedCount < maxUses;
}

}  // namespace quorvi
