// Steps v2 … v41 of the upgrade.
#include "core/database/database_connection.h"
#include "core/database/migration/migrator.h"
#include "core/database/migration/seed_data.h"
#include "core/database/migration/upgrade_steps.h"
#include "core/database/tables/table_registry.h"

#include <QDateTime>

namespace quorvi::upgrade {

using namespace Qt::Literals::StringLiterals;

namespace {

// Stands in for a check of the file where a step replaces rows whatever the file holds: v5, v6 and
// v39 pass it as rebuildsRows, so the copy aside and the switched-off foreign keys apply to them
// unconditionally.
bool always(DatabaseConnection&) { return true; }

/// Drops every declared table with its rows and creates them all again,
/// empty but for the seven currencies.
void rebuildEverything(StepContext& ctx) {
  // The tables can go in registry order, whatever refers to them, because foreign keys are off
  // while v5 and v6 run.
  for (const TableInfo* table : allTables()) ctx.migrator.dropTable(table->sqlName());
  // The tables come back in their declared form, so later steps can meet columns and tables that
  // already exist. This is one reason they go through the guarded helpers: a plain ALTER TABLE ADD
  // COLUMN for an existing column would fail and stop the upgrade there.
  ctx.migrator.createAll();
  insertDefaultCurrencies(ctx.db);
}

void v2(StepContext& ctx) {
  create(ctx, {u"currencies", u"exchange_rates", u"expenses", u"monthly_summaries", u"center_commissions"});
  // The payments table is expected to exist already, so it is widened column by column; the
  // definitions come from the declaration and are not repeated here.
  addDeclared(ctx, u"payments", u"currency");
  addDeclared(ctx, u"payments", u"amount_in_base_currency");
  addDeclared(ctx, u"payments", u"exchange_rate_used");
}

void v3(StepContext& ctx) { addDeclared(ctx, u"students", u"code"); }

void v7(StepContext& ctx) {
  // The tables take their declared form, not a form frozen at v7. Later additions to them, such as
  // those of v19 and v22 to group_session_attendance, therefore do nothing for a column the
  // declaration already lists.
  createIfMissing(ctx, {u"student_groups", u"group_members", u"recurring_schedules", u"schedule_exceptions",
                        u"group_session_attendance", u"student_notes"});
  // SQLite adds a NOT NULL column only with a non-null default, which existing rows then read:
  // every student already in the file becomes 'individual', with no group.
  add(ctx, u"students", u"enrollment_type", u"TEXT NOT NULL DEFAULT 'individual'");
  add(ctx, u"students", u"group_id", u"TEXT");
}

void v10(StepContext& ctx) { createIfMissing(ctx, {u"exams", u"exam_scores"}); }

void v11(StepContext& ctx) { add(ctx, u"student_groups", u"whatsapp_group_link", u"TEXT"); }

void v12(StepContext& ctx) {
  // Groups already in the file read these defaults: priced per student, paid per session, price 0,
  // currency 'EGP'. v28 later falls back to the same payment type, price and currency for blank or
  // null values.
  add(ctx, u"student_groups", u"pricing_mode", u"TEXT NOT NULL DEFAULT 'per_student'");
  add(ctx, u"student_groups", u"payment_type", u"TEXT NOT NULL DEFAULT 'per_session'");
  add(ctx, u"student_groups", u"session_price", u"INTEGER NOT NULL DEFAULT 0");
  add(ctx, u"student_groups", u"currency", u"TEXT NOT NULL DEFAULT 'EGP'");
}

/// A payment's billing month is the month of its payment on the device's
/// calendar, as everywhere else a month is derived from a moment; SQLite's
/// strftime would give the UTC month, which moves payments made near
/// midnight at a month's end into the wrong month.
void v14(StepContext& ctx) {
  add(ctx, u"payments", u"target_month", u"INTEGER");
  add(ctx, u"payments", u"target_year", u"INTEGER");
  // The columns are added outside the savepoint on purpose. If the filling fails, all months
  // written by this pass are undone but the columns stay, the step still completes, and the
  // upgrade does not come back to it.
  runIgnoringError(ctx, u"v14: target month", [&] {
    for (const auto& row : ctx.db.query("SELECT rowid, paid_at FROM payments WHERE target_month IS NULL")) {
      // Without a payment time there is no month to derive, so both target columns stay NULL.
      if (row.at(1).isNull()) continue;
      // On a device two hours ahead of UTC, a payment made at 22:30 UTC on 31 January falls at
      // 00:30 on 1 February and is stored as month 2, not 1.
      const QDate day = fromUnixSeconds(row.at(1).toInt64()).date();
      ctx.db.execute("UPDATE payments SET target_month = ?, target_year = ? WHERE rowid = ?",
                     {day.month(), day.year(), row.at(0).toInt64()});
    }
  });
}

void v15(StepContext& ctx) {
  createIfMissing(ctx, {u"notification_queue", u"notification_history", u"notification_settings",
                        u"reminder_templates", u"financial_reports_cache", u"missed_payments",
                        u"notification_device_state"});
}

void v16(StepContext& ctx) { add(ctx, u"payments", u"group_id", u"TEXT"); }

void v17(StepContext& ctx) {
  // Rows already in the file are labelled 'api', and existing expenses get the neutral rate 1.0,
  // which leaves an amount unchanged when multiplied.
  add(ctx, u"payments", u"exchange_rate_source", u"TEXT NOT NULL DEFAULT 'api'");
  add(ctx, u"expenses", u"exchange_rate_used", u"REAL NOT NULL DEFAULT 1.0");
  add(ctx, u"expenses", u"exchange_rate_source", u"TEXT NOT NULL DEFAULT 'api'");
}

void v18(StepContext& ctx) { add(ctx, u"payments", u"category", u"TEXT NOT NULL DEFAULT 'monthly_fee'"); }

void v19(StepContext& ctx) {
  add(ctx, u"group_session_attendance", u"performance_score", u"INTEGER");
  add(ctx, u"group_session_attendance", u"notes", u"TEXT");
}

void v20(StepContext& ctx) { createIfMissing(ctx, {u"teacher_notes"}); }
void v21(StepContext& ctx) { createIfMissing(ctx, {u"chat_messages"}); }
void v22(StepContext& ctx) { add(ctx, u"group_session_attendance", u"is_homework_done", u"INTEGER"); }
void v23(StepContext& ctx) { createIfMissing(ctx, {u"parent_portal_links"}); }

void v24(StepContext& ctx) {
  add(ctx, u"teachers", u"specialization", u"TEXT");
  add(ctx, u"teachers", u"education_level", u"TEXT");
  add(ctx, u"teachers", u"bio", u"TEXT");
  add(ctx, u"teachers", u"years_of_experience", u"INTEGER");
  add(ctx, u"teachers", u"center_name", u"TEXT");
  add(ctx, u"teachers", u"address", u"TEXT");
}

void v25(StepContext& ctx) { createIfMissing(ctx, {u"app_preferences"}); }
void v26(StepContext& ctx) { add(ctx, u"student_groups", u"group_type", u"TEXT NOT NULL DEFAULT 'center'"); }

void v28(StepContext& ctx) {
  add(ctx, u"recurring_schedules", u"session_price", u"INTEGER NOT NULL DEFAULT 0");
  add(ctx, u"recurring_schedules", u"currency", u"TEXT NOT NULL DEFAULT 'EGP'");
  // TRIM and NULLIF turn a blank currency into NULL and COALESCE then supplies 'EGP': '  ' becomes
  // 'EGP', while ' USD ' becomes 'USD'. Letter case is left as it is.
  ctx.db.execute("UPDATE recurring_schedules SET session_price = COALESCE(session_price, 0), "
                 "currency = COALESCE(NULLIF(TRIM(currency), ''), 'EGP')");
  // Reads columns added by v12 and v26, so it must run after both. Unlike the updates of v29, an
  // error here is not swallowed: it fails the step.
  ctx.db.execute("UPDATE student_groups SET payment_type = COALESCE(NULLIF(TRIM(payment_type), ''), 'per_session'), "
                 "session_price = COALESCE(session_price, 0), currency = COALESCE(NULLIF(TRIM(currency), ''), 'EGP'), "
                 "group_type = COALESCE(NULLIF(TRIM(group_type), ''), 'center')");
}

/// Weekly slots of groups that no longer exist stop, and their lessons
/// still to come go; past lessons and lessons with any record stay.
void v29(StepContext& ctx) {
  // Each statement has its own savepoint, so a failure in one neither undoes nor prevents the
  // other.
  runIgnoringError(ctx, u"v29: retire schedules", [&] {
    // The subquery lists only groups that are not deleted, so a soft-deleted group counts as gone
    // just like a missing one. Slots without a group are not touched.
    ctx.db.execute("UPDATE recurring_schedules SET is_active = 0 WHERE is_active = 1 AND group_id IS NOT NULL "
                   "AND group_id NOT IN (SELECT id FROM student_groups WHERE is_deleted = 0)");
  });
  runIgnoringError(ctx, u"v29: future sessions", [&] {
    // The comparison is strict: with a current time of 1000, a lesson at 1000 stays and one at
    // 1001 goes. Lessons without a group stay. The time comes from the options, so a caller can
    // fix it.
    ctx.db.execute("DELETE FROM sessions WHERE status = 'scheduled' AND scheduled_at > ? AND group_id IS NOT NULL "
                   "AND group_id NOT IN (SELECT id FROM student_groups WHERE is_deleted = 0)",
                   {ctx.nowSeconds()});
  });
}

void v30(StepContext& ctx) { createIfMissing(ctx, {u"group_session_roster"}); }

void v31(StepContext& ctx) {
  add(ctx, u"students", u"billing_adjustment", u"TEXT NOT NULL DEFAULT 'standard'");
  add(ctx, u"students", u"discount_type", u"TEXT");
  add(ctx, u"students", u"discount_value", u"INTEGER NOT NULL DEFAULT 0");
  add(ctx, u"students", u"billing_adjustment_reason", u"TEXT");
}

void v32(StepContext& ctx) {
  add(ctx, u"sessions", u"session_type", u"TEXT NOT NULL DEFAULT 'regular'");
  add(ctx, u"sessions", u"origin_session_id", u"TEXT");
}

void v33(StepContext& ctx) { add(ctx, u"sessions", u"billing_type", u"TEXT"); }
void v34(StepContext& ctx) { createIfMissing(ctx, {u"parent_report_logs"}); }

/// A group without a start day starts on the local day it was created.
/// Only the columns used are read, so a file older than later NOT NULL
/// columns of the groups reads the same.
void v35(StepContext& ctx) {
  add(ctx, u"student_groups", u"group_start_date", u"INTEGER");
  // Only groups still without a start day are read, so a day that is already set is never
  // overwritten.
  for (const auto& row : ctx.db.query("SELECT id, created_at FROM student_groups WHERE group_start_date IS NULL")) {
    if (row.at(1).isNull()) continue;
    // startOfDay gives the first moment that exists on that day, which matters in time zones where
    // a clock change skips midnight. A group created at 15:40 on 3 May starts at 00:00 on 3 May,
    // local time.
    const QDateTime midnight = fromUnixSeconds(row.at(1).toInt64()).date().startOfDay();
    ctx.db.execute("UPDATE student_groups SET group_start_date = ? WHERE id = ?",
                   {toUnixSeconds(midnight), row.at(0).toText()});
  }
}

void v36(StepContext& ctx) {
  // The three columns have no default, so existing rows hold NULL, which stays distinct from a
  // count or index of 0.
  add(ctx, u"student_groups", u"sessions_per_billing_cycle", u"INTEGER");
  add(ctx, u"sessions", u"billing_cycle_target_sessions", u"INTEGER");
  add(ctx, u"payments", u"billing_cycle_index", u"INTEGER");
}

void v37(StepContext& ctx) { add(ctx, u"students", u"sessions_per_billing_cycle", u"INTEGER"); }

void v38(StepContext& ctx) {
  add(ctx, u"payments", u"finance_ledger_version", u"INTEGER");
  createIfMissing(ctx, {u"billing_obligations", u"payment_allocations", u"obligation_consumptions"});
}

/// Memberships move into the table with periods; each is copied as open.
void v39(StepContext& ctx) {
  // The old table moves out of the way first, because the new one needs its name while the old
  // rows are still to be read.
  ctx.db.execute("ALTER TABLE group_members RENAME TO group_members_v38");
  ctx.migrator.createTable(declaredTable(u"group_members"));
  // A NULL left_at marks the membership as open. Declared columns not named here take their
  // defaults; v60 later gives an id to memberships whose id is NULL.
  ctx.db.execute("INSERT INTO group_members (group_id, student_id, joined_at, left_at, is_synced) "
                 "SELECT group_id, student_id, joined_at, NULL, is_synced FROM group_members_v38");
  // Dropped only after the copy succeeded. Rename, copy and drop share the step's transaction, so
  // a failure brings the old table back.
  ctx.db.execute("DROP TABLE group_members_v38");
}

void v40(StepContext& ctx) { createIfMissing(ctx, {u"finance_reset_markers"}); }

void v41(StepContext& ctx) {
  add(ctx, u"finance_reset_markers", u"reset_mode", u"TEXT NOT NULL DEFAULT 'paymentsOnly'");
  add(ctx, u"finance_reset_markers", u"is_legacy", u"BOOLEAN NOT NULL DEFAULT 0");
  add(ctx, u"finance_reset_markers", u"legacy_repaired_at", u"INTEGER");
  // There is no WHERE, so every marker present is labelled legacy. Running the step again later
  // would also relabel markers written since; storing the version in the same transaction keeps
  // the ladder from repeating it.
  ctx.db.execute("UPDATE finance_reset_markers SET reset_mode = 'paymentsOnly', is_legacy = 1");
}

}  // namespace

// The order of the list matters, since steps build on columns and tables of earlier ones. A file
// below version 5 passes through both v5 and v6 and is emptied and created anew each time. The
// list is built on the first call and the reference stays valid afterwards.
const std::vector<Step>& earlySteps() {
  static const std::vector<Step> steps{
      {2, v2},   {3, v3},   {5, rebuildEverything, always}, {6, rebuildEverything, always},
      {7, v7},   {10, v10}, {11, v11}, {12, v12}, {14, v14}, {15, v15}, {16, v16}, {17, v17}, {18, v18},
      {19, v19}, {20, v20}, {21, v21}, {22, v22}, {23, v23}, {24, v24}, {25, v25}, {26, v26}, {28, v28},
      {29, v29}, {30, v30}, {31, v31}, {32, v32}, {33, v33}, {34, v34}, {35, v35}, {36, v36}, {37, v37},
      {38, v38}, {39, v39, always}, {40, v40}, {41, v41}};
  return steps;
}

}  // namespace quorvi::upgrade
