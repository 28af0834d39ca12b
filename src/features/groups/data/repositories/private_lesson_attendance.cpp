// The private-lesson half of the attendance repository: the lesson's own
// row holds the one student's attendance.
#include "features/groups/data/repositories/group_attendance_repository_impl.h"

#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "features/groups/domain/attendance/group_attendance_use_cases.h"
#include "features/sessions/domain/session_from_row.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"
#include "features/students/domain/student_from_row.h"

namespace quorvi {

namespace {

// One text covers a missing id, a missing or deleted row, a group lesson and, on loading, a
// missing student, so the caller cannot tell which check failed.
const QString kPrivateLessonNotFound = QStringLiteral("Attendance session not found.");

// Blank ids count as none: a groupId of two spaces beside a real studentId is still a private
// lesson, while a row naming both a group and a student is not. A true answer also guarantees that
// studentId holds a value, which load and save rely on when they dereference it.
bool isPrivateLessonRow(const SessionData& session) {
  const bool hasGroup = session.groupId && !session.groupId->trimmed().isEmpty();
  const bool hasStudent = session.studentId && !session.studentId->trimmed().isEmpty();
  return !session.isDeleted && !hasGroup && hasStudent;
}

// Tells recorded attendance from every other lesson status. "late" counts here although
// savePrivate refuses to write it, so a row that already holds it loads as saved.
bool isRecordedPrivateStatus(const QString& status) {
  return status == u"attended" || status == u"absent" || status == u"excused" || status == u"late";
}

// Absent and unrecognised texts both read as not recorded, so only the two texts written by
// privateHomeworkText survive a load and save: "done" gives true and is written back as "done".
std::optional<bool> privateHomeworkDone(const std::optional<QString>& homework) {
  if (homework == u"done") return true;
  if (homework == u"not_done") return false;
  return std::nullopt;
}

std::optional<QString> privateHomeworkText(const std::optional<bool>& done) {
  if (!done) return std::nullopt;
  return *done ? QStringLiteral("done") : QStringLiteral("not_done");
}

// A note of blanks only becomes none, and outer blanks are dropped: " left early " is kept as
// "left early".
std::optional<QString> privateLessonNote(const std::optional<QString>& note) {
  if (!note || note->trimmed().isEmpty()) return std::nullopt;
  return note->trimmed();
}

}  // namespace

GroupAttendanceWorkspace GroupAttendanceRepositoryImpl::loadPrivate(const std::optional<QString>& sessionId) {
  if (!sessionId) throw ValidationFailure(kPrivateLessonNotFound);
  DatabaseConnection& db = *deps_.db;
  const std::optional<SessionData> session = db.dao<SessionDao>().getSessionById(*sessionId);
  // The private-row test must pass before studentId is dereferenced on the next line.
  if (!session || !isPrivateLessonRow(*session)) throw ValidationFailure(kPrivateLessonNotFound);
  const std::vector<StudentData> rows = db.dao<StudentDao>().getStudentsByIds({*session->studentId});
  if (rows.empty()) throw ValidationFailure(kPrivateLessonNotFound);
  const StudentData& studentRow = rows.front();

  const StoredLessonExam exam = readLessonExam(session->id);
  GroupAttendanceEntry entry;
  entry.studentId = studentRow.id;
  // A lesson without recorded attendance opens with the student as present but isSaved false, so
  // the default is not mistaken for a stored status.
  const bool isSaved = isRecordedPrivateStatus(session->status);
  entry.status = isSaved ? groupAttendanceStatusFromText(session->status) : GroupAttendanceStatus::present;
  if (session->recitationScore) entry.recitationScore = static_cast<int>(*session->recitationScore);
  if (session->recitationMaxScore) entry.recitationMaxScore = static_cast<int>(*session->recitationMaxScore);
  entry.performance = studentPerformanceFromScore(session->performanceScore);
  entry.note = session->notes;
  entry.isHomeworkDone = privateHomeworkDone(session->homework);
  // Takes the first score that belongs to this student and ignores the rest; without one the entry
  // keeps its default exam fields.
  for (const ExamScoreData& score : exam.scores) {
    if (score.studentId != studentRow.id) continue;
    entry.examScore = score.score;
    entry.examNotTaken = score.isAbsent;
    break;
  }

  GroupAttendanceWorkspace workspace;
  workspace.session = sessionFromRow(*session);
  workspace.students.push_back(studentFromRow(studentRow));
  workspace.entries.emplace_back(studentRow.id, std::move(entry));
  workspace.isSaved = isSaved;
  // The lesson's own subject wins; the student's subject is used only when the lesson names none.
  workspace.subjectName = subjectName(session->subjectId ? session->subjectId : studentRow.subjectId);
  workspace.sessionExam = exam.exam;
  return workspace;
}

// Every check here runs and throws before the transaction opens, so a refused entry leaves the
// lesson untouched. The row read as "before" serves the checks first and later the comparison that
// names the changed fields.
GroupAttendanceRepositoryImpl::AfterCommit GroupAttendanceRepositoryImpl::savePrivate(
    const QString& sessionId, const std::vector<GroupAttendanceEntry>& entries,
    const std::optional<SessionExam>& sessionExam) {
  DatabaseConnection& db = *deps_.db;
  auto& sessions = db.dao<SessionDao>();
  const std::optional<SessionData> before = sessions.getSessionById(sessionId);
  if (!before || !isPrivateLessonRow(*before)) throw ValidationFailure(kPrivateLessonNotFound);
  requireWritable(*before);
  // The size is tested first because front() needs a non-empty vector. No entry, two entries or an
  // entry for another student are all refused, since the lesson row has room for one student only.
  if (entries.size() != 1 || entries.front().studentId != *before->studentId)
    throw ValidationFailure(QStringLiteral("Attendance must include the lesson's student."));
  const GroupAttendanceEntry& entry = entries.front();
  if (entry.status == GroupAttendanceStatus::late)
    throw ValidationFailure(QStringLiteral("A private lesson cannot be marked late."));
  if (std::optional<Failure> refusal = SaveGroupAttendance::inputRefusal(entries, sessionExam)) throw *refusal;

  AfterCommit effects;
  effects.sessionId = sessionId;
  effects.studentIds << *before->studentId;
  db.transaction([&] {
    SessionStatusExtras extras;
    extras.performanceScore =
        entry.performance ? std::optional<qint64>(studentPerformanceScore(*entry.performance)) : std::nullopt;
    extras.notes = privateLessonNote(entry.note);
    // The status call carries only performance and notes as extras; homework and the recitation
    // scores follow in a separate update of the same row.
    sessions.updateSessionStatus(sessionId, groupAttendanceStatusText(entry.status), extras);
    db.execute("UPDATE sessions SET homework = ?, recitation_score = ?, recitation_max_score = ? WHERE id = ?",
               {privateHomeworkText(entry.isHomeworkDone), entry.recitationScore, entry.recitationMaxScore, sessionId});
    // With no group id and the lesson's student given, the exam is written as that of a private
    // lesson, dated at the scheduled time. The answer is kept for the steps after the commit.
    effects.examsTouched =
        writeLessonExam({sessionExam, entries, std::nullopt, before->studentId, before->scheduledAt, sessionId});
    // Comes after the status and exam writes, so whatever it reads of this lesson is already the
    // new state.
    reconcileDues(sessionId);

    // Read again once all writes are done, so the comparison sees stored values, not the values
    // asked for. Without a sync service the list of changed fields stays empty.
    const std::optional<SessionData> after = sessions.getSessionById(sessionId);
    const std::optional<QStringList> changed =
        after && deps_.sessionsSync ? deps_.sessionsSync->sessionChangedFields(before, *after) : std::nullopt;
    deps_.outbox->enqueue(sessionId, QStringLiteral("sessions"), before->workspaceId, changed);
  });
  return effects;
}

}  // namespace quorvi
