/*
 * Defines the exam and exam score tables and their insert forms.
 */
#include "core/database/tables/exam_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(ExamsTable, "exams", QUORVI_EXAMS_COLUMNS)

ExamsCompanion ExamsCompanion::insert(QString name, qint64 maxScore) {
  // No owner is set here; groupId, studentId and sessionId stay absent until the caller assigns
  // them.
  ExamsCompanion c;
  c.name = std::move(name);
  c.maxScore = maxScore;
  return c;
}

QUORVI_DEFINE_TABLE(ExamScoresTable, "exam_scores", QUORVI_EXAM_SCORES_COLUMNS)

ExamScoresCompanion ExamScoresCompanion::insert(QString examId, QString studentId) {
  // With score left absent, the new row carries no mark.
  ExamScoresCompanion c;
  c.examId = std::move(examId);
  c.studentId = std::move(studentId);
  return c;
}

}  // namespace quorvi
