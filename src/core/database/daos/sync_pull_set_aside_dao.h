#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/support_tables.h"

#include <QString>

#include <vector>

namespace quorvi {

/// Pulled workspace rows this device could not apply (`sync_pull_set_aside`):
/// a row that fails is counted here while the table's pull cursor waits
/// below it; from its third failure it is set aside and the cursor moves
/// on. A row that waits for a record not on this device yet is kept until
/// that record arrives.
class SyncPullSetAsideDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  static constexpr auto kFailing = "failing";
  static constexpr auto kSetAside = "set_aside";
  static constexpr auto kWaiting = "waiting";
  /// Failed applies after which a row is set aside.
  static constexpr qint64 kSetAsideAfter = 3;

  /// The kept rows of one table in one workspace, oldest stamp first.
  [[nodiscard]] std::vector<SyncPullSetAsideEntry> rowsOf(const QString& targetTable, const QString& workspaceId);
  /// Every kept row that failed to apply (not the waiting ones), of every
  /// table, newest failure first.
  [[nodiscard]] std::vector<SyncPullSetAsideEntry> failedRows();
  /// Records a failed apply of a pulled row and answers its failures so far,
  /// this one included; a newer version of the record starts again at one.
  /// From kSetAsideAfter failures on, the row is set aside.
  qint64 recordFailure(const QString& targetTable, const QString& workspaceId, const QString& recordId,
                       const QString& remoteUpdatedAt, const QString& row, const QString& error);
  /// Sets a row aside at once: it can never be applied as it is.
  void putSetAside(const QString& targetTable, const QString& workspaceId, const QString& recordId,
                   const QString& remoteUpdatedAt, const QString& row, const QString& error);
  /// Keeps a row that waits for another record; `reason` says for which.
  void putWaiting(const QString& targetTable, const QString& workspaceId, const QString& recordId,
                  const QString& remoteUpdatedAt, const QString& row, const QString& reason);
  /// Forgets the record's row (it was applied, or a newer one replaced it).
  void remove(const QString& targetTable, const QString& workspaceId, const QString& recordId);
};

}  // namespace quorvi
