/*
 * Checks the live lessons of weekly slots against the slot's weekday and clock time and records
 * the ones that do not match. The slots are loaded into a map first, then the lessons are streamed
 * past it, and reference tables are queried last, for the mismatched ids alone, so a database
 * without mismatches costs two reads. That last pass sets the flags that safeToRepair reads, and
 * protectedTotal and the repair service build on its answer.
 */
#include "features/schedule/data/services/schedule_occurrence_diagnostics.h"

#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/database/sql_lists.h"
#include "features/schedule/domain/services/local_wall_clock.h"
#include "features/schedule/domain/services/schedule_occurrence_calculator.h"
#include "features/schedule/domain/services/scheduled_session_factory.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace quorvi {

namespace {

// Ids bound in one IN list, which bounds the placeholders per statement: 1200 ids run as 500, 500
// and 200.
constexpr qsizetype kDiagnosticsIdChunk = 500;

struct DiagnosedSlot {
  qint64 dayOfWeek = 0;
  int hour = 0;
  int minute = 0;
};

// An unreadable start time gives nullopt, and the run then leaves that slot's lessons out instead
// of reporting them.
std::optional<DiagnosedSlot> diagnosedSlotOf(qint64 dayOfWeek, const QString& startTime) {
  const auto parts = ScheduleOccurrenceCalculator::clockParts(startTime);
  if (!parts) return std::nullopt;
  return DiagnosedSlot{dayOfWeek, parts->first, parts->second};
}

/// The ids among `ids` that a row of `table` (one of the fixed reference
/// tables below, never outside input) names in `column`.
QSet<QString> diagnosticsReferencedIds(DatabaseConnection& db, QStringView table, QStringView column,
                                       const QStringList& ids) {
  QSet<QString> found;
  for (qsizetype from = 0; from < ids.size(); from += kDiagnosticsIdChunk) {
    const QStringList chunk = ids.mid(from, kDiagnosticsIdChunk);
    SqlArgs args;
    appendTextArgs(args, chunk);
    // Table and column names cannot be bound as parameters, so they go into the text while the ids
    // stay bound. Nothing filters on the state of the referring row: any row that names the id
    // counts.
    const QString sql = QStringLiteral("SELECT DISTINCT %2 AS id FROM %1 WHERE %2 IN (%3)")
                            .arg(table.toString(), column.toString(), sqlPlaceholders(chunk.size()));
    db.forEachRow(sql, args, [&](const RowReader& r) {
      if (!r.isNull(0)) found.insert(r.get<QString>(0));
    });
  }
  return found;
}

QSet<QString> diagnosticsReferencedByAny(DatabaseConnection& db, std::initializer_list<QStringView> tables,
                                         const QStringList& ids) {
  QSet<QString> found;
  for (QStringView table : tables) found.unite(diagnosticsReferencedIds(db, table, u"session_id", ids));
  return found;
}

}  // namespace

// The flags start as false, so the answer means something only after the run has filled them in.
bool MisalignedOccurrence::safeToRepair() const {
  return misalignment == OccurrenceMisalignment::dstShiftedByGenerator && status == u"scheduled" &&
         !hasAttendanceRefs && !hasFinanceRefs && !hasContentRefs;
}

// Unverified mismatches are not counted: with three shifted lessons, one of them paid, and four
// unverified ones, the total is 1.
int OccurrenceDiagnosticReport::protectedTotal() const {
  return int(std::ranges::count_if(occurrences, [](const MisalignedOccurrence& o) {
    return o.misalignment == OccurrenceMisalignment::dstShiftedByGenerator && !o.safeToRepair();
  }));
}

OccurrenceDiagnosticReport ScheduleOccurrenceDiagnostics::run() {
  QHash<QString, std::optional<DiagnosedSlot>> slots;
  db_.forEachRow("SELECT id, day_of_week, start_time FROM recurring_schedules", {}, [&](const RowReader& r) {
    slots.insert(r.get<QString>(0), diagnosedSlotOf(r.get<qint64>(1), r.get<QString>(2)));
  });

  std::vector<MisalignedOccurrence> found;
  db_.forEachRow(
      "SELECT id, recurring_schedule_id, scheduled_at, status FROM sessions "
      "WHERE is_deleted = 0 AND recurring_schedule_id IS NOT NULL",
      {}, [&](const RowReader& r) {
        const QString scheduleId = r.get<QString>(1);
        const auto slotIt = slots.constFind(scheduleId);
        // Without a slot row or a readable start time there is nothing to compare with, so the
        // lesson is passed over.
        if (slotIt == slots.cend() || !*slotIt) return;
        const DiagnosedSlot& slot = **slotIt;
        const QDateTime at = r.get<QDateTime>(2);
        const QDate day = at.date();
        const QTime time = at.time();
        const QTime slotTime(slot.hour, slot.minute);
        // Seconds are ignored: 18:00:30 still matches a slot at 18:00.
        const bool sameClock = time.hour() == slot.hour && time.minute() == slot.minute;
        // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0, the numbering
        // compared with day_of_week.
        if (day.dayOfWeek() % 7 == slot.dayOfWeek) {
          if (sameClock) return;
          // The engine moves a clock time that a daylight-saving gap skips
          // forward by the gap; such a lesson sits where it belongs.
          if (slotTime.isValid() && localWallClockAt(day, slotTime) == at) return;
        }
        MisalignedOccurrence o;
        o.sessionId = r.get<QString>(0);
        o.scheduleId = scheduleId;
        o.scheduledAt = at;
        o.status = r.get<QString>(3);
        const QDate nextDay = day.addDays(1);
        // Slot on day 0 at 18:00, lesson on Saturday at 18:00: Saturday gives 6, the next day 7 %
        // 7 = 0, so the weekday fits. The id must also be the one derived from the Saturday start;
        // a lesson moved there by hand keeps the id of its earlier start and stays unverified.
        if (sameClock && nextDay.dayOfWeek() % 7 == slot.dayOfWeek &&
            o.sessionId == ScheduledSessionFactory::occurrenceId(scheduleId, at)) {
          o.misalignment = OccurrenceMisalignment::dstShiftedByGenerator;
          // Built from date and clock time, not by adding 24 hours, because a day with a clock
          // change is shorter or longer than that.
          o.expectedAt = localWallClockAt(nextDay, QTime(time.hour(), time.minute()));
        }
        found.push_back(std::move(o));
      });
  if (found.empty()) return {};

  QStringList ids;
  ids.reserve(qsizetype(found.size()));
  for (const MisalignedOccurrence& o : found) ids << o.sessionId;
  const QSet<QString> attendance =
      diagnosticsReferencedByAny(db_, {u"group_session_attendance", u"group_session_roster"}, ids);
  QSet<QString> finance = diagnosticsReferencedByAny(
      db_, {u"payments", u"billing_obligations", u"obligation_consumptions", u"session_cycle_anomalies"}, ids);
  // Make-ups point at their origin through another column of sessions itself, hence the separate
  // query.
  finance.unite(diagnosticsReferencedIds(db_, u"sessions", u"origin_session_id", ids));
  const QSet<QString> content = diagnosticsReferencedByAny(
      db_, {u"daily_follow_ups", u"follow_up_field_values", u"attachments", u"exams", u"parent_daily_report_snapshots"},
      ids);
  for (MisalignedOccurrence& o : found) {
    o.hasAttendanceRefs = attendance.contains(o.sessionId);
    o.hasFinanceRefs = finance.contains(o.sessionId);
    o.hasContentRefs = content.contains(o.sessionId);
  }
  std::ranges::stable_sort(found, {}, &MisalignedOccurrence::scheduledAt);
  return OccurrenceDiagnosticReport{std::move(found)};
}

}  // namespace quorvi
