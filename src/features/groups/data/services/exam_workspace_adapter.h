#pragma once

#include "core/database/tables/exam_tables.h"
#include "features/groups/data/services/exam_table_workspace_adapter.h"

namespace quorvi {

/// The workspace sync adapter of `exams` ("workspace_exams"), pushed
/// conditionally. A private student's exam keeps its student on this
/// device: `student_id` neither travels nor is written by a pull.
class ExamWorkspaceAdapter final : public ExamTableWorkspaceAdapter<ExamData> {
public:
  explicit ExamWorkspaceAdapter(DatabaseConnection& db,
                                std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

  /// Deleted rows included.
  [[nodiscard]] std::optional<ExamData> readLocal(const QString& recordId) override;
  [[nodiscard]] RemoteRow toRemotePayload(const ExamData& row) const override { return payloadOf(row); }
  /// Inserts, or updates the given columns of an existing row; marked
  /// synced. Missing times are now. Throws std::invalid_argument for a row
  /// without id, name, max_score or workspace_id, or with a wrong type.
  void applyRemoteRow(const RemoteRow& row) override;

  /// The ten keys in their wire order; times as UTC texts with "Z".
  [[nodiscard]] static RemoteRow payloadOf(const ExamData& row);
};

}  // namespace quorvi
