/*
 * Collects exception dates for many schedules in blocks, merging the rows of each block into one
 * hash keyed by schedule id.
 */
#include "core/database/daos/schedule_exceptions_dao.h"

#include "core/database/sql_lists.h"

using namespace Qt::StringLiterals;

namespace quorvi {

QHash<QString, QSet<QString>> ScheduleExceptionsDao::getExceptionDatesForSchedules(const QStringList& scheduleIds) {
  QHash<QString, QSet<QString>> dates;
  for (qsizetype from = 0; from < scheduleIds.size(); from += kIdsPerQuery) {
    const QStringList chunk = scheduleIds.mid(from, kIdsPerQuery);
    SqlArgs args;
    appendTextArgs(args, chunk);
    // An id repeated in a later block adds the same dates again, which the set absorbs; rows
    // marked deleted are left out.
    db().forEachRow(u"SELECT recurring_schedule_id, exception_date FROM schedule_exceptions "
                    u"WHERE is_deleted = 0 AND recurring_schedule_id IN ("_s +
                        sqlPlaceholders(chunk.size()) + u")"_s,
                    args, [&](const RowReader& r) { dates[r.value(0).toText()].insert(r.value(1).toText()); });
  }
  return dates;
}

}  // namespace quorvi
