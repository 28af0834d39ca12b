#pragma once

#include "core/database/tables/exam_tables.h"
#include "core/workspace_sync/workspace_sync_adapter.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

class DatabaseConnection;

/// The workspace sync adapter of `exam_scores` ("workspace_exam_scores"),
/// pushed conditionally.
class ExamScoreWorkspaceAdapter final : public WorkspaceSyncAdapter<ExamScoreData>, public ConditionalPushAdapter {
public:
  explicit ExamScoreWorkspaceAdapter(DatabaseConnection& db,
                                     std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

  [[nodiscard]] QString targetTable() const override { return QStringLiteral("exam_scores"); }
  /// Deleted rows included.
  [[nodiscard]] std::optional<ExamScoreData> readLocal(const QString& recordId) override;
  [[nodiscard]] std::optional<QString> workspaceIdOf(const ExamScoreData& row) const override;
  [[nodiscard]] RemoteRow toRemotePayload(const ExamScoreData& row) const override { return payloadOf(row); }
  /// Inserts, or updates the given columns of an existing row; marked
  /// synced. Throws std::invalid_argument for a row without id, exam_id,
  /// student_id or workspace_id, or with a wrong type.
  void applyRemoteRow(const RemoteRow& row) override;
  void markLocalSynced(const QString& recordId) override;

  /// The ten keys in their wire order; times as UTC texts with "Z".
  [[nodiscard]] static RemoteRow payloadOf(const ExamScoreData& row);

private:
  DatabaseConnection& db_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
