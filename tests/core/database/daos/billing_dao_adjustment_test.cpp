// A due set by hand and a student's remainders waived: the due becomes
// hand-set, and what it received above its new amount returns to the
// payments as credit, newest allocation first.
#include "core/database/daos/ledger_credit_values.h"
#include "core/database/daos/ledger_operation_ids.h"

#include "ledger_adjustment_fixture.h"

#include <functional>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::dumpDatabase;
using testing::rowsOf;

// Prices dues by hand through setObligationAmount() and waives remainders through
// settleStudentBalance(), then checks the stored due, the reversals written against its
// allocations and the returned answer. The tests build their ledger with addDue() and pay(), act
// once or twice, and read the outcome through pricing(), reversalsOf() or plain queries. Where a
// call must write nothing, full database dumps taken before and after are compared. Calls to
// expectSound() between the steps check the ledger as a whole. Cases within a loop share one
// database, so they use their own ids or remove their rows.
class BillingDaoManualAdjustmentTest : public testing::LedgerAdjustmentFixture {
protected:
  /// Original and adjusted 500, 300 received from p1 (older, 100) and
  /// p2 (newer, 200); each id ends with `tag`.
  void dueWithTwoPayments(const QString& tag) {
    addDue(u"d"_s + tag, 500);
    pay(u"p1"_s + tag, 100, {{u"d"_s + tag, 100}});
    pay(u"p2"_s + tag, 200, {{u"d"_s + tag, 200}});
    // The times are set explicitly because the release order depends on them, and two payments
    // written back to back could carry the same time.
    setAllocationCreatedAt(u"p1"_s + tag, u"d"_s + tag, 1'700'000'000);
    setAllocationCreatedAt(u"p2"_s + tag, u"d"_s + tag, 1'700'000'100);
    expectSound();
  }
};

TEST_F(BillingDaoManualAdjustmentTest, SetAmountClampsMarksManualAndReleasesNewestFirst) {
  struct Case {
    const char* name;
    qint64 requested;
    // The parts are the adjusted amount, the pricing source, the cut from the original and the
    // exempt flag. Lowering 500 to 50 gives 50, manual, 450 and 0; the flag turns 1 when the
    // amount reaches 0.
    const char* pricing;
    // The parts are payment, amount and reason. Lowering to 200 with 300 received frees 100, which
    // the newer p2 covers alone, so p1 has no entry.
    QStringList reversals;
  };
  const Case cases[] = {
      {"lowered below what it received", 200, "200|manual|300|0", {u"p2|100|manual_adjustment"_s}},
      {"250 must go: newer whole, older split", 50, "50|manual|450|0",
       {u"p1|50|manual_adjustment"_s, u"p2|200|manual_adjustment"_s}},
      {"above the original: stored as the original", 800, "500|manual|0|0", {}},
      {"below zero: exempt, all released", -50, "0|manual|500|1",
       {u"p1|100|manual_adjustment"_s, u"p2|200|manual_adjustment"_s}},
  };
  int i = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QString tag = QString::number(++i);
    const QString due = u"d"_s + tag;
    dueWithTwoPayments(tag);
    // An update time of 0 lets the check below see that the change renewed it, however fast the
    // test runs.
    c().execute("UPDATE billing_obligations SET updated_at = 0 WHERE id = ?", {due});
    EXPECT_TRUE(billing().setObligationAmount(k.requested, due));
    EXPECT_EQ(pricing(due), QString::fromLatin1(k.pricing));
    QStringList expected;
    // The table names payments without the case's tag, so the tag is put in after the first part:
    // "p2|100|manual_adjustment" becomes "p21|100|manual_adjustment" in case 1.
    for (const QString& r : k.reversals) expected << r.section(u'|', 0, 0) + tag + u'|' + r.section(u'|', 1);
    EXPECT_EQ(reversalsOf(due), expected);
    EXPECT_GT(billing().getObligationById(due)->updatedAt.toSecsSinceEpoch(), 0);
    expectSound();
  }
}

TEST_F(BillingDaoManualAdjustmentTest, SameAmountWritesOnlyWhenNotYetHandSet) {
  addDue(u"d1"_s, 500);
  EXPECT_TRUE(billing().setObligationAmount(500, u"d1"_s));  // marks it hand-set
  EXPECT_EQ(pricing(u"d1"_s), u"500|manual|0|0"_s);
  const QStringList before = dumpDatabase(c());
  EXPECT_FALSE(billing().setObligationAmount(500, u"d1"_s));
  EXPECT_FALSE(billing().setObligationAmount(900, u"d1"_s));  // clamps to the same 500
  EXPECT_FALSE(billing().setObligationAmount(10, u"missing"_s));
  addDue(Due{.id = u"gone"_s, .deleted = true});
  // The dump is taken again after adding the deleted due, so the comparison covers only the
  // refused call on it.
  const QStringList withGone = dumpDatabase(c());
  EXPECT_FALSE(billing().setObligationAmount(10, u"gone"_s));
  EXPECT_EQ(dumpDatabase(c()), withGone);
  // Equal dumps here would mean that dumpDatabase() cannot see an added row, and its comparisons
  // would prove nothing.
  EXPECT_NE(before, withGone);
  // Raising a hand-set due releases nothing.
  EXPECT_TRUE(billing().setObligationAmount(100, u"d1"_s));
  // The step to 100 lowers the due first, so that 400 is a real raise. The cut is still measured
  // from the original: 500 minus 400 is 100.
  EXPECT_TRUE(billing().setObligationAmount(400, u"d1"_s));
  EXPECT_EQ(pricing(u"d1"_s), u"400|manual|100|0"_s);
}

TEST_F(BillingDaoManualAdjustmentTest, ReleaseSkipsReversedAllocationsAndDeletedPayments) {
  addDue(u"d1"_s, 500);
  pay(u"p1"_s, 100, {{u"d1"_s, 100}});  // oldest, untouched
  pay(u"p2"_s, 150, {{u"d1"_s, 150}});  // partly reversed: 90 open
  pay(u"p3"_s, 40, {{u"d1"_s, 40}});    // fully reversed
  pay(u"p4"_s, 70, {{u"d1"_s, 70}});    // newest, its payment deleted
  // The payments lie ten seconds apart in the order of their numbers, which makes p4 the newest
  // and p1 the oldest.
  for (int i = 1; i <= 4; ++i)
    setAllocationCreatedAt(u"p"_s + QString::number(i), u"d1"_s, 1'700'000'000 + i * 10);
  reverseAllocation(allocationId(u"p2"_s, u"d1"_s), 60, u"r2"_s);
  reverseAllocation(allocationId(u"p3"_s, u"d1"_s), 40, u"r3"_s);
  payments().softDeletePayment(u"p4"_s);
  expectSound();
  // The due holds 100 from p1 and 90 from p2. The reversed p3 and the deleted p4 add nothing.
  ASSERT_EQ(billing().allocatedAmount(u"d1"_s), 190);

  // 190 held, lowered to 50: 140 goes, from p2's open 90, then 50 of p1.
  // The deleted payment's allocation holds nothing on the due and gives
  // nothing back.
  EXPECT_TRUE(billing().setObligationAmount(50, u"d1"_s));
  // The filter on the reason leaves out the reversals r2 and r3 made during set-up, so only what
  // this change released is compared.
  EXPECT_EQ(rowsOf(c(), u"SELECT a.payment_id, r.amount FROM payment_allocation_reversals r JOIN payment_allocations a"
                         " ON a.id = r.payment_allocation_id WHERE r.reason = 'manual_adjustment'"
                         " ORDER BY a.payment_id"_s),
            (QStringList{u"p1|50"_s, u"p2|90"_s}));
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 50);
  expectSound();
}

TEST_F(BillingDaoManualAdjustmentTest, RepeatWithAnOperationIdWritesNothing) {
  addDue(u"d1"_s, 500);
  pay(u"p1"_s, 300, {{u"d1"_s, 300}});
  ASSERT_TRUE(billing().setObligationAmount(200, u"d1"_s, u"op-7"_s));
  // The reversal's id is derived from the kind of operation, its key, the kind of row and the
  // allocation. The test can therefore work it out beforehand, and a repeat arrives at the same
  // id.
  const QString reversal = ledgerOperationRowId(u"manual-adjustment"_s, u"op-7"_s, u"allocation-reversal"_s,
                                                allocationId(u"p1"_s, u"d1"_s));
  EXPECT_EQ(rowsOf(c(), u"SELECT id, amount, reason FROM payment_allocation_reversals"_s),
            (QStringList{reversal + u"|100|manual_adjustment"_s}));
  const QStringList before = dumpDatabase(c());
  // The repeat gives the first call's answer, true, although it changes nothing itself.
  EXPECT_TRUE(billing().setObligationAmount(200, u"d1"_s, u"op-7"_s));
  EXPECT_EQ(dumpDatabase(c()), before);
  expectSound();
}

TEST_F(BillingDaoManualAdjustmentTest, RepeatsOfAnOperationIdAreMatchedByTheirRequest) {
  struct Case {
    const char* name;
    qint64 received;  // by the due before the first call
    qint64 first;
    // The second call is a function because the cases differ in more than the amount: one names
    // another due, and one calls invalidateObligation() with the same key.
    std::function<bool(BillingDao&, const QString& due, const QString& op)> repeat;
    // When this is set the repeat must throw, and the expected answer below is not looked at.
    bool conflict;
    bool answer;  // of a repeat that matches
  };
  const std::vector<Case> cases{
      {"another amount on a due without money", 0, 400,
       [](BillingDao& b, const QString& due, const QString& op) { return b.setObligationAmount(100, due, op); },
       true, false},
      {"another amount on a due with money", 300, 200,
       [](BillingDao& b, const QString& due, const QString& op) { return b.setObligationAmount(50, due, op); },
       true, false},
      {"the same amount for another due", 0, 400,
       [](BillingDao& b, const QString&, const QString& op) { return b.setObligationAmount(400, u"spare"_s, op); },
       true, false},
      {"the key of an invalidation", 0, 400,
       [](BillingDao& b, const QString& due, const QString& op) { return b.invalidateObligation(due, op); }, true,
       false},
      {"the same request", 300, 200,
       [](BillingDao& b, const QString& due, const QString& op) { return b.setObligationAmount(200, due, op); },
       false, true},
      {"the same request, clamped the same", 0, 900,
       [](BillingDao& b, const QString& due, const QString& op) { return b.setObligationAmount(900, due, op); },
       false, true},
  };
  // The spare due really exists, so the call naming it is refused because of the used key and not
  // because its due is missing.
  addDue(u"spare"_s, 500);
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QString due = u"d%1"_s.arg(++n);
    const QString op = u"op-%1"_s.arg(n);
    addDue(due, 500);
    if (k.received > 0) pay(u"p%1"_s.arg(n), k.received, {{due, k.received}});
    ASSERT_TRUE(billing().setObligationAmount(k.first, due, op));
    expectSound();
    // The dump is taken after the first call. A refused repeat and an answered one must both leave
    // the database exactly like this.
    const QStringList before = dumpDatabase(c());
    if (k.conflict) {
      EXPECT_THROW(k.repeat(billing(), due, op), LedgerOperationIdempotencyConflict);
    } else {
      EXPECT_EQ(k.repeat(billing(), due, op), k.answer);
    }
    EXPECT_EQ(dumpDatabase(c()), before);
    expectSound();
  }
  // A first call that changed nothing (d1 is hand-set to 400 already) is
  // answered the same way again, and its key stays taken.
  EXPECT_FALSE(billing().setObligationAmount(400, u"d1"_s, u"op-none"_s));
  EXPECT_FALSE(billing().setObligationAmount(400, u"d1"_s, u"op-none"_s));
  // The key is bound to the request for 400 even though that call left the due as it was, so
  // asking for 10 under the same key is a conflict.
  EXPECT_THROW(billing().setObligationAmount(10, u"d1"_s, u"op-none"_s), LedgerOperationIdempotencyConflict);
  EXPECT_EQ(billing().getObligationById(u"d1"_s)->adjustedAmount, 400);
  expectSound();
}

TEST_F(BillingDaoManualAdjustmentTest, SettlementWaivesRemaindersUpToThisMonth) {
  // The last number counts months from the current one, so the test does not depend on the date it
  // runs.
  addMonthlyDue(u"now"_s, 400, 0);
  addMonthlyDue(u"last"_s, 300, -1);
  addMonthlyDue(u"next"_s, 400, 1);
  addMonthlyDue(u"old"_s, 250, -3);
  addDue(Due{.id = u"upcoming"_s, .amount = 90, .lifecycle = u"upcoming"_s});
  addDue(Due{.id = u"cancelled"_s, .amount = 90, .lifecycle = u"cancelled"_s});
  addDue(Due{.id = u"deleted"_s, .amount = 90, .deleted = true});
  addMonthlyDue(u"other"_s, 100, 0, std::nullopt, u"s2"_s);
  // The payment leaves 250 open on "now", which is 400 minus 150, and settles "last" in full.
  pay(u"p1"_s, 450, {{u"now"_s, 150}, {u"last"_s, 300}});
  expectSound();

  // The remainders are 250 of "now" and 250 of "old". The paid due, next month's, the upcoming,
  // cancelled and deleted ones and the due of s2 must not add to them.
  EXPECT_EQ(billing().previewStudentSettlement(u"s1"_s), (std::map<QString, qint64>{{u"EGP"_s, 250 + 250}}));
  // These rows are kept in full, so that any change the settlement makes to a due outside "now"
  // and "old" is noticed.
  const QStringList untouchedBefore =
      rowsOf(c(), u"SELECT * FROM billing_obligations WHERE id NOT IN ('now', 'old') ORDER BY id"_s);
  const auto settled = billing().settleStudentBalance(u"s1"_s);
  std::vector<qint64> waived;
  for (const auto& s : settled) waived.push_back(s.amount);
  // Sorting makes the comparison independent of the order in which the settled dues are returned.
  std::sort(waived.begin(), waived.end());
  EXPECT_EQ(waived, (std::vector<qint64>{250, 250}));
  // Waiving lowers the due to exactly what it received, 150, so no money is freed. That is why the
  // reversal count below stays at zero.
  EXPECT_EQ(pricing(u"now"_s), u"150|manual|250|0"_s);
  EXPECT_EQ(pricing(u"old"_s), u"0|manual|250|1"_s);  // nothing received: exempt
  EXPECT_EQ(rowsOf(c(), u"SELECT * FROM billing_obligations WHERE id NOT IN ('now', 'old') ORDER BY id"_s),
            untouchedBefore);
  EXPECT_EQ(rowsOf(c(), u"SELECT COUNT(*) FROM payment_allocation_reversals"_s), QStringList{u"0"_s});
  expectSound();

  // Nothing left to waive.
  EXPECT_TRUE(billing().previewStudentSettlement(u"s1"_s).empty());
  const QStringList before = dumpDatabase(c());
  EXPECT_TRUE(billing().settleStudentBalance(u"s1"_s).empty());
  EXPECT_EQ(dumpDatabase(c()), before);
  // A student without any dues gives an empty result and no error.
  EXPECT_TRUE(billing().settleStudentBalance(u"nobody"_s).empty());
}

TEST_F(BillingDaoManualAdjustmentTest, PeriodOfADueWithoutTargetMonth) {
  // addMonths() falls back to the last day of a shorter month, for example from 31 January to the
  // end of February, so this date lies in the neighbouring month on any day the test runs.
  const QDateTime nextMonth = QDate::currentDate().addMonths(1).startOfDay().addSecs(3600);
  const QDateTime lastMonth = QDate::currentDate().addMonths(-1).startOfDay().addSecs(3600);
  const auto now = monthFromNow(0);
  struct Case {
    const char* name;
    std::optional<qint64> month;
    std::optional<qint64> year;
    std::optional<QDateTime> dueDate;
    std::optional<QDateTime> becameDueAt;
    std::optional<QDateTime> createdAt;
    // True when the due's period is not later than the current month, which means that a
    // settlement would include it.
    bool counts;
  };
  const Case cases[] = {
      {"target month wins over a later due date", now.month, now.year, nextMonth, {}, {}, true},
      {"due date next month", {}, {}, nextMonth, lastMonth, {}, false},
      {"no due date: became due last month", {}, {}, {}, lastMonth, nextMonth, true},
      {"no due date: became due next month", {}, {}, {}, nextMonth, lastMonth, false},
      {"neither: created last month", {}, {}, {}, {}, lastMonth, true},
      {"neither: created next month", {}, {}, {}, {}, nextMonth, false},
      {"target month without its year: due date decides", now.month, {}, nextMonth, {}, {}, false},
  };
  int i = 0;
  for (const Case& k : cases) {
    const QString id = u"d"_s + QString::number(++i);
    addDue(Due{.id = id, .student = u"s2"_s, .amount = 10, .month = k.month, .year = k.year});
    // The due date and the became-due time are overwritten even with null, so only the case's
    // values remain. COALESCE keeps the creation time written by addDue() when the case gives
    // none.
    c().execute("UPDATE billing_obligations SET due_date = ?, became_due_at = ?, created_at = COALESCE(?, created_at)"
                " WHERE id = ?",
                {k.dueDate, k.becameDueAt, k.createdAt, id});
    const auto due = billing().getObligationById(id);
    // Indexing the returned map yields 0 when EGP is absent, so an empty preview can be compared
    // like any other amount.
    EXPECT_EQ(billing().previewStudentSettlement(u"s2"_s)[u"EGP"_s], k.counts ? 10 : 0) << k.name;
    // The same choice is checked on obligationPeriod() directly. A period equal to the first day
    // of this month still counts, hence the comparison with "or equal".
    EXPECT_EQ(BillingDao::obligationPeriod(*due) <= QDate(now.year, now.month, 1).startOfDay(), k.counts) << k.name;
    // The row is removed before the next case, since two counting dues would add up to 20 in the
    // preview.
    c().execute("DELETE FROM billing_obligations WHERE id = ?", {id});
  }
}

}  // namespace
}  // namespace quorvi
