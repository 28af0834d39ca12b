/*
 * Derives ids by hashing key texts, which makes the exact strings part of the stored data.
 * Changing a prefix, separator or field order would give the same due a different id, so existing
 * rows would no longer be matched.
 */
#include "features/billing/domain/billing_obligation_ids.h"

#include "core/database/identity/deterministic_uuid.h"

namespace quorvi::billing_obligation_id {

QString fromName(const QString& name) { return uuidV5InUrlNamespace(QStringLiteral("quorvi.finance:") + name); }

QString monthlyGroup(const QString& studentId, const QString& groupId, int year, int month) {
  return fromName(QStringLiteral("monthly:%1:%2:%3:%4").arg(studentId, groupId, QString::number(year),
                                                              QString::number(month)));
}

// "private" stands where a group id would: student s1 in March 2025 hashes
// "quorvi.finance:monthly:s1:private:2025:3".
QString monthlyPrivate(const QString& studentId, int year, int month) {
  return fromName(
      QStringLiteral("monthly:%1:private:%2:%3").arg(studentId, QString::number(year), QString::number(month)));
}

QString session(const QString& studentId, const QString& sessionId) {
  return fromName(QStringLiteral("session:") + studentId + u':' + sessionId);
}

// The separate prefix keeps cycle keys apart from the names hashed by fromName().
QString sessionCycleFromKey(const QString& key) {
  return uuidV5InUrlNamespace(QStringLiteral("quorvi.finance.session-cycle:") + key);
}

QString sessionCycle(const QString& sourceId, const QString& studentId, qint64 index) {
  return sessionCycleFromKey(sourceId + u':' + studentId + u':' + QString::number(index));
}

}  // namespace quorvi::billing_obligation_id
