/*
 * Moves groups between the local table and the workspace's remote rows. Going out, a row is read
 * by id and reduced to the payload; coming in, a remote row is turned into column values and then
 * updates or inserts the local group. Both references are kept, so the connection and the settings
 * must outlive the adapter.
 */
#include "features/groups/data/student_group_workspace_adapter.h"

#include "core/database/database_connection.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/workspace_sync/workspace_sync_wire.h"

#include <QSettings>

namespace quorvi {

StudentGroupWorkspaceAdapter::StudentGroupWorkspaceAdapter(DatabaseConnection& db, const QSettings& settings)
    : db_(db), settings_(settings) {}

// Deleted groups are returned too, so that a deletion can be sent like any other change.
std::optional<StudentGroupData> StudentGroupWorkspaceAdapter::readLocal(const QString& recordId) {
  return db_.selectFirst(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = ?", {recordId});
}

std::optional<QString> StudentGroupWorkspaceAdapter::workspaceIdOf(const StudentGroupData& row) const {
  return WorkspaceSyncWire::workspaceOf(row.workspaceId);
}

RemoteRow StudentGroupWorkspaceAdapter::toRemotePayload(const StudentGroupData& row) const {
  RemoteRow payload = RemoteRow::object();
  payload["id"] = row.id.toStdString();
  payload["workspace_id"] = WorkspaceSyncWire::text(row.workspaceId);
  payload["name"] = row.name.toStdString();
  payload["group_type"] = row.groupType.toStdString();
  payload["is_active"] = row.isActive;
  payload["is_deleted"] = row.isDeleted;
  payload["deleted_at"] = WorkspaceSyncWire::time(row.deletedAt);
  payload["created_at"] = WorkspaceSyncWire::time(row.createdAt);
  payload["updated_at"] = WorkspaceSyncWire::time(row.updatedAt);
  return payload;
}

// The remote fields are all read before the first write, so an unreadable row leaves the local
// group as it was. Missing optional fields fall back: a row with no type, active or deleted value
// becomes an active, undeleted "center" group.
void StudentGroupWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  using Wire = WorkspaceSyncWire;
  const QString id = Wire::requiredText(row, "id");
  StudentGroupsCompanion values;
  values.name = Wire::requiredText(row, "name");
  values.groupType = Wire::optionalText(row, "group_type").value_or(QStringLiteral("center"));
  values.isActive = Wire::boolOr(row, "is_active", true);
  values.isDeleted = Wire::boolOr(row, "is_deleted", false);
  values.deletedAt = Wire::optionalTime(row, "deleted_at");
  values.createdAt = Wire::requiredTime(row, "created_at");
  values.updatedAt = Wire::requiredTime(row, "updated_at");
  values.workspaceId = std::optional<QString>(Wire::requiredText(row, "workspace_id"));
  values.lastModifiedByUserId = Wire::optionalText(row, "updated_by");
  // The values come from the workspace, so they aren't a local change waiting to be sent.
  values.isSynced = true;

  if (db_.scalar("SELECT 1 FROM student_groups WHERE id = ?", {id})) {
    // The row's own teacher stays: a pulled update must not move the group
    // to another teacher's list.
    db_.update(StudentGroupsTable::instance(), values, "id = ?", {id});
    return;
  }
  values.id = id;
  // The payload names no teacher, so a new group takes the one stored on this device.
  values.teacherId = storedTeacherId(settings_);
  db_.insert(StudentGroupsTable::instance(), values);
}

// Touches the flag alone; updated_at stays, so a finished push doesn't look like a new edit.
void StudentGroupWorkspaceAdapter::markLocalSynced(const QString& recordId) {
  db_.execute("UPDATE student_groups SET is_synced = 1 WHERE id = ?", {recordId});
}

}  // namespace quorvi
