// A payment's credit: what is left of it, settling it onto dues, refunds and
// corrections, and the students holding credit.
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_errors.h"
#include "core/database/daos/ledger_money.h"
#include "core/database/daos/ledger_operation_ids.h"
#include "core/database/daos/ledger_sql.h"
#include "core/database/database_exceptions.h"

#include <algorithm>

namespace quorvi {

namespace {

// These kinds go into the derived ids of rows that protected operations write. A repeated call
// finds its earlier rows by building the same ids again, so the texts must stay as they are once
// rows are stored.
const QString kSettlementKind = QStringLiteral("credit-settlement");
const QString kReversalKind = QStringLiteral("payment-reversal");

// An empty operation id counts as none. The id is dereferenced only where this returned true, so a
// null one is never read.
bool isProtected(const std::optional<QString>& operationId) { return operationId && !operationId->isEmpty(); }

// The index is the request's place in the list, so a repeat has to send its requests in the same
// order to find the same rows.
QString settlementRowId(const QString& operationId, qsizetype index) {
  return ledgerOperationRowId(kSettlementKind, operationId, QStringLiteral("allocation"), QString::number(index));
}

// Table and key are pasted into the SQL text, so they may only be literals from this code; the ids
// are bound as arguments. A key with no live rows gets no entry in the result, which is why
// readers ask with value(id, 0).
LedgerAmounts sumsBy(DatabaseConnection& db, const char* table, const char* key, const QStringList& keys) {
  if (keys.isEmpty()) return {};
  QStringList ids = keys;
  // A repeated id could join its rows twice: one row of 300 would then be summed as 600.
  ids.removeDuplicates();
  const std::string sql = ledger_sql::idsTable(ids.size()) + "SELECT t." + key + ", COALESCE(SUM(t.amount), 0)" +
                          " FROM ids CROSS JOIN " + table + " t ON t." + key + " = ids.id" +
                          " WHERE t.is_deleted = 0 GROUP BY t." + key;
  LedgerAmounts out;
  db.forEachRow(sql, ledger_sql::textArgs(ids),
                [&](const RowReader& r) { out.insert(r.get<QString>(0), r.get<qint64>(1)); });
  return out;
}

std::optional<Payment> livePayment(DatabaseConnection& db, const QString& paymentId) {
  return db.selectFirst(PaymentsTable::instance(), "SELECT * FROM payments WHERE id = ? AND is_deleted = 0",
                        {paymentId});
}

// A deleted payment is refused in the same way as one that was never there.
Payment requireLivePayment(DatabaseConnection& db, const QString& paymentId) {
  auto payment = livePayment(db, paymentId);
  if (!payment) throw LedgerStateError(QStringLiteral("Payment no longer exists."), LedgerRefusal::paymentGone);
  return *payment;
}

[[noreturn]] void exceedsCredit() {
  throw LedgerStateError(QStringLiteral("Amount exceeds available credit."), LedgerRefusal::exceedsAvailableCredit);
}

}  // namespace

// Credit is the amount less what went to dues and less the payment's own reversals. With 1000
// paid, 600 on dues and 100 refunded, 300 is left. An overdrawn payment gives 0, not a negative
// number; a payment that is gone throws.
qint64 BillingDao::availableCreditForPayment(const QString& paymentId) {
  const Payment payment = requireLivePayment(db(), paymentId);
  const qint64 free = payment.amount - allocatedAmountForPayment(paymentId) - reversedAmountForPayment(paymentId);
  return std::max<qint64>(0, std::min(free, payment.amount));
}

// Refunds and corrections both count here. Reversals of single allocations are kept in another
// table and lower the allocated side instead.
qint64 BillingDao::reversedAmountForPayment(const QString& paymentId) {
  const auto v = db().scalar(
      "SELECT COALESCE(SUM(amount), 0) FROM payment_reversals WHERE payment_id = ? AND is_deleted = 0", {paymentId});
  return v ? v->toInt64() : 0;
}

LedgerAmounts BillingDao::reversedAmountsForPayments(const QStringList& paymentIds) {
  return sumsBy(db(), "payment_reversals", "payment_id", paymentIds);
}

// Keyed by allocation id, not payment id. The release and void loops subtract these sums to find
// what each allocation still holds.
LedgerAmounts BillingDao::allocationReversedAmounts(const QStringList& allocationIds) {
  return sumsBy(db(), "payment_allocation_reversals", "payment_allocation_id", allocationIds);
}

std::vector<PaymentReversalRow> BillingDao::getReversalsForPayments(const QStringList& paymentIds) {
  if (paymentIds.isEmpty()) return {};
  const std::string sql = "SELECT * FROM payment_reversals WHERE payment_id IN (" +
                          ledger_sql::placeholders(paymentIds.size()) + ") AND is_deleted = 0";
  return db().select(PaymentReversalsTable::instance(), sql, ledger_sql::textArgs(paymentIds));
}

// Rows of one second keep their insertion order (rowid), so "oldest first"
// is stable for the allocations of one transaction.
std::vector<PaymentAllocationRow> BillingDao::getAllocationHistoryForPayments(const QStringList& paymentIds) {
  if (paymentIds.isEmpty()) return {};
  // Deleted allocations are included, since this is the history; getActiveAllocationsForPayment
  // leaves them out.
  const std::string sql = "SELECT * FROM payment_allocations WHERE payment_id IN (" +
                          ledger_sql::placeholders(paymentIds.size()) + ") ORDER BY created_at ASC, rowid ASC";
  return db().select(PaymentAllocationsTable::instance(), sql, ledger_sql::textArgs(paymentIds));
}

// Active means only not deleted. An allocation whose whole amount was reversed is still returned,
// so a caller that needs the open part has to subtract the reversals itself.
std::vector<PaymentAllocationRow> BillingDao::getActiveAllocationsForPayment(const QString& paymentId) {
  return db().select(PaymentAllocationsTable::instance(),
                     "SELECT * FROM payment_allocations WHERE payment_id = ? AND is_deleted = 0"
                     " ORDER BY created_at ASC, rowid ASC",
                     {paymentId});
}

// Puts a payment's free credit on the given dues, one allocation row per request. True means rows
// were written; false means there was nothing to write, either because the list was empty or
// because the same operation had already been stored.
bool BillingDao::settleCreditToObligations(const std::vector<ObligationAllocationRequest>& requests,
                                           const QString& currency, const QString& paymentId,
                                           const std::optional<QString>& operationId) {
  if (requests.empty()) return false;
  qint64 requested = 0;
  for (const auto& r : requests) {
    if (r.amount < 1)
      throw LedgerFormatError(QStringLiteral("Amount must be greater than zero."), LedgerRefusal::amountNotPositive);
    checkLedgerMoney(r.amount);
    requested = ledgerSum(requested, r.amount);
  }
  const bool keyed = isProtected(operationId);

  return db().transaction([&]() -> bool {
    // The replay test has to come before the payment and credit checks. The first call used up the
    // credit, so a plain repeat would otherwise be refused instead of answered.
    if (keyed) {
      // The first call wrote every request under its derived id, or nothing.
      const auto first = db().selectFirst(PaymentAllocationsTable::instance(),
                                          "SELECT * FROM payment_allocations WHERE id = ?",
                                          {settlementRowId(*operationId, 0)});
      // The row at index 0 stands for the whole operation. The lookup does not filter on
      // is_deleted, so an operation whose rows were deleted later still counts as done and is not
      // written again.
      if (first) {
        // The loop runs one step past the last request to catch a shorter repeat. If the first
        // call stored three rows and the repeat sends two, index 2 is still found and conflicts.
        // If the repeat sends four, index 3 is missing and conflicts as well.
        for (qsizetype i = 0; i <= static_cast<qsizetype>(requests.size()); ++i) {
          const auto stored = db().selectFirst(PaymentAllocationsTable::instance(),
                                               "SELECT * FROM payment_allocations WHERE id = ?",
                                               {settlementRowId(*operationId, i)});
          if (i == static_cast<qsizetype>(requests.size())) {
            if (stored) throw LedgerOperationIdempotencyConflict();
            break;
          }
          const auto& r = requests[static_cast<size_t>(i)];
          if (!stored || stored->paymentId != paymentId || stored->obligationId != r.obligationId ||
              stored->amount != r.amount || stored->currency != currency)
            throw LedgerOperationIdempotencyConflict();
        }
        return false;
      }
    }
    const Payment payment = requireLivePayment(db(), paymentId);
    if (currency != payment.currency)
      throw LedgerStateError(QStringLiteral("Currency mismatch."), LedgerRefusal::currencyMismatch);
    // The total is tested, not each request alone: two requests of 600 would each fit a credit of
    // 1000, but not together.
    if (requested > availableCreditForPayment(paymentId)) exceedsCredit();
    // A later request can be refused after earlier rows were inserted, so the checks and inserts
    // must share one transaction. For a due of 500 that holds nothing, two requests of 300 fail at
    // the second, which already sees 300 allocated.
    for (size_t i = 0; i < requests.size(); ++i) {
      const auto& r = requests[i];
      const auto due = db().selectFirst(BillingObligationsTable::instance(),
                                        "SELECT * FROM billing_obligations WHERE id = ? AND is_deleted = 0",
                                        {r.obligationId});
      if (!due || due->studentId != payment.studentId)
        throw LedgerStateError(QStringLiteral("Selected obligation does not belong to student."),
                               LedgerRefusal::obligationOfAnotherStudent);
      if (due->currency != currency)
        throw LedgerStateError(QStringLiteral("Payment and obligation currencies must match."),
                               LedgerRefusal::currencyMismatch);
      // Earlier requests of this call are already inserted, so two requests
      // for one due are tested together.
      if (exceedsRemainder(r.amount, due->adjustedAmount, allocatedAmount(r.obligationId)))
        throw LedgerStateError(QStringLiteral("Allocation exceeds the obligation balance."),
                               LedgerRefusal::obligationOverpaid);
      auto row = PaymentAllocationsCompanion::insert(paymentId, r.obligationId, r.amount);
      row.currency = currency;
      if (keyed) row.id = settlementRowId(*operationId, static_cast<qsizetype>(i));
      db().insert(PaymentAllocationsTable::instance(), row);
    }
    return true;
  });
}

// Takes money out of a payment. A refund can use free credit only; a correction may also pull back
// what already went to dues. Returns true when a reversal was written and false when the same
// operation was stored before.
bool BillingDao::reversePaymentCredit(qint64 amount, const QString& currency, const QString& kind,
                                      const QString& paymentId, const std::optional<QString>& reason,
                                      const std::optional<QString>& operationId) {
  if (amount < 1)
    throw LedgerFormatError(QStringLiteral("Amount must be greater than zero."), LedgerRefusal::amountNotPositive);
  checkLedgerMoney(amount);
  // The match is exact and case-sensitive, and any other kind is rejected before the database is
  // touched.
  const bool isCorrection = kind == u"correction";
  if (!isCorrection && kind != u"refund")
    throw InvalidArgumentException(QStringLiteral("kind"), QStringLiteral("Must be \"refund\" or \"correction\""),
                                   kind);
  const bool keyed = isProtected(operationId);
  // One operation writes one payment reversal, so its id needs no index.
  const QString reversalId = keyed ? ledgerOperationRowId(kReversalKind, *operationId, QStringLiteral("reversal"))
                                   : QString();

  return db().transaction([&]() -> bool {
    if (keyed) {
      // Checked before the credit, because the stored reversal has already lowered it and a repeat
      // could fail there.
      const auto stored = db().selectFirst(PaymentReversalsTable::instance(),
                                           "SELECT * FROM payment_reversals WHERE id = ?", {reversalId});
      if (stored) {
        // The reason is free text, like a payment's notes: not compared.
        if (stored->paymentId != paymentId || stored->kind != kind || stored->amount != amount ||
            stored->currency != currency)
          throw LedgerOperationIdempotencyConflict();
        return false;
      }
    }
    const Payment payment = requireLivePayment(db(), paymentId);
    if (currency != payment.currency)
      throw LedgerStateError(QStringLiteral("Currency mismatch."), LedgerRefusal::currencyMismatch);
    // With 1000 paid and 800 on dues, a correction of 500 finds 200 free and a shortfall of 300.
    // That 300 is released from the allocations, then the full 500 is recorded, leaving 500 on
    // dues and no credit.
    const qint64 available = availableCreditForPayment(paymentId);
    if (amount > available) {
      if (!isCorrection) exceedsCredit();
      const qint64 shortfall = amount - available;
      // Less is freed than asked when the correction is larger than all the payment still holds.
      // The release rows are already inserted by then, so this must stay inside the transaction
      // that the exception leaves.
      if (voidActiveAllocationsForPayment(shortfall, paymentId, reason, operationId) < shortfall) exceedsCredit();
    }
    auto row = PaymentReversalsCompanion::insert(paymentId, kind, amount);
    row.currency = currency;
    row.reason = reason;
    if (keyed) row.id = reversalId;
    db().insert(PaymentReversalsTable::instance(), row);
    return true;
  });
}

// Frees up to the asked amount by adding reversal rows; the allocations themselves are not
// changed. It starts with the oldest allocation, while releaseExcessAllocations starts with the
// newest. It opens no transaction of its own, and the caller must compare the returned sum with
// what it needed.
qint64 BillingDao::voidActiveAllocationsForPayment(qint64 amountToFree, const QString& paymentId,
                                                   const std::optional<QString>& reason,
                                                   const std::optional<QString>& operationId) {
  if (amountToFree <= 0) return 0;
  const auto allocations = getActiveAllocationsForPayment(paymentId);
  if (allocations.empty()) return 0;
  QStringList ids;
  for (const auto& a : allocations) ids << a.id;
  const LedgerAmounts reversed = allocationReversedAmounts(ids);
  qint64 left = amountToFree;
  for (const auto& a : allocations) {
    if (left < 1) break;
    const qint64 open = a.amount - reversed.value(a.id, 0);
    if (open < 1) continue;
    // To free 350 from open allocations of 300 and 400, the first gives 300 and the second 50.
    const qint64 taken = std::min(open, left);
    auto row = PaymentAllocationReversalsCompanion::insert(a.id, taken);
    row.currency = a.currency;
    // The correction's own reason; the reapply of released allocations
    // looks for "obligation_invalidated" only, so it never takes these back.
    row.reason = reason;
    // Each allocation is visited once per operation, so its id is enough to keep the derived row
    // ids apart.
    if (isProtected(operationId))
      row.id = ledgerOperationRowId(kReversalKind, *operationId, QStringLiteral("allocation-reversal"), a.id);
    db().insert(PaymentAllocationReversalsTable::instance(), row);
    left -= taken;
  }
  return amountToFree - left;
}

// Each live ledger payment (found through the partial index of ledger
// payments) with what its allocations, net of their reversals, and its own
// reversals took. Materialised, so each payment's sums are taken once and
// not again for every place the outer reads use them.
constexpr const char* kLedgerPaymentNets =
    "WITH payment_net AS MATERIALIZED ("
    " SELECT p.id, p.student_id, p.group_id, p.currency, p.paid_at, p.amount,"
    "  (SELECT COALESCE(SUM(pa.amount - COALESCE((SELECT SUM(r.amount) FROM payment_allocation_reversals r"
    "    WHERE r.payment_allocation_id = pa.id AND r.is_deleted = 0), 0)), 0)"
    "   FROM payment_allocations pa WHERE pa.payment_id = p.id AND pa.is_deleted = 0) AS allocated,"
    "  (SELECT COALESCE(SUM(pr.amount), 0) FROM payment_reversals pr"
    "   WHERE pr.payment_id = p.id AND pr.is_deleted = 0) AS reversed"
    " FROM payments p WHERE p.is_deleted = 0 AND p.finance_ledger_version IS NOT NULL)";

// The kept balances (one row per student and currency, kept current by the
// ledger's triggers): only the students holding credit are read.
std::vector<StudentCreditSummaryDbRow> BillingDao::getStudentCreditSummaries() {
  // The columns are read by position below, so their order must match the indexes 0 to 6. The
  // inner join drops balances without a student row. Sorting compares bare amounts, even between
  // currencies.
  static const std::string sql =
      "SELECT c.student_id, s.name AS student_name, c.currency, c.credit AS available_credit,"
      "  c.payment_count, c.latest_payment_at, c.group_ids"
      " FROM student_credit_balances c INNER JOIN students s ON s.id = c.student_id"
      " WHERE c.credit > 0"
      " ORDER BY available_credit DESC, s.name COLLATE NOCASE ASC";
  std::vector<StudentCreditSummaryDbRow> out;
  db().forEachRow(sql, {}, [&](const RowReader& r) {
    StudentCreditSummaryDbRow row;
    row.studentId = r.get<QString>(0);
    row.studentName = r.get<QString>(1);
    row.currency = r.get<QString>(2);
    row.availableCredit = r.get<qint64>(3);
    row.contributingPaymentCount = r.get<qint64>(4);
    row.latestPaymentAt = r.get<QDateTime>(5);
    // The groups come as one comma-separated text. Null or empty text leaves the set empty, and
    // empty parts are skipped, so "a,,b" gives two groups.
    const auto groups = r.get<std::optional<QString>>(6);
    if (groups && !groups->isEmpty()) {
      const QStringList parts = groups->split(u',', Qt::SkipEmptyParts);
      row.groupIds = QSet<QString>(parts.cbegin(), parts.cend());
    }
    out.push_back(std::move(row));
  });
  return out;
}

// Returns each live ledger payment with credit left, in insertion order, along with the two sums
// its credit is worked out from. Fully used and overdrawn payments are filtered out by the query.
std::vector<LedgerPaymentCredit> BillingDao::getLedgerPaymentsWithCredit() {
  static const std::string sql = std::string(kLedgerPaymentNets) +
                                 " SELECT p.*, n.allocated AS net_allocated, n.reversed AS net_reversed"
                                 " FROM payment_net n INNER JOIN payments p ON p.id = n.id"
                                 " WHERE n.amount - n.allocated - n.reversed > 0 ORDER BY p.rowid";
  std::vector<LedgerPaymentCredit> out;
  int allocatedAt = -1;
  int reversedAt = -1;
  db().forEachRow(sql, {}, [&](const RowReader& r) {
    // The two sums follow p.*, so their positions depend on how many columns payments has. They
    // are looked up by name on the first row and reused for the rest; -1 means not looked up yet.
    if (allocatedAt < 0) {
      allocatedAt = r.indexOf(u"net_allocated");
      reversedAt = r.indexOf(u"net_reversed");
    }
    out.push_back({PaymentsTable::instance().map(r), r.get<qint64>(allocatedAt), r.get<qint64>(reversedAt)});
  });
  return out;
}

}  // namespace quorvi
