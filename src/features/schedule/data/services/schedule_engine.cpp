/*
 * Turns weekly schedules into concrete lesson rows and takes future lessons away again when a
 * schedule or student ends. Generation resolves the billing of each schedule's owner, expands the
 * schedules into expected instants, inserts those without a row, pauses lessons beyond a billing
 * round, and then queues and schedules reminders for what remains. Removal changes the rule, the
 * lessons and the outbox in one transaction and cancels reminders afterwards. The database is the
 * shared state: each run checks it again, so repeating a range adds no second lesson.
 */
#include "features/schedule/data/services/schedule_engine.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/schedule_exceptions_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/database/sql_lists.h"
#include "core/database/tables/student_tables.h"
#include "core/di/async_support.h"
#include "features/billing/domain/private_billing_model_timeline.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"
#include "features/schedule/data/services/session_cycle_round_service.h"
#include "features/schedule/domain/services/local_wall_clock.h"
#include "features/schedule/domain/services/materialization_policy.h"
#include "features/schedule/domain/services/schedule_occurrence_calculator.h"
#include "features/schedule/domain/services/scheduled_session_factory.h"
#include "core/workspace_sync/session_outbox_queue.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <memory>
#include <stdexcept>

namespace quorvi {

namespace {

// Limits the ids bound in one IN list: 1100 ids take three statements of 500, 500 and 100.
constexpr qsizetype kScheduleEngineChunk = 500;
constexpr qint64 kReminderReachSecs = 259200;  // 72 hours either side of now
const QString kScheduleEngineSpecificSessions = QStringLiteral("specific_sessions");

/// The billing one schedule's lessons take in this run.
struct ScheduleLiveBilling {
  std::optional<qint64> sessionPrice;
  QString currency;
  std::optional<QString> billingType;
  std::optional<qint64> cycleTarget;
  std::optional<QDateTime> anchor;
  bool isGroup = false;
  // These three describe a change of a private student's billing model that has not taken effect
  // yet. Groups leave them unset, so their lessons use the fields above.
  std::optional<QDateTime> effectiveAt;
  std::optional<QString> previousModel;
  std::optional<qint64> previousPrice;

  [[nodiscard]] SessionBillingSnapshot snapshotAt(const QDateTime& at) const {
    // With a change effective 1 March 00:00, a lesson on 28 February takes the previous model and
    // price without a cycle target; one at exactly 1 March 00:00 takes the new terms. The currency
    // is the current one in both cases.
    if (previousModel && effectiveAt && at < *effectiveAt) return {previousPrice, currency, previousModel, std::nullopt};
    return {sessionPrice, currency, billingType, cycleTarget};
  }
};

struct ScheduleOccurrence {
  // Points into the list of billed schedules held by materialize, so that list must outlive the
  // occurrence and must not be resized.
  const RecurringScheduleData* schedule = nullptr;
  QDateTime at;
  std::shared_ptr<const ScheduleLiveBilling> billing;
  // Empty while the occurrence is merely expected; insertMissingOccurrences fills it in for
  // instants that have no row.
  QString id;
};

struct BilledSchedule {
  RecurringScheduleData schedule;
  // Shared because several slots of one student use the same terms.
  std::shared_ptr<const ScheduleLiveBilling> billing;
};

bool scheduleEngineHasText(const std::optional<QString>& v) { return v && !v->isEmpty(); }

template <class F>
void forEachScheduleEngineChunk(const QStringList& ids, F&& body) {
  for (qsizetype from = 0; from < ids.size(); from += kScheduleEngineChunk) body(ids.mid(from, kScheduleEngineChunk));
}

}  // namespace

ScheduleEngine::ScheduleEngine(Dependencies deps) : deps_(std::move(deps)) {}
ScheduleEngine::~ScheduleEngine() = default;

void ScheduleEngine::logLine(const QString& line) const {
  if (deps_.log) deps_.log(line);
  else qDebug().noquote() << line;
}

QString ScheduleEngine::occupancyKey(const QString& scheduleId, const QDateTime& at) {
  // The lookup in insertMissingOccurrences builds the same text from table rows, so both must keep
  // this form: id, "@", milliseconds, as in "s1@1700000000000".
  return scheduleId + QLatin1Char('@') + QString::number(at.toMSecsSinceEpoch());
}

namespace {

/// The rows of the table with these ids that are not deleted, by id.
template <class Table>
QHash<QString, typename Table::RowType> undeletedOwnersById(DatabaseConnection& db, const Table& table,
                                                            const QStringList& ids) {
  // An id absent from the result is unknown or deleted; callers treat the two alike and drop the
  // schedule.
  QHash<QString, typename Table::RowType> found;
  forEachScheduleEngineChunk(ids, [&](const QStringList& chunk) {
    SqlArgs args;
    appendTextArgs(args, chunk);
    for (auto& row : db.select(table,
                               QStringLiteral("SELECT * FROM %1 WHERE is_deleted = 0 AND id IN (%2)")
                                   .arg(table.sqlName(), sqlPlaceholders(chunk.size())),
                               args))
      found.insert(row.id, row);
  });
  return found;
}

/// Group and private billing of each usable schedule, in order.
std::vector<BilledSchedule> resolveScheduleLiveBilling(DatabaseConnection& db,
                                                       const std::vector<RecurringScheduleData>& schedules,
                                                       const QDateTime& now) {
  QStringList groupIds;
  QStringList studentIds;
  QSet<QString> seenGroups;
  QSet<QString> seenStudents;
  for (const auto& s : schedules) {
    // Owner ids are gathered first so that groups and students are loaded in bulk and not once per
    // schedule. The sets keep the id lists free of repeats.
    if (scheduleEngineHasText(s.groupId)) {
      if (!seenGroups.contains(*s.groupId)) groupIds << *s.groupId;
      seenGroups.insert(*s.groupId);
    } else if (scheduleEngineHasText(s.studentId)) {
      if (!seenStudents.contains(*s.studentId)) studentIds << *s.studentId;
      seenStudents.insert(*s.studentId);
    }
  }
  const auto groups = undeletedOwnersById(db, StudentGroupsTable::instance(), groupIds);
  const auto students = undeletedOwnersById(db, StudentsTable::instance(), studentIds);

  std::vector<BilledSchedule> out;
  QHash<QString, std::shared_ptr<const ScheduleLiveBilling>> privateByStudent;
  for (const auto& s : schedules) {
    const bool hasGroup = scheduleEngineHasText(s.groupId);
    const bool hasStudent = scheduleEngineHasText(s.studentId);
    // A schedule must have exactly one owner. One with both a group and a student, or with
    // neither, is left out and produces no lessons.
    if (hasGroup == hasStudent) continue;
    if (hasGroup) {
      const auto found = groups.constFind(*s.groupId);
      // The group is deleted or unknown: its schedule is skipped without an error.
      if (found == groups.constEnd()) continue;
      auto billing = std::make_shared<ScheduleLiveBilling>();
      billing->sessionPrice = found->sessionPrice;
      billing->currency = found->currency;
      billing->billingType = found->paymentType;
      billing->cycleTarget = found->sessionsPerBillingCycle;
      // Without a start date the creation time serves. Midnight of that day is used, so a group
      // created at 14:00 can have a lesson at 10:00 the same day.
      const QDateTime anchorSource = found->groupStartDate.value_or(found->createdAt);
      billing->anchor = localWallClockAt(anchorSource.date(), QTime(0, 0));
      billing->isGroup = true;
      out.push_back({s, billing});
      continue;
    }
    const auto student = students.constFind(*s.studentId);
    if (student == students.constEnd()) continue;
    // A reference into the cache: the first slot of a student finds a null pointer and fills it,
    // and later slots reuse it without repeating the price lookup.
    auto& shared = privateByStudent[student->id];
    if (!shared) {
      auto billing = std::make_shared<ScheduleLiveBilling>();
      billing->sessionPrice = student->sessionPrice;
      billing->currency = student->currency;
      billing->billingType = student->paymentType;
      billing->cycleTarget = student->sessionsPerBillingCycle;
      // Unlike a group's anchor, this keeps its time of day and can be unset, in which case the
      // slot's own start is the sole lower limit.
      billing->anchor = student->startDate;
      billing->effectiveAt = student->billingConfigEffectiveAt;
      billing->previousModel =
          PrivateBillingModelTimeline::pendingPreviousModel(student->billingConfigEffectiveAt, now, student->paymentType);
      // Dereferencing the effective date below relies on a previous model being reported just when
      // that date is set. Keep that in mind when changing the timeline.
      if (billing->previousModel) {
        billing->previousPrice = db.dao<SessionDao>().lastPrivateLessonPrice(
            student->id, *student->billingConfigEffectiveAt, *billing->previousModel);
      }
      shared = billing;
    }
    out.push_back({s, shared});
  }
  return out;
}

// Narrows the requested window to the life of the slot and its owner, then appends the dates to
// the list. The list keeps pointers into the schedule passed in, so callers must pass a stored
// element and not a temporary.
void expectScheduleOccurrences(const BilledSchedule& billed, QDateTime from, QDateTime to,
                               const QSet<QString>& exceptions, std::vector<ScheduleOccurrence>& out) {
  const RecurringScheduleData& s = billed.schedule;
  const ScheduleLiveBilling& b = *billed.billing;
  // The window never reaches before the slot's or the owner's start.
  if (from < s.startsOn) from = s.startsOn;
  if (b.anchor) {
    if (b.isGroup) {
      // A group's window opens at the beginning of a day: asked from 10 May 15:00 with an anchor
      // of 1 May, it starts at 10 May 00:00.
      const QDateTime fromDay = localWallClockAt(from.date(), QTime(0, 0));
      from = std::max(fromDay, *b.anchor);
    } else if (from < *b.anchor) {
      from = *b.anchor;
    }
  }
  // The end of a retired slot shortens the window, so no lesson is expected after it.
  if (s.endsOn && *s.endsOn < to) to = *s.endsOn;
  // An empty window arises when the slot ended before the range or starts after it. Equal ends are
  // still expanded.
  if (from > to) return;
  // Starts from midnight of the first day, for private lessons too, so a lesson from earlier that
  // day can be expected even if the window opens later.
  const QList<QDateTime> dates =
      ScheduleOccurrenceCalculator::between(exceptions, localWallClockAt(from.date(), QTime(0, 0)), s, to);
  for (const QDateTime& at : dates) {
    // Compares days and not times, so a lesson on the group's first day counts whatever its hour.
    if (b.isGroup && b.anchor && at.date() < b.anchor->date()) continue;
    // The id is computed once the slot is known to be free.
    out.push_back({&s, at, billed.billing, QString()});
  }
}

/// The occurrences that have no row yet, inserted; the existence check
/// runs in the caller's transaction.
std::vector<ScheduleOccurrence> insertMissingOccurrences(DatabaseConnection& db,
                                                         const std::vector<ScheduleOccurrence>& occurrences) {
  QStringList scheduleIds;
  QSet<QString> seenSchedules;
  // Requires a non-empty list. Both calls in materialize meet this: the batch is checked
  // beforehand, and a per-schedule part holds at least one occurrence.
  QDateTime earliest = occurrences.front().at;
  QDateTime latest = occurrences.front().at;
  for (const auto& o : occurrences) {
    if (!seenSchedules.contains(o.schedule->id)) scheduleIds << o.schedule->id;
    seenSchedules.insert(o.schedule->id);
    earliest = std::min(earliest, o.at);
    latest = std::max(latest, o.at);
  }
  // The query below does not filter on is_deleted or status, so a lesson that was deleted or
  // paused still occupies its instant and is not generated again.
  QSet<QString> occupied;
  occupied.reserve(occurrences.size());
  forEachScheduleEngineChunk(scheduleIds, [&](const QStringList& chunk) {
    SqlArgs args;
    appendTextArgs(args, chunk);
    // The two bounds follow the ids because the placeholders of the IN list come first in the
    // statement.
    args.emplace_back(earliest);
    args.emplace_back(latest);
    db.forEachRow(QStringLiteral("SELECT recurring_schedule_id, scheduled_at FROM sessions WHERE "
                                 "recurring_schedule_id IN (%1) AND scheduled_at BETWEEN ? AND ?")
                      .arg(sqlPlaceholders(chunk.size())),
                  args, [&](const RowReader& r) {
                    // Rows hold whole seconds since the epoch.
                    occupied.insert(r.get<QString>(0) + QLatin1Char('@') +
                                    QString::number(r.get<qint64>(1) * 1000));
                  });
  });
  // Only the occurrences whose slot is free can still be taken by id.
  std::vector<ScheduleOccurrence> unoccupied;
  QStringList occurrenceIds;
  for (const auto& o : occurrences) {
    if (occupied.contains(ScheduleEngine::occupancyKey(o.schedule->id, o.at))) continue;
    ScheduleOccurrence candidate = o;
    // Computing the id after the first check spares the work for occupied instants, which on a
    // repeated run are usually nearly all.
    candidate.id = ScheduledSessionFactory::occurrenceId(o.schedule->id, o.at);
    occurrenceIds << candidate.id;
    unoccupied.push_back(std::move(candidate));
  }
  // Second check, now by id. It catches a row whose scheduled time no longer matches: a lesson
  // moved from Monday to Tuesday leaves Monday's instant free but still holds Monday's id.
  QSet<QString> taken;
  taken.reserve(unoccupied.size());
  forEachScheduleEngineChunk(occurrenceIds, [&](const QStringList& chunk) {
    SqlArgs args;
    appendTextArgs(args, chunk);
    db.forEachRow(
        QStringLiteral("SELECT id FROM sessions WHERE id IN (%1)").arg(sqlPlaceholders(chunk.size())), args,
        [&](const RowReader& r) { taken.insert(r.get<QString>(0)); });
  });
  std::vector<ScheduleOccurrence> kept;
  QSet<QString> keptIds;
  keptIds.reserve(occurrences.size());
  for (const auto& o : unoccupied) {
    // Also removes repeats within this batch, so one id is neither inserted nor counted twice.
    if (taken.contains(o.id) || keptIds.contains(o.id)) continue;
    keptIds.insert(o.id);
    kept.push_back(o);
  }
  for (const auto& o : kept) {
    // Billing is picked by each lesson's own time, so one batch can hold lessons on either side of
    // a billing change.
    db.insert(SessionsTable::instance(),
              ScheduledSessionFactory::build(o.billing->snapshotAt(o.at), o.id, *o.schedule, o.at),
              InsertMode::insertOrIgnore);
  }
  return kept;
}

}  // namespace

// Works in stages that fail separately: expansion and the insert fallback are caught per schedule
// and the round cap per owner, while errors in loading or in queuing reach the caller. The window
// is used as given; ensureMaterialized is the entry that clamps it.
MaterializationResult ScheduleEngine::materialize(const QDateTime& from, const QDateTime& to,
                                                  const std::optional<QString>& groupId,
                                                  const std::optional<QString>& studentId) {
  DatabaseConnection& db = *deps_.db;
  const std::vector<RecurringScheduleData> rows =
      db.dao<RecurringSchedulesDao>().getActiveSchedulesOverlapping(from, to, groupId, studentId);
  if (rows.empty()) return {};
  const std::vector<BilledSchedule> billedSchedules = resolveScheduleLiveBilling(db, rows, now());
  QStringList ids;
  for (const auto& b : billedSchedules) ids << b.schedule.id;
  const QHash<QString, QSet<QString>> exceptions = db.dao<ScheduleExceptionsDao>().getExceptionDatesForSchedules(ids);

  // Holds pointers into billedSchedules, which therefore stays untouched until the method returns.
  std::vector<ScheduleOccurrence> expected;
  for (const auto& billed : billedSchedules) {
    // A schedule that cannot be expanded is logged and passed over, so one bad row does not stop
    // the lessons of the others.
    try {
      expectScheduleOccurrences(billed, from, to, exceptions.value(billed.schedule.id), expected);
    } catch (const std::exception& e) {
      logLine(QStringLiteral("ScheduleEngine: failed to expand schedule ") + billed.schedule.id + QStringLiteral(": ") +
              QString::fromUtf8(e.what()));
    }
  }
  if (expected.empty()) return {};

  std::vector<ScheduleOccurrence> inserted;
  try {
    // The check for existing rows and the inserts share a transaction, so the check still holds
    // when the rows are written.
    inserted = db.transaction([&] { return insertMissingOccurrences(db, expected); });
  } catch (const std::exception& e) {
    logLine(QStringLiteral("ScheduleEngine: batched insert failed, retrying per rule: ") + QString::fromUtf8(e.what()));
    // The hash has no stable order, so this list keeps the schedules in the order they were first
    // seen.
    QStringList order;
    QHash<QString, std::vector<ScheduleOccurrence>> bySchedule;
    for (const auto& o : expected) {
      if (!bySchedule.contains(o.schedule->id)) order << o.schedule->id;
      bySchedule[o.schedule->id].push_back(o);
    }
    for (const QString& scheduleId : order) {
      try {
        // Each schedule gets its own transaction, so one that fails again loses just its own
        // lessons. Existing rows are checked anew, and nothing from the failed batch is in the
        // inserted list.
        const auto part = db.transaction([&] { return insertMissingOccurrences(db, bySchedule[scheduleId]); });
        inserted.insert(inserted.end(), part.begin(), part.end());
      } catch (const std::exception& each) {
        logLine(QStringLiteral("ScheduleEngine: failed to generate sessions for schedule ") + scheduleId +
                QStringLiteral(": ") + QString::fromUtf8(each.what()));
      }
    }
  }

  // Round cap: lessons beyond a full manual-renew round are paused at once.
  std::vector<ScheduleOccurrence> capped = inserted;
  if (deps_.rounds != nullptr && !inserted.empty()) {
    // Each affected owner is checked once, even if many of its lessons were inserted. Lessons on
    // other billing types have no round to exceed.
    QSet<QString> paused;
    QList<std::pair<std::optional<QString>, std::optional<QString>>> owners;
    for (const auto& o : inserted) {
      if (o.billing->billingType != kScheduleEngineSpecificSessions) continue;
      const std::pair owner{o.schedule->groupId, o.schedule->studentId};
      if (!owners.contains(owner)) owners << owner;
    }
    for (const auto& [group, student] : owners) {
      try {
        // Exactly one of the two arguments is given, following the owner of the schedule. The
        // returned ids are the lessons to leave out below.
        const QSet<QString> ids = scheduleEngineHasText(group) ? deps_.rounds->enforce(group, std::nullopt)
                                                               : deps_.rounds->enforce(std::nullopt, student);
        paused.unite(ids);
      } catch (const std::exception& e) {
        // A failed cap is logged and does not undo the inserts; that owner's new lessons then go
        // on as if they were within the round.
        logLine(QStringLiteral("ScheduleEngine: cycle round cap failed: ") + QString::fromUtf8(e.what()));
      }
    }
    if (!paused.isEmpty()) {
      capped.clear();
      for (const auto& o : inserted)
        if (!paused.contains(o.id)) capped.push_back(o);
    }
  }

  if (!capped.empty()) {
    // Queuing waits until the cap has run, so lessons paused by it get no outbox row in this step.
    // The inserts have already been committed by then.
    const bool queued = db.transaction([&] {
      bool any = false;
      auto& outbox = db.dao<WorkspaceOutboxDao>();
      for (const auto& o : capped) {
        if (!scheduleEngineHasText(o.schedule->workspaceId)) continue;
        outbox.enqueue(o.id, QStringLiteral("sessions"), o.schedule->workspaceId);
        any = true;
      }
      return any;
    });
    // Requested after the transaction, so the sync finds the queued rows.
    if (queued && deps_.sync != nullptr) deps_.sync->syncNow();
    const QDateTime current = now();
    if (deps_.notifications != nullptr) {
      for (const auto& o : capped) {
        // Lessons far from now get no reminder in this run: one 70 hours ahead is passed on, one
        // 80 hours ahead is not. The same reach applies to the past.
        if (std::abs(current.secsTo(o.at)) > kReminderReachSecs) continue;
        Session reminder;
        reminder.id = o.id;
        reminder.studentId = o.schedule->studentId;
        reminder.groupId = o.schedule->groupId;
        reminder.scheduledAt = o.at;
        reminder.durationMinutes = int(o.schedule->durationMinutes);
        reminder.currency = QStringLiteral("EGP");
        deps_.notifications->reconcile(reminder);
      }
    }
  }
  // Created counts what survived the cap, and the middle number is the remainder. With 10
  // expected, 4 inserted and 1 of them paused, the result is 10, 7 and 3, so "existing" also
  // includes paused and failed lessons.
  const int created = int(capped.size());
  return {int(expected.size()), int(expected.size()) - created, created};
}

// Pulls the window inside the policy: nothing before the current month and nothing past the
// ceiling. A range wholly outside ends up reversed and returns zero counts without touching the
// database.
MaterializationResult ScheduleEngine::ensureMaterialized(const QDateTime& from, const QDateTime& to,
                                                         const std::optional<QString>& groupId,
                                                         const std::optional<QString>& studentId) {
  const QDateTime current = now();
  const QDateTime monthStart = MaterializationPolicy::monthRange(current).first;
  const QDateTime clampedFrom = from < monthStart ? monthStart : from;
  const QDateTime ceiling = MaterializationPolicy::ceiling(current);
  const QDateTime clampedTo = to > ceiling ? ceiling : to;
  if (clampedTo < clampedFrom) return {};
  return materialize(clampedFrom, clampedTo, groupId, studentId);
}

MaterializationResult ScheduleEngine::materializeRollingHorizonNow() {
  const QDateTime current = now();
  return ensureMaterialized(current, MaterializationPolicy::horizonEnd(current));
}

MaterializationResult ScheduleEngine::generateSessionsForRangeNow(const QDateTime& start, const QDateTime& end) {
  // Reversed ranges are an error here, whereas ensureMaterialized answers them with zeros. The
  // range is not clamped, so callers can reach past the policy's limits.
  if (end < start) throw std::invalid_argument("Invalid argument (end): Must not be before start");
  return materialize(start, end, std::nullopt, std::nullopt);
}

void ScheduleEngine::generateSessionsForMonth() {
  const QDateTime current = now();
  // Last day of next month: on 31 January this goes from 1 January to 1 March and one day back, to
  // the end of February. Counting from the 1st avoids shortened month lengths.
  const QDate lastOfNext = QDate(current.date().year(), current.date().month(), 1).addMonths(2).addDays(-1);
  (void)generateSessionsForRangeNow(current, localWallClockAt(lastOfNext, QTime(23, 59, 59)));
}

// Moves a private student's open lessons from the given time on to the student's present model,
// price and currency. Lessons already on that model are not selected, so a change of price alone
// does not reach them.
int ScheduleEngine::applyPrivateBillingModelFrom(const QString& studentId, const QDateTime& effectiveAt) {
  DatabaseConnection& db = *deps_.db;
  const std::optional<StudentData> student = db.selectFirst(
      StudentsTable::instance(), "SELECT * FROM students WHERE id = ? AND is_deleted = 0", {studentId});
  if (!student) return 0;
  std::vector<std::pair<QString, std::optional<QString>>> lessons;
  // Null needs its own test because "<>" against null is not true in SQL, which would leave
  // lessons without a billing type behind.
  db.forEachRow("SELECT id, workspace_id FROM sessions WHERE student_id = ? AND group_id IS NULL AND is_deleted = 0 "
                "AND status = 'scheduled' AND scheduled_at >= ? AND (billing_type IS NULL OR billing_type <> ?)",
                {studentId, effectiveAt, student->paymentType},
                [&](const RowReader& r) { lessons.emplace_back(r.get<QString>(0), r.get<std::optional<QString>>(1)); });
  bool anyWorkspace = false;
  // The matches were collected beforehand, so these updates do not alter the query that found
  // them.
  for (const auto& [id, workspace] : lessons) {
    db.execute("UPDATE sessions SET billing_type = ?, session_price = ?, currency = ?, updated_at = ? WHERE id = ?",
               {student->paymentType, student->sessionPrice, student->currency, now(), id});
    if (scheduleEngineHasText(workspace)) {
      db.dao<WorkspaceOutboxDao>().enqueue(id, QStringLiteral("sessions"), workspace);
      anyWorkspace = true;
    }
  }
  if (anyWorkspace && deps_.sync != nullptr) deps_.sync->syncNow();
  // Counts each lesson selected, including those without a workspace that were not queued.
  return int(lessons.size());
}

void ScheduleEngine::retireStudentSchedules(const QString& studentId) {
  // Reminders are cancelled once the transaction has returned; if it throws, the lessons and their
  // reminders both remain.
  const QStringList removed = deps_.db->transaction([&] { return retireStudentScheduleRows(studentId); });
  cancelLessonReminders(removed);
}

// The database half of retiring a student, for callers that have more to write in the same
// transaction. They must pass the returned ids to cancelLessonReminders after their commit,
// because no reminder is touched here. Its own transaction runs nested when called from
// retireStudentSchedules.
QStringList ScheduleEngine::retireStudentScheduleRows(const QString& studentId) {
  DatabaseConnection& db = *deps_.db;
  return db.transaction([&] {
    // Rule, lessons and outbox change together, so an inactive schedule with its future lessons
    // still in place is not committed.
    deps_.writes->deactivateForStudent(studentId);
    QStringList ids = db.dao<SessionDao>().deleteFutureUncompletedSessionsForStudent(studentId);
    queueLessonsForWorkspaceSync(db, ids);
    return ids;
  });
}

void ScheduleEngine::cancelLessonReminders(const QStringList& sessionIds) {
  if (deps_.notifications != nullptr)
    for (const QString& id : sessionIds) deps_.notifications->cancel(id);
}

void ScheduleEngine::stopRecurringSchedule(const QString& scheduleId) {
  DatabaseConnection& db = *deps_.db;
  // The same instant ends the schedule and marks where its lessons start to be removed, so no
  // lesson falls between the two.
  const QDateTime current = now();
  const QStringList removed = db.transaction([&] {
    deps_.writes->retire(scheduleId, current);
    QStringList ids = db.dao<SessionDao>().deleteFutureUncompletedSessionsForSchedule(scheduleId, current);
    queueLessonsForWorkspaceSync(db, ids);
    return ids;
  });
  if (deps_.notifications != nullptr)
    for (const QString& id : removed) deps_.notifications->cancel(id);
}

// Catches up for students who were deleted while their schedules or future lessons stayed. It goes
// through every deleted student on each run, and those with nothing left add no ids.
void ScheduleEngine::repairOrphanPrivateSchedulesNow() {
  DatabaseConnection& db = *deps_.db;
  QStringList deleted;
  db.forEachRow("SELECT id FROM students WHERE is_deleted = 1", {},
                [&](const RowReader& r) { deleted << r.get<QString>(0); });
  if (deleted.isEmpty()) return;
  // One transaction covers all the students, so an error at one of them undoes the whole repair
  // and no reminder is cancelled.
  const QStringList removed = db.transaction([&] {
    QStringList ids;
    for (const QString& studentId : deleted) {
      deps_.writes->deactivateForStudent(studentId);
      ids << db.dao<SessionDao>().deleteFutureUncompletedSessionsForStudent(studentId);
    }
    queueLessonsForWorkspaceSync(db, ids);
    return ids;
  });
  if (deps_.notifications != nullptr)
    for (const QString& id : removed) deps_.notifications->cancel(id);
}

// The work runs on the calling thread before the future is returned. Errors, the reversed range
// included, travel in the future and are not thrown at the caller.
QFuture<void> ScheduleEngine::generateSessionsForRange(const QDateTime& start, const QDateTime& end) {
  try {
    (void)generateSessionsForRangeNow(start, end);
    return readyFuture();
  } catch (...) {
    return failedFuture(std::current_exception());
  }
}

QFuture<MaterializationCounts> ScheduleEngine::materializeRollingHorizon() {
  try {
    const MaterializationResult r = materializeRollingHorizonNow();
    // Passes on created and existing, in that order, and drops the expected count.
    return readyFuture(MaterializationCounts{r.created, r.existing});
  } catch (...) {
    return failedFuture<MaterializationCounts>(std::current_exception());
  }
}

// Runs in place like the other future-returning methods: the repair has finished or failed by the
// time the caller gets the future.
QFuture<void> ScheduleEngine::repairOrphanPrivateSchedules() {
  try {
    repairOrphanPrivateSchedulesNow();
    return readyFuture();
  } catch (...) {
    return failedFuture(std::current_exception());
  }
}

}  // namespace quorvi
