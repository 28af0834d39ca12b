#pragma once

#include <QStringList>

namespace quorvi {

class DatabaseConnection;
struct FinanceSyncTable;

/// Temporary triggers on the synchronised finance tables that queue a
/// sync_queue row for each inserted or changed row, but only while the
/// context row of workspace_finance_sync_context says which workspace the
/// account works in and the member may change that table. The triggers and
/// the apply guard are per connection: install() runs at every opening and
/// on every further connection. They never make a write fail: every
/// condition is in the WHEN clause.
class FinanceChangeCapture final {
public:
  FinanceChangeCapture() = delete;

  /// Creates the context table when missing, the temporary apply guard with
  /// its one row (active 0), and drops and re-creates the two triggers of
  /// each of the 13 tables. Safe to run again. Errors propagate.
  static void install(DatabaseConnection& db);

  /// Deletes the context row: nothing is captured until the workspace code
  /// writes a context again. Errors propagate.
  static void clearContext(DatabaseConnection& db);

  /// The four statements of one table, in order: drop the insert trigger,
  /// drop the update trigger, create the insert trigger, create the update trigger.
  [[nodiscard]] static QStringList triggerStatements(const FinanceSyncTable& table);
};

}  // namespace quorvi
