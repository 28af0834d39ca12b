#pragma once

#include "core/database/tables/exam_tables.h"
#include "features/groups/data/services/exam_table_workspace_adapter.h"

namespace quorvi {

/// The workspace sync adapter of `exam_scores` ("workspace_exam_scores"),
/// pushed conditionally.
class ExamScoreWorkspaceAdapter final : public ExamTableWorkspaceAdapter<ExamScoreData> {
public:
  explicit ExamScoreWorkspaceAdapter(DatabaseConnection& db,
                                     std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

  /// Deleted rows included.
  [[nodiscard]] std::optional<ExamScoreData> readLocal(const QString& recordId) override;
  [[nodiscard]] RemoteRow toRemotePayload(const ExamScoreData& row) const override { return payloadOf(row); }
  /// Inserts, or updates the given columns of an existing row; marked
  /// synced. Throws std::invalid_argument for a row without id, exam_id,
  /// student_id or workspace_id, or with a wrong type.
  void applyRemoteRow(const RemoteRow& row) override;

  /// The ten keys in their wire order; times as UTC texts with "Z".
  [[nodiscard]] static RemoteRow payloadOf(const ExamScoreData& row);
};

}  // namespace quorvi
