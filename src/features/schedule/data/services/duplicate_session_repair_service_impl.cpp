/*
 * Finds live lessons of one weekly slot that start at the same local time and folds each such set
 * into a single lesson. A score read from attendance and finance rows picks the lesson to keep;
 * every other one is then merged into it in turn. A merge first carries over the status or the
 * attendance and roster, then the finance rows, and last marks the duplicate as deleted. All
 * groups are handled in one transaction, and the helpers rely on it, since they open none of their
 * own.
 */
#include "features/schedule/data/services/duplicate_session_repair_service_impl.h"

#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "features/schedule/data/services/first_met_groups.h"

#include <QHash>
#include <QUuid>

#include <optional>
#include <vector>

namespace quorvi {

// A lesson as it was read before the repair. Merging changes the database but not this copy, so a
// status that may have changed must be read again. A lesson without a groupId is treated as a
// private one.
struct DuplicateSessionRepairServiceImpl::Row {
  QString id;
  std::optional<QString> groupId;
  QString scheduleId;
  QDateTime scheduledAt;
  QString status;
  qint64 createdAt = 0;
};

namespace {

/// Strongest first; an unknown status counts as "scheduled".
int duplicateRepairStatusPriority(const QString& status) {
  // A lower number is stronger: attended (0) beats absent (2), which beats cancelled (4).
  static const QHash<QString, int> priority{{QStringLiteral("attended"), 0}, {QStringLiteral("excused"), 1},
                                            {QStringLiteral("absent"), 2},   {QStringLiteral("postponed"), 3},
                                            {QStringLiteral("cancelled"), 4}, {QStringLiteral("scheduled"), 5}};
  return priority.value(status, 5);
}

// The SQL must take the session id as its only parameter; a returned row, whatever its value,
// counts as a match.
bool duplicateRepairHasRow(DatabaseConnection& db, const char* sql, const QString& sessionId) {
  return db.scalar(sql, {sessionId}).has_value();
}

}  // namespace

DuplicateSessionRepairServiceImpl::DuplicateSessionRepairServiceImpl(DatabaseConnection& db,
                                                                     std::function<QDateTime()> clock)
    : db_(db), clock_(std::move(clock)) {}

DuplicateSessionRepairResult DuplicateSessionRepairServiceImpl::repairAll() {
  std::vector<Row> rows;
  db_.forEachRow(
      "SELECT id, group_id, recurring_schedule_id, scheduled_at, status, created_at FROM sessions "
      "WHERE is_deleted = 0 AND recurring_schedule_id IS NOT NULL",
      {}, [&](const RowReader& r) {
        rows.push_back(Row{r.get<QString>(0), r.get<std::optional<QString>>(1), r.get<QString>(2),
                           r.get<QDateTime>(3), r.get<QString>(4), r.get<qint64>(5)});
      });
  if (rows.size() < 2) return {};

  // The key is the schedule and the local wall-clock start.
  const auto groups = groupInFirstMetOrder(allIndexes(rows.size()), [&](size_t i) {
    // Stored times are converted to local time first, so the same instant written with different
    // offsets gives one key. Milliseconds count: starts that differ by one are not duplicates.
    return rows[i].scheduleId + u'|' +
           rows[i].scheduledAt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  });

  db_.transaction([&] {
    for (const std::vector<size_t>& group : groups) {
      if (group.size() < 2) continue;
      size_t best = group.front();
      int bestScore = evidenceScore(rows[best]);
      for (size_t k = 1; k < group.size(); ++k) {
        const Row& candidate = rows[group[k]];
        const int score = evidenceScore(candidate);
        // The lower score is the stronger evidence. Scores 1, 0, 0 created at 10, 30, 20 keep the
        // third lesson: its score beats the first and its age beats the second.
        if (score < bestScore || (score == bestScore && candidate.createdAt < rows[best].createdAt)) {
          best = group[k];
          bestScore = score;
        }
      }
      // Merging waits until the whole group is scored, because a merge moves the very rows the
      // score is read from.
      for (size_t index : group)
        if (index != best) merge(rows[best], rows[index]);
    }
  });
  return {};
}

// Returns 0 for recorded attendance, 1 for a finance row and 2 for neither.
int DuplicateSessionRepairServiceImpl::evidenceScore(const Row& row) {
  // A private lesson has its outcome in its own status, so anything but "scheduled" counts, even
  // "cancelled". A group lesson needs an attendance row instead; its status is not looked at.
  if (!row.groupId) {
    if (row.status != u"scheduled") return 0;
  } else if (duplicateRepairHasRow(
                 db_, "SELECT 1 FROM group_session_attendance WHERE session_id = ? AND is_deleted = 0 LIMIT 1", row.id)) {
    return 0;
  }
  // One hit in any of these tables is enough; the number of rows or their amounts do not matter.
  for (const char* sql : {"SELECT 1 FROM billing_obligations WHERE session_id = ? LIMIT 1",
                          "SELECT 1 FROM obligation_consumptions WHERE session_id = ? LIMIT 1",
                          "SELECT 1 FROM payments WHERE session_id = ? LIMIT 1",
                          "SELECT 1 FROM session_cycle_anomalies WHERE session_id = ? LIMIT 1"}) {
    if (duplicateRepairHasRow(db_, sql, row.id)) return 1;
  }
  return 2;
}

// The duplicate is marked deleted only after its data has been taken over. Its row stays in the
// table.
void DuplicateSessionRepairServiceImpl::merge(const Row& canonical, const Row& duplicate) {
  if (!duplicate.groupId) {
    mergePrivateStatus(canonical.id, duplicate);
  } else {
    mergeGroupAttendance(canonical.id, duplicate);
  }
  moveFinance(canonical.id, duplicate.id);
  const QDateTime now = clock_();
  db_.execute("UPDATE sessions SET is_deleted = 1, deleted_at = ?, updated_at = ?, is_synced = 0 WHERE id = ?",
              {now, now, duplicate.id});
}

void DuplicateSessionRepairServiceImpl::mergePrivateStatus(const QString& canonicalId, const Row& duplicate) {
  // Read afresh, because with three or more lessons an earlier merge may already have changed the
  // kept one's status.
  const std::optional<SqlValue> stored = db_.scalar("SELECT status FROM sessions WHERE id = ?", {canonicalId});
  const QString canonicalStatus = stored ? stored->toText() : QString();
  if (canonicalStatus == duplicate.status) return;
  // The second test matters for a status missing from the priority table: it ranks 5 like
  // "scheduled", so the first test alone would not let it replace "scheduled".
  if (duplicateRepairStatusPriority(duplicate.status) < duplicateRepairStatusPriority(canonicalStatus) ||
      canonicalStatus == u"scheduled") {
    // The status is replaced, but score, homework and notes are only filled in where the kept
    // lesson has none, so its own entries are not overwritten.
    db_.execute(
        "UPDATE sessions SET status = d.status, "
        "performance_score = COALESCE(sessions.performance_score, d.performance_score), "
        "homework = COALESCE(sessions.homework, d.homework), "
        "notes = CASE WHEN sessions.notes IS NULL OR sessions.notes = '' THEN d.notes ELSE sessions.notes END, "
        "updated_at = ?, is_synced = 0 "
        "FROM (SELECT status, performance_score, homework, notes FROM sessions WHERE id = ?) AS d "
        "WHERE sessions.id = ?",
        {clock_(), duplicate.id, canonicalId});
    return;
  }
  // The duplicate's status loses here and is written into the notes so that it can still be
  // traced. "scheduled" tells nothing and is left out. An absent duplicate of an attended lesson
  // adds "[dup-repair] duplicate had status=absent, kept attended".
  if (duplicate.status != u"scheduled") {
    appendBreadcrumb(canonicalId, QStringLiteral("[dup-repair] duplicate had status=") + duplicate.status +
                                      QStringLiteral(", kept ") + canonicalStatus);
  }
}

void DuplicateSessionRepairServiceImpl::mergeGroupAttendance(const QString& canonicalId, const Row& duplicate) {
  struct AttendanceRow {
    QString id;
    QString studentId;
    QString status;
  };
  // Read in full first, since the loop below updates the same table.
  std::vector<AttendanceRow> theirs;
  db_.forEachRow("SELECT id, student_id, status FROM group_session_attendance WHERE session_id = ?", {duplicate.id},
                 [&](const RowReader& r) { theirs.push_back({r.get<QString>(0), r.get<QString>(1), r.get<QString>(2)}); });
  for (const AttendanceRow& row : theirs) {
    std::optional<std::pair<QString, QString>> ours;
    db_.forEachRow("SELECT id, status FROM group_session_attendance WHERE session_id = ? AND student_id = ?",
                   {canonicalId, row.studentId},
                   [&](const RowReader& r) { ours = std::pair{r.get<QString>(0), r.get<QString>(1)}; });
    // With no mark for this student on the kept lesson, the row moves over whole and keeps its id.
    if (!ours) {
      db_.execute("UPDATE group_session_attendance SET session_id = ? WHERE id = ?", {canonicalId, row.id});
      continue;
    }
    if (ours->second == row.status) continue;
    // Strictly stronger, so on equal rank the kept lesson's mark stays.
    const bool theirsWins = duplicateRepairStatusPriority(row.status) < duplicateRepairStatusPriority(ours->second);
    const QString kept = theirsWins ? row.status : ours->second;
    const QString lost = theirsWins ? ours->second : row.status;
    if (theirsWins)
      db_.execute("UPDATE group_session_attendance SET status = ? WHERE id = ?", {row.status, ours->first});
    // Whichever status won, the kept lesson's own row holds it now, and the duplicate's row is
    // retired so the student does not end up with two marks.
    db_.execute("UPDATE group_session_attendance SET is_deleted = 1 WHERE id = ?", {row.id});
    appendBreadcrumb(canonicalId, QStringLiteral("[dup-repair] studentId=") + row.studentId +
                                      QStringLiteral(" duplicate had status=") + lost + QStringLiteral(", kept ") +
                                      kept);
  }

  QStringList rosterStudents;
  db_.forEachRow("SELECT student_id FROM group_session_roster WHERE session_id = ?", {duplicate.id},
                 [&](const RowReader& r) { rosterStudents << r.get<QString>(0); });
  for (const QString& studentId : rosterStudents) {
    // A student already on the kept lesson's roster is skipped, which makes the result the union
    // of both rosters.
    if (db_.scalar("SELECT 1 FROM group_session_roster WHERE session_id = ? AND student_id = ?",
                   {canonicalId, studentId}))
      continue;
    // The entry is a new row with its own id; the duplicate's roster row is not moved.
    db_.execute("INSERT INTO group_session_roster (id, session_id, student_id, created_at) VALUES (?, ?, ?, ?)",
                {QUuid::createUuid().toString(QUuid::WithoutBraces), canonicalId, studentId, clock_()});
  }
}

void DuplicateSessionRepairServiceImpl::moveFinance(const QString& canonicalId, const QString& duplicateId) {
  for (const char* sql : {"UPDATE payments SET session_id = ? WHERE session_id = ?",
                          "UPDATE billing_obligations SET session_id = ? WHERE session_id = ?",
                          "UPDATE session_cycle_anomalies SET session_id = ? WHERE session_id = ?"})
    db_.execute(sql, {canonicalId, duplicateId});
  // One live consumption per due and lesson: where the kept lesson already
  // consumed the due, the duplicate's consumption is dropped.
  std::vector<std::pair<QString, QString>> consumptions;
  db_.forEachRow("SELECT id, obligation_id FROM obligation_consumptions WHERE session_id = ?", {duplicateId},
                 [&](const RowReader& r) { consumptions.emplace_back(r.get<QString>(0), r.get<QString>(1)); });
  // Checked row by row, so earlier moves count. If the kept lesson consumed due A and the
  // duplicate consumed A and B, the row for A is marked deleted and the one for B moves.
  for (const auto& [id, obligationId] : consumptions) {
    const bool taken = db_.scalar("SELECT 1 FROM obligation_consumptions WHERE session_id = ? AND obligation_id = ? "
                                  "LIMIT 1",
                                  {canonicalId, obligationId})
                           .has_value();
    if (taken) {
      db_.execute("UPDATE obligation_consumptions SET is_deleted = 1 WHERE id = ?", {id});
    } else {
      db_.execute("UPDATE obligation_consumptions SET session_id = ? WHERE id = ?", {canonicalId, id});
    }
  }
}

void DuplicateSessionRepairServiceImpl::appendBreadcrumb(const QString& sessionId, const QString& line) {
  // Joining text to NULL gives NULL in SQL, so empty notes need their own branch; otherwise the
  // line goes on a new line below the notes. It is bound twice, once for each branch.
  db_.execute(
      "UPDATE sessions SET notes = CASE WHEN notes IS NULL OR notes = '' THEN ? ELSE notes || char(10) || ? END "
      "WHERE id = ?",
      {line, line, sessionId});
}

}  // namespace quorvi
