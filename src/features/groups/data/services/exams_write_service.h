#pragma once

#include "features/groups/domain/exams/exams_write_repository.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class ParentPortalSyncCoordinator;
class WorkspaceExamsSyncService;
class WorkspaceOutboxDao;
class WorkspaceSessionService;

/// The exam writes outside the attendance editor: each one writes its rows
/// and their outbox rows in one transaction, and only after the commit
/// starts the exams sync and asks for the portal upload of the students
/// whose portal data changed. Failures come back as a Failure; nothing
/// throws.
class ExamsWriteService final : public ExamsWriteRepository {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    WorkspaceOutboxDao* outbox = nullptr;
    /// Optional: without it no sync starts.
    WorkspaceExamsSyncService* sync = nullptr;
    /// The gate; none refuses every write.
    const WorkspaceSessionService* session = nullptr;
    /// Optional: without it no portal upload is asked for.
    ParentPortalSyncCoordinator* parentPortal = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit ExamsWriteService(Dependencies dependencies);

  /// Whether the exams may be changed now: fails closed (a membership not
  /// active, or unconfirmed for an assistant, is refused); only an account
  /// with no workspace skips the check.
  [[nodiscard]] bool mayManageExams() const override;

  /// Creates an exam and answers its id. With a lesson the id is the
  /// lesson's fixed exam id, a deleted exam of that lesson is revived, and
  /// one score row per roster student is seeded from its attendance. The
  /// group's current members and the seeded students are queued for the
  /// portal.
  [[nodiscard]] Result<QString> createExam(const QDateTime& date, const QString& groupId, int maxScore,
                                           const QString& name, const std::optional<QString>& sessionId) override;
  /// Insert-or-replace of each row by id; a row without a workspace id
  /// value takes its exam's. Each row's student is queued for the portal.
  [[nodiscard]] Result<Unit> saveScores(const std::vector<ExamScoresCompanion>& scores) override;
  /// Soft-deletes the exam and all its scores; the students who had a score
  /// and the group's current members are queued for the portal.
  [[nodiscard]] Result<Unit> deleteExam(const QString& examId) override;

private:
  /// The active membership's workspace; none otherwise.
  [[nodiscard]] std::optional<QString> newExamWorkspaceId() const;
  /// Queues the stored exam (deleted or not); the whole row without `beforeForDiff`.
  void enqueueExam(const QString& examId, const std::optional<ExamData>& beforeForDiff);
  /// Queues the stored score; the whole row without `before`.
  void enqueueScore(const QString& scoreId, const std::optional<ExamScoreData>& before);
  /// One score row per roster student, absent unless attended or late;
  /// answers the roster.
  QStringList seedScoresFromAttendance(const QString& examId, const QString& groupId, const QString& sessionId,
                                       const QDateTime& now);
  void startSync();
  /// Asks for the portal upload of each student once, after the commit.
  void notifyPortal(const QStringList& studentIds);
  /// The group's members without a leave date, whose portal lists its exams.
  [[nodiscard]] QStringList currentMemberIds(const QString& groupId);

  Dependencies deps_;
};

}  // namespace quorvi
