/*
 * Carries lesson rows between the local database and the workspace's remote copy. Outgoing rows
 * become a JSON-like payload through toRemotePayload, and markLocalSynced sets their flag.
 * Incoming rows go through applyRemoteRow, which converts and completes the values, compares them
 * with the stored row, writes them and then reports a changed outcome. The order matters there,
 * because the comparison needs the row as it was before the write.
 */
#include "features/sessions/data/session_workspace_adapter.h"

#include "core/database/daos/session_dao.h"
#include "core/database/database_connection.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/workspace_sync/workspace_sync_wire.h"

#include <stdexcept>

namespace quorvi {

namespace {

/// Whether the dues that hang on the lesson may read it differently now.
bool sessionOutcomeDiffers(const SessionData& before, const SessionsCompanion& after) {
  // Calling value() needs each of these columns to be set, which applyRemoteRow does before it
  // gets here. A price going from 100 to 120 counts as a difference; new notes or a new start time
  // alone don't.
  return before.status != after.status.value() || before.performanceScore != after.performanceScore.value() ||
         before.sessionPrice != after.sessionPrice.value() || before.billingType != after.billingType.value() ||
         before.billingCycleTargetSessions != after.billingCycleTargetSessions.value() ||
         before.isDeleted != after.isDeleted.value();
}

}  // namespace

SessionWorkspaceAdapter::SessionWorkspaceAdapter(Dependencies deps) : deps_(std::move(deps)) {
  // Checks the member and not the parameter, which has already been moved from. The outcomeChanged
  // callback may stay empty, as it is tested before use.
  if (!deps_.db || !deps_.settings) throw std::invalid_argument("SessionWorkspaceAdapter needs a database and settings");
}

std::optional<SessionData> SessionWorkspaceAdapter::readLocal(const QString& recordId) {
  return deps_.db->dao<SessionDao>().getSessionById(recordId);
}

std::optional<QString> SessionWorkspaceAdapter::workspaceIdOf(const SessionData& row) const {
  return WorkspaceSyncWire::workspaceOf(row.workspaceId);
}

// Leaves out the teacher, the sync flag, the update time and the last editor. The key names must
// match those applyRemoteRow reads, or a value sent from one device wouldn't be found on another.
RemoteRow SessionWorkspaceAdapter::toRemotePayload(const SessionData& row) const {
  using Wire = WorkspaceSyncWire;
  RemoteRow payload = RemoteRow::object();
  payload["id"] = row.id.toStdString();
  payload["workspace_id"] = Wire::text(row.workspaceId);
  payload["student_id"] = Wire::text(row.studentId);
  payload["group_id"] = Wire::text(row.groupId);
  payload["recurring_schedule_id"] = Wire::text(row.recurringScheduleId);
  payload["scheduled_at"] = Wire::time(row.scheduledAt);
  payload["started_at"] = Wire::time(row.startedAt);
  payload["ended_at"] = Wire::time(row.endedAt);
  payload["duration_minutes"] = Wire::number(row.durationMinutes);
  payload["status"] = row.status.toStdString();
  payload["session_price"] = Wire::number(row.sessionPrice);
  payload["currency"] = row.currency.toStdString();
  payload["billing_type"] = Wire::text(row.billingType);
  payload["billing_cycle_target_sessions"] = Wire::number(row.billingCycleTargetSessions);
  payload["performance_score"] = Wire::number(row.performanceScore);
  payload["homework"] = Wire::text(row.homework);
  payload["notes"] = Wire::text(row.notes);
  payload["is_recurring"] = row.isRecurring;
  payload["session_type"] = row.sessionType.toStdString();
  payload["origin_session_id"] = Wire::text(row.originSessionId);
  payload["is_deleted"] = row.isDeleted;
  payload["deleted_at"] = Wire::time(row.deletedAt);
  payload["created_at"] = Wire::time(row.createdAt);
  return payload;
}

void SessionWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  using Wire = WorkspaceSyncWire;
  // Id, owner, start time and workspace are read through the stricter helpers and have no default
  // here. All conversion happens before the database is touched.
  const QString id = Wire::requiredText(row, "id");
  auto [studentId, groupId] = Wire::singleOwner(row);
  // Read once, so a row with neither a creation nor an update time gets the same moment for both.
  const QDateTime now = deps_.clock();

  SessionsCompanion values;
  values.id = id;
  values.studentId = std::move(studentId);
  values.groupId = std::move(groupId);
  values.recurringScheduleId = Wire::optionalText(row, "recurring_schedule_id");
  values.scheduledAt = Wire::requiredTime(row, "scheduled_at");
  values.startedAt = Wire::optionalTime(row, "started_at");
  values.endedAt = Wire::optionalTime(row, "ended_at");
  values.durationMinutes = Wire::optionalTruncated(row, "duration_minutes");
  // Status, currency and session type get a default when the remote row has none: a row without a
  // status is stored as "scheduled".
  values.status = Wire::optionalText(row, "status").value_or(QStringLiteral("scheduled"));
  values.sessionPrice = Wire::optionalTruncated(row, "session_price");
  values.currency = Wire::optionalText(row, "currency").value_or(QStringLiteral("EGP"));
  values.billingType = Wire::optionalText(row, "billing_type");
  values.billingCycleTargetSessions = Wire::optionalTruncated(row, "billing_cycle_target_sessions");
  values.performanceScore = Wire::optionalTruncated(row, "performance_score");
  values.homework = Wire::optionalText(row, "homework");
  values.notes = Wire::optionalText(row, "notes");
  values.isRecurring = Wire::boolOr(row, "is_recurring", false);
  values.sessionType = Wire::optionalText(row, "session_type").value_or(QStringLiteral("regular"));
  values.originSessionId = Wire::optionalText(row, "origin_session_id");
  values.isDeleted = Wire::boolOr(row, "is_deleted", false);
  values.deletedAt = Wire::optionalTime(row, "deleted_at");
  values.createdAt = Wire::optionalTime(row, "created_at").value_or(now);
  values.updatedAt = Wire::optionalTime(row, "updated_at").value_or(now);
  // The explicit optional matches a column that may be null, although a remote row must name its
  // workspace.
  values.workspaceId = std::optional<QString>(Wire::requiredText(row, "workspace_id"));
  values.lastModifiedByUserId = Wire::optionalText(row, "updated_by");
  // The values came from the remote side, so the row isn't marked as a local change waiting to be
  // sent.
  values.isSynced = true;

  auto& dao = deps_.db->dao<SessionDao>();
  // Must be read before the upsert. Afterwards it would return the new values, and both the
  // teacher and the comparison below would be taken from them.
  const std::optional<SessionData> before = dao.getSessionById(id);
  // An existing lesson keeps its teacher: the fallback "1" must never
  // replace a real one.
  values.teacherId = before ? before->teacherId : storedTeacherId(*deps_.settings);
  dao.applyRemoteUpsert(values);
  // A private lesson's outcome lives on its row, not in the attendance table.
  if (deps_.outcomeChanged && (!before || sessionOutcomeDiffers(*before, values))) deps_.outcomeChanged(id);
}

void SessionWorkspaceAdapter::markLocalSynced(const QString& recordId) {
  // Changes the flag alone and leaves the update time as it was, so confirming a sync doesn't look
  // like another edit.
  deps_.db->execute("UPDATE sessions SET is_synced = 1 WHERE id = ?", {recordId});
}

}  // namespace quorvi
