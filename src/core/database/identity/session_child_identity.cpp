/*
 * Hashes a session id and a student id into a row id; the prefix keeps the three kinds of row
 * apart for the same pair. Changing a prefix or the order would no longer reproduce ids derived
 * earlier.
 */
#include "core/database/identity/session_child_identity.h"

#include "core/database/identity/deterministic_uuid.h"

namespace quorvi {

QString SessionChildIdentity::attendanceId(const QString& sessionId, const QString& studentId) {
  return uuidV5InUrlNamespace(QStringLiteral("quorvi.attendance:") + sessionId + u':' + studentId);
}

QString SessionChildIdentity::rosterId(const QString& sessionId, const QString& studentId) {
  return uuidV5InUrlNamespace(QStringLiteral("quorvi.roster:") + sessionId + u':' + studentId);
}

QString SessionChildIdentity::followUpId(const QString& sessionId, const QString& studentId) {
  return uuidV5InUrlNamespace(QStringLiteral("quorvi.followup:") + sessionId + u':' + studentId);
}

}  // namespace quorvi
