#pragma once

#include "core/database/tables/student_tables.h"
#include "core/workspace_sync/workspace_sync_adapter.h"

#include <optional>

namespace quorvi {

class DatabaseConnection;

/// A membership as the push sees it: a membership row has no workspace of
/// its own and takes its group's.
struct GroupMemberWorkspaceRecord {
  GroupMemberData member;
  /// The group's workspace id; none when the group row is missing.
  std::optional<QString> workspaceId;

  friend bool operator==(const GroupMemberWorkspaceRecord&, const GroupMemberWorkspaceRecord&) = default;
};

/// The workspace sync adapter of `group_members`.
class GroupMemberWorkspaceAdapter final : public WorkspaceSyncAdapter<GroupMemberWorkspaceRecord> {
public:
  explicit GroupMemberWorkspaceAdapter(DatabaseConnection& db);

  [[nodiscard]] QString targetTable() const override { return QStringLiteral("group_members"); }
  [[nodiscard]] std::optional<GroupMemberWorkspaceRecord> readLocal(const QString& recordId) override;
  /// None when the group has no workspace or an empty one.
  [[nodiscard]] std::optional<QString> workspaceIdOf(const GroupMemberWorkspaceRecord& record) const override;
  /// id, workspace_id, group_id, student_id, joined_at, left_at, in that order.
  [[nodiscard]] RemoteRow toRemotePayload(const GroupMemberWorkspaceRecord& record) const override;
  /// Updates the membership with that id (a null left_at reopens it) or
  /// inserts it, marked synced; a row of the same group, student and join
  /// moment under another id takes the pulled values and keeps its id.
  /// Throws RemoteRowWaitsException while the student or the group is not
  /// on this device. A leave time that closes a membership
  /// which was open here (or unknown) releases the student's monthly dues
  /// of the group after the month of leaving; a membership already closed
  /// here releases nothing again.
  void applyRemoteRow(const RemoteRow& row) override;
  void markLocalSynced(const QString& recordId) override;

private:
  DatabaseConnection& db_;
};

}  // namespace quorvi
