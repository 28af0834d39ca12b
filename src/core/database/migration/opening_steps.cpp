/*
 * Brings a freshly opened account database into working order, partly by setting up the connection
 * and partly by completing what the file holds. runOpeningSteps drives the stages in a fixed order
 * and names each in MigrationTrace before its work, so after a failure the last label tells which
 * stage was running. The null repair walks the list from openingRepairs and survives a failing
 * entry, while exceptions from the other stages reach the caller. prepareFurtherConnection repeats
 * just the connection-bound part, because the rest is already stored in the file.
 */
#include "core/database/migration/opening_steps.h"

#include "core/database/database_connection.h"
#include "core/database/migration/database_indexes.h"
#include "core/database/migration/finance_change_capture.h"
#include "core/database/migration/kept_credit_balances.h"
#include "core/database/migration/kept_due_balances.h"
#include "core/database/migration/lesson_day_versions.h"
#include "core/database/migration/migration_strategy.h"
#include "core/database/migration/migration_trace.h"
#include "core/database/migration/seed_data.h"
#include "core/utils/log.h"

namespace quorvi {

using namespace Qt::Literals::StringLiterals;

namespace {

// SQLite keeps this switch per connection, not in the file, and ignores it while a transaction is
// open. It therefore has to run on each connection, outside any transaction.
void enableForeignKeys(DatabaseConnection& db) { db.execute("PRAGMA foreign_keys = ON"); }

}  // namespace

// Each statement pairs COALESCE in the SET part with a WHERE that selects rows having a gap, so
// values already present are written back unchanged and complete rows are not updated at all.
// Where blank text counts as missing, NULLIF(TRIM(x), '') is used: ' center ' becomes 'center',
// while '  ' becomes '', then NULL, then the default. A column added to SET needs its condition in
// WHERE too, or rows lacking just that value are passed over. The list is built at the first call
// and shared afterwards.
const std::vector<OpeningRepair>& openingRepairs() {
  // Some fallbacks are other columns of the same row: a payment without created_at takes paid_at,
  // and one without amount_in_base_currency takes amount, which fits the fallback rate of 1.0. If
  // the source column is NULL as well, the gap stays and the row is selected again at the next
  // opening.
  static const std::vector<OpeningRepair> repairs{
      {u"payments"_s,
       u"UPDATE payments SET category = COALESCE(category, 'monthly_fee'), "
       u"exchange_rate_source = COALESCE(exchange_rate_source, 'api'), "
       u"exchange_rate_used = COALESCE(exchange_rate_used, 1.0), "
       u"amount_in_base_currency = COALESCE(amount_in_base_currency, amount), "
       u"currency = COALESCE(currency, 'EGP'), is_deleted = COALESCE(is_deleted, 0), "
       u"is_synced = COALESCE(is_synced, 0), created_at = COALESCE(created_at, paid_at), "
       u"updated_at = COALESCE(updated_at, paid_at) "
       u"WHERE category IS NULL OR exchange_rate_source IS NULL OR exchange_rate_used IS NULL "
       u"OR amount_in_base_currency IS NULL OR currency IS NULL OR is_deleted IS NULL OR is_synced IS NULL "
       u"OR created_at IS NULL OR updated_at IS NULL"_s},
      {u"expenses"_s,
       u"UPDATE expenses SET exchange_rate_source = COALESCE(exchange_rate_source, 'api'), "
       u"exchange_rate_used = COALESCE(exchange_rate_used, 1.0), "
       u"amount_in_base_currency = COALESCE(amount_in_base_currency, amount), "
       u"currency = COALESCE(currency, 'EGP'), is_deleted = COALESCE(is_deleted, 0), "
       u"is_synced = COALESCE(is_synced, 0), created_at = COALESCE(created_at, paid_at), "
       u"updated_at = COALESCE(updated_at, paid_at) "
       u"WHERE exchange_rate_source IS NULL OR exchange_rate_used IS NULL OR amount_in_base_currency IS NULL "
       u"OR currency IS NULL OR is_deleted IS NULL OR is_synced IS NULL OR created_at IS NULL "
       u"OR updated_at IS NULL"_s},
      {u"sessions"_s,
       u"UPDATE sessions SET status = COALESCE(status, 'scheduled'), currency = COALESCE(currency, 'EGP'), "
       u"is_recurring = COALESCE(is_recurring, 0), is_makeup = COALESCE(is_makeup, 0), "
       u"session_type = COALESCE(NULLIF(TRIM(session_type), ''), 'regular'), "
       u"is_deleted = COALESCE(is_deleted, 0), is_synced = COALESCE(is_synced, 0), "
       u"created_at = COALESCE(created_at, scheduled_at), updated_at = COALESCE(updated_at, scheduled_at) "
       u"WHERE status IS NULL OR currency IS NULL OR is_recurring IS NULL OR is_makeup IS NULL "
       u"OR session_type IS NULL OR is_deleted IS NULL OR is_synced IS NULL OR created_at IS NULL "
       u"OR updated_at IS NULL OR session_type <> TRIM(session_type) OR TRIM(session_type) = ''"_s},
      {u"students"_s,
       u"UPDATE students SET session_price = COALESCE(session_price, 0), "
       u"session_duration = COALESCE(session_duration, 60), currency = COALESCE(currency, 'EGP'), "
       u"education_type = COALESCE(education_type, 'online'), status = COALESCE(status, 'active'), "
       u"payment_type = COALESCE(payment_type, 'per_session'), "
       u"enrollment_type = COALESCE(enrollment_type, 'individual'), "
       u"billing_adjustment = COALESCE(NULLIF(TRIM(billing_adjustment), ''), 'standard'), "
       u"discount_value = COALESCE(discount_value, 0), is_deleted = COALESCE(is_deleted, 0), "
       u"is_synced = COALESCE(is_synced, 0) "
       u"WHERE session_price IS NULL OR session_duration IS NULL OR currency IS NULL OR education_type IS NULL "
       u"OR status IS NULL OR payment_type IS NULL OR enrollment_type IS NULL OR billing_adjustment IS NULL "
       u"OR discount_value IS NULL OR is_deleted IS NULL OR is_synced IS NULL "
       u"OR billing_adjustment <> TRIM(billing_adjustment) OR TRIM(billing_adjustment) = ''"_s},
      {u"teachers"_s,
       u"UPDATE teachers SET default_session_price = COALESCE(default_session_price, 0), "
       u"default_session_duration = COALESCE(default_session_duration, 60), currency = COALESCE(currency, 'EGP'), "
       u"language = COALESCE(language, 'ar'), dark_mode = COALESCE(dark_mode, 0), "
       u"is_deleted = COALESCE(is_deleted, 0), is_synced = COALESCE(is_synced, 0) "
       u"WHERE default_session_price IS NULL OR default_session_duration IS NULL OR currency IS NULL "
       u"OR language IS NULL OR dark_mode IS NULL OR is_deleted IS NULL OR is_synced IS NULL"_s},
      {u"recurring_schedules"_s,
       u"UPDATE recurring_schedules SET duration_minutes = COALESCE(duration_minutes, 60), "
       u"session_price = COALESCE(session_price, 0), currency = COALESCE(NULLIF(TRIM(currency), ''), 'EGP'), "
       u"is_active = COALESCE(is_active, 1), is_deleted = COALESCE(is_deleted, 0), "
       u"is_synced = COALESCE(is_synced, 0) "
       u"WHERE duration_minutes IS NULL OR session_price IS NULL OR currency IS NULL OR is_active IS NULL "
       u"OR is_deleted IS NULL OR is_synced IS NULL OR currency <> TRIM(currency) OR TRIM(currency) = ''"_s},
      {u"student_groups"_s,
       u"UPDATE student_groups SET payment_type = COALESCE(NULLIF(TRIM(payment_type), ''), 'per_session'), "
       u"session_price = COALESCE(session_price, 0), currency = COALESCE(NULLIF(TRIM(currency), ''), 'EGP'), "
       u"group_type = COALESCE(NULLIF(TRIM(group_type), ''), 'center'), "
       u"group_start_date = COALESCE(group_start_date, created_at) "
       u"WHERE payment_type IS NULL OR payment_type <> TRIM(payment_type) OR TRIM(payment_type) = '' "
       u"OR currency IS NULL OR currency <> TRIM(currency) OR TRIM(currency) = '' "
       u"OR group_type IS NULL OR group_type <> TRIM(group_type) OR TRIM(group_type) = '' "
       u"OR session_price IS NULL OR group_start_date IS NULL"_s},
      // The billing period of a due is the month of its date on the device's
      // clock, as every other writer of billing periods takes it; in UTC a
      // due just after local midnight on the 1st would land in the month
      // before. The texts ("03") become numbers through the columns'
      // integer affinity.
      {u"billing_obligations"_s,
       u"UPDATE billing_obligations SET "
       u"target_month = strftime('%m', datetime(COALESCE(due_date, created_at), 'unixepoch', 'localtime')), "
       u"target_year = strftime('%Y', datetime(COALESCE(due_date, created_at), 'unixepoch', 'localtime')) "
       u"WHERE source_type = 'additional_due' AND target_month IS NULL"_s},
  };
  return repairs;
}

// An existing table is left exactly as it is, so a column or constraint changed here reaches new
// files but not those that already hold the table. The primary key allows one row per operation
// id, the CHECK limits answer to 0 or 1, and created_at defaults to the current time in whole Unix
// seconds.
void ensureLedgerOperationRequests(DatabaseConnection& db) {
  db.execute(
      "CREATE TABLE IF NOT EXISTS ledger_operation_requests (operation_id TEXT NOT NULL PRIMARY KEY,"
      " kind TEXT NOT NULL, target_id TEXT NOT NULL, amount INTEGER,"
      " answer INTEGER NOT NULL CHECK (answer IN (0, 1)),"
      " created_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)))");
}

void repairMissingValues(DatabaseConnection& db) {
  for (const OpeningRepair& repair : openingRepairs()) {
    // The try sits inside the loop so that one failing statement does not stop the repairs after
    // it. SQLite undoes the partial work of a failed UPDATE, so the table concerned keeps its
    // earlier values while repairs that already succeeded stay in place.
    try {
      db.execute(repair.sql);
    } catch (const std::exception& e) {
      logEvent(u"DB", {{u"event", u"repair_skipped"_s}, {u"table", repair.table}, {u"error", QString::fromUtf8(e.what())}});
    }
  }
}

// Opens no transaction around the whole sequence, so stages that finished keep their effect when a
// later one throws. That is why a new stage must tolerate finding its own work already done.
void runOpeningSteps(DatabaseConnection& db, const OpeningDetails& details) {
  MigrationTrace::step(u"beforeOpen: foreign keys"_s);
  // Comes first so that the inserts and updates of the later stages run with foreign keys
  // enforced.
  enableForeignKeys(db);

  MigrationTrace::step(u"beforeOpen: indexes"_s);
  // Uses the same trace label as the indexes and the kept balances below, so a failure in any of
  // these shows up as "indexes".
  ensureLedgerOperationRequests(db);
  createDatabaseIndexes(db);
  // A new file, or one whose ledger tables were rebuilt, gets its kept
  // credit back here.
  KeptCreditBalances::ensure(db);
  KeptDueBalances::ensure(db);
  LessonDayVersions::ensure(db);

  MigrationTrace::step(u"beforeOpen: null repair"_s);
  // A logged and skipped repair does not stop the opening, so later stages cannot take for granted
  // that the gaps are filled.
  repairMissingValues(db);

  MigrationTrace::step(u"beforeOpen: follow-up fields"_s);
  ensureBuiltInFollowUpFieldsSeeded(db);

  MigrationTrace::step(u"beforeOpen: finance change capture"_s);
  // The capture's triggers are temporary and belong to this connection, so they have to be set up
  // again at each opening. The null repair comes earlier in the sequence, before this call
  // installs them.
  FinanceChangeCapture::install(db);
  FinanceChangeCapture::clearContext(db);

  MigrationTrace::step(u"beforeOpen: default teacher"_s);
  // A file created in this opening got its teacher with the creation. Soft
  // deleted rows count: only an empty table gets the row back.
  if (!details.wasCreated()) {
    // The count has no is_deleted condition: a table with one soft-deleted teacher gives 1 and is
    // left alone, and just a count of 0 brings the default row back.
    const auto count = db.scalar("SELECT count(*) as c FROM teachers");
    if (count && count->toInt64() == 0) insertDefaultTeacher(db);
  }
}

// Expects a file that has already been through runOpeningSteps: it creates no tables or indexes
// and repairs nothing. Without it, foreign keys would depend on SQLite's default for the new
// connection, and writes made through it would run without the capture's temporary triggers.
void prepareFurtherConnection(DatabaseConnection& db) {
  enableForeignKeys(db);
  FinanceChangeCapture::install(db);
}

}  // namespace quorvi
