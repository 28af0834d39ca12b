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
  std::string out;
  for (const std::string_view part : parts) out += part;
  return out;
}

qint64 singleTotal(DatabaseConnection& db, const std::string& sql, const QString& id) {
  const auto v = db.scalar(sql, {id});
  return v ? v->toInt64() : 0;
}

LedgerAmounts groupedTotals(DatabaseConnection& db, const std::string& sql, const QStringList& ids) {
  LedgerAmounts out;
  db.forEachRow(sql, ledger_sql::textArgs(ids),
                [&](const RowReader& r) { out.insert(r.get<QString>(0), r.get<qint64>(1)); });
  return out;
}

const std::string kPayableDueSelect =
    "SELECT billing_obligations.* FROM billing_obligations"
    " INNER JOIN students ON students.id = billing_obligations.student_id";
const std::string kPayableDueFilter =
    " billing_obligations.is_deleted = 0 AND billing_obligations.lifecycle = 'due' AND students.is_deleted = 0";

}  // namespace

const QStringList& BillingDao::paymentMethods() {
  static const QStringList methods{QStringLiteral("cash"), QStringLiteral("instapay"),
                                   QStringLiteral("vodafone_cash"), QStringLiteral("bank_transfer")};
  return methods;
}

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
  const std::string sql = joined({ledger_sql::idsTable(ids.size()),
                                  "SELECT pa.obligation_id AS obligation_id, COALESCE(SUM(", kNetAmount,
                                  "), 0) AS total FROM ids CROSS JOIN payment_allocations pa"
                                  " ON pa.obligation_id = ids.id INNER JOIN payments p ON p.id = pa.payment_id"
                                  " WHERE pa.is_deleted = 0 AND p.is_deleted = 0 GROUP BY pa.obligation_id"});
  return groupedTotals(db(), sql, ids);
}

LedgerAmounts BillingDao::allocatedAmounts(const QStringList& obligationIds) {
  return allocatedAmountsForObligations(obligationIds);
}

std::vector<PaymentAllocationRow> BillingDao::getAllocationsForObligations(const QStringList& obligationIds) {
  const QStringList ids = obligationIds;
  if (ids.isEmpty()) return {};
  const std::string sql = "SELECT * FROM payment_allocations WHERE obligation_id IN (" +
                          ledger_sql::placeholders(ids.size()) + ") AND is_deleted = 0";
  return db().select(PaymentAllocationsTable::instance(), sql, ledger_sql::textArgs(ids));
}

std::vector<BillingObligationRow> BillingDao::getObligationsByStudent(const QString& studentId) {
  static const std::string sql = kPayableDueSelect + " WHERE billing_obligations.student_id = ? AND" +
                                 kPayableDueFilter + " ORDER BY billing_obligations.due_date ASC";
  return db().select(BillingObligationsTable::instance(), sql, {studentId});
}

std::vector<BillingObligationRow> BillingDao::getOverdueObligations(const QDateTime& asOf) {
  static const std::string sql = kPayableDueSelect + " WHERE" + kPayableDueFilter +
                                 " AND billing_obligations.exemption_snapshot = 0"
                                 " AND billing_obligations.adjusted_amount > 0"
                                 " AND billing_obligations.due_date IS NOT NULL"
                                 " AND billing_obligations.due_date < ?";
  return db().select(BillingObligationsTable::instance(), sql, {asOf});
}

std::vector<ObligationKindRow> BillingDao::getPayableObligationKinds() {
  static const std::string sql =
      "SELECT DISTINCT billing_obligations.category, billing_obligations.billing_mode,"
      " billing_obligations.source_type FROM billing_obligations"
      " INNER JOIN students ON students.id = billing_obligations.student_id WHERE" +
      kPayableDueFilter;
  std::vector<ObligationKindRow> out;
  db().forEachRow(sql, {}, [&](const RowReader& r) {
    out.push_back({r.get<QString>(0), r.get<std::optional<QString>>(1), r.get<QString>(2)});
  });
  return out;
}

std::vector<OverdueOwedRow> BillingDao::getOverdueOwed(const QDateTime& asOf,
                                                       const std::vector<ObligationKindRow>& kinds) {
  if (kinds.empty()) return {};
  std::string values;
  SqlArgs args;
  for (const ObligationKindRow& kind : kinds) {
    values += values.empty() ? "(?, ?, ?)" : ", (?, ?, ?)";
    args.emplace_back(kind.category);
    args.emplace_back(kind.billingMode);
    args.emplace_back(kind.sourceType);
  }
  // The same dues as getOverdueObligations, of the given kinds.
  const std::string dues =
      " o.is_deleted = 0 AND o.lifecycle = 'due' AND o.exemption_snapshot = 0 AND o.adjusted_amount > 0"
      " AND o.due_date IS NOT NULL AND o.due_date < ?"
      // IS, not IN: a kind without a billing mode matches its dues too.
      " AND EXISTS (SELECT 1 FROM kinds k WHERE k.category IS o.category AND k.billing_mode IS o.billing_mode"
      " AND k.source_type IS o.source_type)";
  // One pass over the dues, each paid amount read through its index.
  const std::string sql = joined(
      {"WITH kinds(category, billing_mode, source_type) AS (VALUES ", values,
       "), owed AS MATERIALIZED (SELECT s.rowid AS student_row, o.rowid AS due_row, o.student_id, o.currency,"
       " o.due_date, MAX(0, MIN(o.adjusted_amount, o.adjusted_amount - COALESCE((SELECT SUM(", kNetAmount,
       ") FROM payment_allocations pa INNER JOIN payments p ON p.id = pa.payment_id"
       " WHERE pa.obligation_id = o.id AND pa.is_deleted = 0 AND p.is_deleted = 0), 0))) AS remaining"
       " FROM billing_obligations o INNER JOIN students s ON s.id = o.student_id WHERE s.is_deleted = 0 AND",
       dues,
       ") SELECT student_id, currency, SUM(remaining) AS owed, MIN(due_date) AS oldest FROM owed"
       " GROUP BY student_row, student_id, currency HAVING SUM(remaining) > 0"
       " ORDER BY student_row, MIN(due_row)"});
  args.emplace_back(asOf);
  std::vector<OverdueOwedRow> out;
  db().forEachRow(sql, args, [&](const RowReader& r) {
    out.push_back({r.get<QString>(0), r.get<QString>(1), r.get<qint64>(2), r.get<std::optional<QDateTime>>(3)});
  });
  return out;
}

std::vector<BillingObligationRow> BillingDao::getObligationsByGroup(const QString& groupId) {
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
  static const std::string sql = kPayableDueSelect + " WHERE" + kPayableDueFilter +
                                 " AND ((billing_obligations.target_month = ? AND billing_obligations.target_year = ?)"
                                 " OR ((billing_obligations.target_month IS NULL OR billing_obligations.target_year"
                                 " IS NULL) AND billing_obligations.due_date BETWEEN ? AND ?))";
  const QDate last(monthStart.year(), monthStart.month(), monthStart.daysInMonth());
  return db().select(BillingObligationsTable::instance(), sql,
                     {qint64(monthStart.month()), qint64(monthStart.year()), monthStart.startOfDay(), last.endOfDay()});
}

std::vector<BillingObligationRow> BillingDao::getMonthlyObligationsForStudentsAndPeriod(
    const QSet<QString>& studentIds, int month, int year) {
  if (studentIds.isEmpty()) return {};
  const QStringList ids(studentIds.cbegin(), studentIds.cend());
  const std::string sql = "SELECT * FROM billing_obligations WHERE student_id IN (" +
                          ledger_sql::placeholders(ids.size()) +
                          ") AND group_id IS NULL AND billing_mode = 'monthly'"
                          " AND target_month = ? AND target_year = ?";
  SqlArgs args = ledger_sql::textArgs(ids);
  args.emplace_back(month);
  args.emplace_back(year);
  return db().select(BillingObligationsTable::instance(), sql, args);
}

std::vector<BillingObligationRow> BillingDao::getMonthlyObligationsForGroupsAndPeriod(const QSet<QString>& groupIds,
                                                                                      int month, int year) {
  if (groupIds.isEmpty()) return {};
  const QStringList ids(groupIds.cbegin(), groupIds.cend());
  const std::string sql = "SELECT * FROM billing_obligations WHERE group_id IN (" +
                          ledger_sql::placeholders(ids.size()) +
                          ") AND billing_mode = 'monthly' AND target_month = ? AND target_year = ?";
  SqlArgs args = ledger_sql::textArgs(ids);
  args.emplace_back(month);
  args.emplace_back(year);
  return db().select(BillingObligationsTable::instance(), sql, args);
}

std::vector<Payment> BillingDao::getCanonicalPaymentsByGroup(const QString& groupId) {
  return db().select(PaymentsTable::instance(),
                     "SELECT * FROM payments WHERE group_id = ? AND finance_ledger_version IS NOT NULL"
                     " AND is_deleted = 0",
                     {groupId});
}

std::vector<Payment> BillingDao::getPaymentsByIds(const QStringList& paymentIds) {
  const QStringList ids = paymentIds;
  if (ids.isEmpty()) return {};
  const std::string sql =
      "SELECT * FROM payments WHERE id IN (" + ledger_sql::placeholders(ids.size()) + ") AND is_deleted = 0";
  return db().select(PaymentsTable::instance(), sql, ledger_sql::textArgs(ids));
}

bool BillingDao::hasLedgerActivityForPayment(const QString& paymentId) {
  const auto v = db().scalar(
      "SELECT EXISTS (SELECT 1 FROM payment_allocations WHERE payment_id = ?)"
      " OR EXISTS (SELECT 1 FROM payment_reversals WHERE payment_id = ?)",
      {paymentId, paymentId});
  return v && v->toInt64() != 0;
}

}  // namespace quorvi
