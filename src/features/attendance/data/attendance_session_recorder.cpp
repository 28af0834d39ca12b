/*
 * Marks one student in one lesson. The permission gate and the status are checked before the
 * database is touched; then the lesson and the student's eligibility are read and checked. The
 * writes share one transaction, where the rows read before the change are compared with the rows
 * read back to fill the outbox. Exceptions from the checks or the writes become failed results,
 * and the follow-ups are registered only once the transaction has returned normally.
 */
#include "features/attendance/data/attendance_session_recorder.h"

#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/session_child_identity.h"
#include "core/database/services/group_operational_session_filter.h"
#include "core/di/account_maintenance_services.h"
#include "core/error/current_exception_text.h"
#include "core/utils/session_time_window.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/sessions/domain/session_from_row.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>

#include <exception>
#include <stdexcept>

namespace quorvi {

namespace {

const QString kRecorderNoSession = QStringLiteral("No recordable session was found.");
const QString kRecorderUnavailable = QStringLiteral("Session is not available.");
const QString kRecorderTooEarly = QStringLiteral("Attendance cannot be recorded before the session starts.");
const QString kRecorderNotEligible = QStringLiteral("Student is not eligible for this session.");
const QString kRecorderUnsupportedStatus = QStringLiteral("Attendance status is not supported.");
const QString kRecorderFailurePrefix = QStringLiteral("Failed to record attendance: ");

// The detail is key=value text: a skipped dues step reads "[AttendanceRecorder] event=step_skipped
// step=reconcile_dues session=" plus the lesson id. noquote() keeps quotation marks out of the
// line.
void logRecorderStep(const char* step, const QString& detail) {
  qDebug().noquote().nospace() << "[AttendanceRecorder] event=" << step << ' ' << detail;
}

/// A refusal of the checks before any write.
struct RecorderRefusal {
  QString message;
};

}  // namespace

AttendanceSessionRecorder::AttendanceSessionRecorder(Dependencies dependencies) : deps_(std::move(dependencies)) {
  // A caller can overwrite the field's default clock with an empty function, and calling one
  // throws std::bad_function_call.
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
}

// Exact, case-sensitive match. The workspace adapter applies the same test to remote rows, so a
// status added here is also accepted from sync.
bool AttendanceSessionRecorder::isSupportedStatus(const QString& status) {
  return status == SessionStatus::kAttended || status == QLatin1String("late") || status == SessionStatus::kAbsent ||
         status == SessionStatus::kExcused;
}

Result<Unit> AttendanceSessionRecorder::record(const Student& student, const std::optional<QString>& sessionId,
                                               const std::optional<QString>& groupId, const QString& status) {
  // Fails closed: without the gate nothing is written.
  if (!deps_.session) return failed<Unit>(WorkspacePermissionFailure::instance());
  if (std::optional<Failure> refusal = deps_.session->writeRefusal(WorkspacePermission::manageAttendance))
    return failed<Unit>(std::move(*refusal));
  if (!isSupportedStatus(status)) return failed<Unit>(ValidationFailure(kRecorderUnsupportedStatus));

  DatabaseConnection& db = *deps_.db;
  QString lessonId;
  try {
    auto& sessions = db.dao<SessionDao>();
    std::optional<SessionData> target;
    // A lesson id wins: with both ids given, groupId is not looked at. The student's own lessons
    // are searched only when neither is given.
    if (sessionId)
      target = sessions.getSessionById(*sessionId);
    else if (groupId)
      target = sessions.getRecordableGroupSession(*groupId);
    else
      target = sessions.getRecordableIndividualSession(student.id);
    if (!target) throw RecorderRefusal{kRecorderNoSession};
    if (target->isDeleted || target->status == SessionStatus::kCancelled || target->status == SessionStatus::kPostponed)
      throw RecorderRefusal{kRecorderUnavailable};
    if (!SessionTimeWindow(target->scheduledAt,
                           static_cast<int>(target->durationMinutes.value_or(SessionTimeWindow::kDefaultDurationMinutes)))
             .canRecordAt(deps_.now()))
      throw RecorderRefusal{kRecorderTooEarly};
    lessonId = target->id;
    // An empty group id counts as none, so such a lesson follows the private path here and in the
    // transaction.
    const bool isGroupLesson = target->groupId.has_value() && !target->groupId->isEmpty();

    if (!isGroupLesson) {
      if (target->studentId != student.id) throw RecorderRefusal{kRecorderNotEligible};
    } else {
      if (!GroupOperationalSessionFilter(db).allowsStudentAttendanceEntry(*target, student.id))
        throw RecorderRefusal{kRecorderNotEligible};
      int memberships = 0;
      for (const GroupMemberData& member :
           db.select(GroupMembersTable::instance(), "SELECT * FROM group_members WHERE student_id = ? AND group_id = ?",
                     {student.id, *target->groupId})) {
        // The membership must cover the lesson's start, with the joining moment included and the
        // leaving moment excluded. Joined 1 May 10:00 and left 20 May 10:00 covers a lesson at 1
        // May 10:00 but not one at 20 May 10:00.
        if (member.joinedAt <= target->scheduledAt && (!member.leftAt || *member.leftAt > target->scheduledAt))
          ++memberships;
      }
      // Not a RecorderRefusal, so this ends as a DatabaseFailure: ambiguous data stops the mark
      // instead of one row being picked.
      if (memberships > 1) throw std::runtime_error("more than one membership row matches the lesson");
      const std::vector<GroupAttendanceData> liveRows = db.select(
          GroupSessionAttendanceTable::instance(),
          "SELECT * FROM group_session_attendance WHERE session_id = ? AND student_id = ? AND is_deleted = 0",
          {target->id, student.id});
      if (liveRows.size() > 1) throw std::runtime_error("more than one attendance row of the student in the lesson");
      // Once the filter above has let the student through, one proof of belonging is enough: a
      // membership at the lesson's time, the group in the student's own list, or a live attendance
      // row.
      if (memberships == 0 && !student.groupIds.contains(*target->groupId) && liveRows.empty())
        throw RecorderRefusal{kRecorderNotEligible};
    }

    // One transaction: a mark that fails leaves no row, no status, no dues
    // and nothing queued.
    db.transaction([&] {
      std::optional<GroupAttendanceData> before;
      std::optional<QString> attendanceRowId;
      if (isGroupLesson) {
        // Deleted rows are found too, so marking the student again revives the old row through
        // isDeleted and deletedAt below, under its old id.
        before = db.selectFirst(GroupSessionAttendanceTable::instance(),
                                "SELECT * FROM group_session_attendance WHERE session_id = ? AND student_id = ?",
                                {target->id, student.id});
        // Only the status: notes, scores and homework stay as they are.
        GroupSessionAttendanceCompanion values;
        values.sessionId = target->id;
        values.studentId = student.id;
        values.status = status;
        values.isDeleted = false;
        values.deletedAt = std::optional<QDateTime>();
        // A new row is stamped by the recorder's clock; an older one keeps its time.
        if (!before) values.createdAt = deps_.now();
        db.dao<GroupSessionAttendanceDao>().upsertAttendance(values);
        // values carries no id, so a new row is looked up by the one derived from lesson and
        // student; the upsert has to store that same id for the read-back below to find it.
        attendanceRowId = before ? before->id : SessionChildIdentity::attendanceId(target->id, student.id);
      }
      // The group lesson as a whole is held; a private lesson takes the mark.
      db.execute("UPDATE sessions SET status = ?, updated_at = ?, is_synced = 0 WHERE id = ?",
                 {isGroupLesson ? SessionStatus::kAttended : status, deps_.now(), target->id});
      // Comes after the mark and the lesson's status are written, and inside the transaction, so
      // an exception here undoes both.
      if (deps_.dues)
        deps_.dues->reconcileSession(target->id, false);
      else
        logRecorderStep("step_skipped", QStringLiteral("step=reconcile_dues session=") + target->id);

      // Leaves only the lambda: the writes still commit and the follow-ups still run.
      if (!deps_.outbox) return;
      const std::optional<SessionData> after = sessions.getSessionById(target->id);
      const std::optional<QString> workspaceId = target->workspaceId;
      // target was read before the update and after behind it, so comparing them gives the changed
      // fields. Without a sync service or a row read back, the entry is queued with no field list.
      deps_.outbox->enqueue(target->id, QStringLiteral("sessions"), workspaceId,
                            after && deps_.sessionsSync ? deps_.sessionsSync->sessionChangedFields(*target, *after)
                                                        : std::nullopt);
      if (attendanceRowId) {
        // For a new row before is empty, and the field comparison has to accept that.
        const std::optional<GroupAttendanceData> row = db.dao<GroupSessionAttendanceDao>().getById(*attendanceRowId);
        deps_.outbox->enqueue(*attendanceRowId, QStringLiteral("group_session_attendance"), workspaceId,
                              row && deps_.sessionsSync ? deps_.sessionsSync->attendanceChangedFields(before, *row)
                                                        : std::nullopt);
      }
    });
  } catch (const RecorderRefusal& refusal) {
    return failed<Unit>(ValidationFailure(refusal.message));
  } catch (...) {
    return failed<Unit>(DatabaseFailure(kRecorderFailurePrefix + currentExceptionText()));
  }

  // After the commit, best effort: each step's error is logged and the mark
  // stays a success.
  const auto afterCommit = [&db, lessonId](const char* step, std::function<void()> action) {
    // The lesson id and the action are owned copies that do not depend on this call's locals,
    // while step stays a bare pointer and must be a string literal.
    db.runAfterCommit([step, lessonId, action = std::move(action)] {
      try {
        action();
      } catch (...) {
        logRecorderStep("after_commit_failed", QStringLiteral("step=") + QString::fromLatin1(step) +
                                                   QStringLiteral(" session=") + lessonId +
                                                   QStringLiteral(" error=") + currentExceptionText());
      }
    });
  };
  afterCommit("cloud_backup_mark", [backup = deps_.cloudBackup] {
    if (backup) backup->markDirty();
  });
  afterCommit("parent_portal", [portal = deps_.parentPortal, studentId = student.id] {
    if (portal) portal->notifyStudent(studentId);
  });
  afterCommit("reminders", [&db, notifications = deps_.notifications, lessonId] {
    if (!notifications) return;
    // Read again so that the reminders follow the lesson as it now stands; a lesson no longer
    // found is left alone.
    if (const std::optional<SessionData> row = db.dao<SessionDao>().getSessionById(lessonId))
      notifications->reconcile(sessionFromRow(*row));
  });
  afterCommit("sessions_sync", [sync = deps_.sessionsSync] {
    if (sync) sync->syncNow();
  });
  return Unit{};
}

}  // namespace quorvi
