#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace quorvi {

class DatabaseConnection;

enum class SessionCycleMigrationConflictType { duplicateConsumption, duplicateCycleIdentity };

/// "duplicateConsumption" or "duplicateCycleIdentity".
[[nodiscard]] QString sessionCycleMigrationConflictTypeName(SessionCycleMigrationConflictType type);

/// Rows that would break the session-cycle identities. The text is
/// "SessionCycleMigrationConflict(<type>): <key>, <key>".
class SessionCycleMigrationConflict : public std::runtime_error {
public:
  SessionCycleMigrationConflict(SessionCycleMigrationConflictType type, QStringList keys);
  [[nodiscard]] SessionCycleMigrationConflictType type() const { return type_; }
  [[nodiscard]] const QStringList& keys() const { return keys_; }

private:
  SessionCycleMigrationConflictType type_;
  QStringList keys_;
};

/// What the audit found.
struct SessionCycleMigrationAudit {
  /// "<obligation_id>|<session_id>" of each pair with several live consumptions.
  QStringList duplicateConsumptionKeys;
  /// "<student_id>|<source_id>|<billing_cycle_index>" of each repeated cycle due.
  QStringList duplicateCycleKeys;

  [[nodiscard]] bool isSafe() const { return duplicateConsumptionKeys.isEmpty() && duplicateCycleKeys.isEmpty(); }
  /// Returns when both lists are empty; otherwise throws the conflict of
  /// the consumptions first, else of the cycle identities.
  void requireSafe() const;
};

/// The read-only check the upgrade runs before preparing the ledger for
/// session cycles: it never repairs anything.
class SessionCycleMigrationAuditor {
public:
  SessionCycleMigrationAuditor() = delete;
  [[nodiscard]] static SessionCycleMigrationAudit inspect(DatabaseConnection& db);
};

}  // namespace quorvi
