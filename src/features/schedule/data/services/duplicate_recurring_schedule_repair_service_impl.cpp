/*
 * Loads the active, undeleted weekly slots into memory, sorts them into owner-and-weekday groups,
 * and then into groups of equal start and duration. In each equal group the slot with the most
 * live lessons stays; the others are ended, made inactive and lose their lessons to it. What
 * remains is only examined: slots of one owner and day that differ but overlap are logged and not
 * changed. The writes share one transaction, so an error part way through leaves no slot half
 * repaired.
 */
#include "features/schedule/data/services/duplicate_recurring_schedule_repair_service_impl.h"

#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/utils/log.h"
#include "features/schedule/data/services/first_met_groups.h"
#include "features/schedule/domain/services/schedule_occurrence_calculator.h"

#include <optional>
#include <vector>

namespace quorvi {

namespace {

struct DuplicateSlotRow {
  QString id;
  QString ownerDayKey;
  QString slotKey;
  QString startTime;
  qint64 durationMinutes = 0;
  qint64 createdAt = 0;
};

/// Minutes after midnight; none for a start that does not read as a time,
/// which then overlaps nothing (logged, so the upgrade never stops on it).
std::optional<int> duplicateSlotStartMinute(const DuplicateSlotRow& row) {
  // The start is parsed only for the overlap check; equality of slots goes by the stored text.
  const std::optional<QTime> t = ScheduleOccurrenceCalculator::parseStartTime(row.startTime);
  if (!t) {
    logEvent(u"SCHEDULE_REPAIR", {{u"event", QStringLiteral("unreadable_start_time")},
                                  {u"schedule", row.id},
                                  {u"start_time", row.startTime}});
    return std::nullopt;
  }
  return t->hour() * 60 + t->minute();
}

bool duplicateSlotsOverlap(const DuplicateSlotRow& a, const DuplicateSlotRow& b) {
  const std::optional<int> startA = duplicateSlotStartMinute(a);
  const std::optional<int> startB = duplicateSlotStartMinute(b);
  if (!startA || !startB) return false;
  // Half-open ranges: 10:00 for 60 minutes covers 600 to 660, so a slot starting at 11:00 (660)
  // only touches it and does not overlap.
  return *startA < *startB + b.durationMinutes && *startB < *startA + a.durationMinutes;
}

}  // namespace

DuplicateRecurringScheduleRepairServiceImpl::DuplicateRecurringScheduleRepairServiceImpl(
    DatabaseConnection& db, std::function<QDateTime()> clock)
    : db_(db), clock_(std::move(clock)) {}

DuplicateScheduleRepairResult DuplicateRecurringScheduleRepairServiceImpl::repairAll() {
  std::vector<DuplicateSlotRow> rows;
  db_.forEachRow(
      "SELECT id, group_id, student_id, day_of_week, start_time, duration_minutes, created_at "
      "FROM recurring_schedules WHERE is_active = 1 AND is_deleted = 0",
      {}, [&](const RowReader& r) {
        const auto group = r.get<std::optional<QString>>(1);
        // The prefix keeps a group and a student with the same id from falling into one owner.
        const QString owner = group ? QStringLiteral("g:") + *group
                                    : QStringLiteral("s:") + r.get<std::optional<QString>>(2).value_or(QString());
        DuplicateSlotRow row;
        row.id = r.get<QString>(0);
        row.ownerDayKey = owner + u'|' + QString::number(r.get<qint64>(3));
        row.startTime = r.get<QString>(4);
        row.durationMinutes = r.get<qint64>(5);
        // Both start and duration must match, so two 10:00 slots of 60 and 90 minutes are
        // different slots.
        row.slotKey = row.startTime + u'|' + QString::number(row.durationMinutes);
        row.createdAt = r.get<qint64>(6);
        rows.push_back(std::move(row));
      });
  if (rows.size() < 2) return {};

  const auto ownerDays = groupInFirstMetOrder(allIndexes(rows.size()), [&](size_t i) { return rows[i].ownerDayKey; });

  db_.transaction([&] {
    for (const std::vector<size_t>& ownerDay : ownerDays) {
      if (ownerDay.size() < 2) continue;
      const auto slots = groupInFirstMetOrder(ownerDay, [&](size_t i) { return rows[i].slotKey; });
      for (const std::vector<size_t>& equal : slots) {
        if (equal.size() < 2) continue;
        size_t kept = equal.front();
        // Starts below any real count, so the first slot is taken even when it has no lessons.
        qint64 keptLessons = -1;
        for (size_t i : equal) {
          const qint64 lessons =
              db_.scalar("SELECT COUNT(*) FROM sessions WHERE recurring_schedule_id = ? AND is_deleted = 0",
                         {rows[i].id})
                  ->toInt64();
          // More lessons win, and a tie goes to the earlier creation. With counts 3, 5, 5 created
          // at 1, 9, 4 the third slot is kept.
          if (lessons > keptLessons || (lessons == keptLessons && rows[i].createdAt < rows[kept].createdAt)) {
            kept = i;
            keptLessons = lessons;
          }
        }
        for (size_t i : equal) {
          if (i == kept) continue;
          const QDateTime now = clock_();
          // The row is ended rather than deleted, and is_synced = 0 marks the change as not yet
          // synced.
          db_.execute(
              "UPDATE recurring_schedules SET ends_on = ?, updated_at = ?, is_active = 0, is_synced = 0 WHERE id = ?",
              {now, now, rows[i].id});
          // Unlike the count above, this also moves deleted lessons, so none still points at the
          // retired slot.
          db_.execute("UPDATE sessions SET recurring_schedule_id = ? WHERE recurring_schedule_id = ?",
                      {rows[kept].id, rows[i].id});
        }
      }
      // Different slots of one owner and day that overlap cannot be told
      // apart: they stay active as they are.
      if (slots.size() < 2) continue;
      // Compares each pair of the owner-day once; pairs with the same slot key were settled above.
      for (size_t a = 0; a < ownerDay.size(); ++a)
        for (size_t b = a + 1; b < ownerDay.size(); ++b) {
          const DuplicateSlotRow& x = rows[ownerDay[a]];
          const DuplicateSlotRow& y = rows[ownerDay[b]];
          if (x.slotKey != y.slotKey && duplicateSlotsOverlap(x, y))
            logEvent(u"SCHEDULE_REPAIR", {{u"event", QStringLiteral("ambiguous_slots")},
                                          {u"schedule", x.id},
                                          {u"other", y.id}});
        }
    }
  });
  return {};
}

}  // namespace quorvi
