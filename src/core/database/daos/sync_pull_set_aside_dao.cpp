/*
 * Keeps pulled rows that could not be applied, looked up by table, workspace and record, along
 * with a state, a failure count and the last error. recordFailure counts a row up from failing to
 * set aside, putSetAside takes it there at once, and putWaiting parks it outside the count. These
 * three write through setAsideEntryFor and an upsert; remove drops the entry whatever its state.
 */
#include "core/database/daos/sync_pull_set_aside_dao.h"

#include "core/database/database_connection.h"

namespace quorvi {

namespace {

// One pulled row's entry in the store: which row it is, in which state, why.
SyncPullSetAsideCompanion setAsideEntryFor(const QString& targetTable, const QString& workspaceId,
                                           const QString& recordId, const QString& remoteUpdatedAt,
                                           const QString& row, const char* state, qint64 failures,
                                           const QString& why) {
  // Each field set here is present in the companion, so an upsert over an earlier entry also
  // replaces its state, count and error.
  SyncPullSetAsideCompanion entry;
  entry.targetTable = targetTable;
  entry.workspaceId = workspaceId;
  entry.recordId = recordId;
  entry.remoteUpdatedAt = remoteUpdatedAt;
  entry.row = row;
  entry.state = QString::fromLatin1(state);
  entry.failures = failures;
  entry.lastError = std::optional<QString>(why);
  entry.updatedAt = QDateTime::currentDateTimeUtc();
  return entry;
}

}  // namespace

std::vector<SyncPullSetAsideEntry> SyncPullSetAsideDao::rowsOf(const QString& targetTable,
                                                                const QString& workspaceId) {
  // The record id breaks ties between equal stamps, which keeps the order stable from one read to
  // the next.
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
  // Reading the count and writing it back share one transaction, so no other write can slip in
  // between and be lost from the count.
  return db().transaction([&] {
    const auto stored = db().selectFirst(SyncPullSetAsideTable::instance(),
                                         "SELECT * FROM sync_pull_set_aside WHERE target_table = ? AND "
                                         "workspace_id = ? AND record_id = ?",
                                         {targetTable, workspaceId, recordId});
    // Counting goes on only for the version that failed before. Stamps are compared as text, and a
    // different one starts again at 1, as does an entry that was waiting until now.
    const bool sameVersion = stored && stored->remoteUpdatedAt == remoteUpdatedAt && stored->state != kWaiting;
    const qint64 failures = sameVersion ? stored->failures + 1 : 1;
    // With a limit of 3, the first and second failures store failing; the third finds 2, makes it
    // 3 and stores set_aside. A fourth stays set aside with a count of 4.
    db().insertOnConflictUpdate(SyncPullSetAsideTable::instance(),
                                setAsideEntryFor(targetTable, workspaceId, recordId, remoteUpdatedAt, row,
                                                 failures >= kSetAsideAfter ? kSetAside : kFailing, failures, error));
    return failures;
  });
}

void SyncPullSetAsideDao::putSetAside(const QString& targetTable, const QString& workspaceId,
                                      const QString& recordId, const QString& remoteUpdatedAt, const QString& row,
                                      const QString& error) {
  // The count starts at the limit, so a later recordFailure of the same version gives 4 and cannot
  // turn the row back to failing.
  db().insertOnConflictUpdate(SyncPullSetAsideTable::instance(),
                              setAsideEntryFor(targetTable, workspaceId, recordId, remoteUpdatedAt, row, kSetAside,
                                               kSetAsideAfter, error));
}

void SyncPullSetAsideDao::putWaiting(const QString& targetTable, const QString& workspaceId, const QString& recordId,
                                     const QString& remoteUpdatedAt, const QString& row, const QString& reason) {
  // Waiting is not a failure: the count is 0, the reason goes into the last error, and failedRows
  // passes over this state.
  db().insertOnConflictUpdate(SyncPullSetAsideTable::instance(),
                              setAsideEntryFor(targetTable, workspaceId, recordId, remoteUpdatedAt, row, kWaiting, 0,
                                               reason));
}

void SyncPullSetAsideDao::remove(const QString& targetTable, const QString& workspaceId, const QString& recordId) {
  db().execute("DELETE FROM sync_pull_set_aside WHERE target_table = ? AND workspace_id = ? AND record_id = ?",
               {targetTable, workspaceId, recordId});
}

}  // namespace quorvi
