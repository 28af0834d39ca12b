/*
 * Repairs lessons that the diagnostics found one day early, by moving them to the expected start
 * or soft-deleting them when that start is already occupied. The row changes and the call that
 * queues them for sync share one transaction; reminders and the backup mark follow after it.
 * repairNow diagnoses and applies in one go, while repair can leave the diagnosis to the read
 * worker and apply the report in the callback. Time may pass between the two steps, so apply reads
 * each lesson again before it writes.
 */
#include "features/schedule/data/services/schedule_occurrence_dst_repair_service.h"

#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/database/row_reader.h"
#include "core/di/async_support.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/data/services/schedule_occurrence_diagnostics.h"
#include "core/workspace_sync/session_outbox_queue.h"

#include <QPromise>
#include <QStringList>

#include <vector>

namespace quorvi {

namespace {

// Values read back inside the transaction and kept for the reminder work that follows it.
struct DstMovedLesson {
  QString id;
  std::optional<QString> studentId;
  std::optional<QString> groupId;
  QDateTime scheduledAt;
  std::optional<qint64> durationMinutes;
};

}  // namespace

ScheduleOccurrenceDstRepairService::ScheduleOccurrenceDstRepairService(Dependencies deps) : deps_(std::move(deps)) {
  // Calling an empty std::function throws, so a caller that passes none gets the system time.
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
}

ScheduleOccurrenceDstRepairService::~ScheduleOccurrenceDstRepairService() = default;

ScheduleOccurrenceDstRepairResult ScheduleOccurrenceDstRepairService::repairNow() {
  return apply(ScheduleOccurrenceDiagnostics(*deps_.db).run());
}

ScheduleOccurrenceDstRepairResult ScheduleOccurrenceDstRepairService::apply(const OccurrenceDiagnosticReport& report) {
  DatabaseConnection& db = *deps_.db;
  // These pointers refer into the report, which must outlive this call's use of them.
  std::vector<const MisalignedOccurrence*> safe;
  for (const MisalignedOccurrence& o : report.occurrences)
    if (o.safeToRepair()) safe.push_back(&o);

  QStringList retired;
  std::vector<DstMovedLesson> moved;
  if (!safe.empty()) {
    db.transaction([&] {
      for (const MisalignedOccurrence* o : safe) {
        // safeToRepair does not look at expectedAt, which is dereferenced below.
        if (!o->expectedAt) continue;
        // The teacher may have changed the lesson since the diagnosis.
        bool unchanged = false;
        // A row that has vanished yields no callback, so the flag stays false and the lesson is
        // skipped, just like one that was deleted, rescheduled or given another status.
        db.forEachRow("SELECT is_deleted, status, scheduled_at FROM sessions WHERE id = ?", {o->sessionId},
                      [&](const RowReader& r) {
                        unchanged = !r.get<bool>(0) && r.get<QString>(1) == u"scheduled" &&
                                    r.get<QDateTime>(2) == o->scheduledAt;
                      });
        if (!unchanged) continue;
        const QDateTime now = deps_.clock();
        // Deleted rows count as well, since the query does not filter them out. For a Sunday 18:00
        // slot with a lesson on Saturday, any row of that slot at Sunday 18:00 means the Saturday
        // lesson is retired; otherwise it moves to Sunday.
        const bool slotTaken =
            db.scalar("SELECT 1 FROM sessions WHERE recurring_schedule_id = ? AND scheduled_at = ? LIMIT 1",
                      {o->scheduleId, *o->expectedAt})
                .has_value();
        if (slotTaken) {
          db.execute("UPDATE sessions SET is_deleted = 1, deleted_at = ?, updated_at = ?, is_synced = 0 WHERE id = ?",
                     {now, now, o->sessionId});
        } else {
          // The id stays the one derived from the wrong start, so references to the lesson still
          // hold. Its weekday and clock time now match the slot, so a later diagnosis passes it
          // over.
          db.execute("UPDATE sessions SET scheduled_at = ?, updated_at = ?, is_synced = 0 WHERE id = ?",
                     {*o->expectedAt, now, o->sessionId});
        }
        // The stored row decides which list the lesson joins, so the reminders follow what was
        // written.
        db.forEachRow("SELECT is_deleted, student_id, group_id, scheduled_at, duration_minutes FROM sessions "
                      "WHERE id = ?",
                      {o->sessionId}, [&](const RowReader& r) {
                        if (r.get<bool>(0)) {
                          retired << o->sessionId;
                        } else {
                          moved.push_back({o->sessionId, r.get<std::optional<QString>>(1),
                                           r.get<std::optional<QString>>(2), r.get<QDateTime>(3),
                                           r.get<std::optional<qint64>>(4)});
                        }
                      });
      }
      QStringList changed = retired;
      for (const DstMovedLesson& m : moved) changed << m.id;
      // Called inside the transaction so that what it writes through db is kept or rolled back
      // together with the lesson changes.
      queueLessonsForWorkspaceSync(db, changed);
    });
  }

  // Reminders lie outside the database and could not be rolled back with it, so they wait until
  // the transaction is over.
  if (deps_.notifications != nullptr) {
    for (const QString& id : retired) deps_.notifications->cancel(id);
    for (const DstMovedLesson& m : moved) {
      // Filled from the few columns read back; currency, type and the recurring flag are fixed
      // values, not the row's own. The object goes to the scheduler and is not stored here.
      Session s;
      s.id = m.id;
      s.studentId = m.studentId;
      s.groupId = m.groupId;
      s.scheduledAt = m.scheduledAt;
      // A null duration leaves the default of Session in place.
      if (m.durationMinutes) s.durationMinutes = int(*m.durationMinutes);
      s.status = QStringLiteral("scheduled");
      s.currency = QStringLiteral("EGP");
      s.sessionType = QStringLiteral("regular");
      s.isRecurring = false;
      deps_.notifications->reconcile(s);
    }
  }
  // Lessons skipped by the second look appear in no count: five shifted, two protected and one
  // changed since give two repaired and two protected.
  ScheduleOccurrenceDstRepairResult result{int(retired.size()), int(moved.size()), report.protectedTotal()};
  if ((result.retiredCount > 0 || result.movedCount > 0) && deps_.cloudBackup != nullptr)
    deps_.cloudBackup->markDirty();
  return result;
}

QFuture<DstRepairCounts> ScheduleOccurrenceDstRepairService::repair() {
  const auto counted = [](const ScheduleOccurrenceDstRepairResult& r) {
    return DstRepairCounts{r.retiredCount, r.movedCount, r.protectedCount};
  };
  // Without a read worker everything runs before the return, and an exception still reaches the
  // caller through the future.
  if (!deps_.reads) {
    try {
      return readyFuture(counted(repairNow()));
    } catch (...) {
      return failedFuture<DstRepairCounts>(std::current_exception());
    }
  }
  // QPromise can be moved but not copied; the shared pointer lets the callback that holds it be
  // copied.
  auto promise = std::make_shared<QPromise<DstRepairCounts>>();
  promise->start();
  QFuture<DstRepairCounts> future = promise->future();
  // The callback captures a raw this, so it must test this token before it touches any member.
  std::weak_ptr<bool> alive = alive_;
  // The diagnosis uses the connection handed to it and captures nothing of the service, so it does
  // not depend on the service's lifetime.
  deps_.reads->post<OccurrenceDiagnosticReport>(
      [](DatabaseConnection& db) -> Result<OccurrenceDiagnosticReport> {
        return ScheduleOccurrenceDiagnostics(db).run();
      },
      [this, alive, promise, counted](Result<OccurrenceDiagnosticReport> report) {
        try {
          if (alive.expired()) throw std::runtime_error("the account closed before the repair");
          if (!report) throw std::runtime_error(report.error().message().toStdString());
          promise->addResult(counted(apply(*report)));
        } catch (...) {
          promise->setException(std::current_exception());
        }
        // Reached on success and failure alike, so whoever waits on the future is released.
        promise->finish();
      });
  return future;
}

}  // namespace quorvi
