#include "core/database/tables/scheduling_tables.h"

#include "core/database/table_definition.h"
#include "core/database/tables/companion_from_row.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(RecurringSchedulesTable, "recurring_schedules", QUORVI_RECURRING_SCHEDULES_COLUMNS)

RecurringSchedulesCompanion RecurringSchedulesCompanion::insert(QString teacherId, qint64 dayOfWeek, QString startTime,
                                                                QDateTime startsOn) {
  RecurringSchedulesCompanion c;
  c.teacherId = std::move(teacherId);
  c.dayOfWeek = dayOfWeek;
  c.startTime = std::move(startTime);
  c.startsOn = std::move(startsOn);
  return c;
}

QUORVI_DEFINE_TO_COMPANION(RecurringScheduleData, RecurringSchedulesCompanion, QUORVI_RECURRING_SCHEDULES_COLUMNS)

QUORVI_DEFINE_TABLE(ScheduleExceptionsTable, "schedule_exceptions", QUORVI_SCHEDULE_EXCEPTIONS_COLUMNS)

QUORVI_DEFINE_TABLE(SessionsTable, "sessions", QUORVI_SESSIONS_COLUMNS)

SessionsCompanion SessionsCompanion::insert(QString teacherId, QDateTime scheduledAt) {
  SessionsCompanion c;
  c.teacherId = std::move(teacherId);
  c.scheduledAt = std::move(scheduledAt);
  return c;
}

}  // namespace quorvi
