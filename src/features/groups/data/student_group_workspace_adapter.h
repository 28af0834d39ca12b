#pragma once

#include "core/database/tables/student_tables.h"
#include "core/workspace_sync/workspace_sync_adapter.h"

class QSettings;

namespace quorvi {

class DatabaseConnection;

/// The workspace sync adapter of `student_groups`. Only a group's identity
/// and lifecycle travel; its billing plan, grade, colour, links and start
/// date stay on the device that wrote them.
class StudentGroupWorkspaceAdapter final : public WorkspaceSyncAdapter<StudentGroupData> {
public:
  /// `settings` gives the teacher id a pulled new group takes.
  StudentGroupWorkspaceAdapter(DatabaseConnection& db, const QSettings& settings);

  [[nodiscard]] QString targetTable() const override { return QStringLiteral("student_groups"); }
  [[nodiscard]] std::optional<StudentGroupData> readLocal(const QString& recordId) override;
  /// None when the row has no workspace or an empty one: it is never pushed.
  [[nodiscard]] std::optional<QString> workspaceIdOf(const StudentGroupData& row) const override;
  /// id, workspace_id, name, group_type, is_active, is_deleted, deleted_at,
  /// created_at, updated_at, in that order.
  [[nodiscard]] RemoteRow toRemotePayload(const StudentGroupData& row) const override;
  /// Inserts a new group (table defaults for what does not travel, the
  /// local teacher id) or updates the travelling columns of an existing
  /// one, which keeps its own teacher id. Marked synced.
  void applyRemoteRow(const RemoteRow& row) override;
  void markLocalSynced(const QString& recordId) override;

private:
  DatabaseConnection& db_;
  const QSettings& settings_;
};

}  // namespace quorvi
