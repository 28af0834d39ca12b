/*
 * Stores, deletes and lists the exams that belong to one student and to no group. A write passes
 * the permission gate, checks in its transaction that the exam is this student's, changes the rows
 * and registers changed() to run after the commit. changed() then marks the backup, tells the
 * parent portal, raises the revision and calls the listeners. Database exceptions are turned into
 * a Failure, so callers look only at the Result.
 */
#include "features/private_students/data/private_exam_service.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/identity/exam_child_identity.h"
#include "core/di/account_maintenance_services.h"
#include "core/error/current_exception_text.h"
#include "features/finance/domain/repositories/payment_repository.h"

#include <QDebug>
#include <QUuid>

#include <algorithm>

namespace quorvi {

namespace {

// Runs the body and turns whatever it throws into a DatabaseFailure. The body returns its own
// refusals as ordinary failed results, which pass through unchanged.
template <class T, class Body>
Result<T> privateExamGuarded(Body&& body) {
  try {
    return body();
  } catch (...) {
    return failed<T>(DatabaseFailure(currentExceptionText()));
  }
}

}  // namespace

PrivateExamService::PrivateExamService(Dependencies dependencies) : deps_(std::move(dependencies)) {}

std::optional<Failure> PrivateExamService::refusal() const {
  // Fails closed: without the gate nothing is written.
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(WorkspacePermission::manageExams);
}

// A null and an empty group id both mean no group.
bool PrivateExamService::ownedPrivately(const ExamData& exam, const QString& studentId) {
  return exam.studentId == studentId && (!exam.groupId || exam.groupId->isEmpty());
}

Result<QString> PrivateExamService::save(const QString& studentId, const std::optional<QString>& examId,
                                         const QString& name, qint64 maxScore, const QDateTime& date,
                                         std::optional<double> score, bool absent) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty() || maxScore <= 0) return failed<QString>(ValidationFailure(kNeedsNameAndTotal));
  // Both ends are allowed: with a total of 20, 0 and 20 pass and 20.5 is refused. An absent
  // student's score is not checked because it is not stored either.
  if (!absent && score && (*score < 0 || *score > double(maxScore)))
    return failed<QString>(ValidationFailure(kScoreOutsideTotal));
  // Input is checked before the permission, so a wrong score is reported as such even to a user
  // who may not write.
  if (auto refused = refusal()) return failed<QString>(*refused);

  return privateExamGuarded<QString>([&]() -> Result<QString> {
    const QDateTime now = deps_.clock();
    const QString id = examId.value_or(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Whole seconds, as the database keeps them.
    const QDateTime storedDate = QDateTime::fromSecsSinceEpoch(date.toSecsSinceEpoch());
    // The transaction body has no result of its own, so a refusal is carried out through this
    // variable. The body returns before its first write, which leaves the rows as they were.
    std::optional<Failure> notOurs;
    DatabaseConnection& c = deps_.database->connection();
    deps_.database->transaction([&] {
      auto& exams = c.dao<ExamsDao>();
      // Read inside the transaction, so the ownership check and the writes that rest on it belong
      // together. Without an examId there is nothing to look up and the exam is inserted.
      const std::optional<ExamData> live = examId ? exams.getExamById(id) : std::nullopt;
      if (live && !ownedPrivately(*live, studentId)) {
        // A group's or another student's exam is never changed from here.
        notOurs = ValidationFailure(kNotThisStudentsExam);
        return;
      }
      if (!live) {
        ExamsCompanion row;
        row.id = id;
        row.studentId = std::optional<QString>(studentId);
        row.groupId = std::optional<QString>();
        row.sessionId = std::optional<QString>();
        row.name = trimmed;
        row.date = storedDate;
        row.maxScore = maxScore;
        row.createdAt = now;
        row.updatedAt = now;
        row.isSynced = false;
        exams.insertExam(row);
      } else {
        // Only the fields the sheet edits are set, with the change time and the sync mark; the
        // owner and the creation time are not touched.
        ExamsCompanion update;
        update.name = trimmed;
        update.date = storedDate;
        update.maxScore = maxScore;
        update.updatedAt = now;
        update.isSynced = false;
        c.update(ExamsTable::instance(), update, "id = ?", {id});
      }

      // The id is derived from the exam and the student, so saving again finds and replaces the
      // same score row instead of adding a second one.
      const QString scoreId = ExamChildIdentity::examScoreId(id, studentId);
      const std::optional<ExamScoreData> stored = exams.getScoreById(scoreId);
      ExamScoresCompanion row;
      row.id = scoreId;
      row.examId = id;
      row.studentId = studentId;
      // Absence wins over a score passed along with it. An absent score without the absence mark
      // means not marked yet.
      row.score = absent ? std::optional<double>() : score;
      row.isAbsent = absent;
      // The row is replaced whole: carry over what this sheet does not edit.
      row.notes = stored ? stored->notes : std::optional<QString>();
      row.workspaceId = stored ? stored->workspaceId : std::optional<QString>();
      row.lastModifiedByUserId = stored ? stored->lastModifiedByUserId : std::optional<QString>();
      row.createdAt = stored ? stored->createdAt : now;
      row.updatedAt = now;
      // Saving makes the score row live again if the stored one was marked deleted.
      row.isDeleted = false;
      row.deletedAt = std::optional<QDateTime>();
      row.isSynced = false;
      exams.insertOrUpdateScores({row});
      // Registered inside the transaction but run after it commits, so listeners that read again
      // find the new rows. studentId is copied into the callback, which does not depend on the
      // caller's reference.
      c.runAfterCommit([this, studentId] { changed(studentId); });
    });
    if (notOurs) return failed<QString>(*notOurs);
    return id;
  });
}

Result<Unit> PrivateExamService::deleteExam(const QString& examId, const QString& studentId) {
  if (auto refused = refusal()) return failed<Unit>(*refused);
  return privateExamGuarded<Unit>([&]() -> Result<Unit> {
    std::optional<Failure> notOurs;
    DatabaseConnection& c = deps_.database->connection();
    deps_.database->transaction([&] {
      auto& exams = c.dao<ExamsDao>();
      // Deleted exams are looked up too, so deleting one a second time passes the ownership check
      // instead of being refused as not this student's.
      const std::optional<ExamData> exam = exams.getExamByIdIncludingDeleted(examId);
      if (!exam || !ownedPrivately(*exam, studentId)) {
        notOurs = ValidationFailure(kNotThisStudentsExam);
        return;
      }
      exams.deleteExamById(examId);
      c.runAfterCommit([this, studentId] { changed(studentId); });
    });
    if (notOurs) return failed<Unit>(*notOurs);
    return Unit{};
  });
}

Result<std::vector<StudentExamResult>> PrivateExamService::examsFor(const QString& studentId) {
  return privateExamGuarded<std::vector<StudentExamResult>>([&]() -> Result<std::vector<StudentExamResult>> {
    std::vector<StudentExamResult> results =
        deps_.database->connection().dao<ExamsDao>().getStudentScoresWithExams(studentId);
    // The query returns the student's scores in group exams as well; these are dropped here.
    std::erase_if(results, [](const StudentExamResult& r) { return r.exam.groupId && !r.exam.groupId->isEmpty(); });
    // Stable, so exams of the same date keep the order the query gave them.
    std::stable_sort(results.begin(), results.end(),
                     [](const StudentExamResult& a, const StudentExamResult& b) { return a.exam.date > b.exam.date; });
    return results;
  });
}

Subscription PrivateExamService::listenRevision(std::function<void(int)> listener) {
  const int key = nextListener_++;
  listeners_->emplace(key, std::move(listener));
  // The subscription holds the listener map only weakly, so it may end after the service is gone
  // and then does nothing.
  std::weak_ptr<Listeners> weak = listeners_;
  return Subscription([weak, key] {
    if (auto listeners = weak.lock()) listeners->erase(key);
  });
}

void PrivateExamService::changed(const QString& studentId) {
  if (deps_.cloudBackup) deps_.cloudBackup->markDirty();
  if (deps_.parentPortal) deps_.parentPortal->notifyStudent(studentId);
  ++revision_;
  // A copy: a listener may end its own subscription.
  const Listeners listeners = *listeners_;
  // A listener removed during this round is still called once from the copy, and one added is
  // first called at the next change. A listener that throws is logged and does not keep the others
  // from being told.
  for (const auto& [key, listener] : listeners) {
    try {
      listener(revision_);
    } catch (...) {
      qWarning().noquote() << "exam change listener failed:" << currentExceptionText();
    }
  }
}

}  // namespace quorvi
