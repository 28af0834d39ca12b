#pragma once

// Dues placed in months relative to today, allocations with set creation
// times, and the ledger's rules checked after each step.
#include "ledger_fixture.h"
#include "ledger_invariants.h"

#include <QDate>

namespace quorvi::testing {

class LedgerAdjustmentFixture : public LedgerFixture {
protected:
  struct Month {
    qint64 month;
    qint64 year;
  };
  /// The month `offset` months from the current one.
  static Month monthFromNow(int offset) {
    const QDate d = QDate::currentDate().addMonths(offset);
    return {d.month(), d.year()};
  }
  /// A monthly due of `student` for the month `offset` months away.
  void addMonthlyDue(const QString& id, qint64 amount, int offset, const std::optional<QString>& group = std::nullopt,
                     const QString& student = QStringLiteral("s1")) {
    const Month m = monthFromNow(offset);
    addDue(Due{.id = id, .student = student, .amount = amount, .group = group,
               .billingMode = QStringLiteral("monthly"), .month = m.month, .year = m.year});
  }
  void setAllocationCreatedAt(const QString& payment, const QString& due, qint64 secs) {
    c().execute("UPDATE payment_allocations SET created_at = ? WHERE payment_id = ? AND obligation_id = ?",
                {secs, payment, due});
  }
  void expectSound() {
    EXPECT_EQ(ledgerInvariantViolations(c(), billing(),
                                        [this](const QString& id) { return billing().availableCreditForPayment(id); }),
              QStringList{});
    EXPECT_EQ(history.take(c()), QStringList{});
  }
  /// payment|amount|reason of each allocation reversal, by payment.
  QStringList reversalsOf(const QString& due) {
    return rowsOf(c(), QStringLiteral("SELECT a.payment_id, r.amount, r.reason FROM payment_allocation_reversals r"
                                      " JOIN payment_allocations a ON a.id = r.payment_allocation_id"
                                      " WHERE a.obligation_id = '") +
                           due + QStringLiteral("' ORDER BY a.payment_id, r.amount"));
  }
  /// adjusted|discount type|discount value|exempt of a due.
  QString pricing(const QString& due) {
    return rowsOf(c(), QStringLiteral("SELECT adjusted_amount, COALESCE(discount_type_snapshot, '-'),"
                                      " COALESCE(discount_value_snapshot, '-'), exemption_snapshot"
                                      " FROM billing_obligations WHERE id = '") +
                           due + u'\'')
        .value(0);
  }

  LedgerHistory history;
};

}  // namespace quorvi::testing
