/*
 * Carries attendance and roster rows between the local database and the workspace sync, with one
 * adapter for each table. On the way out, readLocal pairs a row with the workspace of its lesson,
 * and toRemotePayload turns that pair into a remote row. On the way in, applyRemoteRow checks and
 * converts the fields into a companion and hands it to the table's DAO, so a malformed row throws
 * before that call. The keys written and the keys read must stay in step.
 */
#include "features/attendance/data/group_session_attendance_workspace_adapter.h"

#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/database_connection.h"
#include "core/workspace_sync/workspace_sync_wire.h"
#include "features/attendance/data/attendance_session_recorder.h"

#include <stdexcept>

namespace quorvi {

namespace {

// An absent key and a null both give no value; the number 1 or the text "true" is refused rather
// than converted.
std::optional<bool> optionalRemoteBool(const RemoteRow& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || it->is_null()) return std::nullopt;
  if (!it->is_boolean()) throw std::invalid_argument(std::string(key) + " is not a boolean");
  return it->get<bool>();
}

}  // namespace

GroupSessionAttendanceWorkspaceAdapter::GroupSessionAttendanceWorkspaceAdapter(DatabaseConnection& db,
                                                                               std::function<QDateTime()> clock)
    : db_(db), clock_(std::move(clock)) {}

std::optional<GroupSessionAttendanceWorkspaceAdapter::Item> GroupSessionAttendanceWorkspaceAdapter::readLocal(
    const QString& recordId) {
  std::optional<GroupAttendanceData> row = db_.dao<GroupSessionAttendanceDao>().getById(recordId);
  if (!row) return std::nullopt;
  // The workspace comes from the lesson, by the row's session id, so this lookup must run before
  // the row is moved into the Item.
  std::optional<QString> workspaceId = db_.dao<SessionDao>().workspaceIdOf(row->sessionId);
  return Item{std::move(*row), std::move(workspaceId)};
}

std::optional<QString> GroupSessionAttendanceWorkspaceAdapter::workspaceIdOf(const Item& item) const {
  return WorkspaceSyncWire::workspaceOf(item.workspaceId);
}

// Static and fed with plain values, so it works without an adapter. workspace_id is sent, but
// applyRemoteRow does not read it back, since a local row gets it through its lesson.
RemoteRow GroupSessionAttendanceWorkspaceAdapter::payloadOf(const GroupAttendanceData& row,
                                                            const std::optional<QString>& workspaceId) {
  using Wire = WorkspaceSyncWire;
  RemoteRow payload = RemoteRow::object();
  payload["id"] = row.id.toStdString();
  payload["workspace_id"] = Wire::text(workspaceId);
  payload["session_id"] = row.sessionId.toStdString();
  payload["student_id"] = row.studentId.toStdString();
  payload["status"] = row.status.toStdString();
  payload["payment_status"] = row.paymentStatus.toStdString();
  payload["performance_score"] = Wire::number(row.performanceScore);
  payload["recitation_score"] = Wire::number(row.recitationScore);
  payload["recitation_max_score"] = Wire::number(row.recitationMaxScore);
  payload["notes"] = Wire::text(row.notes);
  // Three states: null means nothing is recorded, which is not the same as false.
  payload["is_homework_done"] = row.isHomeworkDone ? RemoteRow(*row.isHomeworkDone) : RemoteRow(nullptr);
  payload["is_deleted"] = row.isDeleted;
  payload["deleted_at"] = Wire::time(row.deletedAt);
  payload["created_at"] = Wire::time(row.createdAt);
  return payload;
}

RemoteRow GroupSessionAttendanceWorkspaceAdapter::toRemotePayload(const Item& item) const {
  return payloadOf(item.row, item.workspaceId);
}

void GroupSessionAttendanceWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  using Wire = WorkspaceSyncWire;
  GroupSessionAttendanceCompanion values;
  values.id = Wire::requiredText(row, "id");
  values.sessionId = Wire::requiredText(row, "session_id");
  values.studentId = Wire::requiredText(row, "student_id");
  // A row without a status, or with one this app does not know, is
  // malformed: guessing "attended" would mark, and bill, a lesson nobody
  // attended.
  const std::optional<QString> status = Wire::optionalText(row, "status");
  if (!status || !AttendanceSessionRecorder::isSupportedStatus(*status))
    throw std::invalid_argument("status is missing or not an attendance status");
  values.status = *status;
  // A remote row without a payment status is applied as pending, not as "leave the local value".
  values.paymentStatus = Wire::optionalText(row, "payment_status").value_or(QStringLiteral("pending"));
  // The scores are assigned even when the remote row has none, so an absent score is handed on as
  // empty.
  values.performanceScore = Wire::optionalTruncated(row, "performance_score");
  values.recitationScore = Wire::optionalTruncated(row, "recitation_score");
  values.recitationMaxScore = Wire::optionalTruncated(row, "recitation_max_score");
  values.notes = Wire::optionalText(row, "notes");
  values.isHomeworkDone = optionalRemoteBool(row, "is_homework_done");
  values.isDeleted = Wire::boolOr(row, "is_deleted", false);
  values.deletedAt = Wire::optionalTime(row, "deleted_at");
  // The clock's time is used only when created_at has no value, though value_or evaluates it each
  // time.
  values.createdAt = Wire::optionalTime(row, "created_at").value_or(clock_());
  db_.dao<GroupSessionAttendanceDao>().applyRemoteUpsert(values);
}

GroupSessionRosterWorkspaceAdapter::GroupSessionRosterWorkspaceAdapter(DatabaseConnection& db,
                                                                       std::function<QDateTime()> clock)
    : db_(db), clock_(std::move(clock)) {}

std::optional<GroupSessionRosterWorkspaceAdapter::Item> GroupSessionRosterWorkspaceAdapter::readLocal(
    const QString& recordId) {
  std::optional<GroupSessionRosterData> row = db_.selectFirst(
      GroupSessionRosterTable::instance(), "SELECT * FROM group_session_roster WHERE id = ?", {recordId});
  // Without a local row there is no Item, and the lesson is not looked up.
  if (!row) return std::nullopt;
  std::optional<QString> workspaceId = db_.dao<SessionDao>().workspaceIdOf(row->sessionId);
  return Item{std::move(*row), std::move(workspaceId)};
}

std::optional<QString> GroupSessionRosterWorkspaceAdapter::workspaceIdOf(const Item& item) const {
  return WorkspaceSyncWire::workspaceOf(item.workspaceId);
}

RemoteRow GroupSessionRosterWorkspaceAdapter::toRemotePayload(const Item& item) const {
  using Wire = WorkspaceSyncWire;
  // A roster row has no status, score or deletion mark to send: the payload is its id, its
  // workspace, its lesson and student, and its creation time.
  RemoteRow payload = RemoteRow::object();
  payload["id"] = item.row.id.toStdString();
  payload["workspace_id"] = Wire::text(item.workspaceId);
  payload["session_id"] = item.row.sessionId.toStdString();
  payload["student_id"] = item.row.studentId.toStdString();
  payload["created_at"] = Wire::time(item.row.createdAt);
  return payload;
}

// Only the three ids are mandatory; there is no status to check. A row without created_at takes
// the adapter's clock, so applying it twice can carry two different times.
void GroupSessionRosterWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  using Wire = WorkspaceSyncWire;
  GroupSessionRosterCompanion values;
  values.id = Wire::requiredText(row, "id");
  values.sessionId = Wire::requiredText(row, "session_id");
  values.studentId = Wire::requiredText(row, "student_id");
  values.createdAt = Wire::optionalTime(row, "created_at").value_or(clock_());
  db_.dao<GroupSessionRosterDao>().applyRemoteUpsert(values);
}

}  // namespace quorvi
