// Steps v42 … v66 of the upgrade.
#include "core/database/column_builder.h"
#include "core/database/database_connection.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/database/identity/exam_child_identity.h"
#include "core/database/identity/session_child_identity.h"
#include "core/database/migration/migration_trace.h"
#include "core/database/migration/migrator.h"
#include "core/database/migration/session_cycle_migration_audit.h"
#include "core/database/migration/upgrade_steps.h"
#include "core/utils/log.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace quorvi::upgrade {

using namespace Qt::Literals::StringLiterals;

namespace {

// A repair that is not installed is no error: the step goes on and its version is stored, so the
// ladder does not return to the repair at a later opening. This log entry is the trace that it was
// left out.
void logSkippedRepair(QStringView service) {
  logEvent(u"DB", {{u"event", QStringLiteral("upgrade_repair_skipped")},
                   {u"service", service.toString()},
                   {u"reason", QStringLiteral("not installed")}});
}

void v42(StepContext& ctx) {
  // An empty factory tests as false. The repair runs inside the step's transaction and is not
  // wrapped in runIgnoringError, so an exception from it fails v42 and undoes what it changed.
  if (const auto& make = ctx.repairs().groupSessionBoundary) {
    (void)make(ctx.db)->repairAllGroups();
  } else {
    logSkippedRepair(u"GroupSessionBoundaryRepairService");
  }
}

void v43(StepContext& ctx) {
  // Comes before any change of this step: if the audit throws, no column is added and the file
  // stays at the last completed version.
  SessionCycleMigrationAuditor::inspect(ctx.db).requireSafe();
  // Obligations already in the file read 'due', while the three times below stay NULL because
  // nothing recorded them.
  add(ctx, u"billing_obligations", u"lifecycle", u"TEXT NOT NULL DEFAULT 'due'");
  add(ctx, u"billing_obligations", u"started_at", u"INTEGER");
  add(ctx, u"billing_obligations", u"became_due_at", u"INTEGER");
  add(ctx, u"billing_obligations", u"completed_at", u"INTEGER");
  for (QStringView table : std::initializer_list<QStringView>{u"student_groups", u"students"}) {
    add(ctx, table, u"session_cycle_collection_timing", u"TEXT");
    add(ctx, table, u"billing_config_effective_at", u"INTEGER");
  }
}

void v44(StepContext& ctx) { create(ctx, {u"session_cycle_anomalies"}); }
void v45(StepContext& ctx) { add(ctx, u"payments", u"payment_operation_id", u"TEXT"); }
void v46(StepContext& ctx) { create(ctx, {u"parent_daily_report_snapshots", u"parent_report_delivery_attempts"}); }

void v47(StepContext& ctx) {
  const auto& repairs = ctx.repairs();
  // The two repairs are checked separately, so a missing one does not hold back the other.
  // Schedules are repaired before sessions, and the second repair sees the result of the first.
  if (repairs.duplicateRecurringSchedules) {
    (void)repairs.duplicateRecurringSchedules(ctx.db)->repairAll();
  } else {
    logSkippedRepair(u"DuplicateRecurringScheduleRepairService");
  }
  if (repairs.duplicateSessions) {
    (void)repairs.duplicateSessions(ctx.db)->repairAll();
  } else {
    logSkippedRepair(u"DuplicateSessionRepairService");
  }
}

void v48(StepContext& ctx) {
  add(ctx, u"group_session_attendance", u"recitation_score", u"INTEGER");
  add(ctx, u"group_session_attendance", u"recitation_max_score", u"INTEGER");
}

void v49(StepContext& ctx) {
  create(ctx, {u"additional_due_types", u"additional_due_issues", u"additional_due_assignments"});
}

void v50(StepContext& ctx) {
  createIfMissing(ctx, {u"certificates", u"certificate_settings", u"certificate_reason_presets"});
}

void v51(StepContext& ctx) { createIfMissing(ctx, {u"parent_report_configurations", u"parent_report_presets"}); }
void v52(StepContext& ctx) { createIfMissing(ctx, {u"payment_reversals"}); }
void v53(StepContext& ctx) { createIfMissing(ctx, {u"payment_allocation_reversals"}); }

void v54(StepContext& ctx) {
  add(ctx, u"students", u"workspace_id", u"TEXT");
  add(ctx, u"students", u"last_modified_by_user_id", u"TEXT");
}

void v55(StepContext& ctx) { createIfMissing(ctx, {u"daily_follow_ups"}); }
void v56(StepContext& ctx) { add(ctx, u"exams", u"session_id", u"TEXT"); }
void v57(StepContext& ctx) { createIfMissing(ctx, {u"follow_up_field_definitions", u"follow_up_field_values"}); }

void v58(StepContext& ctx) {
  // Existing groups keep billing the full first month. The custom amount stays NULL, which is
  // distinct from an amount of 0.
  add(ctx, u"student_groups", u"first_month_billing_mode", u"TEXT NOT NULL DEFAULT 'full_month'");
  add(ctx, u"student_groups", u"custom_first_month_amount", u"INTEGER");
  // Obligations made before this step keep NULL in the snapshot columns; nothing is reconstructed
  // for them.
  add(ctx, u"billing_obligations", u"billing_rate_snapshot", u"INTEGER");
  add(ctx, u"billing_obligations", u"total_eligible_sessions_snapshot", u"INTEGER");
  add(ctx, u"billing_obligations", u"student_eligible_sessions_snapshot", u"INTEGER");
  add(ctx, u"billing_obligations", u"enrollment_date_snapshot", u"INTEGER");
  add(ctx, u"billing_obligations", u"proration_mode_snapshot", u"TEXT");
}

void v59(StepContext& ctx) { createIfMissing(ctx, {u"student_group_transfers"}); }

void v60(StepContext& ctx) {
  add(ctx, u"student_groups", u"workspace_id", u"TEXT");
  add(ctx, u"student_groups", u"last_modified_by_user_id", u"TEXT");
  // SQLite cannot add a column with a primary key or a computed default to an existing table, so
  // the id arrives nullable and is filled by the update below.
  add(ctx, u"group_members", u"id", u"TEXT");
  runIgnoringError(ctx, u"v60: membership ids", [&] {
    // Builds a random version 4 UUID for each row from 8, 4, 4, 4 and 12 hex digits. The third
    // group is '4' plus three digits. The fourth starts with one of '8', '9', 'a' or 'b': the
    // remainder 0 to 3 gets 1 added because substr counts from 1, so 0 picks '8' and 3 picks 'b'.
    // Rows that already have an id are left alone, and on an error the ids stay NULL while the
    // step completes.
    ctx.db.execute("UPDATE group_members SET id = lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || "
                   "'-4' || substr(lower(hex(randomblob(2))), 2) || '-' || "
                   "substr('89ab', (abs(random()) % 4) + 1, 1) || substr(lower(hex(randomblob(2))), 2) || '-' || "
                   "lower(hex(randomblob(6))) WHERE id IS NULL");
  });
}

void v61(StepContext& ctx) {
  add(ctx, u"recurring_schedules", u"workspace_id", u"TEXT");
  add(ctx, u"recurring_schedules", u"last_modified_by_user_id", u"TEXT");
  add(ctx, u"sessions", u"workspace_id", u"TEXT");
  add(ctx, u"sessions", u"last_modified_by_user_id", u"TEXT");
  createIfMissing(ctx, {u"workspace_server_revisions"});
  MigrationTrace::step(u"v61: attendance ids"_s);
  // The ids depend only on session and student, so the same pair yields the same id wherever it is
  // computed. Each of the three tables has its own identity function and its own trace label,
  // which shows how far the step got.
  remapToDeterministicIds(ctx.db, u"group_session_attendance", &SessionChildIdentity::attendanceId);
  MigrationTrace::step(u"v61: roster ids"_s);
  remapToDeterministicIds(ctx.db, u"group_session_roster", &SessionChildIdentity::rosterId);
  MigrationTrace::step(u"v61: follow-up ids"_s);
  remapToDeterministicIds(ctx.db, u"daily_follow_ups", &SessionChildIdentity::followUpId);
}

/// The newest live exam of a lesson takes the lesson's deterministic id; a
/// deleted exam holding that id moves to a random one.
void rekeyExams(StepContext& ctx) {
  // Within a lesson, live exams come before deleted ones and newer before older, so the best
  // candidate asks for the lesson's id first.
  for (const auto& row : ctx.db.query("SELECT id, session_id, is_deleted FROM exams WHERE session_id IS NOT NULL "
                                      "ORDER BY session_id, is_deleted ASC, updated_at DESC")) {
    const QString id = row.at(0).toText();
    const bool deleted = row.at(2).toInt64() != 0;
    const QString target = ExamChildIdentity::examId(row.at(1).toText());
    if (target == id) continue;
    // One query answers two questions: no value means the id is free, otherwise the value tells
    // whether its holder is deleted.
    const auto holder = ctx.db.scalar("SELECT is_deleted FROM exams WHERE id = ?", {target});
    if (!holder) {
      // A deleted exam gets here only when its lesson has no live one, since a live exam would
      // have been handled earlier and the id would be taken.
      renameExam(ctx.db, id, target);
    } else if (holder->toInt64() != 0 && !deleted) {
      // The id must be vacated before the live exam can take it, as two exams cannot share one.
      // Example: live A and deleted T, where T holds the target; T moves to a random id, then A
      // becomes T. A live holder is never moved, even when it is older, and
      // detachDuplicateLessonExams then keeps that one.
      renameExam(ctx.db, target, newUuidV4());
      renameExam(ctx.db, id, target);
    }
  }
}

/// A lesson has at most one live exam: the one with the lesson's
/// deterministic id, else the newest. Older live exams of the same lesson
/// keep their rows and scores but no longer point at the lesson, so reading
/// a lesson's exam finds one.
void detachDuplicateLessonExams(StepContext& ctx) {
  QString session;
  QStringList ids;
  // Handles the ids collected for one lesson. It does nothing for a single exam, nor for the empty
  // list at the very first change of lesson.
  const auto settle = [&] {
    if (ids.size() < 2) return;
    const QString target = ExamChildIdentity::examId(session);
    // The list is sorted newest first, so first() is the newest. With ids A, T, B and target T, T
    // is kept and A and B lose their lesson; without T, A is kept.
    const QString keeper = ids.contains(target) ? target : ids.first();
    for (const QString& id : ids) {
      if (id == keeper) continue;
      // Clearing is_synced along with the new updated_at marks the detached exam as changed since
      // it was last synced.
      ctx.db.execute("UPDATE exams SET session_id = NULL, updated_at = ?, is_synced = 0 WHERE id = ?",
                     {ctx.nowSeconds(), id});
    }
  };
  for (const auto& row : ctx.db.query("SELECT id, session_id FROM exams WHERE session_id IS NOT NULL "
                                      "AND is_deleted = 0 ORDER BY session_id, updated_at DESC, id")) {
    // Rows arrive sorted by lesson, so a different session id means the previous lesson is
    // complete.
    if (row.at(1).toText() != session) {
      settle();
      session = row.at(1).toText();
      ids.clear();
    }
    ids.append(row.at(0).toText());
  }
  // No further change of lesson follows the last one, so it is settled here.
  settle();
}

// One score of an exam and student pair as settleScores works on it; the id follows the row when
// it is re-keyed.
struct ScoreRow {
  QString id;
  bool deleted = false;
};

/// Per exam and student one score keeps the deterministic id: the live
/// newest, else the newest. Other live scores of the pair are soft-deleted
/// (kept as rows, so nothing a teacher entered disappears for good).
void settleScores(StepContext& ctx, const QString& target, std::vector<ScoreRow>& pair) {
  // Needs a non-empty pair in the order rekeyScores reads it, live before deleted and newest
  // first, so the front is the winner.
  const QString winner = pair.front().id;
  if (winner != target) {
    const auto holder = std::find_if(pair.begin(), pair.end(), [&](const ScoreRow& r) { return r.id == target; });
    const bool heldInPair = holder != pair.end();
    if (heldInPair) {
      // The new id is also kept in memory, because the loop below addresses rows by it. For the
      // pair A, T with target T, T becomes a random R and A becomes T; the loop then soft-deletes
      // R. With the old id it would delete the winner.
      holder->id = newUuidV4();
      ctx.db.execute("UPDATE exam_scores SET id = ? WHERE id = ?", {holder->id, target});
    }
    // A holder outside the pair (a damaged file) keeps the id; the winner
    // then keeps its own.
    if (heldInPair || !ctx.db.scalar("SELECT 1 FROM exam_scores WHERE id = ?", {target})) {
      ctx.db.execute("UPDATE exam_scores SET id = ? WHERE id = ?", {target, winner});
    }
  }
  // Starts after the winner. Scores that were already deleted are passed over and keep their
  // original deletion time.
  for (size_t i = 1; i < pair.size(); ++i) {
    if (pair[i].deleted) continue;
    ctx.db.execute("UPDATE exam_scores SET is_deleted = 1, deleted_at = ?, updated_at = ?, is_synced = 0 WHERE id = ?",
                   {ctx.nowSeconds(), ctx.nowSeconds(), pair[i].id});
  }
}

void rekeyScores(StepContext& ctx) {
  QString pairKey;
  QString target;
  std::vector<ScoreRow> pair;
  // Settles the collected pair and empties the list for the next one; an empty list, as before the
  // first row, is ignored.
  const auto flush = [&] {
    if (!pair.empty()) settleScores(ctx, target, pair);
    pair.clear();
  };
  // The exam ids read here are already the re-keyed ones, because v62 runs rekeyExams first. Score
  // ids derive from the exam id, so the reverse order would base them on ids that are about to
  // change.
  for (const auto& row : ctx.db.query("SELECT id, exam_id, student_id, is_deleted FROM exam_scores "
                                      "ORDER BY exam_id, student_id, is_deleted ASC, updated_at DESC, id")) {
    // The separator keeps different pairs apart that would otherwise join to the same text, such
    // as 'ab' with 'c' and 'a' with 'bc'.
    const QString key = row.at(1).toText() + u'\n' + row.at(2).toText();
    if (key != pairKey || pair.empty()) {
      flush();
      pairKey = key;
      target = ExamChildIdentity::examScoreId(row.at(1).toText(), row.at(2).toText());
    }
    pair.push_back({row.at(0).toText(), row.at(3).toInt64() != 0});
  }
  // The last pair has no following row to trigger its settling.
  flush();
}

void v62(StepContext& ctx) {
  add(ctx, u"exams", u"workspace_id", u"TEXT");
  add(ctx, u"exams", u"last_modified_by_user_id", u"TEXT");
  add(ctx, u"exam_scores", u"workspace_id", u"TEXT");
  add(ctx, u"exam_scores", u"last_modified_by_user_id", u"TEXT");
  MigrationTrace::step(u"v62: exam ids"_s);
  // Order matters: exams first take their final ids, then duplicates are detached by comparing
  // with those ids, and scores follow last.
  rekeyExams(ctx);
  detachDuplicateLessonExams(ctx);
  MigrationTrace::step(u"v62: score ids"_s);
  rekeyScores(ctx);
}

void v63(StepContext& ctx) {
  // These tables must exist by now, as ALTER TABLE fails on a missing one; v2, v38, v40, v44, v49,
  // v52, v53 and v59 create those that payments does not cover. Both columns are nullable, so old
  // rows hold NULL.
  for (QStringView table : std::initializer_list<QStringView>{u"payments", u"billing_obligations", u"payment_allocations", u"payment_reversals",
        u"payment_allocation_reversals", u"obligation_consumptions", u"session_cycle_anomalies",
        u"finance_reset_markers", u"additional_due_types", u"additional_due_issues",
        u"additional_due_assignments", u"expenses", u"student_group_transfers"}) {
    add(ctx, table, u"workspace_id", u"TEXT");
    add(ctx, table, u"last_modified_by_user_id", u"TEXT");
  }
}

// Used twice for v64: as rebuildsRows, to decide on the copy and the foreign keys before the step,
// and inside the step, to decide on the rebuild. Names are compared without case, as SQLite does
// for column names.
bool examsLacksStudent(DatabaseConnection& db) {
  for (const auto& row : db.query("PRAGMA table_info(exams)")) {
    if (row.value(u"name").toText().compare(u"student_id", Qt::CaseInsensitive) == 0) return false;
  }
  return true;
}

/// Rebuilds exams from its declaration (which has student_id) and copies
/// every row over the columns both have; indexes, triggers and views of the
/// table are made again.
void rebuildExams(StepContext& ctx) {
  DatabaseConnection& db = ctx.db;
  const TableInfo& exams = declaredTable(u"exams");
  QStringList remembered;
  // Must be read before the drop, which removes the table's indexes and triggers with it. Entries
  // without SQL are indexes SQLite makes itself for key and unique constraints; they return with
  // the new table.
  for (const auto& row : db.query("SELECT sql FROM sqlite_master WHERE tbl_name = 'exams' "
                                  "AND type IN ('index', 'trigger', 'view') AND sql IS NOT NULL")) {
    remembered.append(row.at(0).toText());
  }
  QStringList existing;
  for (const auto& row : db.query("PRAGMA table_info(exams)")) existing.append(row.value(u"name").toText());
  QStringList copied;
  // Only columns present on both sides are copied. A declared column the file lacks takes its
  // default, and a column of the file that is no longer declared is not carried over.
  for (const ColumnInfo& column : exams.columns()) {
    if (column.sqlName != u"student_id" && existing.contains(column.sqlName)) {
      copied.append(quoteIdentifier(column.sqlName));
    }
  }
  const QString temporary = u"tmp_for_copy_exams"_s;
  // A table left under this name would make the creation below fail.
  db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + temporary);
  db.execute(exams.createTableSql(temporary));
  const QString columns = copied.join(u", ");
  // The same named list serves both sides, so values land in the right columns even when the two
  // tables order them differently.
  db.execute(QStringLiteral("INSERT INTO ") + temporary + QStringLiteral(" (") + columns + QStringLiteral(") SELECT ") +
             columns + QStringLiteral(" FROM exams"));
  // With foreign keys on, SQLite would first delete the rows of the dropped table and so trigger
  // the actions or errors of tables referring to it. v64 declares rebuildsRows, which keeps them
  // off; the setting cannot be changed within a transaction.
  db.execute("DROP TABLE exams");
  const auto legacy = db.scalar("PRAGMA legacy_alter_table");
  const bool wasLegacy = legacy && legacy->toInt64() != 0;
  // At this point no table named exams exists. A modern RENAME checks the whole schema and fails
  // if a view or trigger elsewhere mentions the missing table; the legacy mode skips that.
  if (!wasLegacy) db.execute("PRAGMA legacy_alter_table = 1");
  try {
    db.execute(QStringLiteral("ALTER TABLE ") + temporary + QStringLiteral(" RENAME TO exams"));
  } catch (...) {
    if (!wasLegacy) db.execute("PRAGMA legacy_alter_table = 0");
    throw;
  }
  if (!wasLegacy) db.execute("PRAGMA legacy_alter_table = 0");
  // The remembered statements name exams, so they can run only once the new table carries that
  // name.
  for (const QString& sql : remembered) db.execute(sql);
}

void v64(StepContext& ctx) {
  // A file whose exams already has student_id, for example one created from the current
  // declaration, skips the rebuild and only gets the two lesson columns.
  if (examsLacksStudent(ctx.db)) rebuildExams(ctx);
  MigrationTrace::step(u"v64: lesson recitation"_s);
  add(ctx, u"sessions", u"recitation_score", u"INTEGER");
  add(ctx, u"sessions", u"recitation_max_score", u"INTEGER");
}

void v65(StepContext& ctx) {
  for (QStringView table : std::initializer_list<QStringView>{u"student_groups", u"students"}) {
    // Existing groups and students read 1 here, and existing sessions read 0 for the pause column
    // below; the round's start stays NULL.
    add(ctx, table, u"auto_renew_session_cycle", u"INTEGER NOT NULL DEFAULT 1");
    add(ctx, table, u"session_cycle_round_starts_at", u"INTEGER");
  }
  add(ctx, u"sessions", u"paused_by_cycle_round", u"INTEGER NOT NULL DEFAULT 0");
}

void v66(StepContext& ctx) { createIfMissing(ctx, {u"finance_release_reviews"}); }

void v67(StepContext& ctx) {
  // A missed_payments table made by v15 from a declaration that lists currency already has it, and
  // then nothing is added.
  addDeclared(ctx, u"missed_payments", u"currency");
  createIfMissing(ctx, {u"sync_pull_set_aside"});
}

}  // namespace

// Continues where earlySteps ends, in the same ascending order. Only v64 has a rebuildsRows check;
// for the other steps it stays null, so they run without a copy of the file.
const std::vector<Step>& lateSteps() {
  static const std::vector<Step> steps{
      {42, v42}, {43, v43}, {44, v44}, {45, v45}, {46, v46}, {47, v47}, {48, v48}, {49, v49},
      {50, v50}, {51, v51}, {52, v52}, {53, v53}, {54, v54}, {55, v55}, {56, v56}, {57, v57},
      {58, v58}, {59, v59}, {60, v60}, {61, v61}, {62, v62}, {63, v63}, {64, v64, examsLacksStudent},
      {65, v65}, {66, v66}, {67, v67}};
  return steps;
}

}  // namespace quorvi::upgrade
