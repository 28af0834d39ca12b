#pragma once

#include "core/database/database_connection.h"
#include "core/workspace_sync/workspace_sync_adapter.h"
#include "core/workspace_sync/workspace_sync_wire.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

/// What the adapters of `exams` and `exam_scores` share: one local table,
/// pushed conditionally, rows carrying `workspace_id` and `is_synced`.
template <class Row>
class ExamTableWorkspaceAdapter : public WorkspaceSyncAdapter<Row>, public ConditionalPushAdapter {
public:
  [[nodiscard]] QString targetTable() const override { return QString::fromLatin1(table_); }
  [[nodiscard]] std::optional<QString> workspaceIdOf(const Row& row) const override {
    return WorkspaceSyncWire::workspaceOf(row.workspaceId);
  }
  /// Changes nothing but the flag; an unknown id changes nothing.
  void markLocalSynced(const QString& recordId) override {
    db_.execute(QStringLiteral("UPDATE %1 SET is_synced = 1 WHERE id = ?").arg(QString::fromLatin1(table_)), {recordId});
  }

protected:
  /// `table` is a fixed table name, never outside input.
  ExamTableWorkspaceAdapter(DatabaseConnection& db, std::function<QDateTime()> clock, const char* table)
      : db_(db), clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }), table_(table) {}

  DatabaseConnection& db_;
  std::function<QDateTime()> clock_;

private:
  const char* table_;
};

}  // namespace quorvi
