#pragma once

#include "core/database/database_accessor.h"
#include "core/database/database_connection.h"
#include "core/database/tables/support_tables.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

class SyncPullSetAsideDao;

/// The workspace outbox (`sync_queue`): at most one row per record whose
/// local changes still have to be pushed to the workspace's hosted table.
/// Every later change of a record before its push folds into its row.
class WorkspaceOutboxDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Queues a local change of a record. Nothing happens without a
  /// workspace id. `changedFields` (in order, duplicates ignored) names the
  /// remote-payload fields that changed; none means all fields. Runs in one
  /// transaction, so overlapping calls for one record end as one row.
  void enqueue(const QString& recordId, const QString& targetTable, const std::optional<QString>& workspaceId,
               const std::optional<QStringList>& changedFields = std::nullopt);

  /// Queues the last remote form of a record whose local row is about to
  /// be removed (`remoteRow`, a JSON object): the push sends it as it
  /// stands, since nothing is left locally to read it from. Folds into the
  /// record's row like enqueue(), with every field changed.
  void enqueueFinal(const QString& recordId, const QString& targetTable, const std::optional<QString>& workspaceId,
                    const QString& remoteRow);

  /// The rows of one table, oldest first (any retry count).
  [[nodiscard]] std::vector<SyncQueueEntry> getPending(const QString& targetTable);

  /// Whether the record has a queued change.
  [[nodiscard]] bool hasPendingPush(const QString& recordId, const QString& targetTable);

  /// Drops the pushed row and tells whether the record has no further
  /// pending change. With `pushedPayload`, the row is dropped only while it
  /// still holds that payload: a change merged in after the push read the
  /// record stays queued (and the answer is false).
  bool markPushSucceeded(const QString& id, const QString& recordId, const QString& targetTable,
                         const std::optional<QString>& pushedPayload = std::nullopt);
  /// The same for a row as getPending() gave it: dropped only while it
  /// still holds the payload that was pushed.
  bool markPushSucceeded(const SyncQueueEntry& pushed);

  /// Stores a failed attempt's count and error on the row; an unknown id is
  /// no error.
  void recordPushFailure(const QString& id, qint64 retryCount, const QString& error);

  /// The store of pulled rows that could not be applied, on the same
  /// connection.
  [[nodiscard]] SyncPullSetAsideDao& pullSetAside();

  /// Runs `body` in one transaction of the outbox's connection (the
  /// account database), so that a batch of synced rows commits once.
  template <class F>
  decltype(auto) runInTransaction(F&& body) {
    return db().transaction(std::forward<F>(body));
  }

  /// The compact payload {"w":…,"f":…}, members in that order; with a
  /// final row, {"w":…,"f":null,"r":{…}}.
  [[nodiscard]] static QString encodePayload(const QString& workspaceId, const std::optional<QStringList>& fields,
                                             const std::optional<QString>& finalRow = std::nullopt);
  /// The final row ("r") of a payload as JSON text, when it holds one.
  [[nodiscard]] static std::optional<QString> decodeFinalRow(const QString& payload);
  /// The workspace id ("w") of a payload.
  [[nodiscard]] static std::optional<QString> decodeWorkspace(const QString& payload);
  /// The field names of a payload's "f", in order; none (all fields) for
  /// anything that is not an object with an array "f".
  [[nodiscard]] static std::optional<QStringList> decodeFields(const QString& payload);
};

}  // namespace quorvi
