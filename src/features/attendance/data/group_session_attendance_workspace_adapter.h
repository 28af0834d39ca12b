#pragma once

#include "core/database/tables/attendance_tables.h"
#include "core/workspace_sync/workspace_sync_adapter.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

class DatabaseConnection;

/// An attendance or roster row with its lesson's workspace.
template <class Row>
struct LessonChildSyncItem {
  Row row;
  std::optional<QString> workspaceId;
  friend bool operator==(const LessonChildSyncItem&, const LessonChildSyncItem&) = default;
};

/// The workspace sync adapter of `group_session_attendance`, pushed
/// conditionally against the server's revision.
class GroupSessionAttendanceWorkspaceAdapter final
    : public WorkspaceSyncAdapter<LessonChildSyncItem<GroupAttendanceData>>,
      public ConditionalPushAdapter {
public:
  using Item = LessonChildSyncItem<GroupAttendanceData>;

  explicit GroupSessionAttendanceWorkspaceAdapter(
      DatabaseConnection& db, std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

  [[nodiscard]] QString targetTable() const override { return QStringLiteral("group_session_attendance"); }
  /// Deleted rows included; the workspace is the lesson's.
  [[nodiscard]] std::optional<Item> readLocal(const QString& recordId) override;
  [[nodiscard]] std::optional<QString> workspaceIdOf(const Item& item) const override;
  [[nodiscard]] RemoteRow toRemotePayload(const Item& item) const override;
  /// The remote row of a local row, without its lesson's workspace (for the
  /// changed-field lists of the outbox).
  [[nodiscard]] static RemoteRow payloadOf(const GroupAttendanceData& row, const std::optional<QString>& workspaceId);
  /// Inserts or overwrites every column. Refuses (std::invalid_argument) a
  /// row without id, session_id or student_id, or whose status is missing
  /// or not an attendance status.
  void applyRemoteRow(const RemoteRow& row) override;
  void markLocalSynced(const QString&) override {}

private:
  DatabaseConnection& db_;
  std::function<QDateTime()> clock_;
};

/// The workspace sync adapter of `group_session_roster`, pushed without
/// revisions.
class GroupSessionRosterWorkspaceAdapter final : public WorkspaceSyncAdapter<LessonChildSyncItem<GroupSessionRosterData>> {
public:
  using Item = LessonChildSyncItem<GroupSessionRosterData>;

  explicit GroupSessionRosterWorkspaceAdapter(
      DatabaseConnection& db, std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

  [[nodiscard]] QString targetTable() const override { return QStringLiteral("group_session_roster"); }
  [[nodiscard]] std::optional<Item> readLocal(const QString& recordId) override;
  [[nodiscard]] std::optional<QString> workspaceIdOf(const Item& item) const override;
  [[nodiscard]] RemoteRow toRemotePayload(const Item& item) const override;
  void applyRemoteRow(const RemoteRow& row) override;
  void markLocalSynced(const QString&) override {}

private:
  DatabaseConnection& db_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
