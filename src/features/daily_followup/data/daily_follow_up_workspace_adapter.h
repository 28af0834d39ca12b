#pragma once

#include "core/database/tables/daily_followup_tables.h"
#include "core/workspace_sync/workspace_sync_adapter.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

class DatabaseConnection;
class WorkspaceSessionService;

/// A follow-up row with its lesson's workspace.
struct DailyFollowUpSyncItem {
  DailyFollowUpData row;
  std::optional<QString> workspaceId;
  friend bool operator==(const DailyFollowUpSyncItem&, const DailyFollowUpSyncItem&) = default;
};

/// The workspace sync adapter of `daily_follow_ups`, pushed conditionally
/// against the server's revision. A pulled row is stored only when its id
/// is the name-based id of its lesson and student and it belongs to the
/// workspace being synced; any other is skipped with a log line, since the
/// (lesson, student) key would refuse it on every run and stop the pulls.
class DailyFollowUpWorkspaceAdapter final : public WorkspaceSyncAdapter<DailyFollowUpSyncItem>,
                                            public ConditionalPushAdapter {
public:
  using Item = DailyFollowUpSyncItem;

  /// `session` names the workspace being synced; without it every pulled
  /// row is skipped.
  DailyFollowUpWorkspaceAdapter(DatabaseConnection& db, const WorkspaceSessionService* session,
                                std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

  [[nodiscard]] QString targetTable() const override { return QStringLiteral("daily_follow_ups"); }
  /// Deleted rows included; the workspace is the lesson's (deleted or not).
  [[nodiscard]] std::optional<Item> readLocal(const QString& recordId) override;
  [[nodiscard]] std::optional<QString> workspaceIdOf(const Item& item) const override;
  [[nodiscard]] RemoteRow toRemotePayload(const Item& item) const override;
  /// Inserts or overwrites the row. Refuses (std::invalid_argument) a row
  /// whose id, session_id or student_id is missing or not a text, whose
  /// is_deleted is not a bool or whose times do not read.
  void applyRemoteRow(const RemoteRow& row) override;
  void markLocalSynced(const QString&) override {}

private:
  DatabaseConnection& db_;
  const WorkspaceSessionService* session_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
