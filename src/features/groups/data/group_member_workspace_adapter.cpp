/*
 * Carries one membership row between the local database and the workspace sync. On the way out,
 * readLocal joins the row with its group's workspace, workspaceIdOf names that workspace,
 * toRemotePayload builds the remote row, and markLocalSynced sets the synced flag. On the way in,
 * applyRemoteRow checks that the student and group exist, finds the local row by id or by group,
 * student and join time, writes it, and then releases later dues if the membership has just
 * closed.
 */
#include "features/groups/data/group_member_workspace_adapter.h"

#include "core/database/daos/departure_release.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/workspace_sync/workspace_sync_wire.h"

namespace quorvi {

GroupMemberWorkspaceAdapter::GroupMemberWorkspaceAdapter(DatabaseConnection& db) : db_(db) {}

std::optional<GroupMemberWorkspaceRecord> GroupMemberWorkspaceAdapter::readLocal(const QString& recordId) {
  // A missing membership gives none, while a missing group or a NULL workspace still gives a
  // record, only without a workspace id.
  std::optional<GroupMemberData> member =
      db_.selectFirst(GroupMembersTable::instance(), "SELECT * FROM group_members WHERE id = ?", {recordId});
  if (!member) return std::nullopt;
  // The row is moved into the record here, so the group id below must be read from record.member.
  GroupMemberWorkspaceRecord record{std::move(*member), std::nullopt};
  if (const std::optional<SqlValue> workspace =
          db_.scalar("SELECT workspace_id FROM student_groups WHERE id = ?", {record.member.groupId});
      workspace && !workspace->isNull()) {
    record.workspaceId = workspace->toText();
  }
  return record;
}

std::optional<QString> GroupMemberWorkspaceAdapter::workspaceIdOf(const GroupMemberWorkspaceRecord& record) const {
  return WorkspaceSyncWire::workspaceOf(record.workspaceId);
}

RemoteRow GroupMemberWorkspaceAdapter::toRemotePayload(const GroupMemberWorkspaceRecord& record) const {
  const GroupMemberData& m = record.member;
  RemoteRow payload = RemoteRow::object();
  payload["id"] = WorkspaceSyncWire::text(m.id);
  payload["workspace_id"] = WorkspaceSyncWire::text(record.workspaceId);
  payload["group_id"] = m.groupId.toStdString();
  payload["student_id"] = m.studentId.toStdString();
  payload["joined_at"] = WorkspaceSyncWire::time(m.joinedAt);
  // The key is set for an open membership too, so the payload has the same six fields either way.
  payload["left_at"] = WorkspaceSyncWire::time(m.leftAt);
  return payload;
}

void GroupMemberWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  using Wire = WorkspaceSyncWire;
  const QString id = Wire::requiredText(row, "id");
  const QString groupId = Wire::requiredText(row, "group_id");
  const QString studentId = Wire::requiredText(row, "student_id");
  const QDateTime joinedAt = Wire::requiredTime(row, "joined_at");
  const std::optional<QDateTime> leftAt = Wire::optionalTime(row, "left_at");

  // A membership may arrive before its student or group: it waits aside
  // (the engine keeps it) until they are here.
  for (const auto& [table, owner] : {std::pair{"students", &studentId}, std::pair{"student_groups", &groupId}}) {
    // EXISTS gives a row holding 0 or 1, so the zero test is what detects an absent owner. The
    // table name comes from the two literals above, and the id is bound.
    const std::optional<SqlValue> found =
        db_.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE id = ?)").arg(QLatin1String(table)), {*owner});
    if (!found || found->toInt64() == 0) {
      throw RemoteRowWaitsException(std::string(table) + " " + owner->toStdString() + " is not on this device yet");
    }
  }

  std::optional<GroupMemberData> local =
      db_.selectFirst(GroupMembersTable::instance(), "SELECT * FROM group_members WHERE id = ?", {id});
  // The same period recorded on two devices under two ids: the pulled one
  // is merged onto the local row, which keeps its id.
  QString target = id;
  // The second lookup runs only when the pulled id is unknown here, so a match by id takes
  // precedence.
  if (!local) {
    local = db_.selectFirst(GroupMembersTable::instance(),
                            "SELECT * FROM group_members WHERE group_id = ? AND student_id = ? AND joined_at = ?",
                            {groupId, studentId, joinedAt});
    if (local && local->id) {
      target = *local->id;
      // An unpushed change of the local row wins; its push follows.
      if (db_.dao<WorkspaceOutboxDao>().hasPendingPush(target, targetTable())) return;
    }
  }
  // Taken before the write, which overwrites left_at. Pulling the same closing row twice finds it
  // open, then closed, so the dues are released on the first pull only.
  const bool wasClosed = local && local->leftAt.has_value();

  GroupMembersCompanion values;
  values.groupId = groupId;
  values.studentId = studentId;
  values.joinedAt = joinedAt;
  values.leftAt = leftAt;
  values.isSynced = true;
  if (local && local->id) {
    // values.id stays unset on this path, so a row matched under another id keeps its own.
    db_.update(GroupMembersTable::instance(), values, "id = ?", {target});
  } else if (local) {
    // An older row without an id takes the pulled one.
    values.id = std::optional<QString>(id);
    // The row has no id to select by, so the three matching columns identify it.
    db_.update(GroupMembersTable::instance(), values, "group_id = ? AND student_id = ? AND joined_at = ?",
               {groupId, studentId, joinedAt});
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
