/*
 * Keeps one row per student and currency with the credit left on their payments: paid, minus
 * allocated, plus returned from allocations, minus reversed. Twelve triggers on the four ledger
 * tables recompute the row of the key that a write touches, so the writing code need not do it.
 * refill() builds all rows at once with a separate query, and ensure() calls it when install() had
 * to create something. differences() uses that query to compare kept and recomputed figures. The
 * two forms of the sum have to change together.
 */
#include "core/database/migration/kept_credit_balances.h"

#include "core/database/database_connection.h"
#include "core/database/migration/kept_sum_triggers.h"

#include <QStringList>

namespace quorvi {

namespace {

// latest_payment_at and group_ids may be null: MAX and GROUP_CONCAT skip nulls and give null when
// no payment of the key has a value.
constexpr const char* kTable =
    "CREATE TABLE IF NOT EXISTS student_credit_balances ("
    " student_id TEXT NOT NULL, currency TEXT NOT NULL, credit INTEGER NOT NULL,"
    " payment_count INTEGER NOT NULL, latest_payment_at INTEGER, group_ids TEXT,"
    " PRIMARY KEY (student_id, currency))";
// Being partial, the index serves only queries whose condition implies credit > 0.
constexpr const char* kIndex =
    "CREATE INDEX IF NOT EXISTS idx_student_credit_balances_credit ON student_credit_balances(credit)"
    " WHERE credit > 0";

// A live ledger payment of the student and currency named by {S} and {C}.
const QString kOwnPayment =
    QStringLiteral("q.student_id = {S} AND q.currency = {C} AND q.is_deleted = 0 AND q.finance_ledger_version IS NOT NULL");

// The row of one student and currency from their own ledger rows; no row
// when they have no live ledger payment.
QString recomputeStatements() {
  // Each part has its own subquery because a join would repeat the payment: 100 with allocations
  // of 30 and 40 would count as 200. Taken apart, with 20 returned and 10 reversed, the credit is
  // 100 - 70 + 20 - 10 = 40. Each subquery declares its own q, so {OWN} applies to the innermost
  // payment. Without a live payment GROUP BY gives no row, whereas a bare aggregate would give one
  // with nulls.
  QString s = QStringLiteral(
      "DELETE FROM student_credit_balances WHERE student_id = {S} AND currency = {C};"
      " INSERT INTO student_credit_balances (student_id, currency, credit, payment_count, latest_payment_at, group_ids)"
      " SELECT q.student_id, q.currency, SUM(q.amount)"
      " - COALESCE((SELECT SUM(pa.amount) FROM payments q INNER JOIN payment_allocations pa"
      "   ON pa.payment_id = q.id AND pa.is_deleted = 0 WHERE {OWN}), 0)"
      " + COALESCE((SELECT SUM(r.amount) FROM payments q INNER JOIN payment_allocations pa"
      "   ON pa.payment_id = q.id AND pa.is_deleted = 0 INNER JOIN payment_allocation_reversals r"
      "   ON r.payment_allocation_id = pa.id AND r.is_deleted = 0 WHERE {OWN}), 0)"
      " - COALESCE((SELECT SUM(pr.amount) FROM payments q INNER JOIN payment_reversals pr"
      "   ON pr.payment_id = q.id AND pr.is_deleted = 0 WHERE {OWN}), 0),"
      " COUNT(*), MAX(q.paid_at), GROUP_CONCAT(DISTINCT q.group_id)"
      " FROM payments q WHERE {OWN} GROUP BY q.student_id, q.currency;");
  // Has to happen before forKey() fills {S} and {C}, because the inserted condition brings in more
  // of both.
  s.replace(QStringLiteral("{OWN}"), kOwnPayment);
  return s;
}

// The arguments are SQL expressions such as NEW.student_id, not values. If one evaluates to null,
// its = test is not true, so the statements neither delete nor insert.
QString forKey(const QString& student, const QString& currency) {
  QString s = recomputeStatements();
  s.replace(QStringLiteral("{S}"), student);
  s.replace(QStringLiteral("{C}"), currency);
  return s;
}

// The student and currency of the payment named by `paymentId`.
QString ofPayment(const QString& paymentId) {
  return forKey(QStringLiteral("(SELECT student_id FROM payments WHERE id = %1)").arg(paymentId),
                QStringLiteral("(SELECT currency FROM payments WHERE id = %1)").arg(paymentId));
}

// Goes up two steps, from the allocation to its payment and from there to the student and
// currency.
QString ofAllocation(const QString& allocationId) {
  return ofPayment(QStringLiteral("(SELECT payment_id FROM payment_allocations WHERE id = %1)").arg(allocationId));
}

// The row is OLD or NEW. A payment's key is read from that row and not looked up, so it is still
// known after a delete.
QString paymentRow(const QString& row) { return forKey(row + QStringLiteral(".student_id"), row + QStringLiteral(".currency")); }
QString allocationRow(const QString& row) { return ofPayment(row + QStringLiteral(".payment_id")); }
QString allocationReversalRow(const QString& row) { return ofAllocation(row + QStringLiteral(".payment_allocation_id")); }
QString reversalRow(const QString& row) { return ofPayment(row + QStringLiteral(".payment_id")); }

const std::vector<KeptSumTrigger>& triggers() {
  // The flags follow the rows SQLite offers: NEW for an insert, OLD for a delete, both for an
  // update. Both matter when a payment moves from one student to another, as two kept rows change.
  // The UPDATE OF lists name the columns the sum reads; a column newly read there has to be added
  // here too.
  static const std::vector<KeptSumTrigger> all{
      {"trg_credit_payments_insert", "INSERT", "payments", false, true, paymentRow},
      {"trg_credit_payments_update",
       "UPDATE OF student_id, currency, amount, is_deleted, finance_ledger_version, paid_at, group_id", "payments",
       true, true, paymentRow},
      {"trg_credit_payments_delete", "DELETE", "payments", true, false, paymentRow},
      {"trg_credit_allocations_insert", "INSERT", "payment_allocations", false, true, allocationRow},
      {"trg_credit_allocations_update", "UPDATE OF payment_id, amount, is_deleted", "payment_allocations", true, true,
       allocationRow},
      {"trg_credit_allocations_delete", "DELETE", "payment_allocations", true, false, allocationRow},
      {"trg_credit_allocation_reversals_insert", "INSERT", "payment_allocation_reversals", false, true,
       allocationReversalRow},
      {"trg_credit_allocation_reversals_update", "UPDATE OF payment_allocation_id, amount, is_deleted",
       "payment_allocation_reversals", true, true, allocationReversalRow},
      {"trg_credit_allocation_reversals_delete", "DELETE", "payment_allocation_reversals", true, false,
       allocationReversalRow},
      {"trg_credit_reversals_insert", "INSERT", "payment_reversals", false, true, reversalRow},
      {"trg_credit_reversals_update", "UPDATE OF payment_id, amount, is_deleted", "payment_reversals", true, true,
       reversalRow},
      {"trg_credit_reversals_delete", "DELETE", "payment_reversals", true, false, reversalRow},
  };
  return all;
}

// Every student and currency with a live ledger payment, summed over the
// whole ledger at once.
constexpr const char* kSummed =
    "WITH paid AS MATERIALIZED ("
    " SELECT student_id, currency, SUM(amount) AS amount, COUNT(*) AS payment_count,"
    "  MAX(paid_at) AS latest_payment_at, GROUP_CONCAT(DISTINCT group_id) AS group_ids"
    " FROM payments WHERE is_deleted = 0 AND finance_ledger_version IS NOT NULL GROUP BY student_id, currency),"
    " allocated AS MATERIALIZED ("
    " SELECT p.student_id, p.currency, SUM(pa.amount) AS amount"
    " FROM payment_allocations pa"
    " INNER JOIN payments p ON p.id = pa.payment_id"
    "  AND p.is_deleted = 0 AND p.finance_ledger_version IS NOT NULL"
    " WHERE pa.is_deleted = 0 GROUP BY p.student_id, p.currency),"
    " returned AS MATERIALIZED ("
    " SELECT p.student_id, p.currency, SUM(r.amount) AS amount FROM payment_allocation_reversals r"
    " INNER JOIN payment_allocations pa ON pa.id = r.payment_allocation_id AND pa.is_deleted = 0"
    " INNER JOIN payments p ON p.id = pa.payment_id AND p.is_deleted = 0 AND p.finance_ledger_version IS NOT NULL"
    " WHERE r.is_deleted = 0 GROUP BY p.student_id, p.currency),"
    " reversed AS MATERIALIZED ("
    " SELECT p.student_id, p.currency, SUM(pr.amount) AS amount FROM payment_reversals pr"
    " INNER JOIN payments p ON p.id = pr.payment_id AND p.is_deleted = 0 AND p.finance_ledger_version IS NOT NULL"
    " WHERE pr.is_deleted = 0 GROUP BY p.student_id, p.currency)"
    " SELECT c.student_id, c.currency,"
    "  c.amount - COALESCE(a.amount, 0) + COALESCE(t.amount, 0) - COALESCE(v.amount, 0) AS credit,"
    "  c.payment_count, c.latest_payment_at, c.group_ids"
    " FROM paid c"
    " LEFT JOIN allocated a ON a.student_id = c.student_id AND a.currency = c.currency"
    " LEFT JOIN returned t ON t.student_id = c.student_id AND t.currency = c.currency"
    " LEFT JOIN reversed v ON v.student_id = c.student_id AND v.currency = c.currency";

}  // namespace

// Returns true when the table or a trigger was missing, since writes may then have gone unrecorded
// and the sums need refill(). A new index does not count, as it changes no sums.
bool KeptCreditBalances::install(DatabaseConnection& db) {
  bool created = false;
  if (!schemaHasObject(db, "table", "student_credit_balances")) {
    db.execute(kTable);
    created = true;
  }
  db.execute(kIndex);
  for (const KeptSumTrigger& t : triggers()) {
    // Presence goes by name, so a changed trigger body reaches an existing database only under a
    // new name or after the old trigger is dropped.
    if (schemaHasObject(db, "trigger", t.name)) continue;
    db.execute(t.createSql());
    created = true;
  }
  return created;
}

void KeptCreditBalances::refill(DatabaseConnection& db) {
  db.transaction([&] {
    db.execute("DELETE FROM student_credit_balances");
    // Each part is grouped by key before it is joined, so no amount is repeated. The left joins
    // keep a student without allocations or reversals, counted as 0.
    db.execute(std::string("INSERT INTO student_credit_balances (student_id, currency, credit, payment_count,"
                           " latest_payment_at, group_ids) ") +
               kSummed);
  });
}

void KeptCreditBalances::ensure(DatabaseConnection& db) {
  // One transaction covers both steps. If refill() fails, the new table and triggers are rolled
  // back too; otherwise the next run would find them present and skip the refill.
  db.transaction([&] {
    if (install(db)) refill(db);
  });
}

std::vector<KeptCreditBalances::Difference> KeptCreditBalances::differences(DatabaseConnection& db) {
  // The union of keys also finds a row that exists on one side only; its absent credit is reported
  // as 0. Both credits can be equal in a result, because the payment count and latest date are
  // compared as well. group_ids is not compared.
  const std::string sql =
      std::string("WITH summed AS (") + kSummed +
      "), keys AS (SELECT student_id, currency FROM summed UNION SELECT student_id, currency FROM"
      " student_credit_balances)"
      " SELECT k.student_id, k.currency, COALESCE(b.credit, 0), COALESCE(s.credit, 0) FROM keys k"
      " LEFT JOIN summed s ON s.student_id = k.student_id AND s.currency = k.currency"
      " LEFT JOIN student_credit_balances b ON b.student_id = k.student_id AND b.currency = k.currency"
      " WHERE b.student_id IS NULL OR s.student_id IS NULL OR b.credit IS NOT s.credit"
      "  OR b.payment_count IS NOT s.payment_count OR b.latest_payment_at IS NOT s.latest_payment_at"
      " ORDER BY k.student_id, k.currency";
  std::vector<Difference> out;
  db.forEachRow(sql, {}, [&](const RowReader& r) {
    out.push_back({r.get<QString>(0), r.get<QString>(1), r.get<qint64>(2), r.get<qint64>(3)});
  });
  return out;
}

}  // namespace quorvi
