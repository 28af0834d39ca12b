#pragma once

#include "core/database/tables/exam_tables.h"
#include "core/error/result.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The exam writes outside the attendance editor, as the exams state holder
/// asks for them. Each write is all or nothing; failures come back as a
/// Failure.
class ExamsWriteRepository {
public:
  virtual ~ExamsWriteRepository() = default;

  /// Whether the exams may be changed now.
  [[nodiscard]] virtual bool mayManageExams() const = 0;
  /// Creates an exam and answers its id; with a lesson, its fixed id and one
  /// score row per roster student.
  [[nodiscard]] virtual Result<QString> createExam(const QDateTime& date, const QString& groupId, int maxScore,
                                                   const QString& name, const std::optional<QString>& sessionId) = 0;
  [[nodiscard]] virtual Result<Unit> saveScores(const std::vector<ExamScoresCompanion>& scores) = 0;
  /// Soft-deletes the exam and all its scores.
  [[nodiscard]] virtual Result<Unit> deleteExam(const QString& examId) = 0;
};

}  // namespace quorvi
