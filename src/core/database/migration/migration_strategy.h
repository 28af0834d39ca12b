#pragma once

#include "core/database/database_connection.h"
#include "core/database/migration/migrator.h"

#include <functional>
#include <optional>

namespace quorvi {

/// What the opening steps are told about this opening.
struct OpeningDetails {
  /// The version the file had; none for a new file.
  std::optional<int> storedVersion;
  int targetVersion = 0;
  [[nodiscard]] bool wasCreated() const { return !storedVersion.has_value(); }
};

/// The procedures the account database's opening calls, in this order:
/// creation when the stored user_version is 0, otherwise the upgrade when it
/// differs from the schema version; then, every time, the opening steps.
/// After them the opening itself calls MigrationTrace::complete() and only
/// then writes the schema version; a procedure that throws fails the
/// opening and leaves the stored version as it was.
struct MigrationStrategy {
  std::function<void(Migrator&)> onCreate;
  std::function<void(Migrator&, int from, int to)> onUpgrade;
  std::function<void(DatabaseConnection&, const OpeningDetails&)> beforeOpen;
  /// Runs on every further connection to the opened file (a worker's own),
  /// after its pragmas: the per-connection state the opening steps give the
  /// main connection (foreign keys, temporary tables and triggers).
  std::function<void(DatabaseConnection&)> onConnection;
};

/// The account database's strategy.
[[nodiscard]] MigrationStrategy buildMigrationStrategy();

}  // namespace quorvi
