#include "features/groups/data/group_member_workspace_adapter.h"

#include "core/database/daos/departure_release.h"
#include "core/database/database_connection.h"
#include "core/workspace_sync/workspace_row_wire.h"

namespace quorvi {

GroupMemberWorkspaceAdapter::GroupMemberWorkspaceAdapter(DatabaseConnection& db) : db_(db) {}

std::optional<GroupMemberWorkspaceRecord> GroupMemberWorkspaceAdapter::readLocal(const QString& recordId) {
  std::optional<GroupMemberData> member =
      db_.selectFirst(GroupMembersTable::instance(), "SELECT * FROM group_members WHERE id = ?", {recordId});
  if (!member) return std::nullopt;
  GroupMemberWorkspaceRecord record{std::move(*member), std::nullopt};
  if (const std::optional<SqlValue> workspace =
          db_.scalar("SELECT workspace_id FROM student_groups WHERE id = ?", {record.member.groupId});
      workspace && !workspace->isNull()) {
    record.workspaceId = workspace->toText();
  }
  return record;
}

std::optional<QString> GroupMemberWorkspaceAdapter::workspaceIdOf(const GroupMemberWorkspaceRecord& record) const {
  if (!record.workspaceId || record.workspaceId->isEmpty()) return std::nullopt;
  return record.workspaceId;
}

RemoteRow GroupMemberWorkspaceAdapter::toRemotePayload(const GroupMemberWorkspaceRecord& record) const {
  const GroupMemberData& m = record.member;
  RemoteRow payload = RemoteRow::object();
  payload["id"] = m.id ? RemoteRow(m.id->toStdString()) : RemoteRow(nullptr);
  payload["workspace_id"] = record.workspaceId ? RemoteRow(record.workspaceId->toStdString()) : RemoteRow(nullptr);
  payload["group_id"] = m.groupId.toStdString();
  payload["student_id"] = m.studentId.toStdString();
  payload["joined_at"] = WorkspaceRowWire::time(m.joinedAt);
  payload["left_at"] = WorkspaceRowWire::time(m.leftAt);
  return payload;
}

void GroupMemberWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  using Wire = WorkspaceRowWire;
  const QString id = Wire::requiredText(row, "id");
  const QString groupId = Wire::requiredText(row, "group_id");
  const QString studentId = Wire::requiredText(row, "student_id");
  const QDateTime joinedAt = Wire::requiredTime(row, "joined_at");
  const std::optional<QDateTime> leftAt = Wire::optionalTime(row, "left_at");

  const std::optional<GroupMemberData> local =
      db_.selectFirst(GroupMembersTable::instance(), "SELECT * FROM group_members WHERE id = ?", {id});
  const bool wasClosed = local && local->leftAt.has_value();

  GroupMembersCompanion values;
  values.groupId = groupId;
  values.studentId = studentId;
  values.joinedAt = joinedAt;
  values.leftAt = leftAt;
  values.isSynced = true;
  if (local) {
    db_.update(GroupMembersTable::instance(), values, "id = ?", {id});
  } else {
    values.id = std::optional<QString>(id);
    db_.insert(GroupMembersTable::instance(), values);
  }

  // Closed elsewhere: this device's later monthly dues go too, once.
  if (leftAt && !wasClosed) {
    (void)db_.dao<BillingDaoDepartureRelease>().releaseMonthlyDuesAfterDeparture(groupId, *leftAt, studentId);
  }
}

void GroupMemberWorkspaceAdapter::markLocalSynced(const QString& recordId) {
  db_.execute("UPDATE group_members SET is_synced = 1 WHERE id = ?", {recordId});
}

}  // namespace quorvi
