/*
 * Compares a group's active schedules with the weekly slots of its form and writes the difference.
 * A schedule whose slot still matches stays; a changed one is retired, loses its future
 * uncompleted lessons and is replaced by a new row from today on, so the old row keeps its own
 * times. A set of live slots, filled before the first insert and after each one, stops the same
 * slot from becoming active twice. Database work happens in one transaction, while sync and
 * reminder cancelling wait until it has committed.
 */
#include "features/schedule/data/services/group_schedule_reconciler_impl.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/database_connection.h"
#include "core/database/migration/schedule_repair_services.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"
#include "features/schedule/domain/services/local_wall_clock.h"
#include "features/schedule/domain/services/schedule_occurrence_calculator.h"
#include "core/workspace_sync/session_outbox_queue.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include <QStringList>

namespace quorvi {

namespace {

/// A weekly slot as the reconciler compares it: the start by its minute of
/// the day when it reads as a clock time, else by its text.
struct ReconcilerSlotKey {
  qint64 dayOfWeek = 0;
  // Empty when the text does not read as a time; startText then decides.
  std::optional<int> startMinute;
  QString startText;
  qint64 durationMinutes = 0;

  // Two spellings that both parse to minute 540 are the same slot. If either start is unreadable,
  // the texts must match exactly.
  [[nodiscard]] bool sameSlot(const ReconcilerSlotKey& other) const {
    if (dayOfWeek != other.dayOfWeek || durationMinutes != other.durationMinutes) return false;
    if (startMinute && other.startMinute) return *startMinute == *other.startMinute;
    return startText == other.startText;
  }
};

ReconcilerSlotKey reconcilerKeyOf(qint64 dayOfWeek, const QString& startTime, qint64 durationMinutes) {
  std::optional<int> minute;
  if (const std::optional<QTime> t = ScheduleOccurrenceCalculator::parseStartTime(startTime))
    minute = t->hour() * 60 + t->minute();
  return {dayOfWeek, minute, startTime, durationMinutes};
}

ReconcilerSlotKey reconcilerKeyOf(const RecurringScheduleData& s) {
  return reconcilerKeyOf(s.dayOfWeek, s.startTime, s.durationMinutes);
}

ReconcilerSlotKey reconcilerKeyOf(const WeeklyScheduleSlot& s) {
  return reconcilerKeyOf(s.dayOfWeek, s.startTime, s.durationMinutes);
}

/// The slots that stay or become active in this call.
class ReconcilerLiveSlots {
public:
  [[nodiscard]] bool contains(const ReconcilerSlotKey& key) const {
    for (const ReconcilerSlotKey& live : live_)
      if (live.sameSlot(key)) return true;
    return false;
  }
  void add(const ReconcilerSlotKey& key) { live_.push_back(key); }

private:
  std::vector<ReconcilerSlotKey> live_;
};

/// Which slot each active schedule keeps: first the slots equal to it, then,
/// in order, the remaining slots of its weekday. Each slot goes to at most
/// one schedule.
struct ReconcilerPairing {
  // Indexed like the schedules passed in; empty means no slot was left for that schedule.
  std::vector<std::optional<size_t>> slotOfSchedule;
  // Indexed like the slots passed in; an entry still false marks a slot that needs a schedule of
  // its own.
  std::vector<bool> slotTaken;
};

// Exact matches must go first. With schedules Monday 10:00 and 12:00 and slots Monday 12:00 and
// 14:00, the first pass pairs the two 12:00 entries and the second gives 14:00 to the 10:00
// schedule. By weekday alone, 10:00 would take the 12:00 slot and both schedules would be
// replaced.
ReconcilerPairing pairSchedulesWithSlots(const std::vector<RecurringScheduleData>& schedules,
                                         const std::vector<WeeklyScheduleSlot>& slots) {
  ReconcilerPairing p{std::vector<std::optional<size_t>>(schedules.size()), std::vector<bool>(slots.size(), false)};
  const auto pairWhere = [&](auto&& fits) {
    for (size_t i = 0; i < schedules.size(); ++i) {
      if (p.slotOfSchedule[i]) continue;
      for (size_t j = 0; j < slots.size(); ++j) {
        if (p.slotTaken[j] || !fits(schedules[i], slots[j])) continue;
        p.slotOfSchedule[i] = j;
        p.slotTaken[j] = true;
        break;
      }
    }
  };
  pairWhere([](const RecurringScheduleData& s, const WeeklyScheduleSlot& slot) {
    return reconcilerKeyOf(s).sameSlot(reconcilerKeyOf(slot));
  });
  pairWhere([](const RecurringScheduleData& s, const WeeklyScheduleSlot& slot) { return s.dayOfWeek == slot.dayOfWeek; });
  return p;
}

}  // namespace

GroupScheduleReconcilerImpl::GroupScheduleReconcilerImpl(Dependencies deps) : deps_(std::move(deps)) {}

QString GroupScheduleReconcilerImpl::insertSlot(const QString& currency, const QString& groupId, qint64 sessionPrice,
                                                const WeeklyScheduleSlot& slot, const QDate& startsOn,
                                                const std::optional<QString>& subjectId, const QString& teacherId) {
  // The schedule begins at local midnight of startsOn, so a lesson at any hour of that day falls
  // inside it.
  auto row = RecurringSchedulesCompanion::insert(teacherId, slot.dayOfWeek, slot.startTime,
                                                 localWallClockAt(startsOn, QTime(0, 0)));
  row.groupId = std::optional(groupId);
  // The owner is the group, so the student is set to empty; the empty endsOn below leaves the
  // schedule open-ended.
  row.studentId = std::optional<QString>();
  row.subjectId = subjectId;
  row.durationMinutes = qint64(slot.durationMinutes);
  row.sessionPrice = sessionPrice;
  row.currency = currency;
  row.endsOn = std::optional<QDateTime>();
  row.isActive = true;
  return deps_.writes->insertSchedule(std::move(row));
}

void GroupScheduleReconcilerImpl::createInitial(const QString& currency, const QString& groupId,
                                                const QDate& startDate, qint64 sessionPrice,
                                                const std::vector<WeeklyScheduleSlot>& slots,
                                                const QString& teacherId) {
  DatabaseConnection& db = *deps_.db;
  db.transaction([&] {
    // A form may list one slot twice; the second would break the one-slot rule.
    ReconcilerLiveSlots live;
    // Slots the group already has active count too, so they are not inserted a second time.
    for (const RecurringScheduleData& s : db.dao<RecurringSchedulesDao>().getSchedulesByGroup(groupId))
      if (s.isActive) live.add(reconcilerKeyOf(s));
    for (const WeeklyScheduleSlot& slot : slots) {
      const ReconcilerSlotKey key = reconcilerKeyOf(slot);
      if (live.contains(key)) continue;
      (void)insertSlot(currency, groupId, sessionPrice, slot, startDate, std::nullopt, teacherId);
      live.add(key);
    }
  });
}

void GroupScheduleReconcilerImpl::reconcile(const QString& currency, const QString& groupId,
                                            const QDate& newStartDate, const QDate& previousStartDate,
                                            qint64 sessionPrice, const std::vector<WeeklyScheduleSlot>& slots,
                                            const QString& teacherId) {
  DatabaseConnection& db = *deps_.db;
  // Read once, so that the retirement time, the cutoff for future lessons and the first day of
  // replacements agree.
  const QDateTime now = deps_.clock();
  const QDate today = now.date();
  const QDateTime newStart = localWallClockAt(newStartDate, QTime(0, 0));

  // Changes the stored row and the copy in memory together, because later steps compare and reuse
  // the copy.
  const auto moveStart = [&](RecurringScheduleData& s) {
    // The whole stored row, so its change stamps stay as they were.
    RecurringSchedulesCompanion row = toCompanion(s);
    row.startsOn = newStart;
    (void)deps_.writes->updateSchedule(std::move(row));
    s.startsOn = newStart;
  };

  // What the steps after the commit need to know from inside the transaction.
  struct Outcome {
    QStringList removedLessons;
    int queued = 0;
  };
  const Outcome outcome = db.transaction([&] {
    Outcome out;
    const std::vector<RecurringScheduleData> all = db.dao<RecurringSchedulesDao>().getSchedulesByGroup(groupId);
    std::vector<RecurringScheduleData> active;
    for (const RecurringScheduleData& s : all)
      if (s.isActive) active.push_back(s);

    // A later start only pushes forward schedules that begin before it. Moving from 1 to 10 March
    // shifts a schedule of 1 March to the 10th and leaves one of 15 March alone. The boundary
    // repair is optional and runs once the starts are stored.
    if (newStartDate > previousStartDate) {
      for (RecurringScheduleData& s : active)
        if (s.startsOn < newStart) moveStart(s);
      if (deps_.boundaryRepair != nullptr) (void)deps_.boundaryRepair->repairGroup(groupId, newStartDate);
    }

    const ReconcilerPairing pairing = pairSchedulesWithSlots(active, slots);
    // Being paired is not enough: the second pass also pairs slots that share only the weekday,
    // and those count as changed.
    const auto unchanged = [&](size_t i) {
      const std::optional<size_t> j = pairing.slotOfSchedule[i];
      return j && reconcilerKeyOf(active[i]).sameSlot(reconcilerKeyOf(slots[*j]));
    };
    // All unchanged slots go in before any replacement is made. If the form lists Monday 12:00
    // twice and the schedules are 10:00 and 12:00, the 10:00 one is paired with the second 12:00
    // and is retired without creating a double.
    ReconcilerLiveSlots live;
    for (size_t i = 0; i < active.size(); ++i)
      if (unchanged(i)) live.add(reconcilerKeyOf(active[i]));

    for (size_t i = 0; i < active.size(); ++i) {
      RecurringScheduleData& s = active[i];
      // An earlier start pulls back every active schedule that begins after it, including
      // unchanged ones, which is why this comes before the check below.
      if (newStartDate < previousStartDate && newStart < s.startsOn) moveStart(s);
      if (unchanged(i)) continue;
      (void)deps_.writes->retire(s.id, now);
      out.removedLessons << db.dao<SessionDao>().deleteFutureUncompletedSessionsForSchedule(s.id, now);
      const std::optional<size_t> j = pairing.slotOfSchedule[i];
      // No slot of this weekday is left, so the schedule is removed without a replacement.
      if (!j) continue;
      const ReconcilerSlotKey key = reconcilerKeyOf(slots[*j]);
      // The slot may already be live through another schedule; retiring this one is then all that
      // is needed.
      if (live.contains(key)) continue;
      (void)insertSlot(currency, groupId, sessionPrice, slots[*j], today, s.subjectId, teacherId);
      live.add(key);
    }

    // A group without any schedule yet starts its slots on its start date.
    const QDate newSlotsStart = all.empty() ? newStartDate : today;
    // Only slots that no schedule was paired with remain; they have no predecessor to take a
    // subject from.
    for (size_t j = 0; j < slots.size(); ++j) {
      if (pairing.slotTaken[j]) continue;
      const ReconcilerSlotKey key = reconcilerKeyOf(slots[j]);
      if (live.contains(key)) continue;
      (void)insertSlot(currency, groupId, sessionPrice, slots[j], newSlotsStart, std::nullopt, teacherId);
      live.add(key);
    }
    // Queued inside the transaction, so the removals and their sync entries are stored together or
    // not at all.
    out.queued = queueLessonsForWorkspaceSync(db, out.removedLessons);
    return out;
  });

  // After the commit: a rolled-back call keeps its lessons and their reminders.
  if (outcome.queued > 0 && deps_.sync != nullptr) deps_.sync->syncNow();
  // Reminders of the removed lessons are cancelled even when nothing was queued for sync.
  if (deps_.notifications != nullptr)
    for (const QString& id : outcome.removedLessons) deps_.notifications->cancel(id);
}

}  // namespace quorvi
