// Payment reads by student, period, workspace month and cash day, and soft
// deletion and restoring.
#include "core/database/daos/ledger_errors.h"

#include "ledger_fixture.h"
#include "ledger_invariants.h"
#include "../../utils/tz_guard.h"

#include <QDate>
#include <QTime>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Builds the time in the process's current time zone, so a test that switches zones must do so
// before calling this.
QDateTime local(int y, int m, int d, int h = 12, int min = 0, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

class PaymentDaoTest : public testing::LedgerFixture {
protected:
  // Inserts straight into the table, past the DAO, and allocates nothing to a due. Without a month
  // and year the payment has no target period, which the workspace month test depends on.
  void add(const QString& id, const QDateTime& paidAt, std::optional<qint64> month = std::nullopt,
           std::optional<qint64> year = std::nullopt, const QString& student = u"s1"_s) {
    auto p = paymentRow(id, student, 10);
    p.paidAt = paidAt;
    p.targetMonth = month;
    p.targetYear = year;
    c().insert(PaymentsTable::instance(), p);
  }
  // Sorts by default, for reads whose order is not under test; pass false to check the DAO's own
  // order.
  static QStringList ids(const std::vector<Payment>& rows, bool sort = true) {
    QStringList out;
    for (const auto& r : rows) out << r.id;
    if (sort) out.sort();
    return out;
  }
};

TEST_F(PaymentDaoTest, StudentReadsAndDeletedRows) {
  add(u"old"_s, local(2026, 1, 5));
  add(u"new"_s, local(2026, 2, 5));
  add(u"gone"_s, local(2026, 3, 5));
  add(u"other"_s, local(2026, 3, 5), std::nullopt, std::nullopt, u"s2"_s);
  ASSERT_EQ(payments().softDeletePayment(u"gone"_s), 1);
  // Lookup by id still finds a soft-deleted payment, unlike the student and all-payments lists
  // below.
  EXPECT_TRUE(payments().getPaymentById(u"gone"_s)->isDeleted);
  EXPECT_FALSE(payments().getPaymentById(u"nope"_s));
  // Newest first, without the deleted row; the history read below has the same order but includes
  // it.
  EXPECT_EQ(ids(payments().getPaymentsByStudent(u"s1"_s), false), (QStringList{u"new"_s, u"old"_s}));
  EXPECT_EQ(ids(payments().getPaymentHistoryByStudent(u"s1"_s), false),
            (QStringList{u"gone"_s, u"new"_s, u"old"_s}));
  EXPECT_EQ(ids(payments().getAllPayments()), (QStringList{u"new"_s, u"old"_s, u"other"_s}));
}

TEST_F(PaymentDaoTest, PeriodAndWorkspaceMonth) {
  add(u"marchForMarch"_s, local(2026, 3, 10), 3, 2026);
  // Target month and cash month differ here, which separates the two reads: the billing period
  // goes by target alone, the workspace month by target or payment date.
  add(u"marchPaidInApril"_s, local(2026, 4, 2), 3, 2026);
  // One second before midnight and midnight itself, to pin the boundary between January and
  // February.
  add(u"janLate"_s, local(2026, 1, 31, 23, 59, 59));
  add(u"febMidnight"_s, local(2026, 2, 1, 0, 0, 0));
  add(u"dec"_s, local(2026, 12, 31, 23, 0));
  add(u"deleted"_s, local(2026, 3, 11), 3, 2026);
  payments().softDeletePayment(u"deleted"_s);

  EXPECT_EQ(ids(payments().getPaymentsByBillingPeriod(3, 2026)),
            (QStringList{u"marchForMarch"_s, u"marchPaidInApril"_s}));
  // A payment was made in April, but its target is March, so April's billing period is empty.
  EXPECT_TRUE(payments().getPaymentsByBillingPeriod(4, 2026).empty());
  EXPECT_EQ(ids(payments().getPaymentsForWorkspaceMonth(3, 2026)),
            (QStringList{u"marchForMarch"_s, u"marchPaidInApril"_s}));
  // The same payment also appeared under March above, so summing workspace months would count it
  // twice.
  EXPECT_EQ(ids(payments().getPaymentsForWorkspaceMonth(4, 2026)), QStringList{u"marchPaidInApril"_s});
  EXPECT_EQ(ids(payments().getPaymentsForWorkspaceMonth(1, 2026)), QStringList{u"janLate"_s});
  EXPECT_EQ(ids(payments().getPaymentsForWorkspaceMonth(2, 2026)), QStringList{u"febMidnight"_s});
  // December's upper bound lies in the next year, so this catches a month that is not carried
  // over.
  EXPECT_EQ(ids(payments().getPaymentsForWorkspaceMonth(12, 2026)), QStringList{u"dec"_s});
}

TEST_F(PaymentDaoTest, CashDayIsTheWholeLocalDate) {
  add(u"start"_s, local(2026, 5, 10, 0, 0, 0));
  add(u"noon"_s, local(2026, 5, 10, 12, 0, 0));
  add(u"end"_s, local(2026, 5, 10, 23, 59, 59));
  add(u"next"_s, local(2026, 5, 11, 0, 0, 0));
  add(u"before"_s, local(2026, 5, 9, 23, 59, 59));
  // The time of day in the argument must not matter: midnight and 18:30 select the same date,
  // newest first.
  for (const QDateTime& at : {local(2026, 5, 10, 0, 0), local(2026, 5, 10, 18, 30)}) {
    EXPECT_EQ(ids(payments().getPaymentsByCashDay(at), false), (QStringList{u"end"_s, u"noon"_s, u"start"_s}));
  }
}

TEST_F(PaymentDaoTest, CashDayWhoseMidnightIsSkippedStillHasItsPayments) {
  // Cairo moves its clocks from 00:00 to 01:00 on 26 April 2024.
  const testing::TzGuard cairo("Africa/Cairo");
  // Created under the guard, so these are Cairo times. The day begins at 01:00, and 01:30 must
  // still fall inside it although 00:00 does not exist.
  add(u"early"_s, local(2024, 4, 26, 1, 30));
  add(u"before"_s, local(2024, 4, 25, 23, 30));
  EXPECT_EQ(ids(payments().getPaymentsByCashDay(local(2024, 4, 26, 9, 0))), (QStringList{u"early"_s}));
  EXPECT_EQ(ids(payments().getPaymentsByCashDay(local(2024, 4, 25, 9, 0))), (QStringList{u"before"_s}));
}

TEST_F(PaymentDaoTest, SoftDeleteAndRestoreStampTheRow) {
  addDue(u"d1"_s, 100);
  pay(u"p1"_s, 50, {{u"d1"_s, 30}});
  // Marks the row synced with an old time, so that the stamps written by the delete can be seen.
  c().execute("UPDATE payments SET is_synced = 1, updated_at = 5");
  EXPECT_EQ(payments().softDeletePayment(u"missing"_s), 0);
  EXPECT_EQ(payments().softDeletePayment(u"p1"_s), 1);
  // Deleting again still matches the row and returns 1; only an unknown id returns 0.
  EXPECT_EQ(payments().softDeletePayment(u"p1"_s), 1);
  auto p = *payments().getPaymentById(u"p1"_s);
  EXPECT_TRUE(p.isDeleted);
  ASSERT_TRUE(p.deletedAt);
  EXPECT_EQ(*p.deletedAt, p.updatedAt);
  EXPECT_GT(p.updatedAt.toSecsSinceEpoch(), 5);
  EXPECT_FALSE(p.isSynced);
  // Its allocation stays; it leaves the due's figure only.
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 0);
  // Counted from the payment's side the 30 remain, which is what lets the restore below bring the
  // due back to 30.
  EXPECT_EQ(billing().allocatedAmountForPayment(u"p1"_s), 30);

  c().execute("UPDATE payments SET is_synced = 1");
  EXPECT_EQ(payments().restorePayment(u"p1"_s), 1);
  EXPECT_EQ(payments().restorePayment(u"p1"_s), 1);  // already live
  EXPECT_EQ(payments().restorePayment(u"missing"_s), 0);
  p = *payments().getPaymentById(u"p1"_s);
  EXPECT_FALSE(p.isDeleted);
  EXPECT_FALSE(p.deletedAt);
  EXPECT_FALSE(p.isSynced);
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 30);
  expectLedgerConsistent();
}

TEST_F(PaymentDaoTest, RestoreRefusesAPaymentWhoseDuesWerePaidMeanwhile) {
  // Every due is 100. The first payment is allocated to it, partly reversed if asked, then
  // deleted; another payment follows before the restore is tried.
  struct Case {
    const char* name;
    qint64 firstPaid;
    qint64 reversed;
    qint64 paidMeanwhile;
    bool restores;
  };
  // A restore fits while the unreversed part plus the later payment is at most 100: 60 + 41 = 101
  // is refused and 60 + 40 = 100 passes. With 30 reversed, 70 comes back, so 30 more fits and 31
  // does not.
  const std::vector<Case> cases{
      {"due filled again by another payment", 100, 0, 100, false},
      {"due filled one unit too far", 60, 0, 41, false},
      {"due still has room", 60, 0, 40, true},
      {"only the unreversed part comes back", 100, 30, 30, true},
      {"the unreversed part does not fit", 100, 30, 31, false},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QString due = u"d%1"_s.arg(++n);
    const QString first = u"first-%1"_s.arg(n);
    addDue(due, 100);
    pay(first, k.firstPaid, {{due, k.firstPaid}});
    if (k.reversed > 0) reverseAllocation(allocationId(first, due), k.reversed, u"r%1"_s.arg(n));
    payments().softDeletePayment(first);
    // Must follow the soft delete, which frees the due; in the first case the full 100 would not
    // fit otherwise.
    pay(u"again-%1"_s.arg(n), k.paidMeanwhile, {{due, k.paidMeanwhile}});
    const QStringList before = testing::dumpDatabase(c());
    if (k.restores) {
      EXPECT_EQ(payments().restorePayment(first), 1);
      EXPECT_FALSE(payments().getPaymentById(first)->isDeleted);
    } else {
      try {
        payments().restorePayment(first);
        ADD_FAILURE() << "restored";
      } catch (const LedgerStateError& e) {
        EXPECT_STREQ(e.what(), "The payment's dues were paid in the meantime.");
      }
      // A refused restore must leave the whole database dump as it was, not just the payment row.
      EXPECT_EQ(testing::dumpDatabase(c()), before);
    }
    EXPECT_EQ(testing::ledgerInvariantViolations(c(), billing()), QStringList{});
  }
}

}  // namespace
}  // namespace quorvi
