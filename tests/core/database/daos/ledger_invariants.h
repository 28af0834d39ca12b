#pragma once

// The ledger's rules, recomputed from the rows alone and compared with what
// BillingDao reports. Usable after every step of a test:
//
//   EXPECT_EQ(testing::ledgerInvariantViolations(c(), billing()), QStringList{});
//
//   testing::LedgerHistory history;
//   ... step ...
//   EXPECT_EQ(history.take(c()), QStringList{});   // nothing taken back by removal
#include "core/database/daos/billing_dao.h"
#include "core/database/tables/ledger_tables.h"

#include <QHash>

#include <algorithm>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvi::testing {

/// A payment's free money as a DAO reports it (for example its available
/// credit); checked against the recomputed figure when given.
using CreditReader = std::function<qint64(const QString& paymentId)>;

/// Every broken rule, one line each; empty when the ledger is sound.
/// - each due's paid amount (live allocations of live payments, less their
///   live reversals) equals the DAO's single and set figures, is not
///   negative and not above what the due owes;
/// - each payment's spent amount (its live allocations less their live
///   reversals) equals the DAO's figures, and spent plus its live refunds
///   and corrections never exceed its amount; its credit is the rest;
/// - no allocation or reversal is below 1, no allocation is reversed beyond
///   its amount, and an allocation's currency is its payment's and its due's.
[[nodiscard]] inline QStringList ledgerInvariantViolations(DatabaseConnection& db, BillingDao& billing,
                                                           const CreditReader& reportedCredit = {}) {
  QStringList out;
  const auto dues = db.select(BillingObligationsTable::instance(), "SELECT * FROM billing_obligations ORDER BY id");
  const auto pays = db.select(PaymentsTable::instance(), "SELECT * FROM payments ORDER BY id");
  const auto allocations =
      db.select(PaymentAllocationsTable::instance(), "SELECT * FROM payment_allocations ORDER BY id");
  const auto allocationReversals = db.select(PaymentAllocationReversalsTable::instance(),
                                             "SELECT * FROM payment_allocation_reversals ORDER BY id");
  const auto paymentReversals =
      db.select(PaymentReversalsTable::instance(), "SELECT * FROM payment_reversals ORDER BY id");

  QHash<QString, const Payment*> paymentById;
  for (const auto& p : pays) paymentById.insert(p.id, &p);
  QHash<QString, const BillingObligationRow*> dueById;
  for (const auto& d : dues) dueById.insert(d.id, &d);

  QHash<QString, qint64> reversedByAllocation;
  for (const auto& r : allocationReversals) {
    if (r.amount < 1) out << QStringLiteral("allocation reversal %1 has amount %2").arg(r.id).arg(r.amount);
    if (!r.isDeleted) reversedByAllocation[r.paymentAllocationId] += r.amount;
  }
  QHash<QString, qint64> reversedByPayment;
  for (const auto& r : paymentReversals) {
    if (r.amount < 1) out << QStringLiteral("payment reversal %1 has amount %2").arg(r.id).arg(r.amount);
    if (!r.isDeleted) reversedByPayment[r.paymentId] += r.amount;
  }

  QHash<QString, qint64> paidByDue;
  QHash<QString, qint64> spentByPayment;
  for (const auto& a : allocations) {
    const qint64 reversed = reversedByAllocation.value(a.id, 0);
    if (a.amount < 1) out << QStringLiteral("allocation %1 has amount %2").arg(a.id).arg(a.amount);
    if (reversed > a.amount) out << QStringLiteral("allocation %1 reversed %2 of %3").arg(a.id).arg(reversed).arg(a.amount);
    const Payment* payment = paymentById.value(a.paymentId, nullptr);
    const BillingObligationRow* due = dueById.value(a.obligationId, nullptr);
    if (payment && payment->currency != a.currency)
      out << QStringLiteral("allocation %1 in %2, its payment in %3").arg(a.id, a.currency, payment->currency);
    if (due && due->currency != a.currency)
      out << QStringLiteral("allocation %1 in %2, its due in %3").arg(a.id, a.currency, due->currency);
    if (a.isDeleted) continue;
    spentByPayment[a.paymentId] += a.amount - reversed;
    if (payment && !payment->isDeleted) paidByDue[a.obligationId] += a.amount - reversed;
  }

  QStringList dueIds;
  for (const auto& d : dues) dueIds << d.id;
  const LedgerAmounts dueSet = billing.allocatedAmountsForObligations(dueIds);
  for (const auto& d : dues) {
    const qint64 paid = paidByDue.value(d.id, 0);
    if (billing.allocatedAmount(d.id) != paid)
      out << QStringLiteral("due %1: DAO says paid %2, rows say %3").arg(d.id).arg(billing.allocatedAmount(d.id)).arg(paid);
    if (dueSet.value(d.id, 0) != paid)
      out << QStringLiteral("due %1: DAO set says paid %2, rows say %3").arg(d.id).arg(dueSet.value(d.id, 0)).arg(paid);
    if (paid < 0) out << QStringLiteral("due %1 paid %2, below zero").arg(d.id).arg(paid);
    if (paid > d.adjustedAmount)
      out << QStringLiteral("due %1 over-allocated: paid %2 of %3").arg(d.id).arg(paid).arg(d.adjustedAmount);
  }

  QStringList paymentIds;
  for (const auto& p : pays) paymentIds << p.id;
  const LedgerAmounts paymentSet = billing.allocatedAmountsForPayments(paymentIds);
  for (const auto& p : pays) {
    const qint64 spent = spentByPayment.value(p.id, 0);
    const qint64 reversed = reversedByPayment.value(p.id, 0);
    if (billing.allocatedAmountForPayment(p.id) != spent)
      out << QStringLiteral("payment %1: DAO says spent %2, rows say %3").arg(p.id).arg(billing.allocatedAmountForPayment(p.id))
                 .arg(spent);
    if (paymentSet.value(p.id, 0) != spent)
      out << QStringLiteral("payment %1: DAO set says spent %2, rows say %3").arg(p.id).arg(paymentSet.value(p.id, 0)).arg(spent);
    const qint64 credit = p.amount - spent - reversed;
    if (credit < 0)
      out << QStringLiteral("payment %1 over-spent: %2 allocated and %3 reversed of %4").arg(p.id).arg(spent).arg(reversed)
                 .arg(p.amount);
    if (reportedCredit && !p.isDeleted && reportedCredit(p.id) != std::clamp<qint64>(credit, 0, p.amount))
      out << QStringLiteral("payment %1: DAO says credit %2, rows say %3").arg(p.id).arg(reportedCredit(p.id)).arg(credit);
  }
  return out;
}

/// What was written so far, to check between steps that money only ever
/// came back through reversal rows: no allocation or reversal vanished or
/// changed its amount or links, no payment with ledger rows changed its
/// amount, and no due that ever received money was deleted outright.
class LedgerHistory {
public:
  /// Compares the rows with the previous call's and remembers them.
  QStringList take(DatabaseConnection& db) {
    QStringList out;
    Snapshot now;
    for (const auto& a : db.select(PaymentAllocationsTable::instance(), "SELECT * FROM payment_allocations"))
      now.rows.insert(QStringLiteral("allocation ") + a.id,
                      QStringLiteral("%1>%2:%3 %4").arg(a.paymentId, a.obligationId).arg(a.amount).arg(a.currency));
    for (const auto& r : db.select(PaymentAllocationReversalsTable::instance(),
                                   "SELECT * FROM payment_allocation_reversals"))
      now.rows.insert(QStringLiteral("allocation reversal ") + r.id, QStringLiteral("%1:%2 %3").arg(r.paymentAllocationId).arg(r.amount)
                                                            .arg(r.reason.value_or(QString())));
    for (const auto& r : db.select(PaymentReversalsTable::instance(), "SELECT * FROM payment_reversals"))
      now.rows.insert(QStringLiteral("payment reversal ") + r.id, QStringLiteral("%1:%2 %3").arg(r.paymentId, r.kind).arg(r.amount));
    for (const auto& row : db.query("SELECT p.id, p.amount FROM payments p WHERE EXISTS (SELECT 1 FROM "
                                    "payment_allocations a WHERE a.payment_id = p.id) OR EXISTS (SELECT 1 FROM "
                                    "payment_reversals r WHERE r.payment_id = p.id)"))
      now.rows.insert(QStringLiteral("payment ") + row.at(0).toText(), QString::number(row.at(1).toInt64()));
    for (const auto& row : db.query("SELECT DISTINCT obligation_id FROM payment_allocations"))
      now.paidDues.insert(row.at(0).toText());
    QSet<QString> storedDues;
    for (const auto& row : db.query("SELECT id FROM billing_obligations")) storedDues.insert(row.at(0).toText());

    for (auto it = last_.rows.cbegin(); it != last_.rows.cend(); ++it) {
      const auto found = now.rows.constFind(it.key());
      if (found == now.rows.cend())
        out << it.key() + QStringLiteral(" was removed");
      else if (*found != it.value())
        out << it.key() + QStringLiteral(" changed from ") + it.value() + QStringLiteral(" to ") + *found;
    }
    for (const QString& due : std::as_const(last_.paidDues))
      if (!storedDues.contains(due)) out << QStringLiteral("due %1 received money and was deleted").arg(due);
    last_ = std::move(now);
    return out;
  }

private:
  struct Snapshot {
    QHash<QString, QString> rows;
    QSet<QString> paidDues;
  };
  Snapshot last_;
};

}  // namespace quorvi::testing
