/*
 * Funnels schedule writes through one sequence: check permission, normalise and stamp the values,
 * read the old row, write through the DAO, read the row back and queue the difference for the
 * workspace. The two bulk deactivations skip the permission check but queue their rows in the same
 * way. No transaction is opened here, so a caller that must change lessons together with a
 * schedule wraps both in its own, as the schedule engine does.
 */
#include "features/schedule/data/services/recurring_schedule_write_service.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/identity/deterministic_uuid.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"
#include "core/access/workspace_session_service.h"

#include <QRegularExpression>

namespace quorvi {

namespace {
const QString kRecurringSchedulesTarget = QStringLiteral("recurring_schedules");
}  // namespace

RecurringScheduleWriteService::RecurringScheduleWriteService(Dependencies deps) : deps_(std::move(deps)) {}

QString RecurringScheduleWriteService::normalizedStartTime(const QString& startTime) {
  // Seconds are optional and are dropped: "9:00" and "09:00:30" both become "09:00". "24:00",
  // "09:00:75" and "9:5" come back unchanged.
  static const QRegularExpression kClockText(QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?$"));
  const QRegularExpressionMatch m = kClockText.match(startTime);
  if (!m.hasMatch()) return startTime;
  const int hour = m.captured(1).toInt();
  const int minute = m.captured(2).toInt();
  const bool secondsOk = !m.hasCaptured(3) || m.captured(3).toInt() <= 59;
  if (hour > 23 || minute > 59 || !secondsOk) return startTime;
  return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

void RecurringScheduleWriteService::ensureCanWrite() const {
  // Without a workspace service there is nothing to ask, and the write is allowed.
  if (deps_.workspace == nullptr) return;
  // Refusal is an exception and not a return value. The gated methods call this first, so nothing
  // has been written when it is thrown.
  if (deps_.workspace->writeRefusal(WorkspacePermission::manageSessions)) throw RecurringScheduleWritePermissionDenied();
}

std::optional<QString> RecurringScheduleWriteService::workspaceIdForNewRecord() const {
  if (deps_.workspace == nullptr) return std::nullopt;
  const std::optional<WorkspaceContext> context = deps_.workspace->currentContext();
  // With no context or an inactive one, a new schedule gets no workspace and is therefore not
  // queued.
  if (!context || !context->isActive()) return std::nullopt;
  return context->workspaceId;
}

void RecurringScheduleWriteService::enqueue(const QString& id, const std::optional<RecurringScheduleData>& before,
                                            const std::optional<RecurringScheduleData>& after) {
  // The row could not be read back, so there is no state to send.
  if (!after) return;
  // The workspace is taken from the stored row and not from the current context, so an older
  // schedule is queued for the workspace it belongs to.
  if (!after->workspaceId || after->workspaceId->isEmpty()) return;
  std::optional<QStringList> fields;
  // Compares the old and new rows to name the changed fields. Without the sync service the list
  // stays unset, which stands for the whole record.
  if (deps_.sync != nullptr) fields = deps_.sync->recurringScheduleChangedFields(before, *after);
  deps_.db->dao<WorkspaceOutboxDao>().enqueue(id, kRecurringSchedulesTarget, after->workspaceId, fields);
  if (deps_.sync != nullptr) deps_.sync->syncNow();
}

QString RecurringScheduleWriteService::insertSchedule(RecurringSchedulesCompanion schedule) {
  ensureCanWrite();
  // An id chosen by the caller is kept; a missing or empty one is replaced by a random id.
  const QString id =
      schedule.id.present() && !schedule.id.value().isEmpty() ? schedule.id.value() : newUuidV4();
  schedule.id = id;
  if (schedule.startTime.present()) schedule.startTime = normalizedStartTime(schedule.startTime.value());
  // Overrides any workspace the caller put in the companion. Updates do not touch this field, so a
  // schedule is not moved between workspaces by an edit.
  schedule.workspaceId = workspaceIdForNewRecord();
  schedule.lastModifiedByUserId = deps_.currentUserId ? std::optional(deps_.currentUserId()) : std::optional<QString>();
  auto& dao = deps_.db->dao<RecurringSchedulesDao>();
  dao.insertSchedule(schedule);
  // Read back from the table so that the outbox sees what was stored, column defaults included.
  // The missing old row marks it as new.
  enqueue(id, std::nullopt, dao.getById(id));
  return id;
}

bool RecurringScheduleWriteService::updateSchedule(RecurringSchedulesCompanion schedule) {
  ensureCanWrite();
  auto& dao = deps_.db->dao<RecurringSchedulesDao>();
  // The companion must carry an id; unlike an insert, an update has no fallback.
  const QString id = schedule.id.value();
  // Has to be read before the DAO writes, or the old and new rows would be equal and no changed
  // field would be found.
  const std::optional<RecurringScheduleData> before = dao.getById(id);
  if (schedule.startTime.present()) schedule.startTime = normalizedStartTime(schedule.startTime.value());
  schedule.lastModifiedByUserId = deps_.currentUserId ? std::optional(deps_.currentUserId()) : std::optional<QString>();
  const bool replaced = dao.updateSchedule(schedule);
  enqueue(id, before, dao.getById(id));
  return replaced;
}

qint64 RecurringScheduleWriteService::retire(const QString& scheduleId, const QDateTime& at) {
  ensureCanWrite();
  auto& dao = deps_.db->dao<RecurringSchedulesDao>();
  const std::optional<RecurringScheduleData> before = dao.getById(scheduleId);
  const qint64 count = dao.retire(scheduleId, at);
  // The retired row is read back by id, so its new end reaches the outbox as a change.
  enqueue(scheduleId, before, dao.getById(scheduleId));
  return count;
}

qint64 RecurringScheduleWriteService::deleteSchedule(const QString& scheduleId) {
  ensureCanWrite();
  auto& dao = deps_.db->dao<RecurringSchedulesDao>();
  const std::optional<RecurringScheduleData> before = dao.getById(scheduleId);
  const qint64 count = dao.deleteSchedule(scheduleId);
  // This lookup also returns deleted rows, which is what lets the deletion itself be queued.
  enqueue(scheduleId, before, dao.getById(scheduleId));
  return count;
}

qint64 RecurringScheduleWriteService::deactivateForStudent(const QString& studentId) {
  auto& dao = deps_.db->dao<RecurringSchedulesDao>();
  // The bulk update names no rows, so the student's schedules are captured first, both as the list
  // to queue and as the old state of each.
  const std::vector<RecurringScheduleData> before = dao.getSchedulesByStudent(studentId);
  const qint64 count = dao.deactivateForStudent(studentId);
  for (const RecurringScheduleData& row : before) enqueue(row.id, row, dao.getById(row.id));
  return count;
}

qint64 RecurringScheduleWriteService::deactivateForGroup(const QString& groupId) {
  auto& dao = deps_.db->dao<RecurringSchedulesDao>();
  qint64 total = 0;
  // The list is read once before the loop, so deactivating a row does not disturb the iteration.
  // The result is the sum of the DAO's counts.
  for (const RecurringScheduleData& row : dao.getSchedulesByGroup(groupId)) {
    total += dao.deactivate(row.id);
    enqueue(row.id, row, dao.getById(row.id));
  }
  return total;
}

}  // namespace quorvi
