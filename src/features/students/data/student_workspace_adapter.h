#pragma once

#include "core/database/tables/student_tables.h"
#include "core/workspace_sync/workspace_sync_adapter.h"

namespace quorvi {

class StudentDao;
class WorkspaceSessionService;

/// The workspace sync adapter of `students`. A student's identity, contact
/// data, private plan basics and lifecycle travel; its teacher, subject,
/// group column, picture, session-cycle settings, start date and billing
/// adjustment stay on the device that wrote them.
class StudentWorkspaceAdapter final : public WorkspaceSyncAdapter<StudentData> {
public:
  /// `session` tells which workspace pulled rows must belong to.
  StudentWorkspaceAdapter(StudentDao& dao, const WorkspaceSessionService& session);

  [[nodiscard]] QString targetTable() const override { return QStringLiteral("students"); }
  /// Soft-deleted rows included, so a delete still reaches the backend.
  [[nodiscard]] std::optional<StudentData> readLocal(const QString& recordId) override;
  /// None when the row has no workspace or an empty one: it is never pushed.
  [[nodiscard]] std::optional<QString> workspaceIdOf(const StudentData& row) const override;
  /// id, workspace_id, name, code, phone, parent_name, parent_phone, grade,
  /// status, enrollment_type, session_price, session_duration, currency,
  /// education_type, platform, address, payment_type, notes, is_deleted,
  /// deleted_at, created_at, updated_at, in that order; times in UTC.
  [[nodiscard]] RemoteRow toRemotePayload(const StudentData& row) const override;
  /// Inserts the student or writes the travelling columns over the local
  /// row (the others keep their values), marked synced; the plan's
  /// defaults fill what the row leaves out. A row of a workspace other than
  /// the current one is skipped and logged. Throws std::invalid_argument
  /// for a missing required member, a member of the wrong type or a time
  /// that does not parse.
  void applyRemoteRow(const RemoteRow& row) override;
  void markLocalSynced(const QString& recordId) override;

private:
  StudentDao& dao_;
  const WorkspaceSessionService& session_;
};

}  // namespace quorvi
