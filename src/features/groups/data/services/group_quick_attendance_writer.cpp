/*
 * Stores one student's quick attendance mark and passes the change on to the rest of the app. A
 * mark goes through three stages: the permission gate, a transaction that writes the attendance
 * row and lesson status and queues both for the outbox, and then the follow-ups outside that
 * transaction. Errors from the transaction end the call before any follow-up runs. Errors from the
 * follow-ups are held back until the sync has been started, then returned as the result. The
 * collaborators are borrowed raw pointers, so they must outlive this writer.
 */
#include "features/groups/data/services/group_quick_attendance_writer.h"

#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/session_child_identity.h"
#include "core/di/account_maintenance_services.h"
#include "core/error/current_exception_text.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/sessions/domain/session_from_row.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>

#include <stdexcept>

namespace quorvi {

namespace {

void logQuickAttendanceStep(const char* step, const QString& detail) {
  qDebug().noquote().nospace() << "[QuickAttendance] event=" << step << ' ' << detail;
}

}  // namespace

GroupQuickAttendanceWriter::GroupQuickAttendanceWriter(Dependencies dependencies) : deps_(std::move(dependencies)) {}

std::optional<Failure> GroupQuickAttendanceWriter::permissionRefusal() const {
  // Fails closed: without the gate nothing is written.
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(WorkspacePermission::manageAttendance);
}

std::optional<SessionData> GroupQuickAttendanceWriter::targetLesson(const QString& groupId) const {
  return deps_.db->dao<SessionDao>().getRecordableGroupSession(groupId);
}

// A missing row and a row with a null status both give none, so a caller can't tell them apart
// here.
std::optional<QString> GroupQuickAttendanceWriter::earlierStatus(const QString& sessionId,
                                                                 const QString& studentId) const {
  const std::optional<SqlValue> status = deps_.db->scalar(
      "SELECT status FROM group_session_attendance WHERE session_id = ? AND student_id = ? AND is_deleted = 0",
      {sessionId, studentId});
  if (!status || status->isNull()) return std::nullopt;
  return status->toText();
}

Result<Unit> GroupQuickAttendanceWriter::mark(const GroupQuickAttendanceMark& mark) {
  if (std::optional<Failure> refusal = permissionRefusal()) return failed<Unit>(std::move(*refusal));
  try {
    commitMark(mark);
  } catch (const LessonStateError& e) {
    // The refused state is kept apart as a validation failure; other exceptions become database
    // failures.
    return failed<Unit>(ValidationFailure(QStringLiteral("Bad state: ") + QString::fromUtf8(e.what())));
  } catch (...) {
    return failed<Unit>(DatabaseFailure(currentExceptionText()));
  }
  // The row is stored: whatever follows, the workspace hears of it.
  QString followUpError;
  try {
    runFollowUps(mark);
  } catch (const LessonStateError& e) {
    followUpError = QStringLiteral("Bad state: ") + QString::fromUtf8(e.what());
  } catch (...) {
    followUpError = currentExceptionText();
  }
  startSync(mark.sessionId);
  // A failure returned here means that a follow-up failed, not that the mark was lost: the
  // transaction above has already finished.
  if (!followUpError.isEmpty()) return failed<Unit>(DatabaseFailure(followUpError));
  return Unit{};
}

void GroupQuickAttendanceWriter::commitMark(const GroupQuickAttendanceMark& mark) {
  DatabaseConnection& db = *deps_.db;
  db.transaction([&] {
    auto& attendance = db.dao<GroupSessionAttendanceDao>();
    // Must be read before the upsert, since it gives the row's id and the old values for the diff
    // below. Unlike earlierStatus, it doesn't filter on is_deleted, so a deleted row is found here
    // too.
    const std::optional<GroupAttendanceData> before =
        db.selectFirst(GroupSessionAttendanceTable::instance(),
                       "SELECT * FROM group_session_attendance WHERE session_id = ? AND student_id = ?",
                       {mark.sessionId, mark.studentId});
    // Exactly these columns: an earlier rating or homework is replaced, also
    // by null, and everything else of an older row stays.
    GroupSessionAttendanceCompanion values;
    values.sessionId = mark.sessionId;
    values.studentId = mark.studentId;
    values.status = mark.status;
    // An unset rating still assigns the field, with an empty value, instead of leaving it
    // untouched.
    values.performanceScore = mark.rating ? std::optional<qint64>(*mark.rating) : std::optional<qint64>();
    values.isHomeworkDone = std::optional<bool>(mark.homeworkDone);
    attendance.upsertAttendance(values);

    // A held lesson whatever the student's status; no extras, so the
    // lesson's notes, score and homework stay.
    auto& sessions = db.dao<SessionDao>();
    sessions.updateSessionStatus(mark.sessionId, QStringLiteral("attended"));

    // Leaves just the lambda: the two writes above stand, and nothing is queued.
    if (!deps_.outbox) return;
    // Read after the status update; the workspace id found here is used for both outbox rows.
    const std::optional<SessionData> lesson = sessions.getSessionById(mark.sessionId);
    const std::optional<QString> workspaceId = lesson ? lesson->workspaceId : std::nullopt;
    deps_.outbox->enqueue(mark.sessionId, QStringLiteral("sessions"), workspaceId, std::nullopt);
    // An existing row keeps the id it has. A new one is looked up under the id derived from lesson
    // and student, so the upsert has to store it under that same id or the check below throws.
    const QString rowId = before ? before->id : SessionChildIdentity::attendanceId(mark.sessionId, mark.studentId);
    const std::optional<GroupAttendanceData> after = attendance.getById(rowId);
    if (!after) throw std::runtime_error(("Attendance row not found after writing: " + rowId).toStdString());
    deps_.outbox->enqueue(rowId, QStringLiteral("group_session_attendance"), workspaceId,
                          deps_.sessionsSync ? deps_.sessionsSync->attendanceChangedFields(before, *after)
                                             : std::nullopt);
  });
}

// The order matters on failure: an exception from the reminders skips dues and portal, and one
// from the dues skips the portal. mark() catches it and still starts the sync.
void GroupQuickAttendanceWriter::runFollowUps(const GroupQuickAttendanceMark& mark) {
  if (deps_.notifications) {
    // Read again so that the reminders are reconciled with the stored status; a lesson that is no
    // longer found is skipped.
    if (const std::optional<SessionData> row = deps_.db->dao<SessionDao>().getSessionById(mark.sessionId))
      deps_.notifications->reconcile(sessionFromRow(*row));
  }
  if (deps_.dues) deps_.dues->reconcileSession(mark.sessionId, false);
  // A blank id notifies nobody, and surrounding spaces are cut: " s1 " is notified as "s1".
  if (deps_.parentPortal && !mark.studentId.trimmed().isEmpty())
    deps_.parentPortal->notifyStudent(mark.studentId.trimmed());
}

// Best effort: the mark is stored; a failing step is logged.
void GroupQuickAttendanceWriter::startSync(const QString& sessionId) {
  // Gives each step its own catch, so a failing backup mark can't keep the sessions sync from
  // starting.
  const auto attempt = [&sessionId](const char* step, const auto& action) {
    try {
      action();
    } catch (...) {
      logQuickAttendanceStep("after_commit_failed", QStringLiteral("step=") + QString::fromLatin1(step) +
                                                        QStringLiteral(" session=") + sessionId +
                                                        QStringLiteral(" error=") + currentExceptionText());
    }
  };
  attempt("cloud_backup_mark", [this] {
    if (deps_.cloudBackup) deps_.cloudBackup->markDirty();
  });
  attempt("sessions_sync", [this] {
    if (deps_.sessionsSync) deps_.sessionsSync->syncNow();
  });
}

}  // namespace quorvi
