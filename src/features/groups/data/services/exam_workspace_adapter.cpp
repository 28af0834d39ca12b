/*
 * Converts exam rows between the local table and the form the workspace sync sends and receives. A
 * stored row becomes a payload on the way out, while a pulled row is validated field by field and
 * upserted through the exams DAO. The connection, the clock and the table name come from the base
 * class.
 */
#include "features/groups/data/services/exam_workspace_adapter.h"

#include "core/database/daos/exams_dao.h"
#include "core/database/database_connection.h"
#include "core/workspace_sync/workspace_sync_wire.h"

#include <stdexcept>

namespace quorvi {

ExamWorkspaceAdapter::ExamWorkspaceAdapter(DatabaseConnection& db, std::function<QDateTime()> clock)
    : ExamTableWorkspaceAdapter(db, std::move(clock), "exams") {}

std::optional<ExamData> ExamWorkspaceAdapter::readLocal(const QString& recordId) {
  return db_.dao<ExamsDao>().getExamByIdIncludingDeleted(recordId);
}

// The update time and the last editor are not part of the payload, although a pulled row may carry
// both.
RemoteRow ExamWorkspaceAdapter::payloadOf(const ExamData& row) {
  using Wire = WorkspaceSyncWire;
  RemoteRow payload = RemoteRow::object();
  payload["id"] = row.id.toStdString();
  payload["workspace_id"] = Wire::text(row.workspaceId);
  payload["group_id"] = Wire::text(row.groupId);
  payload["session_id"] = Wire::text(row.sessionId);
  payload["name"] = row.name.toStdString();
  payload["date"] = Wire::time(row.date);
  payload["max_score"] = row.maxScore;
  payload["is_deleted"] = row.isDeleted;
  payload["deleted_at"] = Wire::time(row.deletedAt);
  payload["created_at"] = Wire::time(row.createdAt);
  return payload;
}

void ExamWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  using Wire = WorkspaceSyncWire;
  const QDateTime now = clock_();
  // A maximum score has no sensible fallback, unlike the times and the deleted flag, so its
  // absence is an error. It is checked before the companion is built and nothing is written.
  const std::optional<qint64> maxScore = Wire::optionalTruncated(row, "max_score");
  if (!maxScore) throw std::invalid_argument("pulled row: \"max_score\" is missing");

  ExamsCompanion values;
  values.id = Wire::requiredText(row, "id");
  // An exam may lack a group or a lesson; these two stay empty instead of causing a refusal.
  values.groupId = Wire::optionalText(row, "group_id");
  values.sessionId = Wire::optionalText(row, "session_id");
  values.name = Wire::requiredText(row, "name");
  // A missing date falls back to the same clock reading as the two times below.
  values.date = Wire::optionalTime(row, "date").value_or(now);
  values.maxScore = *maxScore;
  values.isDeleted = Wire::boolOr(row, "is_deleted", false);
  values.deletedAt = Wire::optionalTime(row, "deleted_at");
  values.createdAt = Wire::optionalTime(row, "created_at").value_or(now);
  values.updatedAt = Wire::optionalTime(row, "updated_at").value_or(now);
  values.workspaceId = std::optional<QString>(Wire::requiredText(row, "workspace_id"));
  values.lastModifiedByUserId = Wire::optionalText(row, "updated_by");
  values.isSynced = true;
  db_.dao<ExamsDao>().applyRemoteExamUpsert(values);
}

}  // namespace quorvi
