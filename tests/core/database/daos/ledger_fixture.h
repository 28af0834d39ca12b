/*
 * Opens a database for each test, seeds two groups and two students, and gives short ways to write
 * dues, pay them and take allocations back. Dues and allocation reversals go in as bare rows,
 * while pay uses BillingDao's own write method. expectLedgerConsistent can follow any of these
 * steps: it sums paid and spent money in SQL from the rows and compares the sums with what the DAO
 * answers for a single id and for a set of ids.
 */
#pragma once

// An opened account with students, groups and dues, and the ledger
// invariant recomputed from the rows.
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/migration/kept_credit_balances.h"
#include "core/database/migration/kept_due_balances.h"

#include "../schema_fixture.h"

#include <QDateTime>

namespace quorvi::testing {

class LedgerFixture : public SchemaFixture {
protected:
  // The base setup runs first, then the database is opened, and the inserts come last because c()
  // dereferences db. A derived fixture that overrides this has to call it before using an
  // accessor.
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    c().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Group one'), "
                "('g2', '1', 'Group two')");
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s2', '1', 'Badr')");
  }

  DatabaseConnection& c() { return db->connection(); }
  BillingDao& billing() { return c().dao<BillingDao>(); }
  PaymentDao& payments() { return c().dao<PaymentDao>(); }

  // Tests fill this with designated initialisers, which must follow the order of declaration, so
  // moving a field can stop existing calls from compiling.
  struct Due {
    QString id;
    QString student = QStringLiteral("s1");
    qint64 amount = 100;
    QString currency = QStringLiteral("EGP");
    std::optional<QString> group;
    QString lifecycle = QStringLiteral("due");
    std::optional<QDateTime> dueDate;
    bool exempt = false;
    std::optional<QString> billingMode;
    std::optional<qint64> month;
    std::optional<qint64> year;
    bool deleted = false;
  };
  void addDue(const Due& d) {
    // The amount is passed for both figures, so the due starts out owing all of it. Setting exempt
    // changes the snapshot flag alone and does not bring the second figure to 0, as addCycle in
    // the credit fixture does.
    auto row = BillingObligationsCompanion::insert(d.student, QStringLiteral("monthly_fee"), QStringLiteral("monthly_period"),
                                               QStringLiteral("Fee"), d.amount, d.amount);
    row.id = d.id;
    row.currency = d.currency;
    row.groupId = d.group;
    row.lifecycle = d.lifecycle;
    row.dueDate = d.dueDate;
    row.exemptionSnapshot = d.exempt;
    row.billingMode = d.billingMode;
    row.targetMonth = d.month;
    row.targetYear = d.year;
    row.isDeleted = d.deleted;
    c().insert(BillingObligationsTable::instance(), row);
  }
  void addDue(const QString& id, qint64 amount, const QString& student = QStringLiteral("s1")) {
    addDue(Due{.id = id, .student = student, .amount = amount});
  }

  // Builds the row and writes nothing, so a test can still change fields before handing it to a
  // DAO. The fixed payment time keeps rows the same from run to run.
  [[nodiscard]] static PaymentsCompanion paymentRow(const QString& id, const QString& student, qint64 amount,
                                                    const std::optional<QString>& operationId = std::nullopt,
                                                    const QString& currency = QStringLiteral("EGP")) {
    auto p = PaymentsCompanion::insert(student, amount, QDateTime::fromSecsSinceEpoch(1'700'000'000));
    p.id = id;
    p.currency = currency;
    p.paymentOperationId = operationId;
    p.financeLedgerVersion = std::optional<qint64>(1);
    p.method = std::optional<QString>(QStringLiteral("cash"));
    return p;
  }
  GenericPaymentWriteResult pay(const QString& id, qint64 amount, std::vector<AllocationWrite> allocations,
                                const std::optional<QString>& operationId = std::nullopt,
                                const QString& student = QStringLiteral("s1")) {
    // paymentRow is left on its default currency, which has to stay the same as the EGP passed
    // beside it.
    return billing().recordPaymentWithAllocations(student, id, paymentRow(id, student, amount, operationId), amount,
                                                  QStringLiteral("EGP"), operationId, allocations);
  }
  // Call this after a payment has put money on that due, since the result is read straight away.
  QString allocationId(const QString& payment, const QString& due) {
    return c().scalar("SELECT id FROM payment_allocations WHERE payment_id = ? AND obligation_id = ?", {payment, due})
        ->toText();
  }
  // Inserts the reversal directly instead of asking BillingDao, so this helper does not compare
  // the amount with what is left of the allocation.
  void reverseAllocation(const QString& allocation, qint64 amount, const QString& id) {
    auto r = PaymentAllocationReversalsCompanion::insert(allocation, amount);
    r.id = id;
    c().insert(PaymentAllocationReversalsTable::instance(), r);
  }

  /// Recomputes every due's paid amount and every payment's spent amount
  /// from the rows, compares them with the DAO's figures and checks that no
  /// due holds more than it owes and no payment gives more than it holds.
  void expectLedgerConsistent() {
    // Paid is the live allocations of live payments less their live reversals: allocations of 100
    // and 50 with 30 reversed give 120. SUM over no rows is NULL, and NULL in a subtraction makes
    // the whole result NULL, hence a COALESCE around the reversals and another around the total.
    const auto dues = rowsOf(c(), QStringLiteral(
        "SELECT o.id, o.adjusted_amount, COALESCE((SELECT SUM(a.amount) - COALESCE(SUM((SELECT SUM(r.amount) "
        "FROM payment_allocation_reversals r WHERE r.payment_allocation_id = a.id AND r.is_deleted = 0)), 0) "
        "FROM payment_allocations a JOIN payments p ON p.id = a.payment_id "
        "WHERE a.obligation_id = o.id AND a.is_deleted = 0 AND p.is_deleted = 0), 0) FROM billing_obligations o "
        "ORDER BY o.id"));
    QStringList dueIds;
    // rowsOf separates columns with a bar, and section picks them by position, so an id used in
    // these tests must not contain one.
    for (const QString& line : dues) dueIds << line.section(u'|', 0, 0);
    const LedgerAmounts byDue = billing().allocatedAmountsForObligations(dueIds);
    for (const QString& line : dues) {
      const QString id = line.section(u'|', 0, 0);
      const qint64 owed = line.section(u'|', 1, 1).toLongLong();
      const qint64 paid = line.section(u'|', 2, 2).toLongLong();
      EXPECT_EQ(billing().allocatedAmount(id), paid) << id.toStdString();
      // A due missing from the returned set counts as 0, so the DAO may leave out dues without
      // payments.
      EXPECT_EQ(byDue.value(id, 0), paid) << id.toStdString();
      EXPECT_LE(paid, owed) << "over-allocated due " << id.toStdString();
    }
    // Unlike the query above, this one does not look at the payment's own is_deleted, so a deleted
    // payment still counts its live allocations as spent. The COALESCE sits inside the SUM here:
    // an allocation without reversals would otherwise become NULL and drop out of the total.
    const auto pays = rowsOf(c(), QStringLiteral(
        "SELECT p.id, p.amount, COALESCE((SELECT SUM(a.amount - COALESCE((SELECT SUM(r.amount) FROM "
        "payment_allocation_reversals r WHERE r.payment_allocation_id = a.id AND r.is_deleted = 0), 0)) "
        "FROM payment_allocations a WHERE a.payment_id = p.id AND a.is_deleted = 0), 0), "
        "COALESCE((SELECT SUM(amount) FROM payment_reversals WHERE payment_id = p.id AND is_deleted = 0), 0) "
        "FROM payments p ORDER BY p.id"));
    QStringList paymentIds;
    for (const QString& line : pays) paymentIds << line.section(u'|', 0, 0);
    const LedgerAmounts byPayment = billing().allocatedAmountsForPayments(paymentIds);
    for (const QString& line : pays) {
      const QString id = line.section(u'|', 0, 0);
      const qint64 amount = line.section(u'|', 1, 1).toLongLong();
      const qint64 spent = line.section(u'|', 2, 2).toLongLong();
      const qint64 reversed = line.section(u'|', 3, 3).toLongLong();
      EXPECT_EQ(billing().allocatedAmountForPayment(id), spent) << id.toStdString();
      EXPECT_EQ(byPayment.value(id, 0), spent) << id.toStdString();
      // Allocations and payment reversals draw on the same money: of a payment of 100 with 70 on
      // dues, at most 30 can be reversed.
      EXPECT_LE(spent + reversed, amount) << "over-spent payment " << id.toStdString();
    }
    // Each student's kept credit is still the sum of their ledger rows.
    EXPECT_TRUE(KeptCreditBalances::differences(c()).empty()) << "kept credit differs from the ledger";
    // And each due's kept remainder the sum of its allocations.
    EXPECT_TRUE(KeptDueBalances::differences(c()).empty()) << "kept due remainder differs from the ledger";
  }

  std::unique_ptr<AppDatabase> db;
};

}  // namespace quorvi::testing
