#pragma once

#include <QStringList>

#include <functional>
#include <optional>

namespace quorvi {

class DatabaseConnection;
struct FinanceSyncTable;
struct WorkspaceContext;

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

  /// Writes the context row for an active membership (workspace, owner
  /// flag, permission names as ",a,b," or ",," for none) or, with no
  /// context or one that is not active, deletes it. Errors propagate.
  static void writeContext(DatabaseConnection& db, const std::optional<WorkspaceContext>& context);

  /// Runs `action` in one transaction with the apply guard raised, so the
  /// rows it writes from the backend queue nothing. A failure of `action`
  /// lowers the guard, rolls the transaction back and propagates.
  static void runApplyingRemote(DatabaseConnection& db, const std::function<void()>& action);

  /// The permission text of the context row: ",a,b," (",," for none).
  [[nodiscard]] static QString permissionText(const QStringList& permissionNames);

  /// The four statements of one table, in order: drop the insert trigger,
  /// drop the update trigger, create the insert trigger, create the update trigger.
  [[nodiscard]] static QStringList triggerStatements(const FinanceSyncTable& table);
};

}  // namespace quorvi
