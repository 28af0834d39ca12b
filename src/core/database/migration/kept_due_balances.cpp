/*
 * Keeps a row for each due that still has something left to pay, rebuilt from the ledger by SQL
 * triggers or by a full refill. A trigger finds the dues its written row belongs to, deletes their
 * rows and inserts them again. refill() and differences() use a second form of the same sum over
 * the whole ledger, so the two forms must change together. ensure() leaves a file with table,
 * triggers and matching rows; after install() alone the rows may lag.
 */
#include "core/database/migration/kept_due_balances.h"

#include "core/database/database_connection.h"
#include "core/database/migration/kept_sum_triggers.h"

namespace quorvi {

namespace {

constexpr const char* kDueBalancesTable =
    "CREATE TABLE IF NOT EXISTS due_balances (obligation_id TEXT NOT NULL PRIMARY KEY,"
    " remaining INTEGER NOT NULL)";

// An allocation's amount less its live reversals, summed over the live
// allocations of live payments of the due `o`.
constexpr const char* kPaidOfDue =
    "COALESCE((SELECT SUM(pa.amount - COALESCE((SELECT SUM(r.amount) FROM payment_allocation_reversals r"
    " WHERE r.payment_allocation_id = pa.id AND r.is_deleted = 0), 0))"
    " FROM payment_allocations pa INNER JOIN payments p ON p.id = pa.payment_id"
    " WHERE pa.obligation_id = o.id AND pa.is_deleted = 0 AND p.is_deleted = 0), 0)";

// The rows of the dues whose ids the query {IDS} gives, from their own
// ledger rows; no row for a due with nothing left.
QString recomputeDues(const QString& ids) {
  // The delete comes first because the primary key allows one row per due, and it also clears a
  // due that is now settled or gone. MIN caps the remainder at the adjusted amount when the paid
  // sum is negative; MAX stops it at 0 when overpaid. A due of 500 with an allocation of 300, of
  // which 100 is reversed, has 200 paid and 300 left; with 600 paid it comes to 0 and gets no row.
  return QStringLiteral(
             "DELETE FROM due_balances WHERE obligation_id IN (%1);"
             " INSERT INTO due_balances (obligation_id, remaining) SELECT id, remaining FROM ("
             " SELECT o.id AS id, MAX(0, MIN(o.adjusted_amount, o.adjusted_amount - %2)) AS remaining"
             " FROM billing_obligations o WHERE o.id IN (%1)) WHERE remaining > 0;")
      .arg(ids, QLatin1StringView(kPaidOfDue));
}

// After a delete the due no longer exists, so only the DELETE half has an effect.
QString dueRow(const QString& row) { return recomputeDues(QStringLiteral("SELECT %1.id").arg(row)); }
QString dueOfAllocationRow(const QString& row) {
  return recomputeDues(QStringLiteral("SELECT %1.obligation_id").arg(row));
}
// A reversal names only its allocation, so the due is looked up through it; if that allocation is
// gone, no id is found and no row changes.
QString dueOfAllocationReversalRow(const QString& row) {
  return recomputeDues(
      QStringLiteral("SELECT obligation_id FROM payment_allocations WHERE id = %1.payment_allocation_id").arg(row));
}
QString duesOfPaymentRow(const QString& row) {
  return recomputeDues(QStringLiteral("SELECT obligation_id FROM payment_allocations WHERE payment_id = %1.id").arg(row));
}

// The UPDATE triggers list the columns the remainder is computed from or keyed by, so a column
// added to the sum must be added here too. They recompute for both row versions: an allocation
// moved to another due changes what is left on the old due and on the new one.
const std::vector<KeptSumTrigger>& dueTriggers() {
  static const std::vector<KeptSumTrigger> all{
      {"trg_due_balance_dues_insert", "INSERT", "billing_obligations", false, true, dueRow},
      {"trg_due_balance_dues_update", "UPDATE OF id, adjusted_amount", "billing_obligations", true, true, dueRow},
      {"trg_due_balance_dues_delete", "DELETE", "billing_obligations", true, false, dueRow},
      {"trg_due_balance_allocations_insert", "INSERT", "payment_allocations", false, true, dueOfAllocationRow},
      {"trg_due_balance_allocations_update", "UPDATE OF obligation_id, payment_id, amount, is_deleted",
       "payment_allocations", true, true, dueOfAllocationRow},
      {"trg_due_balance_allocations_delete", "DELETE", "payment_allocations", true, false, dueOfAllocationRow},
      {"trg_due_balance_allocation_reversals_insert", "INSERT", "payment_allocation_reversals", false, true,
       dueOfAllocationReversalRow},
      {"trg_due_balance_allocation_reversals_update", "UPDATE OF payment_allocation_id, amount, is_deleted",
       "payment_allocation_reversals", true, true, dueOfAllocationReversalRow},
      {"trg_due_balance_allocation_reversals_delete", "DELETE", "payment_allocation_reversals", true, false,
       dueOfAllocationReversalRow},
      // A payment inserted over a removed one (a replacing upsert) keeps its
      // allocations: they count again.
      {"trg_due_balance_payments_insert", "INSERT", "payments", false, true, duesOfPaymentRow},
      {"trg_due_balance_payments_update", "UPDATE OF id, is_deleted", "payments", true, true, duesOfPaymentRow},
      {"trg_due_balance_payments_delete", "DELETE", "payments", true, false, duesOfPaymentRow},
  };
  return all;
}

// Every due with something left, summed over the whole ledger at once.
constexpr const char* kSummedDues =
    "WITH paid AS MATERIALIZED ("
    " SELECT pa.obligation_id AS id, SUM(pa.amount - COALESCE((SELECT SUM(r.amount)"
    "  FROM payment_allocation_reversals r WHERE r.payment_allocation_id = pa.id AND r.is_deleted = 0), 0)) AS amount"
    " FROM payment_allocations pa INNER JOIN payments p ON p.id = pa.payment_id"
    " WHERE pa.is_deleted = 0 AND p.is_deleted = 0 GROUP BY pa.obligation_id)"
    " SELECT id AS obligation_id, remaining FROM ("
    " SELECT o.id AS id, MAX(0, MIN(o.adjusted_amount, o.adjusted_amount - COALESCE(paid.amount, 0))) AS remaining"
    " FROM billing_obligations o LEFT JOIN paid ON paid.id = o.id) WHERE remaining > 0";

}  // namespace

bool KeptDueBalances::install(DatabaseConnection& db) {
  bool created = false;
  if (!schemaHasObject(db, "table", "due_balances")) {
    db.execute(kDueBalancesTable);
    created = true;
  }
  for (const KeptSumTrigger& t : dueTriggers()) {
    // Matched by name alone: a file that already has the trigger keeps the body it was created
    // with, even when the SQL built here differs.
    if (schemaHasObject(db, "trigger", t.name)) continue;
    db.execute(t.createSql());
    created = true;
  }
  return created;
}

void KeptDueBalances::refill(DatabaseConnection& db) {
  db.transaction([&] {
    db.execute("DELETE FROM due_balances");
    db.execute(std::string("INSERT INTO due_balances (obligation_id, remaining) ") + kSummedDues);
  });
}

void KeptDueBalances::ensure(DatabaseConnection& db) {
  db.transaction([&] {
    // refill() opens its own transaction inside this one, so this relies on transaction()
    // accepting nested calls.
    if (install(db)) refill(db);
  });
}

std::vector<KeptDueBalances::Difference> KeptDueBalances::differences(DatabaseConnection& db) {
  // The union of keys also finds dues that have a row on one side only. IS NOT compares NULL as a
  // value, where <> would drop those dues: a kept 300 with nothing left in the ledger is reported
  // as 300 against 0.
  const std::string sql = std::string("WITH summed AS MATERIALIZED (") + kSummedDues +
                          "), keys AS (SELECT obligation_id FROM summed UNION SELECT obligation_id FROM due_balances)"
                          " SELECT k.obligation_id, COALESCE(b.remaining, 0), COALESCE(s.remaining, 0) FROM keys k"
                          " LEFT JOIN summed s ON s.obligation_id = k.obligation_id"
                          " LEFT JOIN due_balances b ON b.obligation_id = k.obligation_id"
                          " WHERE b.remaining IS NOT s.remaining ORDER BY k.obligation_id";
  std::vector<Difference> out;
  db.forEachRow(sql, {}, [&](const RowReader& r) {
    out.push_back({r.get<QString>(0), r.get<qint64>(1), r.get<qint64>(2)});
  });
  return out;
}

}  // namespace quorvi
