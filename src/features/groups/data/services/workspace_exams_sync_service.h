#pragma once

#include "core/database/tables/exam_tables.h"

#include <QStringList>

#include <optional>

namespace quorvi {

/// The workspace sync of `exams` and `exam_scores`, as their writers use it.
class WorkspaceExamsSyncService {
public:
  virtual ~WorkspaceExamsSyncService() = default;
  /// Starts one sync (the lesson tables first); nobody waits for it, and it
  /// reports its own failures.
  virtual void syncNow() = 0;

  // The payload keys that differ between the rows, for the outbox; none
  // (the whole record) when there is no row before.
  [[nodiscard]] static std::optional<QStringList> examChangedFields(const std::optional<ExamData>& before,
                                                                    const ExamData& after);
  [[nodiscard]] static std::optional<QStringList> examScoreChangedFields(const std::optional<ExamScoreData>& before,
                                                                         const ExamScoreData& after);
};

}  // namespace quorvi
