#pragma once

#include "core/workspace_sync/workspace_sync_types.h"

#include <QString>

#include <optional>

namespace quorvi {

/// A local record as the push needs it: its workspace and its remote form.
struct WorkspaceSyncLocalRecord {
  /// None when the row belongs to no workspace.
  std::optional<QString> workspaceId;
  /// The remote row, holding `id`.
  RemoteRow payload;
};

/// Translates between one local table and its remote table. Database work
/// is synchronous on the account's connection; failures are thrown.
class WorkspaceSyncAdapterBase {
public:
  virtual ~WorkspaceSyncAdapterBase() = default;
  /// The local table name: the outbox's target_table and part of the
  /// cursor key.
  [[nodiscard]] virtual QString targetTable() const = 0;
  /// The local record, or none when it no longer exists.
  [[nodiscard]] virtual std::optional<WorkspaceSyncLocalRecord> readLocalRecord(const QString& recordId) = 0;
  /// Writes a remote row into the local table (insert or update), marked as
  /// synced and without queueing an outbox row.
  virtual void applyRemoteRow(const RemoteRow& row) = 0;
  virtual void markLocalSynced(const QString& recordId) = 0;
};

/// The adapter of a table whose local rows are of type Row.
template <class Row>
class WorkspaceSyncAdapter : public WorkspaceSyncAdapterBase {
public:
  [[nodiscard]] virtual std::optional<Row> readLocal(const QString& recordId) = 0;
  [[nodiscard]] virtual std::optional<QString> workspaceIdOf(const Row& row) const = 0;
  [[nodiscard]] virtual RemoteRow toRemotePayload(const Row& row) const = 0;

  [[nodiscard]] std::optional<WorkspaceSyncLocalRecord> readLocalRecord(const QString& recordId) final {
    const std::optional<Row> row = readLocal(recordId);
    if (!row) return std::nullopt;
    return WorkspaceSyncLocalRecord{workspaceIdOf(*row), toRemotePayload(*row)};
  }
};

/// Marks an adapter whose table is pushed conditionally against the
/// server's last known revision of each record.
class ConditionalPushAdapter {
public:
  virtual ~ConditionalPushAdapter() = default;
};

}  // namespace quorvi
