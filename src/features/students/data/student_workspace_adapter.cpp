/*
 * Carries students between the local table and the workspace backend. Outgoing rows are built by
 * toRemotePayload; incoming ones pass applyRemoteRow, which checks the workspace before the helper
 * below turns the row into a companion for the DAO. The two column lists mirror each other, so a
 * column that is to travel both ways must be added to both, under the same member name.
 */
#include "features/students/data/student_workspace_adapter.h"

#include "core/database/daos/student_dao.h"
#include "core/workspace_sync/workspace_sync_wire.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>

namespace quorvi {

namespace {

/// The local row a pulled student is stored as: the travelling columns, the
/// plan's defaults for those the row leaves out; the rest stays absent.
StudentsCompanion studentCompanionOfRemoteRow(const RemoteRow& row, const QString& id, const QString& workspaceId) {
  using Wire = WorkspaceSyncWire;
  StudentsCompanion values;
  values.id = id;
  values.teacherId = QStringLiteral("1");
  // The name is required: a row without it throws here, before anything is written. The optional
  // texts below become null instead.
  values.name = Wire::requiredText(row, "name");
  values.code = Wire::optionalText(row, "code");
  values.phone = Wire::optionalText(row, "phone");
  values.parentName = Wire::optionalText(row, "parent_name");
  values.parentPhone = Wire::optionalText(row, "parent_phone");
  values.grade = Wire::optionalText(row, "grade");
  values.platform = Wire::optionalText(row, "platform");
  values.address = Wire::optionalText(row, "address");
  values.notes = Wire::optionalText(row, "notes");
  values.status = Wire::optionalText(row, "status").value_or(QStringLiteral("active"));
  values.enrollmentType = Wire::optionalText(row, "enrollment_type").value_or(QStringLiteral("individual"));
  // A row without a price is stored with 0, and one without a duration with 60.
  values.sessionPrice = Wire::optionalTruncated(row, "session_price").value_or(0);
  values.sessionDuration = Wire::optionalTruncated(row, "session_duration").value_or(60);
  values.currency = Wire::optionalText(row, "currency").value_or(QStringLiteral("EGP"));
  values.educationType = Wire::optionalText(row, "education_type").value_or(QStringLiteral("online"));
  values.paymentType = Wire::optionalText(row, "payment_type").value_or(QStringLiteral("per_session"));
  // A deletion arrives as a flag on an ordinary row, so it takes the same upsert path as any other
  // change; without the flag the student counts as not deleted.
  values.isDeleted = Wire::boolOr(row, "is_deleted", false);
  values.deletedAt = Wire::optionalTime(row, "deleted_at");
  // Both times must come from the row; there is no fallback to the local clock.
  values.createdAt = Wire::requiredTime(row, "created_at");
  values.updatedAt = Wire::requiredTime(row, "updated_at");
  values.workspaceId = std::optional<QString>(workspaceId);
  // Only read here: the payload pushed by toRemotePayload has no such member.
  values.lastModifiedByUserId = Wire::optionalText(row, "updated_by");
  return values;
}

}  // namespace

StudentWorkspaceAdapter::StudentWorkspaceAdapter(StudentDao& dao, const WorkspaceSessionService& session)
    : dao_(dao), session_(session) {}

std::optional<StudentData> StudentWorkspaceAdapter::readLocal(const QString& recordId) {
  return dao_.getStudentById(recordId);
}

std::optional<QString> StudentWorkspaceAdapter::workspaceIdOf(const StudentData& row) const {
  if (!row.workspaceId || row.workspaceId->isEmpty()) return std::nullopt;
  return row.workspaceId;
}

RemoteRow StudentWorkspaceAdapter::toRemotePayload(const StudentData& row) const {
  using Wire = WorkspaceSyncWire;
  RemoteRow payload = RemoteRow::object();
  // toStdString encodes as UTF-8, so names in any script survive. Columns that may be null go
  // through the Wire helpers instead of being converted directly.
  payload["id"] = row.id.toStdString();
  payload["workspace_id"] = Wire::text(row.workspaceId);
  payload["name"] = row.name.toStdString();
  payload["code"] = Wire::text(row.code);
  payload["phone"] = Wire::text(row.phone);
  payload["parent_name"] = Wire::text(row.parentName);
  payload["parent_phone"] = Wire::text(row.parentPhone);
  payload["grade"] = Wire::text(row.grade);
  payload["status"] = row.status.toStdString();
  payload["enrollment_type"] = row.enrollmentType.toStdString();
  payload["session_price"] = row.sessionPrice;
  payload["session_duration"] = row.sessionDuration;
  payload["currency"] = row.currency.toStdString();
  payload["education_type"] = row.educationType.toStdString();
  payload["platform"] = Wire::text(row.platform);
  payload["address"] = Wire::text(row.address);
  payload["payment_type"] = row.paymentType.toStdString();
  payload["notes"] = Wire::text(row.notes);
  payload["is_deleted"] = row.isDeleted;
  payload["deleted_at"] = Wire::time(row.deletedAt);
  payload["created_at"] = Wire::time(row.createdAt);
  payload["updated_at"] = Wire::time(row.updatedAt);
  return payload;
}

void StudentWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  // Both ids are read before the workspace check, so a row lacking either one throws even if it
  // would have been skipped.
  const QString id = WorkspaceSyncWire::requiredText(row, "id");
  const QString workspaceId = WorkspaceSyncWire::requiredText(row, "workspace_id");
  // A backend that answers rows of another workspace, or a switch of
  // workspace while the pull was out, must not move students between
  // workspaces.
  const std::optional<WorkspaceContext>& current = session_.context();
  // No current workspace also skips the row; that test must come first, because an empty context
  // has no id to compare.
  if (!current || current->workspaceId != workspaceId) {
    qInfo().noquote() << QStringLiteral("[WorkspaceSync:students] pulled_row_skipped reason=other_workspace id=%1 "
                                        "workspace=%2 current=%3")
                             .arg(id, workspaceId, current ? current->workspaceId : QStringLiteral("none"));
    // Returns normally, so the caller cannot tell a skipped row from an applied one except by the
    // log.
    return;
  }
  // The companion is built in full before the DAO is called, so a malformed row throws without
  // leaving a half-written student.
  dao_.applyRemoteUpsert(studentCompanionOfRemoteRow(row, id, workspaceId));
}

// The DAO's result is dropped, so a record that could not be marked is not reported to the caller.
void StudentWorkspaceAdapter::markLocalSynced(const QString& recordId) { (void)dao_.markSynced(recordId); }

}  // namespace quorvi
