#pragma once

#include "core/database/tables/exam_tables.h"
#include "core/workspace_sync/workspace_sync_adapter.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

class DatabaseConnection;

/// The workspace sync adapter of `exams` ("workspace_exams"), pushed
/// conditionally. A private student's exam keeps its student on this
/// device: `student_id` neither travels nor is written by a pull.
class ExamWorkspaceAdapter final : public WorkspaceSyncAdapter<ExamData>, public ConditionalPushAdapter {
public:
  explicit ExamWorkspaceAdapter(DatabaseConnection& db,
                                std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

  [[nodiscard]] QString targetTable() const override { return QStringLiteral("exams"); }
  /// Deleted rows included.
  [[nodiscard]] std::optional<ExamData> readLocal(const QString& recordId) override;
  [[nodiscard]] std::optional<QString> workspaceIdOf(const ExamData& row) const override;
  [[nodiscard]] RemoteRow toRemotePayload(const ExamData& row) const override { return payloadOf(row); }
  /// Inserts, or updates the given columns of an existing row; marked
  /// synced. Missing times are now. Throws std::invalid_argument for a row
  /// without id, name, max_score or workspace_id, or with a wrong type.
  void applyRemoteRow(const RemoteRow& row) override;
  void markLocalSynced(const QString& recordId) override;

  /// The ten keys in their wire order; times as UTC texts with "Z".
  [[nodiscard]] static RemoteRow payloadOf(const ExamData& row);

private:
  DatabaseConnection& db_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
