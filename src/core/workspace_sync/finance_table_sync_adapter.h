#pragma once

#include "core/database/migration/finance_sync_table.h"
#include "core/database/row_reader.h"
#include "core/workspace_sync/workspace_sync_adapter.h"

#include <optional>

namespace quorvi {

class DatabaseConnection;

/// The sync adapter of any finance table described by a FinanceSyncTable:
/// local rows are column maps, converted to and from their wire form
/// column by column. Remote rows are written with the apply guard raised,
/// so applying them queues nothing.
class FinanceTableSyncAdapter : public WorkspaceSyncAdapter<SqlRow> {
public:
  FinanceTableSyncAdapter(DatabaseConnection& db, FinanceSyncTable table);

  [[nodiscard]] QString targetTable() const override { return table_.localTable; }
  [[nodiscard]] const FinanceSyncTable& descriptor() const { return table_; }
  [[nodiscard]] std::optional<SqlRow> readLocal(const QString& recordId) override;
  [[nodiscard]] std::optional<QString> workspaceIdOf(const SqlRow& row) const override;
  /// id, workspace_id, every descriptor column in order, then created_at.
  [[nodiscard]] RemoteRow toRemotePayload(const SqlRow& row) const override;
  /// One insert, or an update of every written column on a conflict of
  /// id; the insert-only columns are written on insert only.
  void applyRemoteRow(const RemoteRow& row) override;
  void markLocalSynced(const QString& recordId) override;

  /// A local value in its wire form; NULL stays null. Date-times are whole
  /// Unix seconds locally and UTC ISO 8601 texts with milliseconds on the
  /// wire.
  [[nodiscard]] static RemoteRow toWire(const SqlValue& value, FinanceColumnType type);
  /// A wire value in its local form; null stays NULL.
  [[nodiscard]] static SqlValue fromWire(const RemoteRow& value, FinanceColumnType type);

private:
  [[nodiscard]] bool localTableHasUpdatedAt();

  DatabaseConnection& db_;
  FinanceSyncTable table_;
  std::optional<bool> hasUpdatedAt_;
};

/// The same adapter for a table that is pushed conditionally.
class ConditionalFinanceTableSyncAdapter final : public FinanceTableSyncAdapter, public ConditionalPushAdapter {
public:
  using FinanceTableSyncAdapter::FinanceTableSyncAdapter;
};

}  // namespace quorvi
