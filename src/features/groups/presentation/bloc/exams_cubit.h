#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/groups/presentation/bloc/exams_state.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class ExamsDao;
class ExamsWriteRepository;

/// The one state holder of a group's exams and scores, one per screen. Every
/// write passes the workspace gate first: a refusal emits only the
/// permission message and writes nothing. A write that passes shows
/// loading, runs in one transaction (rows and their outbox rows), starts the
/// exams sync after the commit, reports its message and reloads.
class ExamsCubit final : public SafeEmitMixin<Cubit<ExamsState>> {
public:
  struct Dependencies {
    /// Reads.
    ExamsDao* exams = nullptr;
    /// Writes, the gate and the syncs.
    std::shared_ptr<ExamsWriteRepository> writes;
  };

  explicit ExamsCubit(Dependencies dependencies);

  void loadExamsForGroup(const QString& groupId);
  void loadScoresForExam(const QString& examId);
  void loadScoresForStudent(const QString& studentId);
  /// With a lesson, the exam takes the lesson's fixed id (the one the
  /// attendance editor keeps it under) and one score row per roster student.
  void createExam(const QDateTime& date, const QString& groupId, int totalScore, const QString& name,
                  const std::optional<QString>& sessionId = std::nullopt);
  void saveStudentScores(const QString& examId, const std::vector<ExamScoresCompanion>& scores);
  /// Reloads the student's list afterwards. A failed write emits ExamsError
  /// and fails the result, so the caller can show its own message too.
  [[nodiscard]] Result<Unit> updateStudentExamScore(const ExamScoresCompanion& score, const QString& studentId);
  void deleteExam(const QString& examId, const QString& groupId);

private:
  /// Emits the permission message when the gate refuses; true then.
  [[nodiscard]] bool permissionDenied();

  Dependencies deps_;
};

}  // namespace quorvi
