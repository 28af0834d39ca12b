#pragma once

#include "features/private_students/domain/private_exams.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class AppDatabase;
class MaintenanceCloudBackup;
class ParentPortalSyncCoordinator;
class WorkspaceSessionService;

/// A private student's exams: an exam row with the student's id and no
/// group, and the student's one score row. Local data: no outbox rows; a
/// change marks the cloud backup, tells the parent portal and raises
/// `revision`. Failures come back as a Failure; nothing throws.
class PrivateExamService final : public PrivateExams {
public:
  struct Dependencies {
    AppDatabase* database = nullptr;
    /// The gate; none refuses every write.
    const WorkspaceSessionService* session = nullptr;
    /// Optional: without them the change step skips them.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    ParentPortalSyncCoordinator* parentPortal = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  static inline const QString kNeedsNameAndTotal = QStringLiteral("An exam needs a name and a total mark.");
  static inline const QString kScoreOutsideTotal = QStringLiteral("The score is outside the exam total.");
  static inline const QString kNotThisStudentsExam =
      QStringLiteral("This exam does not belong to this student's private exams.");

  explicit PrivateExamService(Dependencies dependencies);

  /// Stores the exam and the student's score in one transaction; with
  /// `examId` edits that exam, which must be the student's private exam.
  [[nodiscard]] Result<QString> save(const QString& studentId, const std::optional<QString>& examId,
                                     const QString& name, qint64 maxScore, const QDateTime& date,
                                     std::optional<double> score, bool absent) override;
  /// Soft-deletes the student's private exam and all its scores.
  [[nodiscard]] Result<Unit> deleteExam(const QString& examId, const QString& studentId) override;
  /// The student's exams without a group, newest exam date first.
  [[nodiscard]] Result<std::vector<StudentExamResult>> examsFor(const QString& studentId) override;

  /// Starts at 0 and rises by one after every successful save or delete.
  [[nodiscard]] int revision() const override { return revision_; }
  /// Told after every change, whichever student it concerned.
  [[nodiscard]] Subscription listenRevision(std::function<void(int)> listener) override;

private:
  [[nodiscard]] std::optional<Failure> refusal() const;
  /// None when `exam` is the student's own private exam.
  [[nodiscard]] static bool ownedPrivately(const ExamData& exam, const QString& studentId);
  void changed(const QString& studentId);

  Dependencies deps_;
  int revision_ = 0;
  using Listeners = std::map<int, std::function<void(int)>>;
  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
  int nextListener_ = 0;
};

}  // namespace quorvi
