#include "core/database/daos/finance_report_dao.h"

#include "core/database/daos/ledger_sql.h"
#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/database/sql_value.h"

namespace quorvi {

namespace {

// A due's net paid amount, as the ledger counts it on the due side.
constexpr const char* kFinanceReportDueNetPaid =
    "COALESCE((SELECT SUM(pa.amount - COALESCE((SELECT SUM(r.amount) FROM payment_allocation_reversals r"
    " WHERE r.payment_allocation_id = pa.id AND r.is_deleted = 0), 0))"
    " FROM payment_allocations pa INNER JOIN payments p ON p.id = pa.payment_id"
    " WHERE pa.obligation_id = o.id AND pa.is_deleted = 0 AND p.is_deleted = 0), 0)";

// A payment's net allocated amount, as the ledger counts it on the payment side.
constexpr const char* kFinanceReportPaymentAllocated =
    "COALESCE((SELECT SUM(pa.amount - COALESCE((SELECT SUM(r.amount) FROM payment_allocation_reversals r"
    " WHERE r.payment_allocation_id = pa.id AND r.is_deleted = 0), 0))"
    " FROM payment_allocations pa WHERE pa.payment_id = p.id AND pa.is_deleted = 0), 0)";

constexpr const char* kFinanceReportPaymentReversed =
    "COALESCE((SELECT SUM(pr.amount) FROM payment_reversals pr WHERE pr.payment_id = p.id"
    " AND pr.is_deleted = 0), 0)";

}  // namespace

std::vector<FinanceReportDueRow> FinanceReportDao::payableDues(const std::optional<QStringList>& studentIds) {
  std::string sql = std::string(
                        "SELECT o.id, o.student_id, o.group_id, o.category, o.billing_mode, o.source_type,"
                        " o.lifecycle, o.currency, o.original_amount, o.adjusted_amount, o.target_month,"
                        " o.target_year, o.due_date, o.created_at, o.exemption_snapshot, ") +
                    kFinanceReportDueNetPaid +
                    " FROM billing_obligations o INNER JOIN students s ON s.id = o.student_id"
                    " WHERE o.is_deleted = 0 AND o.lifecycle = 'due' AND s.is_deleted = 0";
  SqlArgs args;
  if (studentIds) {
    if (studentIds->isEmpty()) return {};
    sql += " AND o.student_id IN (" + ledger_sql::placeholders(studentIds->size()) + ")";
    args = ledger_sql::textArgs(*studentIds);
  }
  sql += " ORDER BY o.rowid";
  std::vector<FinanceReportDueRow> out;
  db().forEachRow(sql, args, [&](const RowReader& r) {
    FinanceReportDueRow row;
    row.id = r.get<QString>(0);
    row.studentId = r.get<QString>(1);
    row.groupId = r.get<std::optional<QString>>(2);
    row.category = r.get<QString>(3);
    row.billingMode = r.get<std::optional<QString>>(4);
    row.sourceType = r.get<QString>(5);
    row.lifecycle = r.get<QString>(6);
    row.currency = r.get<QString>(7);
    row.originalAmount = r.get<qint64>(8);
    row.adjustedAmount = r.get<qint64>(9);
    row.targetMonth = r.get<std::optional<qint64>>(10);
    row.targetYear = r.get<std::optional<qint64>>(11);
    row.dueDate = r.get<std::optional<QDateTime>>(12);
    row.createdAt = r.get<QDateTime>(13);
    row.exemptionSnapshot = r.get<bool>(14);
    row.netPaid = r.get<qint64>(15);
    out.push_back(std::move(row));
  });
  return out;
}

std::vector<FinanceReportPaymentRow> FinanceReportDao::ledgerPaymentsPaidBetween(
    const QDateTime& from, const QDateTime& to, const std::optional<QStringList>& studentIds) {
  std::string sql = std::string(
                        "SELECT p.id, p.student_id, p.group_id, p.category, p.currency, p.amount,"
                        " p.amount_in_base_currency, p.exchange_rate_used, p.paid_at, ") +
                    kFinanceReportPaymentAllocated + ", " + kFinanceReportPaymentReversed +
                    " FROM payments p WHERE p.is_deleted = 0 AND p.finance_ledger_version IS NOT NULL"
                    " AND p.paid_at >= ? AND p.paid_at <= ?";
  SqlArgs args{SqlValue(toUnixSeconds(from)), SqlValue(toUnixSeconds(to))};
  if (studentIds) {
    if (studentIds->isEmpty()) return {};
    sql += " AND p.student_id IN (" + ledger_sql::placeholders(studentIds->size()) + ")";
    appendTextArgs(args, *studentIds);
  }
  sql += " ORDER BY p.rowid";
  std::vector<FinanceReportPaymentRow> out;
  db().forEachRow(sql, args, [&](const RowReader& r) {
    FinanceReportPaymentRow row;
    row.id = r.get<QString>(0);
    row.studentId = r.get<QString>(1);
    row.groupId = r.get<std::optional<QString>>(2);
    row.category = r.get<QString>(3);
    row.currency = r.get<QString>(4);
    row.amount = r.get<qint64>(5);
    row.amountInBaseCurrency = r.get<qint64>(6);
    row.exchangeRateUsed = r.get<double>(7);
    row.paidAt = r.get<QDateTime>(8);
    row.allocated = r.get<qint64>(9);
    row.reversed = r.get<qint64>(10);
    out.push_back(std::move(row));
  });
  return out;
}

}  // namespace quorvi
