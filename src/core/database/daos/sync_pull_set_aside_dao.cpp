#include "core/database/daos/sync_pull_set_aside_dao.h"

#include "core/database/database_connection.h"

namespace quorvi {

std::vector<SyncPullSetAsideEntry> SyncPullSetAsideDao::rowsOf(const QString& targetTable,
                                                                const QString& workspaceId) {
  return db().select(SyncPullSetAsideTable::instance(),
                     "SELECT * FROM sync_pull_set_aside WHERE target_table = ? AND workspace_id = ? "
                     "ORDER BY remote_updated_at, record_id",
                     {targetTable, workspaceId});
}

std::vector<SyncPullSetAsideEntry> SyncPullSetAsideDao::failedRows() {
  return db().select(SyncPullSetAsideTable::instance(),
                     "SELECT * FROM sync_pull_set_aside WHERE state <> ? ORDER BY updated_at DESC, target_table",
                     {QString::fromLatin1(kWaiting)});
}

qint64 SyncPullSetAsideDao::recordFailure(const QString& targetTable, const QString& workspaceId,
                                          const QString& recordId, const QString& remoteUpdatedAt, const QString& row,
                                          const QString& error) {
  return db().transaction([&] {
    const auto stored = db().selectFirst(SyncPullSetAsideTable::instance(),
                                         "SELECT * FROM sync_pull_set_aside WHERE target_table = ? AND "
                                         "workspace_id = ? AND record_id = ?",
                                         {targetTable, workspaceId, recordId});
    const bool sameVersion = stored && stored->remoteUpdatedAt == remoteUpdatedAt && stored->state != kWaiting;
    const qint64 failures = sameVersion ? stored->failures + 1 : 1;
    SyncPullSetAsideCompanion entry;
    entry.targetTable = targetTable;
    entry.workspaceId = workspaceId;
    entry.recordId = recordId;
    entry.remoteUpdatedAt = remoteUpdatedAt;
    entry.row = row;
    entry.state = QString::fromLatin1(failures >= kSetAsideAfter ? kSetAside : kFailing);
    entry.failures = failures;
    entry.lastError = std::optional<QString>(error);
    entry.updatedAt = QDateTime::currentDateTimeUtc();
    db().insertOnConflictUpdate(SyncPullSetAsideTable::instance(), entry);
    return failures;
  });
}

void SyncPullSetAsideDao::putWaiting(const QString& targetTable, const QString& workspaceId, const QString& recordId,
                                     const QString& remoteUpdatedAt, const QString& row, const QString& reason) {
  SyncPullSetAsideCompanion entry;
  entry.targetTable = targetTable;
  entry.workspaceId = workspaceId;
  entry.recordId = recordId;
  entry.remoteUpdatedAt = remoteUpdatedAt;
  entry.row = row;
  entry.state = QString::fromLatin1(kWaiting);
  entry.failures = 0;
  entry.lastError = std::optional<QString>(reason);
  entry.updatedAt = QDateTime::currentDateTimeUtc();
  db().insertOnConflictUpdate(SyncPullSetAsideTable::instance(), entry);
}

void SyncPullSetAsideDao::remove(const QString& targetTable, const QString& workspaceId, const QString& recordId) {
  db().execute("DELETE FROM sync_pull_set_aside WHERE target_table = ? AND workspace_id = ? AND record_id = ?",
               {targetTable, workspaceId, recordId});
}

}  // namespace quorvi
