/*
 * Carries daily follow-up rows between the local database and the workspace sync's wire form. For
 * a push, readLocal pairs a row with its lesson's workspace, and workspaceIdOf and toRemotePayload
 * work from that item without reading the database again. For a pull, applyRemoteRow checks the
 * row's identity and workspace before storing it through the DAO.
 */
#include "features/daily_followup/data/daily_follow_up_workspace_adapter.h"

#include "core/access/workspace_session_service.h"
#include "core/database/daos/daily_follow_up_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/session_child_identity.h"
#include "core/workspace_sync/workspace_sync_wire.h"

#include <QDebug>

namespace quorvi {

// Neither the connection nor the session service is owned, so both must outlive the adapter.
DailyFollowUpWorkspaceAdapter::DailyFollowUpWorkspaceAdapter(DatabaseConnection& db,
                                                             const WorkspaceSessionService* session,
                                                             std::function<QDateTime()> clock)
    : db_(db), session_(session), clock_(std::move(clock)) {}

std::optional<DailyFollowUpWorkspaceAdapter::Item> DailyFollowUpWorkspaceAdapter::readLocal(const QString& recordId) {
  std::optional<DailyFollowUpData> row =
      db_.selectFirst(DailyFollowUpsTable::instance(), "SELECT * FROM daily_follow_ups WHERE id = ?", {recordId});
  if (!row) return std::nullopt;
  // Read before the row is moved into the item, as sessionId could no longer be relied on
  // afterwards.
  std::optional<QString> workspaceId = db_.dao<SessionDao>().workspaceIdOf(row->sessionId);
  return Item{std::move(*row), std::move(workspaceId)};
}

std::optional<QString> DailyFollowUpWorkspaceAdapter::workspaceIdOf(const Item& item) const {
  return WorkspaceSyncWire::workspaceOf(item.workspaceId);
}

// Deleted rows are sent like others, marked by is_deleted and deleted_at. The payload carries no
// updated_at, though applyRemoteRow reads one.
RemoteRow DailyFollowUpWorkspaceAdapter::toRemotePayload(const Item& item) const {
  using Wire = WorkspaceSyncWire;
  RemoteRow payload = RemoteRow::object();
  payload["id"] = item.row.id.toStdString();
  payload["workspace_id"] = Wire::text(item.workspaceId);
  payload["session_id"] = item.row.sessionId.toStdString();
  payload["student_id"] = item.row.studentId.toStdString();
  payload["memorization"] = Wire::text(item.row.memorization);
  payload["homework"] = Wire::text(item.row.homework);
  payload["interaction"] = Wire::text(item.row.interaction);
  payload["note"] = Wire::text(item.row.note);
  payload["is_deleted"] = item.row.isDeleted;
  payload["deleted_at"] = Wire::time(item.row.deletedAt);
  payload["created_at"] = Wire::time(item.row.createdAt);
  return payload;
}

void DailyFollowUpWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  using Wire = WorkspaceSyncWire;
  DailyFollowUpsCompanion values;
  // The three ids are read first, so a row lacking one throws even if it would be skipped. The
  // remaining columns are parsed only after the skip check, so a bad time in a skipped row raises
  // nothing.
  const QString id = Wire::requiredText(row, "id");
  const QString sessionId = Wire::requiredText(row, "session_id");
  const QString studentId = Wire::requiredText(row, "student_id");
  const std::optional<QString> workspaceId = Wire::optionalText(row, "workspace_id");
  const std::optional<WorkspaceContext> context = session_ ? session_->context() : std::nullopt;
  const bool ownId = id == SessionChildIdentity::followUpId(sessionId, studentId);
  // False without a session service or a current context, so nothing is stored then.
  const bool ownWorkspace = context && workspaceId == context->workspaceId;
  if (!ownId || !ownWorkspace) {
    // If both checks fail, the logged reason is "id".
    qInfo().noquote() << "[DailyFollowUpSync] event=pulled_row_skipped id=" << id << " session=" << sessionId
                      << " student=" << studentId << " reason=" << (ownId ? "workspace" : "id");
    return;
  }
  values.id = id;
  values.sessionId = sessionId;
  values.studentId = studentId;
  values.memorization = Wire::optionalText(row, "memorization");
  values.homework = Wire::optionalText(row, "homework");
  values.interaction = Wire::optionalText(row, "interaction");
  values.note = Wire::optionalText(row, "note");
  values.isDeleted = Wire::boolOr(row, "is_deleted", false);
  values.deletedAt = Wire::optionalTime(row, "deleted_at");
  // value_or evaluates its argument even when the time is present, so clock_ runs for both lines
  // and must hold a callable. If both times are missing, they come from two separate readings and
  // may differ slightly.
  values.createdAt = Wire::optionalTime(row, "created_at").value_or(clock_());
  values.updatedAt = Wire::optionalTime(row, "updated_at").value_or(clock_());
  db_.dao<DailyFollowUpDao>().applyRemoteUpsert(values);
}

}  // namespace quorvi
