/*
 * Converts exam score rows between the local table and the form the workspace sync sends and
 * receives. Going out, a stored row becomes a payload; coming in, a pulled row is checked, turned
 * into a companion and handed to the exams DAO as an upsert. The base class holds the connection,
 * the clock and the table name used by both directions.
 */
#include "features/groups/data/services/exam_score_workspace_adapter.h"

#include "core/database/daos/exams_dao.h"
#include "core/database/database_connection.h"
#include "core/workspace_sync/workspace_sync_wire.h"

namespace quorvi {

ExamScoreWorkspaceAdapter::ExamScoreWorkspaceAdapter(DatabaseConnection& db, std::function<QDateTime()> clock)
    : ExamTableWorkspaceAdapter(db, std::move(clock), "exam_scores") {}

std::optional<ExamScoreData> ExamScoreWorkspaceAdapter::readLocal(const QString& recordId) {
  return db_.dao<ExamsDao>().getScoreById(recordId);
}

RemoteRow ExamScoreWorkspaceAdapter::payloadOf(const ExamScoreData& row) {
  using Wire = WorkspaceSyncWire;
  RemoteRow payload = RemoteRow::object();
  payload["id"] = row.id.toStdString();
  payload["workspace_id"] = Wire::text(row.workspaceId);
  payload["exam_id"] = row.examId.toStdString();
  payload["student_id"] = row.studentId.toStdString();
  // A score not yet entered travels as null, which keeps it apart from a real score of 0.
  payload["score"] = row.score ? RemoteRow(*row.score) : RemoteRow(nullptr);
  payload["is_absent"] = row.isAbsent;
  payload["notes"] = Wire::text(row.notes);
  payload["is_deleted"] = row.isDeleted;
  payload["deleted_at"] = Wire::time(row.deletedAt);
  payload["created_at"] = Wire::time(row.createdAt);
  return payload;
}

void ExamScoreWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  using Wire = WorkspaceSyncWire;
  // Read once, so a row lacking both times gets the same moment for creation and update.
  const QDateTime now = clock_();
  ExamScoresCompanion values;
  // The required fields throw while the companion is still being filled, so a bad row is refused
  // before anything is written.
  values.id = Wire::requiredText(row, "id");
  values.examId = Wire::requiredText(row, "exam_id");
  values.studentId = Wire::requiredText(row, "student_id");
  values.score = Wire::optionalDecimal(row, "score");
  values.isAbsent = Wire::boolOr(row, "is_absent", false);
  values.notes = Wire::optionalText(row, "notes");
  values.isDeleted = Wire::boolOr(row, "is_deleted", false);
  values.deletedAt = Wire::optionalTime(row, "deleted_at");
  values.createdAt = Wire::optionalTime(row, "created_at").value_or(now);
  values.updatedAt = Wire::optionalTime(row, "updated_at").value_or(now);
  values.workspaceId = std::optional<QString>(Wire::requiredText(row, "workspace_id"));
  values.lastModifiedByUserId = Wire::optionalText(row, "updated_by");
  // The values came from the remote side, so they are not left looking like a local change.
  values.isSynced = true;
  db_.dao<ExamsDao>().applyRemoteScoreUpsert(values);
}

}  // namespace quorvi
