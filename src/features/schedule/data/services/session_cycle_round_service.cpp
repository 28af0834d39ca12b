/*
 * Decides which sessions rows fit an owner's round and flips rows between live and paused to
 * match. Each public operation loads the owner through resolveOwner and changes nothing when that
 * finds no round. renew and onSettingsSaved only move the stored round start, then leave pausing
 * and resuming to enforce, which reads the owner again and so has to run after the write. The
 * paused_by_cycle_round flag tells a paused lesson from one deleted for another reason, and only
 * flagged rows are ever brought back.
 */
#include "features/schedule/data/services/session_cycle_round_service.h"

#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/database/sql_lists.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "core/workspace_sync/session_outbox_queue.h"

#include <algorithm>
#include <stdexcept>

namespace quorvi {

// The billing settings of one student or group, read from either table into the same shape.
struct SessionCycleRoundService::Owner {
  bool isGroup = false;
  QString id;
  int roundSize = 0;
  bool autoRenew = true;
  std::optional<QDateTime> roundStartsAt;
  std::optional<QDateTime> effectiveAt;
  std::optional<QDateTime> startDate;

  // Earliest moment from which lessons count: the billing settings' effective date, else the
  // owner's start date, else 1 January 2000, so the lesson query has a lower bound even when both
  // are null.
  [[nodiscard]] QDateTime base() const {
    return effectiveAt.value_or(startDate.value_or(QDate(2000, 1, 1).startOfDay()));
  }
  // A stored round start wins; it is null until a renewal or the switch to manual renewal writes
  // one.
  [[nodiscard]] QDateTime roundStart() const { return roundStartsAt.value_or(base()); }
};

// A sessions row reduced to what the round arithmetic needs.
struct SessionCycleRoundService::Lesson {
  QString id;
  QDateTime scheduledAt;
  QString status;
  bool paused = false;
  // True only for a still scheduled lesson that came from a weekly slot and, for a group, has no
  // attendance recorded.
  bool pausable = false;
};

namespace {

void requireOneRoundOwner(const std::optional<QString>& groupId, const std::optional<QString>& studentId) {
  if (groupId.has_value() == studentId.has_value())
    throw std::invalid_argument("Exactly one of groupId or studentId is required.");
}

// A lesson uses up a place once its status has changed or its time has passed; a scheduled lesson
// starting exactly now is not yet consumed.
bool roundLessonConsumed(const QString& status, const QDateTime& at, const QDateTime& now) {
  return status != u"scheduled" || at < now;
}

}  // namespace

SessionCycleRoundService::SessionCycleRoundService(Dependencies deps) : deps_(std::move(deps)) {}

std::optional<SessionCycleRoundService::Owner> SessionCycleRoundService::resolveOwner(
    const std::optional<QString>& groupId, const std::optional<QString>& studentId) {
  requireOneRoundOwner(groupId, studentId);
  const bool isGroup = groupId.has_value();
  // Both queries list their columns in the same order, because the row callback reads them by
  // index.
  const QString sql =
      isGroup ? QStringLiteral("SELECT payment_type, sessions_per_billing_cycle, auto_renew_session_cycle, "
                               "session_cycle_round_starts_at, billing_config_effective_at, group_start_date "
                               "FROM student_groups WHERE id = ? AND is_deleted = 0")
              : QStringLiteral("SELECT payment_type, sessions_per_billing_cycle, auto_renew_session_cycle, "
                               "session_cycle_round_starts_at, billing_config_effective_at, start_date "
                               "FROM students WHERE id = ? AND is_deleted = 0");
  std::optional<Owner> owner;
  const QString id = isGroup ? *groupId : *studentId;
  deps_.db->forEachRow(sql, {id}, [&](const RowReader& r) {
    const std::optional<qint64> size = r.get<std::optional<qint64>>(1);
    // Leaves the owner empty, which callers take as "no round". The size must be positive, since
    // currentRoundStart divides by it.
    if (r.get<QString>(0) != u"specific_sessions" || !size || *size <= 0) return;
    owner = Owner{isGroup,
                  id,
                  int(*size),
                  r.get<bool>(2),
                  r.get<std::optional<QDateTime>>(3),
                  r.get<std::optional<QDateTime>>(4),
                  r.get<std::optional<QDateTime>>(5)};
  });
  return owner;
}

std::vector<SessionCycleRoundService::Lesson> SessionCycleRoundService::lessons(const Owner& owner, bool paused,
                                                                                const QDateTime& from) {
  // The other id must be null, so a row carrying both a student and a group belongs to neither
  // timeline.
  const QString ownerSql = owner.isGroup ? QStringLiteral("s.group_id = ? AND s.student_id IS NULL")
                                         : QStringLiteral("s.student_id = ? AND s.group_id IS NULL");
  // Cancelled lessons take no place in the round, while completed or otherwise changed ones do.
  const QString stateSql = paused ? QStringLiteral("s.is_deleted = 1 AND s.paused_by_cycle_round = 1")
                                  : QStringLiteral("s.is_deleted = 0 AND s.status <> 'cancelled'");
  // The id breaks ties between lessons at the same time, so the same rows come back in the same
  // order on each call.
  const QString sql = QStringLiteral(
                          "SELECT s.id, s.scheduled_at, s.status, s.recurring_schedule_id IS NOT NULL, "
                          "EXISTS (SELECT 1 FROM group_session_attendance a WHERE a.session_id = s.id AND "
                          "a.is_deleted = 0) FROM sessions s WHERE %1 AND %2 AND s.scheduled_at >= ? "
                          "ORDER BY s.scheduled_at ASC, s.id ASC")
                          .arg(ownerSql, stateSql);
  std::vector<Lesson> out;
  deps_.db->forEachRow(sql, {owner.id, from}, [&](const RowReader& r) {
    Lesson l{r.get<QString>(0), r.get<QDateTime>(1), r.get<QString>(2), paused, false};
    const bool attended = owner.isGroup && r.get<bool>(4);
    l.pausable = l.status == u"scheduled" && r.get<bool>(3) && !attended;
    out.push_back(l);
  });
  return out;
}

// Soft-deletes or restores the given lessons. enforce calls it inside its transaction, so the
// updates of all chunks belong together.
void SessionCycleRoundService::setPaused(const QStringList& ids, bool paused) {
  if (ids.isEmpty()) return;
  const QDateTime current = now();
  // Limits how many values one statement binds: 1200 ids go out as 500, 500 and 200.
  for (qsizetype from = 0; from < ids.size(); from += 500) {
    const QStringList chunk = ids.mid(from, 500);
    SqlArgs args;
    // The arguments must follow the placeholders: pausing binds deleted_at and updated_at,
    // resuming only updated_at, and the ids come last in both.
    if (paused) {
      args = {current, current};
    } else {
      args = {current};
    }
    appendTextArgs(args, chunk);
    const QString set = paused ? QStringLiteral("is_deleted = 1, deleted_at = ?, paused_by_cycle_round = 1, "
                                                "updated_at = ?, is_synced = 0")
                               : QStringLiteral("is_deleted = 0, deleted_at = NULL, paused_by_cycle_round = 0, "
                                                "updated_at = ?, is_synced = 0");
    deps_.db->execute(
        QStringLiteral("UPDATE sessions SET %1 WHERE id IN (%2)").arg(set, sqlPlaceholders(chunk.size())), args);
  }
  queueLessonsForWorkspaceSync(*deps_.db, ids);
}

// Safe to repeat in the sense that a second run over unchanged rows finds nothing more to flip;
// the result names only lessons paused by this call, not those paused earlier.
QSet<QString> SessionCycleRoundService::enforce(const std::optional<QString>& groupId,
                                                const std::optional<QString>& studentId) {
  const std::optional<Owner> owner = resolveOwner(groupId, studentId);
  if (!owner) return {};
  const QDateTime current = now();
  const QStringList pausedNow = deps_.db->transaction([&] {
    QStringList resume;
    QStringList pause;
    // With automatic renewal there is no limit, so upcoming paused lessons all return; those whose
    // time has passed stay paused.
    if (owner->autoRenew) {
      for (const Lesson& l : lessons(*owner, true, current)) resume << l.id;
    } else {
      const QDateTime start = owner->roundStart();
      std::vector<Lesson> timeline = lessons(*owner, false, start);
      // Paused lessons already in the past are left out, as reviving them would fill places with
      // lessons that never showed on the calendar.
      const std::vector<Lesson> paused = lessons(*owner, true, std::max(current, start));
      timeline.insert(timeline.end(), paused.begin(), paused.end());
      // Live lessons were put in first and the sort is stable, so at equal times the live lesson
      // takes the place before the paused one.
      std::stable_sort(timeline.begin(), timeline.end(),
                       [](const Lesson& a, const Lesson& b) { return a.scheduledAt < b.scheduledAt; });
      int counted = 0;
      for (const Lesson& l : timeline) {
        // With a size of 3 and the timeline live, live, paused, live, the third lesson is resumed
        // and the fourth is paused, provided it is pausable.
        if (counted < owner->roundSize) {
          if (l.paused) resume << l.id;
          ++counted;
        } else if (!l.paused && l.pausable) {
          pause << l.id;
        }
      }
    }
    setPaused(resume, false);
    setPaused(pause, true);
    return pause;
  });
  // Done after the transaction has returned, so a failed update does not cost a lesson its
  // reminder.
  if (deps_.notifications != nullptr)
    for (const QString& id : pausedNow) deps_.notifications->cancel(id);
  return QSet<QString>(pausedNow.begin(), pausedNow.end());
}

std::optional<SessionCycleRoundStatus> SessionCycleRoundService::status(const std::optional<QString>& groupId,
                                                                        const std::optional<QString>& studentId) {
  const std::optional<Owner> owner = resolveOwner(groupId, studentId);
  if (!owner) return std::nullopt;
  SessionCycleRoundStatus s{owner->roundSize, owner->autoRenew, 0, 0};
  // The counts stay zero under automatic renewal, where no round limits the calendar.
  if (owner->autoRenew) return s;
  const QDateTime current = now();
  const std::vector<Lesson> live = lessons(*owner, false, owner->roundStart());
  for (const Lesson& l : live) {
    // Live lessons beyond the size can exist because some cannot be paused; they are not counted.
    if (s.lessonsInRound == owner->roundSize) break;
    ++s.lessonsInRound;
    if (roundLessonConsumed(l.status, l.scheduledAt, current)) ++s.consumedLessons;
  }
  return s;
}

// Finds where the running round began by dividing the live lessons since base() into blocks of the
// round size.
QDateTime SessionCycleRoundService::currentRoundStart(const Owner& owner) {
  const QDateTime current = now();
  const std::vector<Lesson> live = lessons(owner, false, owner.base());
  const auto consumed = std::count_if(live.begin(), live.end(), [&](const Lesson& l) {
    return roundLessonConsumed(l.status, l.scheduledAt, current);
  });
  // Integer division drops the unfinished block: with a size of 4 and 6 consumed lessons the
  // position is 4, so the fifth lesson opens the round and two of its places are already used.
  const qsizetype position = (consumed / owner.roundSize) * owner.roundSize;
  if (position < qsizetype(live.size())) return live[size_t(position)].scheduledAt;
  // Every block is used up and no further lesson exists, as with 8 consumed out of 8, so the round
  // starts now.
  return current;
}

// An empty value stores NULL, which sends roundStart() back to base().
void SessionCycleRoundService::writeRoundStart(const Owner& owner, const std::optional<QDateTime>& at) {
  deps_.db->execute(owner.isGroup ? "UPDATE student_groups SET session_cycle_round_starts_at = ? WHERE id = ?"
                                  : "UPDATE students SET session_cycle_round_starts_at = ? WHERE id = ?",
                    {at, owner.id});
}

void SessionCycleRoundService::renew(const std::optional<QString>& groupId, const std::optional<QString>& studentId) {
  requireOneRoundOwner(groupId, studentId);
  // The owner row decides whether there is a round at all.
  const std::optional<Owner> owner = resolveOwner(groupId, studentId);
  if (owner) writeRoundStart(*owner, now());
  (void)enforce(groupId, studentId);
}

void SessionCycleRoundService::onSettingsSaved(bool previousAutoRenew, const std::optional<QString>& groupId,
                                               const std::optional<QString>& studentId) {
  const std::optional<Owner> owner = resolveOwner(groupId, studentId);
  if (!owner) return;
  // Only the switch from automatic to manual computes a start. If renewal was manual before and
  // still is, the stored start stays and enforce just applies the possibly changed size.
  if (previousAutoRenew && !owner->autoRenew) {
    writeRoundStart(*owner, currentRoundStart(*owner));
  } else if (owner->autoRenew && owner->roundStartsAt) {
    writeRoundStart(*owner, std::nullopt);
  }
  (void)enforce(groupId, studentId);
}

}  // namespace quorvi
