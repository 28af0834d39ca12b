/*
 * Reads payments by id, student, period, month or local day, and switches their soft-delete state.
 * getPaymentById and the student history also return deleted rows, and restorePayment depends on
 * that to find the payment it revives. Deleting only sets flags and stamps, while restoring first
 * asks BillingDao whether each due still has room. Both writes clear the synced flag.
 */
#include "core/database/daos/payment_dao.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_errors.h"
#include "core/database/daos/ledger_money.h"

#include <QDate>
#include <QTime>

namespace quorvi {

namespace {

// The first moment of the local day, also where a clock change skips 00:00.
QDateTime localMidnight(QDate date) { return date.startOfDay(); }

}  // namespace

std::optional<Payment> PaymentDao::getPaymentById(const QString& id) {
  return db().selectFirst(PaymentsTable::instance(), "SELECT * FROM payments WHERE id = ?", {id});
}

std::vector<Payment> PaymentDao::getPaymentsByStudent(const QString& studentId) {
  return db().select(PaymentsTable::instance(),
                     "SELECT * FROM payments WHERE student_id = ? AND is_deleted = 0 ORDER BY paid_at DESC",
                     {studentId});
}

std::vector<Payment> PaymentDao::getPaymentHistoryByStudent(const QString& studentId) {
  return db().select(PaymentsTable::instance(), "SELECT * FROM payments WHERE student_id = ? ORDER BY paid_at DESC",
                     {studentId});
}

std::vector<Payment> PaymentDao::getAllPayments() {
  return db().select(PaymentsTable::instance(), "SELECT * FROM payments WHERE is_deleted = 0");
}

std::vector<Payment> PaymentDao::getPaymentsByBillingPeriod(int month, int year) {
  return db().select(PaymentsTable::instance(),
                     "SELECT * FROM payments WHERE is_deleted = 0 AND target_month = ? AND target_year = ?",
                     {month, year});
}

std::vector<Payment> PaymentDao::getPaymentsForWorkspaceMonth(int month, int year) {
  const QDate first(year, month, 1);
  const QDateTime start = localMidnight(first);
  // Going through the date handles the turn of the year: month 12 of 2024 runs from 1 December
  // 2024 up to, but not including, 1 January 2025.
  const QDateTime end = localMidnight(first.addMonths(1));
  // One OR condition instead of two queries, so a payment that meets both halves comes back once.
  // A payment for March made on 2 April appears in the results of both months.
  return db().select(PaymentsTable::instance(),
                     "SELECT * FROM payments WHERE is_deleted = 0 AND ((target_month = ? AND target_year = ?)"
                     " OR (paid_at >= ? AND paid_at < ?))",
                     {month, year, start, end});
}

std::vector<Payment> PaymentDao::getPaymentsByCashDay(const QDateTime& day) {
  // The local date is taken first because a UTC moment can fall on another local day: at UTC+2,
  // 23:30 UTC belongs to the next day.
  const QDate date = day.toLocalTime().date();
  // The end is the next date's midnight, not 24 hours later, so days of 23 or 25 hours at a clock
  // change stay whole.
  return db().select(PaymentsTable::instance(),
                     "SELECT * FROM payments WHERE is_deleted = 0 AND paid_at >= ? AND paid_at < ?"
                     " ORDER BY paid_at DESC",
                     {localMidnight(date), localMidnight(date.addDays(1))});
}

qint64 PaymentDao::softDeletePayment(const QString& id) {
  // One clock reading keeps both stamps equal. Deleting an already deleted payment overwrites its
  // earlier deletion time.
  const QDateTime now = QDateTime::currentDateTime();
  PaymentsCompanion c;
  c.isDeleted = true;
  c.deletedAt = now;
  c.updatedAt = now;
  c.isSynced = false;
  return db().update(PaymentsTable::instance(), c, "id = ?", {id});
}

qint64 PaymentDao::restorePayment(const QString& id) {
  return db().transaction([&] {
    const auto stored = getPaymentById(id);
    // While the payment was deleted its dues did not count its money, so
    // another payment may have filled them since.
    if (stored && stored->isDeleted) {
      BillingDao& billing = db().dao<BillingDao>();
      // One row per due: this payment's live allocations less their live reversals. Allocations of
      // 100 and 50 with 30 reversed on the first give 120. COALESCE is needed because an
      // allocation without reversals would otherwise yield NULL, and SUM would skip it.
      const auto returning = db().query(
          "SELECT pa.obligation_id, o.adjusted_amount, SUM(pa.amount - COALESCE((SELECT SUM(r.amount)"
          " FROM payment_allocation_reversals r WHERE r.payment_allocation_id = pa.id AND r.is_deleted = 0), 0))"
          " FROM payment_allocations pa INNER JOIN billing_obligations o ON o.id = pa.obligation_id"
          " WHERE pa.payment_id = ? AND pa.is_deleted = 0 GROUP BY pa.obligation_id, o.adjusted_amount",
          {id});
      for (const auto& row : returning) {
        // Allocations that were reversed in full add up to 0 and claim nothing, so such a due
        // cannot block the restore.
        const qint64 amount = row.at(2).toInt64();
        // This must run before the update below, while the payment's own share is still left out
        // of the total. With a due of 200 and 100 allocated by others, a returning 120 does not
        // fit, and the exception ends the transaction.
        if (amount > 0 && exceedsRemainder(amount, row.at(1).toInt64(), billing.allocatedAmount(row.at(0).toText())))
          throw LedgerStateError(QStringLiteral("The payment's dues were paid in the meantime."));
      }
    }
    PaymentsCompanion c;
    c.isDeleted = false;
    // A present null, which writes NULL to the column; an absent field would leave the old
    // deletion time in place.
    c.deletedAt = std::nullopt;
    c.updatedAt = QDateTime::currentDateTime();
    c.isSynced = false;
    return db().update(PaymentsTable::instance(), c, "id = ?", {id});
  });
}

}  // namespace quorvi
