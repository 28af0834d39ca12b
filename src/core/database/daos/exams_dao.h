#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/exam_tables.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

/// One score joined with its exam.
struct StudentExamResult {
  ExamScoreData score;
  ExamData exam;
  friend bool operator==(const StudentExamResult&, const StudentExamResult&) = default;
};

/// The data-access object of `exams` and `exam_scores`. It writes the ids it
/// is given: callers key a lesson's exam by ExamChildIdentity::examId and
/// every score by ExamChildIdentity::examScoreId, so saving again lands on
/// the same rows. Batches run as one transaction.
class ExamsDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The source of "now" (local time); the system clock by default.
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  // Writes.
  /// A plain insert; returns the new rowid. A taken id fails on the primary key.
  qint64 insertExam(const ExamsCompanion& exam);
  /// INSERT OR REPLACE of each score, in order, all or nothing. A replaced
  /// row takes the defaults again for every absent column (created_at too).
  void insertOrUpdateScores(const std::vector<ExamScoresCompanion>& scores);
  /// Soft-deletes the exam and every one of its scores at one instant.
  void deleteExamById(const QString& examId);
  /// Pulled workspace rows: inserted, or their present columns replace the
  /// stored ones. Return the insert's rowid.
  qint64 applyRemoteExamUpsert(const ExamsCompanion& exam);
  qint64 applyRemoteScoreUpsert(const ExamScoresCompanion& score);

  // Reads.
  [[nodiscard]] std::optional<ExamData> getExamById(const QString& examId);
  [[nodiscard]] std::optional<ExamData> getExamByIdIncludingDeleted(const QString& examId);
  /// The one live exam of the lesson; throws LessonStateError when there are more.
  [[nodiscard]] std::optional<ExamData> getExamBySessionId(const QString& sessionId);
  [[nodiscard]] std::vector<ExamData> getExamsBySessionId(const QString& sessionId);
  /// Newest `date` first.
  [[nodiscard]] std::vector<ExamData> getExamsByGroupId(const QString& groupId);
  [[nodiscard]] std::vector<ExamScoreData> getScoresByExamId(const QString& examId);
  /// Deleted or not.
  [[nodiscard]] std::optional<ExamScoreData> getScoreById(const QString& scoreId);
  /// The student's live scores of live exams; no order.
  [[nodiscard]] std::vector<StudentExamResult> getStudentScoresWithExams(const QString& studentId);
  /// Live scores of live exams for the given exams and students; an empty
  /// list gives an empty result without a query.
  [[nodiscard]] std::vector<StudentExamResult> getExamResultsForStudents(const QStringList& examIds,
                                                                         const QStringList& studentIds);

private:
  [[nodiscard]] QDateTime now() const { return clock_(); }
  [[nodiscard]] std::vector<StudentExamResult> results(const QString& where, const SqlArgs& args);

  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace quorvi
