/*
 * Creates and deletes exams and saves their scores. Each write runs in a transaction that changes
 * the rows first and then queues them in the outbox by reading them back, so what is queued is
 * what was stored. The students affected are collected along the way. Only when the guarded write
 * has succeeded are the sync started and the portal asked, and errors there are logged without
 * changing the result.
 */
#include "features/groups/data/services/exams_write_service.h"

#include "core/database/daos/exams_dao.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/exam_child_identity.h"
#include "core/error/current_exception_text.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/groups/data/services/workspace_exams_sync_service.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>
#include <QHash>
#include <QSet>
#include <QUuid>

namespace quorvi {

namespace {

// The same table names that the two exam adapters use for their rows.
const QString kExamsOutboxTable = QStringLiteral("exams");
const QString kExamScoresOutboxTable = QStringLiteral("exam_scores");

/// Runs one write; any error becomes a DatabaseFailure with its text.
template <class T, class Body>
Result<T> examsWriteGuarded(Body&& body) {
  // The catch sits outside the transaction call, so an error raised in the body passes through the
  // transaction before it becomes a result.
  try {
    return body();
  } catch (...) {
    return failed<T>(DatabaseFailure(currentExceptionText()));
  }
}

}  // namespace

ExamsWriteService::ExamsWriteService(Dependencies dependencies) : deps_(std::move(dependencies)) {}

bool ExamsWriteService::mayManageExams() const {
  // Fails closed: without the gate nothing is written.
  return deps_.session && !deps_.session->writeRefusal(WorkspacePermission::manageExams);
}

// Used only when an exam is created or revived; its scores copy the workspace from the exam row
// instead of asking the session again.
std::optional<QString> ExamsWriteService::newExamWorkspaceId() const {
  if (!deps_.session) return std::nullopt;
  const std::optional<WorkspaceContext> context = deps_.session->currentContext();
  if (!context || !context->isActive()) return std::nullopt;
  return context->workspaceId;
}

// Must run after the DAO write and in the same transaction, since the new state and the workspace
// are read from the database. An id with no row queues nothing.
void ExamsWriteService::enqueueExam(const QString& examId, const std::optional<ExamData>& beforeForDiff) {
  const std::optional<ExamData> row = deps_.db->dao<ExamsDao>().getExamByIdIncludingDeleted(examId);
  if (!row) return;
  deps_.outbox->enqueue(examId, kExamsOutboxTable, row->workspaceId,
                        WorkspaceExamsSyncService::examChangedFields(beforeForDiff, *row));
}

// Follows the same order as enqueueExam: store first, then queue, with the earlier state passed in
// for the comparison.
void ExamsWriteService::enqueueScore(const QString& scoreId, const std::optional<ExamScoreData>& before) {
  const std::optional<ExamScoreData> row = deps_.db->dao<ExamsDao>().getScoreById(scoreId);
  if (!row) return;
  deps_.outbox->enqueue(scoreId, kExamScoresOutboxTable, row->workspaceId,
                        WorkspaceExamsSyncService::examScoreChangedFields(before, *row));
}

void ExamsWriteService::startSync() {
  // Started, not awaited; the sync reports its own failures.
  try {
    if (deps_.sync) deps_.sync->syncNow();
  } catch (...) {
    qWarning().noquote() << "exams sync did not start:" << currentExceptionText();
  }
}

void ExamsWriteService::notifyPortal(const QStringList& studentIds) {
  if (!deps_.parentPortal) return;
  // Best effort: the exam is stored; a failing request is logged.
  QSet<QString> asked;
  // Callers may pass overlapping lists, such as a roster and the current members, so ids are
  // trimmed and asked for once. The try is inside the loop so that one failing student does not
  // stop the rest.
  for (const QString& studentId : studentIds) {
    const QString id = studentId.trimmed();
    if (id.isEmpty() || asked.contains(id)) continue;
    asked.insert(id);
    try {
      deps_.parentPortal->notifyStudent(id);
    } catch (...) {
      qWarning().noquote() << "portal upload not queued for" << id << ":" << currentExceptionText();
    }
  }
}

// The join leaves out students who are deleted but still have an open membership.
QStringList ExamsWriteService::currentMemberIds(const QString& groupId) {
  QStringList ids;
  deps_.db->forEachRow(
      "SELECT m.student_id FROM group_members m JOIN students s ON s.id = m.student_id "
      "WHERE m.group_id = ? AND m.left_at IS NULL AND s.is_deleted = 0 ORDER BY m.rowid",
      {groupId}, [&](const RowReader& r) { ids.append(r.get<QString>(0)); });
  return ids;
}

Result<QString> ExamsWriteService::createExam(const QDateTime& date, const QString& groupId, int maxScore,
                                              const QString& name, const std::optional<QString>& sessionId) {
  // The seeded students, and every current member, whose portal lists the
  // group's exams.
  QStringList portalStudents;
  Result<QString> created = examsWriteGuarded<QString>([&]() -> Result<QString> {
    // A lesson always leads to the same exam id, which is how a deleted exam is found again; an
    // exam without a lesson gets a random one.
    const QString examId =
        sessionId ? ExamChildIdentity::examId(*sessionId) : QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QDateTime now = deps_.clock();
    deps_.db->transaction([&] {
      auto& exams = deps_.db->dao<ExamsDao>();
      ExamsCompanion values;
      values.id = examId;
      values.groupId = std::optional<QString>(groupId);
      values.sessionId = sessionId;
      values.name = name;
      values.date = date;
      values.maxScore = static_cast<qint64>(maxScore);
      values.createdAt = now;
      values.updatedAt = now;
      values.workspaceId = newExamWorkspaceId();
      // Only a fixed id can already be taken by a deleted exam, so the lookup is skipped for a
      // random id.
      const std::optional<ExamData> stored =
          sessionId ? exams.getExamByIdIncludingDeleted(examId) : std::optional<ExamData>();
      if (stored && stored->isDeleted) {
        // The lesson's exam was deleted and still holds its fixed id: bring
        // that row back as the new exam, as the attendance editor would.
        values.studentId = std::optional<QString>();
        // The upsert changes only the columns it is given, so the old deletion marks, student and
        // editor are overwritten explicitly; left unset, they would survive from the deleted exam.
        values.isDeleted = false;
        values.deletedAt = std::optional<QDateTime>();
        // The same DAO call serves pulled rows, which are marked synced. This is a local change
        // and still has to be pushed.
        values.isSynced = false;
        values.lastModifiedByUserId = std::optional<QString>();
        exams.applyRemoteExamUpsert(values);
      } else {
        exams.insertExam(values);
      }
      // No earlier state is passed, even for a revived exam, so the whole row is queued. It goes
      // into the outbox ahead of its scores.
      enqueueExam(examId, std::nullopt);
      if (sessionId) portalStudents = seedScoresFromAttendance(examId, groupId, *sessionId, now);
      portalStudents += currentMemberIds(groupId);
    });
    return examId;
  });
  // The student list was filled inside the transaction and is used only if that succeeded.
  if (created) {
    startSync();
    notifyPortal(portalStudents);
  }
  return created;
}

// Needs the exam to be stored already, because the workspace of the scores is read from it. An
// empty roster leaves the exam without scores.
QStringList ExamsWriteService::seedScoresFromAttendance(const QString& examId, const QString& groupId,
                                                        const QString& sessionId, const QDateTime& now) {
  DatabaseConnection& db = *deps_.db;
  const QStringList roster = db.dao<GroupSessionRosterDao>().ensureRosterWithCurrentMembers(groupId, sessionId);
  if (roster.isEmpty()) return {};
  // Only a student who came (on time or late) sits the exam.
  QHash<QString, bool> present;
  // If a student has more than one attendance row, the last one read decides.
  for (const GroupAttendanceData& row : db.dao<GroupSessionAttendanceDao>().getAttendanceForSession(sessionId))
    present.insert(row.studentId, row.status == u"attended" || row.status == u"late");
  auto& exams = db.dao<ExamsDao>();
  const std::optional<ExamData> exam = exams.getExamById(examId);
  const std::optional<QString> workspaceId = exam ? exam->workspaceId : std::nullopt;
  std::vector<ExamScoresCompanion> rows;
  rows.reserve(static_cast<std::size_t>(roster.size()));
  for (const QString& studentId : roster) {
    ExamScoresCompanion row;
    row.id = ExamChildIdentity::examScoreId(examId, studentId);
    row.examId = examId;
    row.studentId = studentId;
    // Empty, not 0: no mark has been given yet.
    row.score = std::optional<double>();
    // A student with no attendance row counts as absent. So attended or late gives false, while
    // excused or no record at all gives true.
    row.isAbsent = !present.value(studentId, false);
    row.notes = std::optional<QString>();
    row.createdAt = now;
    row.updatedAt = now;
    row.isDeleted = false;
    row.deletedAt = std::optional<QDateTime>();
    row.isSynced = false;
    row.workspaceId = workspaceId;
    rows.push_back(std::move(row));
  }
  // All rows are stored before the first is queued, since enqueueScore reads each one back.
  exams.insertOrUpdateScores(rows);
  for (const ExamScoresCompanion& row : rows) enqueueScore(row.id.value(), std::nullopt);
  return roster;
}

// Completes a copy of the given rows, stores them together, then queues each with its earlier
// state. Every row must carry an exam id, and a student id too when it has no id of its own.
Result<Unit> ExamsWriteService::saveScores(const std::vector<ExamScoresCompanion>& scores) {
  QStringList portalStudents;
  Result<Unit> saved = examsWriteGuarded<Unit>([&]() -> Result<Unit> {
    deps_.db->transaction([&] {
      auto& exams = deps_.db->dao<ExamsDao>();
      std::vector<ExamScoresCompanion> rows = scores;
      // Holds the state before the save, one entry per row at the same index. It has to be
      // collected before the upsert, or the comparison would find no changes.
      std::vector<std::optional<ExamScoreData>> before;
      before.reserve(rows.size());
      // The workspace of each exam's scores, taken from its first stored row.
      QHash<QString, std::optional<QString>> scoresWorkspace;
      for (ExamScoresCompanion& row : rows) {
        // Derived from exam and student, so saving the same student's score again reaches the same
        // row.
        if (!row.id.present()) row.id = ExamChildIdentity::examScoreId(row.examId.value(), row.studentId.value());
        std::optional<ExamScoreData> stored = exams.getScoreById(row.id.value());
        const QString examId = row.examId.value();
        if (!scoresWorkspace.contains(examId))
          scoresWorkspace.insert(examId, stored ? stored->workspaceId : std::nullopt);
        if (!row.workspaceId.present()) {
          std::optional<QString> workspaceId = scoresWorkspace.value(examId);
          // The first row of an exam decides for the others. If that row is new or has no
          // workspace, the exam's own workspace is used, and if the exam is not found the value
          // stays empty.
          if (!workspaceId) {
            const std::optional<ExamData> exam = exams.getExamById(examId);
            workspaceId = exam ? exam->workspaceId : std::nullopt;
          }
          row.workspaceId = workspaceId;
        }
        // The row is replaced whole: without its stored creation time it
        // would take the column's default, the time of this save.
        if (!row.createdAt.present() && stored) row.createdAt = stored->createdAt;
        // The stored row is moved away here, so its workspace and creation time have to be read
        // above this point.
        before.push_back(std::move(stored));
      }
      exams.insertOrUpdateScores(rows);
      for (std::size_t i = 0; i < rows.size(); ++i) enqueueScore(rows[i].id.value(), before[i]);
      for (const ExamScoresCompanion& row : rows) {
        // A row identified by its own id may come without a student, and then no portal upload is
        // asked for it.
        if (row.studentId.present()) portalStudents.append(row.studentId.value());
      }
    });
    return Unit{};
  });
  if (saved) {
    startSync();
    notifyPortal(portalStudents);
  }
  return saved;
}

Result<Unit> ExamsWriteService::deleteExam(const QString& examId) {
  QStringList portalStudents;
  Result<Unit> deleted = examsWriteGuarded<Unit>([&]() -> Result<Unit> {
    deps_.db->transaction([&] {
      auto& exams = deps_.db->dao<ExamsDao>();
      // Scores and exam are read before the deletion: they are the earlier states for the outbox
      // and tell which students to notify.
      const std::vector<ExamScoreData> scores = exams.getScoresByExamId(examId);
      const std::optional<ExamData> exam = exams.getExamById(examId);
      exams.deleteExamById(examId);
      enqueueExam(examId, exam);
      for (const ExamScoreData& score : scores) {
        // The row read before the deletion is compared with the stored one, so the deletion is
        // queued as a change and not as a whole new row.
        enqueueScore(score.id, score);
        portalStudents.append(score.studentId);
      }
      // An exam without a group has no members to add, so only the students with a score are
      // notified.
      if (exam && exam->groupId) portalStudents += currentMemberIds(*exam->groupId);
    });
    return Unit{};
  });
  if (deleted) {
    startSync();
    notifyPortal(portalStudents);
  }
  return deleted;
}

}  // namespace quorvi
