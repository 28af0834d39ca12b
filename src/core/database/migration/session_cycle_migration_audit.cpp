/*
 * Looks for ledger rows that share an identity meant to be unique and reports them as readable
 * keys. inspect fills an audit with two lists and changes nothing; requireSafe then turns the
 * first non-empty list into an exception carrying the conflict's type and keys.
 */
#include "core/database/migration/session_cycle_migration_audit.h"

#include "core/database/database_connection.h"

namespace quorvi {

QString sessionCycleMigrationConflictTypeName(SessionCycleMigrationConflictType type) {
  switch (type) {
    case SessionCycleMigrationConflictType::duplicateConsumption:
      return QStringLiteral("duplicateConsumption");
    case SessionCycleMigrationConflictType::duplicateCycleIdentity:
      return QStringLiteral("duplicateCycleIdentity");
  }
  // Reached just for a value outside the enumerators. Leaving out a default case lets compilers
  // warn when a new enumerator has no name here.
  return {};
}

// The base class is initialised before the members, so the message is joined from keys while the
// list is still intact; the move into keys_ comes last.
SessionCycleMigrationConflict::SessionCycleMigrationConflict(SessionCycleMigrationConflictType type, QStringList keys)
    : std::runtime_error((QStringLiteral("SessionCycleMigrationConflict(") + sessionCycleMigrationConflictTypeName(type) +
                          QStringLiteral("): ") + keys.join(QStringLiteral(", ")))
                             .toStdString()),
      type_(type),
      keys_(std::move(keys)) {}

void SessionCycleMigrationAudit::requireSafe() const {
  if (!duplicateConsumptionKeys.isEmpty()) {
    throw SessionCycleMigrationConflict(SessionCycleMigrationConflictType::duplicateConsumption,
                                        duplicateConsumptionKeys);
  }
  if (!duplicateCycleKeys.isEmpty()) {
    throw SessionCycleMigrationConflict(SessionCycleMigrationConflictType::duplicateCycleIdentity, duplicateCycleKeys);
  }
}

SessionCycleMigrationAudit SessionCycleMigrationAuditor::inspect(DatabaseConnection& db) {
  SessionCycleMigrationAudit audit;
  // Each repeated pair is reported once, however many rows it has: three live rows for o1 and s1
  // give the single key "o1|s1".
  for (const auto& row : db.query("SELECT obligation_id, session_id FROM obligation_consumptions WHERE is_deleted = 0 "
                                  "GROUP BY obligation_id, session_id HAVING COUNT(*) > 1")) {
    audit.duplicateConsumptionKeys.append(row.at(0).toText() + u'|' + row.at(1).toText());
  }
  // GROUP BY treats NULLs as equal, so without the two IS NOT NULL conditions unrelated dues
  // lacking a source or a cycle index would be grouped and reported as duplicates.
  for (const auto& row :
       db.query("SELECT student_id, source_id, billing_cycle_index FROM billing_obligations "
                "WHERE source_id IS NOT NULL AND billing_cycle_index IS NOT NULL "
                "AND billing_mode IN ('prepaid_session_package', 'postpaid_session_cycle', 'specific_sessions') "
                "GROUP BY student_id, source_id, billing_cycle_index HAVING COUNT(*) > 1")) {
    audit.duplicateCycleKeys.append(row.at(0).toText() + u'|' + row.at(1).toText() + u'|' +
                                    QString::number(row.at(2).toInt64()));
  }
  return audit;
}

}  // namespace quorvi
