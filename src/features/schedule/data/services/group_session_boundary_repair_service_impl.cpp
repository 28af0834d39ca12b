/*
 * Removes generated lessons that lie before a group's start day, unless something has already been
 * recorded against them. A single-group run collects the candidates first, then marks the ones to
 * keep from the lesson row itself and from four related tables, and soft-deletes the rest in one
 * transaction together with their sync entries. The all-groups run derives a start day for each
 * group and adds up the single-group results.
 */
#include "features/schedule/data/services/group_session_boundary_repair_service_impl.h"

#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/database/sql_lists.h"
#include "core/workspace_sync/session_outbox_queue.h"

#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

namespace {

// Caps the ids bound in one statement: 1200 ids run as three statements of 500, 500 and 200. An
// empty list runs none.
constexpr qsizetype kBoundaryIdChunk = 500;

/// Runs `sql` (with "%1" for the placeholders) once per chunk of ids.
template <class OnChunk>
void forEachBoundaryChunk(const QStringList& ids, OnChunk&& onChunk) {
  for (qsizetype from = 0; from < ids.size(); from += kBoundaryIdChunk) {
    const QStringList chunk = ids.mid(from, kBoundaryIdChunk);
    SqlArgs args;
    appendTextArgs(args, chunk);
    onChunk(sqlPlaceholders(chunk.size()), args);
  }
}

}  // namespace

GroupSessionBoundaryRepairServiceImpl::GroupSessionBoundaryRepairServiceImpl(DatabaseConnection& db, Options options)
    : db_(db), options_(std::move(options)) {
  if (!options_.clock) options_.clock = [] { return QDateTime::currentDateTime(); };
}

GroupSessionBoundaryRepairResult GroupSessionBoundaryRepairServiceImpl::repairGroup(const QString& groupId,
                                                                                    const QDate& startDate) {
  // Local midnight of the start day. The query compares with a strict "<", so a lesson on the
  // start day itself stays, even one at 00:00.
  const QDateTime boundary = startDate.startOfDay();
  QStringList candidates;
  QSet<QString> protectedIds;
  db_.forEachRow(
      "SELECT id, notes, performance_score, ended_at FROM sessions WHERE group_id = ? AND scheduled_at < ? "
      "AND is_recurring = 1 AND recurring_schedule_id IS NOT NULL AND status = 'scheduled' AND is_deleted = 0",
      {groupId, boundary}, [&](const RowReader& r) {
        const QString id = r.get<QString>(0);
        candidates << id;
        const bool hasNotes = !r.get<QString>(1).trimmed().isEmpty();
        // Notes of blanks alone do not protect a lesson. The score is tested for null and not for
        // its value, so a score of 0 protects.
        if (hasNotes || !r.isNull(2) || !r.isNull(3)) protectedIds.insert(id);
      });
  if (candidates.isEmpty()) return {};

  // The table names are spliced into the SQL because a name cannot be a bound value; they come
  // from this fixed list, while the ids are bound.
  for (const char* table : {"group_session_attendance", "group_session_roster", "payments", "billing_obligations"}) {
    forEachBoundaryChunk(candidates, [&](const QString& marks, const SqlArgs& args) {
      db_.forEachRow(QStringLiteral("SELECT DISTINCT session_id FROM %1 WHERE session_id IN (%2)")
                         .arg(QString::fromLatin1(table), marks),
                     args, [&](const RowReader& r) {
                       if (!r.isNull(0)) protectedIds.insert(r.get<QString>(0));
                     });
    });
  }

  QStringList doomed;
  for (const QString& id : candidates)
    if (!protectedIds.contains(id)) doomed << id;

  GroupSessionBoundaryRepairResult result;
  // Every protected id is also a candidate, since the queries above ask for candidate ids alone.
  // With 10 candidates and 3 protected, 7 are left to delete.
  result.protectedCount = int(protectedIds.size());
  if (doomed.isEmpty()) return result;
  db_.transaction([&] {
    // Read once, so lessons in different chunks carry the same deletion time.
    const QDateTime now = options_.clock();
    forEachBoundaryChunk(doomed, [&](const QString& marks, const SqlArgs& ids) {
      // Binding is by position: the two timestamps belong to the SET clause and must come before
      // the ids.
      SqlArgs args{now, now};
      args.insert(args.end(), ids.begin(), ids.end());
      result.deletedCount += int(db_.execute(
          QStringLiteral("UPDATE sessions SET is_deleted = 1, deleted_at = ?, updated_at = ?, is_synced = 0 "
                         "WHERE id IN (%1)")
              .arg(marks),
          args));
    });
    if (options_.queueForSync) queueLessonsForWorkspaceSync(db_, doomed);
  });
  return result;
}

GroupSessionBoundaryRepairResult GroupSessionBoundaryRepairServiceImpl::repairAllGroups() {
  std::vector<std::pair<QString, QDate>> groups;
  // There is no filter on is_deleted, so deleted groups are repaired too. The list is read
  // completely before the first repair writes.
  db_.forEachRow("SELECT id, group_start_date, created_at FROM student_groups", {}, [&](const RowReader& r) {
    const std::optional<QDateTime> start = r.get<std::optional<QDateTime>>(1);
    // A group without a start date falls back to its creation time. The conversion to local time
    // comes before the day is taken: 22:30 UTC is already the next day at UTC+2.
    groups.emplace_back(r.get<QString>(0), (start ? *start : r.get<QDateTime>(2)).toLocalTime().date());
  });
  GroupSessionBoundaryRepairResult total;
  for (const auto& [id, start] : groups) {
    const GroupSessionBoundaryRepairResult one = repairGroup(id, start);
    total.deletedCount += one.deletedCount;
    total.protectedCount += one.protectedCount;
  }
  return total;
}

}  // namespace quorvi
