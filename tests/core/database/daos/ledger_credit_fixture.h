/*
 * Adds tuition dues tied to a numbered cycle, and payments aimed at one such due, to the plain
 * dues and payments of the ledger fixture. addCycle writes its row straight into the table, while
 * payCycle goes through BillingDao, so a test can set up a state freely and then run the real
 * write path against it. The defaults of Cycle and CyclePay agree on student, group, source, index
 * and currency, so changing a field on one side is enough to make a payment that does not match
 * its due.
 */
#pragma once

// The ledger fixture with session-cycle dues and cycle payments.
#include "core/database/daos/ledger_errors.h"

#include "ledger_fixture.h"

namespace quorvi::testing {

class LedgerCreditFixture : public LedgerFixture {
protected:
  struct Cycle {
    // Has no default: a due meant for an unchanged CyclePay has to be called c1, the obligationId
    // that request names.
    QString id;
    QString student = QStringLiteral("s1");
    std::optional<QString> group = QStringLiteral("g1");
    QString sourceId = QStringLiteral("group:g1");
    qint64 index = 1;
    qint64 amount = 300;
    QString lifecycle = QStringLiteral("due");
    QString mode = QStringLiteral("postpaid_session_cycle");
    QString sourceType = QStringLiteral("cycle");
    std::optional<qint64> units = 4;
    bool exempt = false;
    QString currency = QStringLiteral("EGP");
    bool deleted = false;
  };
  void addCycle(const Cycle& k) {
    // An exempt due keeps its amount as the first figure and gets 0 as the second: the default of
    // 300 is passed as 300 and 0 when exempt, and as 300 and 300 otherwise.
    auto row = BillingObligationsCompanion::insert(k.student, QStringLiteral("tuition"), k.sourceType,
                                                   QStringLiteral("finance.sessionCycle"), k.amount,
                                                   k.exempt ? 0 : k.amount);
    row.id = k.id;
    row.groupId = k.group;
    row.sourceId = std::optional<QString>(k.sourceId);
    row.billingCycleIndex = std::optional<qint64>(k.index);
    row.billingMode = std::optional<QString>(k.mode);
    row.unitCountSnapshot = k.units;
    row.lifecycle = k.lifecycle;
    row.exemptionSnapshot = k.exempt;
    row.currency = k.currency;
    row.isDeleted = k.deleted;
    c().insert(BillingObligationsTable::instance(), row);
  }

  /// A cycle payment request as the payment service sends it.
  struct CyclePay {
    QString paymentId = QStringLiteral("cp");
    qint64 amount = 100;
    QString operationId = QStringLiteral("sheet-1");
    QString obligationId = QStringLiteral("c1");
    QString student = QStringLiteral("s1");
    std::optional<QString> group = QStringLiteral("g1");
    QString sourceId = QStringLiteral("group:g1");
    qint64 index = 1;
    QString currency = QStringLiteral("EGP");
    std::optional<QString> method;
  };
  SessionCyclePaymentWriteResult payCycle(const CyclePay& r) {
    auto p = PaymentsCompanion::insert(r.student, r.amount, QDateTime::fromSecsSinceEpoch(1'700'000'000));
    p.id = r.paymentId;
    p.paymentOperationId = std::optional<QString>(r.operationId);
    p.groupId = r.group;
    p.currency = r.currency;
    p.billingCycleIndex = std::optional<qint64>(r.index);
    p.category = QStringLiteral("tuition");
    p.method = r.method;
    p.notes = std::optional<QString>();
    p.financeLedgerVersion = std::optional<qint64>(1);
    // The row and the arguments repeat the same facts, and both are taken from r so they agree.
    // The last three arguments are all plain strings, so swapping two of them would still compile.
    return billing().recordSessionCyclePaymentWithAllocation(r.amount, r.index, r.currency, r.group, r.obligationId,
                                                             r.operationId, p, r.paymentId, r.sourceId, r.student);
  }

  [[nodiscard]] QStringList reversalRows() {
    return rowsOf(c(), QStringLiteral("SELECT payment_id, kind, amount, reason FROM payment_reversals ORDER BY rowid"));
  }
  [[nodiscard]] QStringList allocationReversalRows() {
    // The join replaces the allocation's id by the due it paid, so expected lists can name dues a
    // test chose itself.
    return rowsOf(c(), QStringLiteral("SELECT a.obligation_id, r.amount, r.reason FROM payment_allocation_reversals r"
                                      " JOIN payment_allocations a ON a.id = r.payment_allocation_id ORDER BY r.rowid"));
  }
};

}  // namespace quorvi::testing
