/*
 * Answers what is due, what was paid and how much of each payment is allocated, straight from the
 * ledger tables. The allocation sums share one net-amount expression, and most due reads share one
 * select and one filter, so a change to either shared text reaches every query built on it. Batch
 * reads return early for an empty input, then size their placeholders and bind their arguments
 * from the same id list. Nothing here writes or opens a transaction, so figures from separate
 * calls agree with each other only if the caller holds one around them.
 */
#include "core/database/daos/billing_dao.h"

#include "core/database/daos/ledger_sql.h"

#include <QDate>
#include <QTime>

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvi {

namespace {

// An allocation's amount less its live reversals (never clamped).
constexpr const char* kNetAmount =
    "pa.amount - COALESCE((SELECT SUM(r.amount) FROM payment_allocation_reversals r"
    " WHERE r.payment_allocation_id = pa.id AND r.is_deleted = 0), 0)";

// The parts as one statement text.
std::string joined(std::initializer_list<std::string_view> parts) {
  // Statements of fixed text keep this result in a function static and are put together once.
  // Those with an id list are built on each call, because the number of placeholders follows the
  // list.
  std::string out;
  for (const std::string_view part : parts) out += part;
  return out;
}

// The SQL must have exactly one placeholder, for the id, and give the total as its first column.
qint64 singleTotal(DatabaseConnection& db, const std::string& sql, const QString& id) {
  const auto v = db.scalar(sql, {id});
  return v ? v->toInt64() : 0;
}

// Column 0 must be the id and column 1 its total, with one row per id: insert replaces an earlier
// value for the same key, so ungrouped rows would lose money instead of adding up.
LedgerAmounts groupedTotals(DatabaseConnection& db, const std::string& sql, const QStringList& ids) {
  LedgerAmounts out;
  db.forEachRow(sql, ledger_sql::textArgs(ids),
                [&](const RowReader& r) { out.insert(r.get<QString>(0), r.get<qint64>(1)); });
  return out;
}

// Ends before any WHERE so that a caller can append another join first, as getObligationsByGroup
// does. Only the due's own columns are selected, which keeps the joined student's id and
// is_deleted from clashing with the due's.
const std::string kPayableDueSelect =
    "SELECT billing_obligations.* FROM billing_obligations"
    " INNER JOIN students ON students.id = billing_obligations.student_id";
// Starts with a space and carries no leading AND, so the caller supplies the WHERE or AND before
// it. It has no placeholders either, so its position does not shift the bound arguments.
const std::string kPayableDueFilter =
    " billing_obligations.is_deleted = 0 AND billing_obligations.lifecycle = 'due' AND students.is_deleted = 0";

}  // namespace

const QStringList& BillingDao::paymentMethods() {
  // These are the values as payments store them; renaming one would leave rows already written
  // with a method outside the set.
  static const QStringList methods{QStringLiteral("cash"), QStringLiteral("instapay"),
                                   QStringLiteral("vodafone_cash"), QStringLiteral("bank_transfer")};
  return methods;
}

// An allocation of 100 with live reversals of 30 and 20 counts as 50. Soft-deleting the
// allocation, or the payment it came from, takes the whole 50 out of the sum. The outer COALESCE
// turns a due without counted allocations into 0.
qint64 BillingDao::allocatedAmount(const QString& obligationId) {
  static const std::string sql = joined({"SELECT COALESCE(SUM(", kNetAmount,
                                         "), 0) AS total FROM payment_allocations pa"
                                         " INNER JOIN payments p ON p.id = pa.payment_id"
                                         " WHERE pa.obligation_id = ? AND pa.is_deleted = 0 AND p.is_deleted = 0"});
  return singleTotal(db(), sql, obligationId);
}

qint64 BillingDao::allocatedAmountForPayment(const QString& paymentId) {
  static const std::string sql = joined({"SELECT COALESCE(SUM(", kNetAmount,
                                         "), 0) AS total FROM payment_allocations pa"
                                         " WHERE pa.payment_id = ? AND pa.is_deleted = 0"});
  return singleTotal(db(), sql, paymentId);
}

LedgerAmounts BillingDao::allocatedAmountsForPayments(const QStringList& paymentIds) {
  QStringList ids = paymentIds;
  if (ids.isEmpty()) return {};
  // The ids are joined as a table, and a join repeats an allocation for each matching id row: an
  // id present twice could turn a net 50 into 100. This has to happen before the list is counted
  // and bound, so that placeholders and arguments stay equal in number.
  ids.removeDuplicates();
  const std::string sql = joined({ledger_sql::idsTable(ids.size()),
                                  "SELECT pa.payment_id AS payment_id, COALESCE(SUM(", kNetAmount,
                                  "), 0) AS total FROM ids CROSS JOIN payment_allocations pa"
                                  " ON pa.payment_id = ids.id WHERE pa.is_deleted = 0 GROUP BY pa.payment_id"});
  return groupedTotals(db(), sql, ids);
}

LedgerAmounts BillingDao::allocatedAmountsForObligations(const QStringList& obligationIds) {
  QStringList ids = obligationIds;
  if (ids.isEmpty()) return {};
  ids.removeDuplicates();
  // CROSS JOIN makes SQLite take the ids as the outer loop and look up allocations for each,
  // instead of choosing to scan the allocations first. The payments join drops allocations of
  // deleted payments before they are summed.
  const std::string sql = joined({ledger_sql::idsTable(ids.size()),
                                  "SELECT pa.obligation_id AS obligation_id, COALESCE(SUM(", kNetAmount,
                                  "), 0) AS total FROM ids CROSS JOIN payment_allocations pa"
                                  " ON pa.obligation_id = ids.id INNER JOIN payments p ON p.id = pa.payment_id"
                                  " WHERE pa.is_deleted = 0 AND p.is_deleted = 0 GROUP BY pa.obligation_id"});
  return groupedTotals(db(), sql, ids);
}

LedgerAmounts BillingDao::allocatedAmounts(const QStringList& obligationIds) {
  // Planning thus sees the same net figures as the other due reads, and a due without allocations
  // is likewise absent from the result.
  return allocatedAmountsForObligations(obligationIds);
}

std::vector<PaymentAllocationRow> BillingDao::getAllocationsForObligations(const QStringList& obligationIds) {
  const QStringList ids = obligationIds;
  if (ids.isEmpty()) return {};
  // An IN list returns a row once however often its id is listed, so duplicates need no removal
  // here.
  const std::string sql = "SELECT * FROM payment_allocations WHERE obligation_id IN (" +
                          ledger_sql::placeholders(ids.size()) + ") AND is_deleted = 0";
  return db().select(PaymentAllocationsTable::instance(), sql, ledger_sql::textArgs(ids));
}

std::vector<BillingObligationRow> BillingDao::getObligationsByStudent(const QString& studentId) {
  static const std::string sql = kPayableDueSelect + " WHERE billing_obligations.student_id = ? AND" +
                                 kPayableDueFilter + " ORDER BY billing_obligations.due_date ASC";
  return db().select(BillingObligationsTable::instance(), sql, {studentId});
}

// Payments are not looked at: a fully paid due past its date is returned too, so what is still
// owed must be worked out from the allocated amounts.
std::vector<BillingObligationRow> BillingDao::getOverdueObligations(const QDateTime& asOf) {
  static const std::string sql = kPayableDueSelect + " WHERE" + kPayableDueFilter +
                                 " AND billing_obligations.exemption_snapshot = 0"
                                 " AND billing_obligations.adjusted_amount > 0"
                                 " AND billing_obligations.due_date IS NOT NULL"
                                 " AND billing_obligations.due_date < ?";
  return db().select(BillingObligationsTable::instance(), sql, {asOf});
}

// Works in three steps: owing sums the remainders per student, currency and kind; owers keeps the
// students and currencies where such a sum exists; the last select reads all overdue dues of those
// owers. A student owing 300 on one kind, with another overdue kind in the same currency fully
// paid, therefore gets two rows, with owed 300 and 0.
std::vector<OverdueOwedRow> BillingDao::getOverdueOwed(const QDateTime& asOf) {
  // The same dues as getOverdueObligations.
  static const std::string dues =
      " o.is_deleted = 0 AND o.lifecycle = 'due' AND o.exemption_snapshot = 0 AND o.adjusted_amount > 0"
      " AND o.due_date IS NOT NULL AND o.due_date < ?";
  // Only the unsettled dues are visited to find who owes what (their
  // remainders are kept by the ledger's triggers); then only those
  // students' dues, for the oldest date and the order, which count settled
  // dues too.
  // The unsettled dues lead (CROSS: the planner knows no sizes of the kept
  // table), and their filter sits in the sum, not in a WHERE: with one, the
  // planner builds a Bloom filter by reading every due of the account.
  static const std::string sql = joined(
      {"WITH owing AS MATERIALIZED (SELECT o.student_id, o.currency, o.category, o.billing_mode, o.source_type,"
       " SUM(CASE WHEN",
       dues,
       " THEN b.remaining END) AS owed"
       " FROM due_balances b CROSS JOIN billing_obligations o ON o.id = b.obligation_id"
       " GROUP BY o.student_id, o.currency, o.category, o.billing_mode, o.source_type),"
       " owers AS MATERIALIZED (SELECT DISTINCT student_id, currency FROM owing WHERE owed IS NOT NULL)"
       " SELECT d.student_id, d.currency, d.category, d.billing_mode, d.source_type, COALESCE(g.owed, 0),"
       " d.oldest, d.first_row FROM (SELECT s.rowid AS student_row, w.student_id, w.currency, o.category,"
       " o.billing_mode, o.source_type, MIN(o.due_date) AS oldest, MIN(o.rowid) AS first_row FROM owers w"
       " INNER JOIN students s ON s.id = w.student_id"
       " INNER JOIN billing_obligations o ON o.student_id = w.student_id AND o.currency = w.currency"
       " WHERE s.is_deleted = 0 AND",
       dues,
       " GROUP BY s.rowid, w.student_id, w.currency, o.category, o.billing_mode, o.source_type) d"
       " LEFT JOIN owing g ON g.student_id = d.student_id AND g.currency = d.currency AND g.category IS d.category"
       " AND g.billing_mode IS d.billing_mode AND g.source_type IS d.source_type ORDER BY d.student_row"});
  std::vector<OverdueOwedRow> out;
  // The date is bound twice because the dues condition appears twice in the statement. Billing
  // mode may be NULL, which is why the kinds are matched with IS: with =, two NULLs would not
  // match and the row would show 0 owed. Only students are ordered; the kinds within one student
  // come in no set order.
  db().forEachRow(sql, {asOf, asOf}, [&](const RowReader& r) {
    out.push_back({r.get<QString>(0), r.get<QString>(1),
                   ObligationKindRow{r.get<QString>(2), r.get<std::optional<QString>>(3), r.get<QString>(4)},
                   r.get<qint64>(5), r.get<std::optional<QDateTime>>(6), r.get<qint64>(7)});
  });
  return out;
}

std::vector<BillingObligationRow> BillingDao::getObligationsByGroup(const QString& groupId) {
  // The group join sits between the shared select and the WHERE, and it removes dues whose group
  // is soft-deleted even when the due and student are live.
  static const std::string sql = kPayableDueSelect +
                                 " INNER JOIN student_groups ON student_groups.id = billing_obligations.group_id"
                                 " WHERE billing_obligations.group_id = ? AND" +
                                 kPayableDueFilter + " AND student_groups.is_deleted = 0";
  return db().select(BillingObligationsTable::instance(), sql, {groupId});
}

std::vector<BillingObligationRow> BillingDao::getAllActiveObligations() {
  static const std::string sql = kPayableDueSelect + " WHERE" + kPayableDueFilter;
  return db().select(BillingObligationsTable::instance(), sql);
}

std::vector<BillingObligationRow> BillingDao::getActiveObligationsOfMonth(const QDate& monthStart) {
  // The target month wins over the due date: a due targeted at March but dated in February counts
  // for March only. If either target field is NULL the pair is ignored and the due date decides; a
  // due with neither is in no month.
  static const std::string sql = kPayableDueSelect + " WHERE" + kPayableDueFilter +
                                 " AND ((billing_obligations.target_month = ? AND billing_obligations.target_year = ?)"
                                 " OR ((billing_obligations.target_month IS NULL OR billing_obligations.target_year"
                                 " IS NULL) AND billing_obligations.due_date BETWEEN ? AND ?))";
  // For 1 February 2024 the range runs from the start of that day to the end of 29 February. The
  // start is taken from monthStart itself, so passing the 15th would lose dues dated the 1st to
  // the 14th that have no target month.
  const QDate last(monthStart.year(), monthStart.month(), monthStart.daysInMonth());
  return db().select(BillingObligationsTable::instance(), sql,
                     {qint64(monthStart.month()), qint64(monthStart.year()), monthStart.startOfDay(), last.endOfDay()});
}

std::vector<BillingObligationRow> BillingDao::getMonthlyObligationsForStudentsAndPeriod(
    const QSet<QString>& studentIds, int month, int year) {
  if (studentIds.isEmpty()) return {};
  const QStringList ids(studentIds.cbegin(), studentIds.cend());
  // Reads the table without the shared select and filter, so dues of deleted students are returned
  // as well. The group_id IS NULL test keeps a student's group dues out.
  const std::string sql = "SELECT * FROM billing_obligations WHERE student_id IN (" +
                          ledger_sql::placeholders(ids.size()) +
                          ") AND group_id IS NULL AND billing_mode = 'monthly'"
                          " AND target_month = ? AND target_year = ?";
  // Arguments bind by position: the ids first, then month and year, as their placeholders stand in
  // the text.
  SqlArgs args = ledger_sql::textArgs(ids);
  args.emplace_back(month);
  args.emplace_back(year);
  return db().select(BillingObligationsTable::instance(), sql, args);
}

std::vector<BillingObligationRow> BillingDao::getMonthlyObligationsForGroupsAndPeriod(const QSet<QString>& groupIds,
                                                                                      int month, int year) {
  if (groupIds.isEmpty()) return {};
  const QStringList ids(groupIds.cbegin(), groupIds.cend());
  // Group dues of every student come back, including students and groups that are soft-deleted,
  // since neither table is joined.
  const std::string sql = "SELECT * FROM billing_obligations WHERE group_id IN (" +
                          ledger_sql::placeholders(ids.size()) +
                          ") AND billing_mode = 'monthly' AND target_month = ? AND target_year = ?";
  SqlArgs args = ledger_sql::textArgs(ids);
  args.emplace_back(month);
  args.emplace_back(year);
  return db().select(BillingObligationsTable::instance(), sql, args);
}

std::vector<Payment> BillingDao::getCanonicalPaymentsByGroup(const QString& groupId) {
  // Matches the group stored on the payment itself, not the groups of the dues its money was
  // allocated to.
  return db().select(PaymentsTable::instance(),
                     "SELECT * FROM payments WHERE group_id = ? AND finance_ledger_version IS NOT NULL"
                     " AND is_deleted = 0",
                     {groupId});
}

std::vector<Payment> BillingDao::getPaymentsByIds(const QStringList& paymentIds) {
  const QStringList ids = paymentIds;
  if (ids.isEmpty()) return {};
  // Unknown and deleted ids are dropped silently and no order is set, so match the results by
  // payment id, not by position in the list.
  const std::string sql =
      "SELECT * FROM payments WHERE id IN (" + ledger_sql::placeholders(ids.size()) + ") AND is_deleted = 0";
  return db().select(PaymentsTable::instance(), sql, ledger_sql::textArgs(ids));
}

bool BillingDao::hasLedgerActivityForPayment(const QString& paymentId) {
  // Deleted rows count on purpose of the answer being about history: a payment whose allocations
  // were all soft-deleted still reports activity. The id is bound once for each EXISTS.
  const auto v = db().scalar(
      "SELECT EXISTS (SELECT 1 FROM payment_allocations WHERE payment_id = ?)"
      " OR EXISTS (SELECT 1 FROM payment_reversals WHERE payment_id = ?)",
      {paymentId, paymentId});
  return v && v->toInt64() != 0;
}

}  // namespace quorvi
