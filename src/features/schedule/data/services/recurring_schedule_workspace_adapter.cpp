/*
 * Translates recurring schedules between the local table and the rows exchanged with a workspace.
 * Outgoing rows are built field by field from a stored schedule; incoming rows are checked and
 * completed with defaults before a single upsert, so a rejected row changes nothing locally. The
 * teacher is not part of the exchange: a known schedule keeps its own and a new one takes the id
 * from the settings.
 */
#include "features/schedule/data/services/recurring_schedule_workspace_adapter.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/database_connection.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/workspace_sync/workspace_sync_wire.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"

#include <QRegularExpression>
#include <QTime>

#include <stdexcept>

namespace quorvi {

namespace {

/// The stored form of a pulled start time: "HH:mm".
QString scheduleWireStartTime(const QString& pulled) {
  static const QRegularExpression kStoredClock(QStringLiteral("^[0-9]{2}:[0-9]{2}$"));
  // Normalising hands back text it does not recognise, so the result is checked again. "7:05:00"
  // becomes "07:05" and passes; "7:5" fails the pattern; "24:10" fits the pattern but is refused
  // by QTime.
  const QString stored = RecurringScheduleWriteService::normalizedStartTime(pulled);
  if (!kStoredClock.match(stored).hasMatch() || !QTime::fromString(stored, QStringLiteral("HH:mm")).isValid()) {
    throw std::invalid_argument("pulled row: \"start_time\" is not a clock time");
  }
  return stored;
}

}  // namespace

RecurringScheduleWorkspaceAdapter::RecurringScheduleWorkspaceAdapter(DatabaseConnection& db,
                                                                     const QSettings& settings,
                                                                     std::function<QDateTime()> clock)
    : db_(db), settings_(settings), clock_(std::move(clock)) {}

std::optional<RecurringScheduleData> RecurringScheduleWorkspaceAdapter::readLocal(const QString& recordId) {
  return db_.dao<RecurringSchedulesDao>().getById(recordId);
}

std::optional<QString> RecurringScheduleWorkspaceAdapter::workspaceIdOf(const RecurringScheduleData& row) const {
  return WorkspaceSyncWire::workspaceOf(row.workspaceId);
}

// Teacher, subject and price are left out, so a new field here is a decision to share it. The
// modification time and user are read from pulled rows but are not sent from here.
RemoteRow RecurringScheduleWorkspaceAdapter::toRemotePayload(const RecurringScheduleData& row) const {
  using Wire = WorkspaceSyncWire;
  RemoteRow payload = RemoteRow::object();
  payload["id"] = row.id.toStdString();
  payload["workspace_id"] = Wire::text(row.workspaceId);
  payload["student_id"] = Wire::text(row.studentId);
  payload["group_id"] = Wire::text(row.groupId);
  payload["day_of_week"] = row.dayOfWeek;
  payload["start_time"] = row.startTime.toStdString();
  payload["duration_minutes"] = row.durationMinutes;
  payload["starts_on"] = Wire::time(row.startsOn);
  payload["ends_on"] = Wire::time(row.endsOn);
  payload["is_active"] = row.isActive;
  payload["is_deleted"] = row.isDeleted;
  payload["deleted_at"] = Wire::time(row.deletedAt);
  payload["created_at"] = Wire::time(row.createdAt);
  return payload;
}

void RecurringScheduleWorkspaceAdapter::applyRemoteRow(const RemoteRow& row) {
  using Wire = WorkspaceSyncWire;
  // Each check that can throw runs before the DAO is asked to write. Keep new checks above the
  // upsert to preserve that.
  const QString id = Wire::requiredText(row, "id");
  auto [studentId, groupId] = Wire::singleOwner(row);
  const qint64 dayOfWeek = Wire::requiredWhole(row, "day_of_week");
  if (dayOfWeek < 0 || dayOfWeek > 6) throw std::invalid_argument("pulled row: \"day_of_week\" is not 0-6");
  // One reading serves the missing times, so a row without starts_on, created_at and updated_at
  // gets the same instant in all three.
  const QDateTime now = clock_();

  RecurringSchedulesCompanion values;
  values.id = id;
  values.studentId = std::move(studentId);
  values.groupId = std::move(groupId);
  values.dayOfWeek = dayOfWeek;
  values.startTime = scheduleWireStartTime(Wire::requiredText(row, "start_time"));
  // A row without a duration is taken as a 60 minute lesson.
  values.durationMinutes = Wire::optionalTruncated(row, "duration_minutes").value_or(60);
  values.startsOn = Wire::optionalTime(row, "starts_on").value_or(now);
  values.endsOn = Wire::optionalTime(row, "ends_on");
  // A row that lacks the flags counts as active and not deleted.
  values.isActive = Wire::boolOr(row, "is_active", true);
  values.isDeleted = Wire::boolOr(row, "is_deleted", false);
  values.deletedAt = Wire::optionalTime(row, "deleted_at");
  values.createdAt = Wire::optionalTime(row, "created_at").value_or(now);
  values.updatedAt = Wire::optionalTime(row, "updated_at").value_or(now);
  // The local column may be empty, hence the optional, but a pulled row must name its workspace or
  // it is refused.
  values.workspaceId = std::optional<QString>(Wire::requiredText(row, "workspace_id"));
  values.lastModifiedByUserId = Wire::optionalText(row, "updated_by");
  // The values come from the remote side, so the row must not look like a local change waiting to
  // be sent.
  values.isSynced = true;

  auto& dao = db_.dao<RecurringSchedulesDao>();
  // An existing schedule keeps its teacher: the fallback "1" must never
  // replace a real one.
  const std::optional<RecurringScheduleData> local = dao.getById(id);
  // Read from the local row because the companion replaces the field; the settings are consulted
  // just for an id this device does not hold.
  values.teacherId = local ? local->teacherId : storedTeacherId(settings_);
  (void)dao.applyRemoteUpsert(values);
}

void RecurringScheduleWorkspaceAdapter::markLocalSynced(const QString& recordId) {
  // Touches the flag alone and leaves updated_at as it was, so confirming a sync does not count as
  // an edit. An unknown id matches no row.
  db_.execute("UPDATE recurring_schedules SET is_synced = 1 WHERE id = ?", {recordId});
}

}  // namespace quorvi
