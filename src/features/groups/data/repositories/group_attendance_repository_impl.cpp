/*
 * Loads and saves the attendance of one lesson together with its optional exam. Loading a group
 * lesson merges the roster's students with their stored attendance and score rows; saving one
 * checks permission, lesson state and roster, then writes attendance, exam, lesson status, dues
 * and outbox entries in one transaction. Inner methods refuse by throwing a Failure, which load()
 * and save() turn into a failed result. Steps such as reminders and sync requests wait in an
 * AfterCommit and run only when the save has gone through.
 */
#include "features/groups/data/repositories/group_attendance_repository_impl.h"

#include "core/database/daos/exams_dao.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/exam_child_identity.h"
#include "core/database/identity/session_child_identity.h"
#include "core/di/account_maintenance_services.h"
#include "core/error/current_exception_text.h"
#include "core/policies/attendance_write_policy.h"
#include "core/utils/session_time_window.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/groups/data/services/workspace_exams_sync_service.h"
#include "features/groups/domain/attendance/group_attendance_use_cases.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/sessions/domain/session_from_row.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"
#include "features/students/domain/student_from_row.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>

namespace quorvi {

namespace {

const QString kAttendanceNotFound = QStringLiteral("Attendance session not found.");
const QString kAttendanceNotWritable = QStringLiteral("Attendance is not writable for this session.");
const QString kAttendanceLoadPrefix = QStringLiteral("Failed to load attendance: ");
const QString kAttendanceSavePrefix = QStringLiteral("Failed to save attendance: ");
const QString kAttendanceOutboxTarget = QStringLiteral("group_session_attendance");

// Prints unquoted "event=... key=value" text, so the detail must already be in key=value form.
void logAttendanceStep(const char* step, const QString& detail) {
  qDebug().noquote().nospace() << "[GroupAttendance] event=" << step << ' ' << detail;
}

/// A note as stored: trimmed, and none when nothing is left.
std::optional<QString> normalisedAttendanceNote(const std::optional<QString>& note) {
  if (!note) return std::nullopt;
  const QString trimmed = note->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// An absent score stays absent instead of turning into 0. The stored 64-bit number is narrowed to
// int.
std::optional<int> attendanceWhole(const std::optional<qint64>& value) {
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<qint64> attendanceStored(const std::optional<int>& value) {
  if (!value) return std::nullopt;
  return static_cast<qint64>(*value);
}

// An id made only of spaces counts as missing too, so it is neither looked up nor kept as a
// workspace id.
bool isBlankAttendanceId(const std::optional<QString>& id) { return !id || id->trimmed().isEmpty(); }

}  // namespace

GroupAttendanceRepositoryImpl::GroupAttendanceRepositoryImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {
  // A caller can overwrite the clock with an empty function, and calling that would throw
  // std::bad_function_call.
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
}

// ---------------------------------------------------------------- loading

Result<GroupAttendanceWorkspace> GroupAttendanceRepositoryImpl::load(const std::optional<QString>& groupId,
                                                                     const std::optional<QString>& sessionId) {
  // The presence of a group id alone picks the group or the private path. Failure is caught first
  // so that its own text reaches the caller unchanged; any other exception becomes a database
  // failure with the load prefix.
  try {
    if (groupId) return loadGroup(*groupId, sessionId);
    return loadPrivate(sessionId);
  } catch (const Failure& failure) {
    return failed<GroupAttendanceWorkspace>(failure);
  } catch (...) {
    return failed<GroupAttendanceWorkspace>(DatabaseFailure(kAttendanceLoadPrefix + currentExceptionText()));
  }
}

// None for a blank id, an unknown subject and a NULL name alike, so a lesson without a readable
// subject still loads.
std::optional<QString> GroupAttendanceRepositoryImpl::subjectName(const std::optional<QString>& subjectId) {
  if (isBlankAttendanceId(subjectId)) return std::nullopt;
  const std::optional<SqlValue> name = deps_.db->scalar("SELECT name FROM subjects WHERE id = ?", {*subjectId});
  if (!name || name->isNull()) return std::nullopt;
  return name->toText();
}

// Without an exam both parts stay empty, so the caller can loop over the scores with no extra
// check.
GroupAttendanceRepositoryImpl::StoredLessonExam GroupAttendanceRepositoryImpl::readLessonExam(
    const QString& sessionId) {
  StoredLessonExam stored;
  auto& exams = deps_.db->dao<ExamsDao>();
  if (const std::optional<ExamData> exam = exams.getExamBySessionId(sessionId)) {
    stored.exam = SessionExam{exam->id, exam->name, static_cast<int>(exam->maxScore)};
    stored.scores = exams.getScoresByExamId(exam->id);
  }
  return stored;
}

GroupAttendanceWorkspace GroupAttendanceRepositoryImpl::loadGroup(const QString& groupId,
                                                                  const std::optional<QString>& sessionId) {
  DatabaseConnection& db = *deps_.db;
  // A given session id is read directly; without one the DAO picks a lesson for the group.
  const std::optional<SessionData> session = sessionId ? db.dao<SessionDao>().getSessionById(*sessionId)
                                                       : db.dao<SessionDao>().getRecordableGroupSession(groupId);
  // A missing lesson, a deleted one and one of another group give the same message. The group
  // comparison matters because the session id comes from the caller and is not tied to the group
  // id beside it.
  if (!session || session->isDeleted || session->groupId != groupId) throw ValidationFailure(kAttendanceNotFound);

  // The lesson's roster decides who is listed. saveGroup() refuses entries that do not match the
  // roster exactly, so the students shown here must come from the same source.
  const QStringList roster = db.dao<GroupSessionRosterDao>().ensureRosterWithCurrentMembers(groupId, session->id);
  GroupAttendanceWorkspace workspace;
  for (const StudentData& row : db.dao<StudentDao>().getStudentsByIds(roster))
    workspace.students.push_back(studentFromRow(row));
  // Plain UTF-16 code unit order, the same on every machine.
  std::stable_sort(workspace.students.begin(), workspace.students.end(),
                   [](const Student& a, const Student& b) { return a.name < b.name; });

  // Attendance and scores are keyed by student id, so each student below is matched by lookup,
  // whatever order the rows were read in.
  QHash<QString, GroupAttendanceData> rows;
  for (GroupAttendanceData& row : db.dao<GroupSessionAttendanceDao>().getAttendanceForSession(session->id))
    rows.insert(row.studentId, std::move(row));
  const StoredLessonExam exam = readLessonExam(session->id);
  QHash<QString, ExamScoreData> scores;
  for (const ExamScoreData& score : exam.scores) scores.insert(score.studentId, score);

  // One student without a stored row turns this false. With three students and two rows, the third
  // is shown as absent and isSaved ends up false.
  bool everyRowStored = true;
  for (const Student& student : workspace.students) {
    GroupAttendanceEntry entry;
    entry.studentId = student.id;
    if (const auto row = rows.constFind(student.id); row != rows.constEnd()) {
      entry.status = groupAttendanceStatusFromText(row->status);
      entry.recitationScore = attendanceWhole(row->recitationScore);
      entry.recitationMaxScore = attendanceWhole(row->recitationMaxScore);
      entry.performance = studentPerformanceFromScore(row->performanceScore);
      entry.note = row->notes;
      entry.isHomeworkDone = row->isHomeworkDone;
    } else {
      // Only a default for display: nothing is stored for this student until the attendance is
      // saved.
      entry.status = GroupAttendanceStatus::absent;
      everyRowStored = false;
    }
    // Kept outside the branch above, so a student without an attendance row can still show an exam
    // score.
    if (const auto score = scores.constFind(student.id); score != scores.constEnd()) {
      entry.examScore = score->score;
      entry.examNotTaken = score->isAbsent;
    }
    workspace.entries.emplace_back(student.id, std::move(entry));
  }
  workspace.session = sessionFromRow(*session);
  // The empty check is needed because the loop never runs without students and would leave
  // everyRowStored true.
  workspace.isSaved = !workspace.students.empty() && everyRowStored;
  workspace.subjectName = subjectName(session->subjectId);
  workspace.sessionExam = exam.exam;
  return workspace;
}

// ----------------------------------------------------------------- saving

std::optional<QString> GroupAttendanceRepositoryImpl::membershipWorkspaceId() const {
  if (!deps_.session) return std::nullopt;
  const std::optional<WorkspaceContext> context = deps_.session->currentContext();
  if (!context || !context->isActive() || context->workspaceId.isEmpty()) return std::nullopt;
  return context->workspaceId;
}

// Throws unless both the lesson's status and the clock allow recording. A lesson without a
// duration is measured with the default one. Both refusals share one message, so the caller cannot
// tell which check failed.
void GroupAttendanceRepositoryImpl::requireWritable(const SessionData& session) const {
  if (!AttendanceWritePolicy::canWriteForSessionStatus(session.status)) throw ValidationFailure(kAttendanceNotWritable);
  const SessionTimeWindow window(session.scheduledAt, static_cast<int>(session.durationMinutes.value_or(
                                                          SessionTimeWindow::kDefaultDurationMinutes)));
  if (!window.canRecordAt(deps_.now())) throw ValidationFailure(kAttendanceNotWritable);
}

// Called inside saveGroup()'s transaction, so an exception here leaves that transaction and fails
// the whole save. Without a dues service the step is only logged.
void GroupAttendanceRepositoryImpl::reconcileDues(const QString& sessionId) {
  if (deps_.dues)
    deps_.dues->reconcileSession(sessionId, false);
  else
    logAttendanceStep("step_skipped", QStringLiteral("step=reconcile_dues session=") + sessionId);
}

Result<Unit> GroupAttendanceRepositoryImpl::save(const QString& sessionId, const std::optional<QString>& groupId,
                                                 const std::vector<GroupAttendanceEntry>& entries,
                                                 const std::optional<SessionExam>& sessionExam) {
  // Fails closed: without the gate nothing is written.
  if (!deps_.session) return failed<Unit>(WorkspacePermissionFailure::instance());
  // Asked before any row is read or written, so a refused account learns nothing about the lesson.
  if (std::optional<Failure> refusal = deps_.session->writeRefusal(WorkspacePermission::manageAttendance))
    return failed<Unit>(std::move(*refusal));
  // Declared outside the try so it can be used after it. Each catch returns, so the follow-up
  // steps are reached only when the save did not throw.
  AfterCommit effects;
  try {
    effects = groupId ? saveGroup(sessionId, *groupId, entries, sessionExam)
                      : savePrivate(sessionId, entries, sessionExam);
  } catch (const Failure& failure) {
    // The lesson errors below carry a message meant as a validation failure. They must stand
    // before the catch-all, which would report them as database failures with the save prefix.
    return failed<Unit>(failure);
  } catch (const LessonStateError& e) {
    return failed<Unit>(ValidationFailure(QString::fromUtf8(e.what())));
  } catch (const LessonArgumentError& e) {
    return failed<Unit>(ValidationFailure(QString::fromUtf8(e.what())));
  } catch (...) {
    return failed<Unit>(DatabaseFailure(kAttendanceSavePrefix + currentExceptionText()));
  }
  runAfterCommit(effects);
  return Unit{};
}

// Checks run before the transaction opens, so a refused save has written nothing. The entries must
// name each roster student exactly once. The returned effects tell runAfterCommit() which lesson
// and students changed and whether an exam was touched.
GroupAttendanceRepositoryImpl::AfterCommit GroupAttendanceRepositoryImpl::saveGroup(
    const QString& sessionId, const QString& groupId, const std::vector<GroupAttendanceEntry>& entries,
    const std::optional<SessionExam>& sessionExam) {
  DatabaseConnection& db = *deps_.db;
  auto& sessions = db.dao<SessionDao>();
  const std::optional<SessionData> lesson = sessions.getSessionById(sessionId);
  if (!lesson || lesson->isDeleted || lesson->groupId != groupId) throw ValidationFailure(kAttendanceNotFound);
  requireWritable(*lesson);

  const QStringList roster = db.dao<GroupSessionRosterDao>().getRosterStudentIds(sessionId);
  const QSet<QString> rosterSet(roster.begin(), roster.end());
  QSet<QString> seen;
  for (const GroupAttendanceEntry& entry : entries) {
    // With roster {a, b}, the entries a, a stop at the second a and the entries a, c stop at c.
    // The entry a alone passes this loop and is caught by the comparison after it, because b is
    // missing.
    if (seen.contains(entry.studentId) || !rosterSet.contains(entry.studentId))
      throw ValidationFailure(QStringLiteral("Attendance must include the canonical session roster."));
    seen.insert(entry.studentId);
  }
  if (seen != rosterSet) throw ValidationFailure(QStringLiteral("Attendance must include the canonical session roster."));
  // Checks the values themselves, after the set of students is known to be right.
  if (std::optional<Failure> refusal = SaveGroupAttendance::inputRefusal(entries, sessionExam)) throw *refusal;

  AfterCommit effects;
  effects.sessionId = sessionId;
  db.transaction([&] {
    auto& attendance = db.dao<GroupSessionAttendanceDao>();
    struct Written {
      QString id;
      std::optional<QStringList> changedFields;
    };
    std::vector<Written> written;
    written.reserve(entries.size());
    for (const GroupAttendanceEntry& entry : entries) {
      // Must be read before the upsert, which replaces the values: it supplies the old state for
      // the changed fields and the id of an existing row. The query does not filter on deletion,
      // so a deleted row is found as well.
      const std::optional<GroupAttendanceData> before =
          db.selectFirst(GroupSessionAttendanceTable::instance(),
                         "SELECT * FROM group_session_attendance WHERE session_id = ? AND student_id = ?",
                         {sessionId, entry.studentId});
      GroupSessionAttendanceCompanion values;
      values.sessionId = sessionId;
      values.studentId = entry.studentId;
      values.status = groupAttendanceStatusText(entry.status);
      values.performanceScore =
          entry.performance ? std::optional<qint64>(studentPerformanceScore(*entry.performance)) : std::nullopt;
      values.recitationScore = attendanceStored(entry.recitationScore);
      values.recitationMaxScore = attendanceStored(entry.recitationMaxScore);
      values.notes = normalisedAttendanceNote(entry.note);
      values.isHomeworkDone = entry.isHomeworkDone;
      // Cleared together with the deletion time, so a row deleted earlier counts as live again
      // after this save.
      values.isDeleted = false;
      values.deletedAt = std::optional<QDateTime>();
      attendance.upsertAttendance(values);
      // The row actually written: an older row keeps its own id.
      const QString rowId = before ? before->id : SessionChildIdentity::attendanceId(sessionId, entry.studentId);
      // Read back so that the changed fields are compared with what the table really holds. A row
      // that cannot be found throws, which fails the save rather than queueing an id with no row
      // behind it.
      const std::optional<GroupAttendanceData> after = attendance.getById(rowId);
      if (!after) throw std::runtime_error(("Attendance row not found after writing: " + rowId).toStdString());
      written.push_back({rowId, deps_.sessionsSync ? deps_.sessionsSync->attendanceChangedFields(before, *after)
                                                   : std::nullopt});
      effects.studentIds << entry.studentId;
    }

    // Read again inside the transaction, because the exam takes its date from this row and not
    // from the copy read before the transaction.
    const std::optional<SessionData> current = sessions.getSessionById(sessionId);
    if (!current) throw std::runtime_error(("Session not found: " + sessionId).toStdString());
    // A group exam is passed with the group id and no student id. The result later decides whether
    // an exam sync is requested.
    effects.examsTouched = writeLessonExam({sessionExam, entries, groupId, std::nullopt, current->scheduledAt, sessionId});
    // Marked unsynced in the same statement, so the status change and its pending state cannot be
    // stored apart.
    db.execute("UPDATE sessions SET status = 'attended', updated_at = ?, is_synced = 0 WHERE id = ?",
               {deps_.now(), sessionId});
    // Placed after the attendance rows and the status update, so the dues are worked out on the
    // state this save leaves behind.
    reconcileDues(sessionId);

    // Read after the update; the lesson and its attendance rows are queued under the same
    // workspace id. The queue entries are made inside the transaction, together with the rows they
    // announce.
    const std::optional<SessionData> after = sessions.getSessionById(sessionId);
    const std::optional<QString> workspaceId = after ? after->workspaceId : std::nullopt;
    deps_.outbox->enqueue(sessionId, QStringLiteral("sessions"), workspaceId, std::nullopt);
    for (const Written& row : written)
      deps_.outbox->enqueue(row.id, kAttendanceOutboxTarget, workspaceId, row.changedFields);
  });
  return effects;
}

// Brings the stored exam in line with the one given and queues what changed. An exam given is
// written with one score per entry; none given removes a stored exam with its scores; none given
// and none stored changes nothing. Only that last case returns false. The exam id is derived from
// the session id, so saving again updates the same exam instead of adding a second. It expects to
// run inside the caller's transaction.
bool GroupAttendanceRepositoryImpl::writeLessonExam(const LessonExamWrite& write) {
  auto& exams = deps_.db->dao<ExamsDao>();
  const QString examId = ExamChildIdentity::examId(write.sessionId);
  // Taken before any write: it provides the creation time, the workspace id and the old state for
  // the changed fields.
  const std::optional<ExamData> old = exams.getExamById(examId);
  const QDateTime now = deps_.now();
  const bool forWorkspace = write.groupId.has_value();

  if (write.exam) {
    std::optional<QString> workspaceId;
    if (forWorkspace) {
      // An exam that already has a workspace id keeps it, even when another workspace is active
      // now. Only a new exam, or one with a blank id, takes the active workspace. A private exam
      // has no group id and gets none.
      workspaceId = old && !isBlankAttendanceId(old->workspaceId) ? old->workspaceId : membershipWorkspaceId();
    }
    ExamsCompanion values;
    values.id = examId;
    values.groupId = write.groupId;
    values.studentId = write.studentId;
    values.sessionId = std::optional<QString>(write.sessionId);
    values.name = write.exam->name.trimmed();
    values.date = write.examDate;
    values.maxScore = static_cast<qint64>(write.exam->maxScore);
    // Only the update time moves on a later save; the first creation time is carried over.
    values.createdAt = old ? old->createdAt : now;
    values.updatedAt = now;
    values.isDeleted = false;
    values.deletedAt = std::optional<QDateTime>();
    values.isSynced = false;
    values.workspaceId = workspaceId;
    exams.applyRemoteExamUpsert(values);
    // Read back so the queue entry describes the stored row, including the workspace id that the
    // scores below fall back on.
    const std::optional<ExamData> stored = exams.getExamByIdIncludingDeleted(examId);
    if (stored) {
      deps_.outbox->enqueue(examId, QStringLiteral("exams"), stored->workspaceId,
                            WorkspaceExamsSyncService::examChangedFields(old, *stored));
    }

    // Collected before the scores are overwritten, as the source of the kept notes, creation times
    // and workspace ids and of the old state for the queue.
    QHash<QString, ExamScoreData> oldScores;
    for (ExamScoreData& score : exams.getScoresByExamId(examId)) oldScores.insert(score.studentId, std::move(score));
    std::vector<ExamScoresCompanion> rows;
    rows.reserve(write.entries.size());
    for (const GroupAttendanceEntry& entry : write.entries) {
      const auto oldScore = oldScores.constFind(entry.studentId);
      const bool hadScore = oldScore != oldScores.constEnd();
      ExamScoresCompanion row;
      // Derived from exam and student, so the same pair gives the same id on each save.
      row.id = ExamChildIdentity::examScoreId(examId, entry.studentId);
      row.examId = examId;
      row.studentId = entry.studentId;
      row.score = entry.examScore;
      // Follows the attendance status, not the score: a late student with 7 is stored as 7 and not
      // absent, while an absent student is flagged even if the entry carries a score. loadGroup()
      // shows this flag as examNotTaken.
      row.isAbsent =
          entry.status != GroupAttendanceStatus::present && entry.status != GroupAttendanceStatus::late;
      // The entry's note belongs to the attendance row, so an existing note on the score is
      // carried over; leaving it out would erase it.
      row.notes = hadScore ? oldScore->notes : std::nullopt;
      row.createdAt = hadScore ? oldScore->createdAt : now;
      row.updatedAt = now;
      row.isDeleted = false;
      row.deletedAt = std::optional<QDateTime>();
      row.isSynced = false;
      std::optional<QString> scoreWorkspace;
      if (forWorkspace) {
        // The first id found wins: the score's own, then the stored exam's, then the one worked
        // out above.
        scoreWorkspace = hadScore && !isBlankAttendanceId(oldScore->workspaceId) ? oldScore->workspaceId
                                                                                 : (stored ? stored->workspaceId : workspaceId);
      }
      row.workspaceId = scoreWorkspace;
      rows.push_back(std::move(row));
    }
    exams.insertOrUpdateScores(rows);
    // Queued only after the whole batch is written. A score that cannot be read back is skipped
    // here, whereas a missing attendance row fails the save.
    for (const ExamScoresCompanion& row : rows) {
      const QString scoreId = row.id.value();
      const std::optional<ExamScoreData> after = exams.getScoreById(scoreId);
      if (!after) continue;
      const auto before = oldScores.constFind(after->studentId);
      // A student without an earlier score passes no old state, which marks the row as new for the
      // comparison.
      deps_.outbox->enqueue(scoreId, QStringLiteral("exam_scores"), after->workspaceId,
                            WorkspaceExamsSyncService::examScoreChangedFields(
                                before != oldScores.constEnd() ? std::optional<ExamScoreData>(*before) : std::nullopt,
                                *after));
    }
    return true;
  }

  // No exam before and none now: nothing is queued and no exam sync is requested.
  if (!old) return false;
  // Must be taken before the deletion: these rows are the old states to compare with, and their
  // ids tell which scores to queue.
  const std::vector<ExamScoreData> liveScores = exams.getScoresByExamId(examId);
  exams.deleteExamById(examId);
  // Looked up with deleted rows included, since the exam has just been deleted and its removal
  // still has to be queued.
  if (const std::optional<ExamData> removed = exams.getExamByIdIncludingDeleted(examId)) {
    deps_.outbox->enqueue(examId, QStringLiteral("exams"), removed->workspaceId,
                          WorkspaceExamsSyncService::examChangedFields(old, *removed));
  }
  for (const ExamScoreData& score : liveScores) {
    if (const std::optional<ExamScoreData> removed = exams.getScoreById(score.id)) {
      deps_.outbox->enqueue(score.id, QStringLiteral("exam_scores"), removed->workspaceId,
                            WorkspaceExamsSyncService::examScoreChangedFields(score, *removed));
    }
  }
  return true;
}

// Best effort: the save is stored; a failing step is logged and the rest run.
void GroupAttendanceRepositoryImpl::runAfterCommit(const AfterCommit& effects) {
  // Each step gets its own try because save() calls this outside its own: an exception escaping
  // here would leave save() although the attendance is already stored.
  const auto attempt = [&effects](const char* step, const auto& action) {
    try {
      action();
    } catch (...) {
      logAttendanceStep("after_commit_failed", QStringLiteral("step=") + QString::fromLatin1(step) +
                                                   QStringLiteral(" session=") + effects.sessionId +
                                                   QStringLiteral(" error=") + currentExceptionText());
    }
  };
  attempt("reminders", [&] {
    if (!deps_.notifications) return;
    // The lesson is read again so the reminders are matched to its stored state, including the
    // status just written.
    if (const std::optional<SessionData> row = deps_.db->dao<SessionDao>().getSessionById(effects.sessionId))
      deps_.notifications->reconcile(sessionFromRow(*row));
  });
  attempt("cloud_backup_mark", [&] {
    if (deps_.cloudBackup)
      deps_.cloudBackup->markDirty();
    else
      logAttendanceStep("step_skipped", QStringLiteral("step=cloud_backup_mark"));
  });
  attempt("parent_portal", [&] {
    if (!deps_.parentPortal) {
      logAttendanceStep("step_skipped", QStringLiteral("step=parent_portal"));
      return;
    }
    // Ids are trimmed before use and blank ones passed over, so no notice goes out without a
    // student.
    for (const QString& studentId : effects.studentIds) {
      if (!studentId.trimmed().isEmpty()) deps_.parentPortal->notifyStudent(studentId.trimmed());
    }
  });
  attempt("sessions_sync", [&] {
    if (deps_.sessionsSync) deps_.sessionsSync->syncNow();
  });
  attempt("exams_sync", [&] {
    // Requested only when writeLessonExam() wrote or removed an exam; the sessions sync above is
    // asked for after every save if the service is there.
    if (effects.examsTouched && deps_.examsSync) deps_.examsSync->syncNow();
  });
}

}  // namespace quorvi
