// A payment's credit: its amounts, settling it onto dues, refunds and
// corrections, the credit summary; the refusals and repeats of every money
// write of the credit and session-cycle paths.
#include "core/database/daos/additional_dues_dao.h"
#include "core/database/daos/expenses_dao.h"
#include "core/database/daos/ledger_money.h"
#include "core/database/daos/ledger_operation_ids.h"
#include "core/database/database_exceptions.h"

#include "ledger_credit_fixture.h"
#include "ledger_invariants.h"

#include <functional>
#include <limits>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::dumpDatabase;
using testing::rowsOf;

// Drives the billing DAO against a test database and judges the result by two routes, the DAO's
// own reads and plain SQL over the rows. The fixture's helpers add dues, cycles and payments; raw
// SQL sets up states such as deleted reversals, a changed currency or an occupied payment id. The
// tests of refused and repeated writes compare a dump of the database from before the call with
// one from after it, so a partial write shows up. Amounts carry on through a test, so later
// numbers depend on the earlier writes and on their order.
class BillingDaoCreditSettlementTest : public testing::LedgerCreditFixture {};

// Credit is the payment's amount less its live allocations, net of their live reversals, and less
// its live payment reversals. For p1 that is 1000 - 600 - 100 = 300. The batch reads must drop
// deleted rows just as the single reads do, so both are asked about the same payments.
TEST_F(BillingDaoCreditSettlementTest, CreditAndReversedAmountsCountOnlyLiveRows) {
  addDue(u"d1"_s, 600);
  addDue(u"d2"_s, 100);
  pay(u"p1"_s, 1000, {{u"d1"_s, 600}});
  ASSERT_TRUE(billing().reversePaymentCredit(100, u"EGP"_s, u"refund"_s, u"p1"_s));
  EXPECT_EQ(billing().availableCreditForPayment(u"p1"_s), 300);
  EXPECT_EQ(billing().reversedAmountForPayment(u"p1"_s), 100);

  // Reversals beyond the amount clamp the credit at 0; deleted ones never count.
  pay(u"p2"_s, 50, {{u"d2"_s, 40}});
  // Goes in by SQL because reversePaymentCredit refuses a refund above the credit. For p2 the sum
  // is 50 - 40 - 2000, and the read must give 0 instead of a negative credit.
  c().execute("INSERT INTO payment_reversals (id, payment_id, kind, amount) VALUES ('big', 'p2', 'refund', 2000),"
              " ('gone', 'p2', 'refund', 7)");
  c().execute("UPDATE payment_reversals SET is_deleted = 1 WHERE id = 'gone'");
  EXPECT_EQ(billing().availableCreditForPayment(u"p2"_s), 0);
  const QString a2 = allocationId(u"p2"_s, u"d2"_s);
  // Two reversals on one allocation, one of them deleted right after: the read below must give 15,
  // not 20. The allocation of p1 has no reversal and so gets no entry in that map at all.
  reverseAllocation(a2, 15, u"ar1"_s);
  reverseAllocation(a2, 5, u"ar2"_s);
  c().execute("UPDATE payment_allocation_reversals SET is_deleted = 1 WHERE id = 'ar2'");

  // p1 is asked for twice but counts once, 100 and not 200. The 2000 of p2 comes back in full, as
  // the floor of 0 belongs to the credit alone. An unknown payment is left out here, while
  // availableCreditForPayment throws for it.
  EXPECT_EQ(billing().reversedAmountsForPayments({u"p1"_s, u"p2"_s, u"p1"_s, u"missing"_s}),
            (LedgerAmounts{{u"p1"_s, 100}, {u"p2"_s, 2000}}));
  EXPECT_EQ(billing().allocationReversedAmounts({a2, allocationId(u"p1"_s, u"d1"_s)}), (LedgerAmounts{{a2, 15}}));
  QStringList reversals;
  for (const auto& r : billing().getReversalsForPayments({u"p1"_s, u"p2"_s})) reversals << r.paymentId + u':' + QString::number(r.amount);
  reversals.sort();
  EXPECT_EQ(reversals, (QStringList{u"p1:100"_s, u"p2:2000"_s}));

  // History keeps a deleted allocation, oldest first; the active list drops it.
  c().execute("UPDATE payment_allocations SET created_at = created_at - 10 WHERE id = ?", {a2});
  c().execute("UPDATE payment_allocations SET is_deleted = 1 WHERE id = ?", {a2});
  // Both allocations may carry the same second in created_at. Moving a2 back by 10 makes the order
  // by age visible, for in order of writing it would come second.
  const auto history = billing().getAllocationHistoryForPayments({u"p1"_s, u"p2"_s});
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].id, a2);
  EXPECT_TRUE(billing().getActiveAllocationsForPayment(u"p2"_s).empty());
  EXPECT_EQ(billing().getActiveAllocationsForPayment(u"p1"_s).size(), 1u);
  EXPECT_TRUE(billing().hasLedgerActivityForPayment(u"p2"_s));
  EXPECT_THROW((void)billing().availableCreditForPayment(u"missing"_s), LedgerStateError);

  db->close();  // any statement would now throw
  EXPECT_TRUE(billing().reversedAmountsForPayments({}).isEmpty());
  EXPECT_TRUE(billing().allocationReversedAmounts({}).isEmpty());
  EXPECT_TRUE(billing().getReversalsForPayments({}).empty());
  EXPECT_TRUE(billing().getAllocationHistoryForPayments({}).empty());
  // The payment named here does not exist, so false also shows that an empty request list is
  // answered before the payment is looked up.
  EXPECT_FALSE(billing().settleCreditToObligations({}, u"EGP"_s, u"missing"_s));
}

// p1 has 1000 - 600 - 100 = 300 free and d3 has 500 - 450 = 50 open, so requests of 250 and 50
// reach both limits at once. A check that refused amounts equal to the limit would fail here.
TEST_F(BillingDaoCreditSettlementTest, SettlementFillsDuesUpToBothBalances) {
  addDue(u"d1"_s, 600);
  addDue(u"d2"_s, 500);
  addDue(u"d3"_s, 500);
  pay(u"p1"_s, 1000, {{u"d1"_s, 600}});
  billing().reversePaymentCredit(100, u"EGP"_s, u"refund"_s, u"p1"_s);
  pay(u"p2"_s, 450, {{u"d3"_s, 450}});
  // Exactly the payment's credit, and exactly what d3 still lacks.
  EXPECT_TRUE(billing().settleCreditToObligations({{u"d2"_s, 250}, {u"d3"_s, 50}}, u"EGP"_s, u"p1"_s));
  EXPECT_EQ(billing().availableCreditForPayment(u"p1"_s), 0);
  EXPECT_EQ(billing().allocatedAmountsForObligations({u"d2"_s, u"d3"_s}),
            (LedgerAmounts{{u"d2"_s, 250}, {u"d3"_s, 500}}));
  // Settling adds rows and leaves the earlier allocation as it was: first the 600 written with the
  // payment, then one row for each request, in the order of the requests.
  EXPECT_EQ(rowsOf(c(), u"SELECT obligation_id, amount, currency FROM payment_allocations WHERE payment_id = 'p1'"
                        " ORDER BY rowid"_s),
            (QStringList{u"d1|600|EGP"_s, u"d2|250|EGP"_s, u"d3|50|EGP"_s}));
  expectLedgerConsistent();
}

// The correction of 200 is 50 more than the free 150, and this shortfall comes out of the
// allocations by age: d1 gives its whole 30, then d2 gives 20 of its 100. p1 ends at 280 - 80 -
// 200 = 0. The order decides which dues become open again, so it is part of the result.
TEST_F(BillingDaoCreditSettlementTest, CorrectionVoidsOldestAllocationsFirstUnderItsOwnReason) {
  addDue(u"d1"_s, 30);
  addDue(u"d2"_s, 100);
  addDue(u"d3"_s, 100);
  pay(u"p1"_s, 280, {{u"d1"_s, 30}, {u"d2"_s, 100}});  // 150 credit
  ASSERT_TRUE(billing().reversePaymentCredit(200, u"EGP"_s, u"correction"_s, u"p1"_s, u"Typed 280, paid 80"_s));
  EXPECT_EQ(allocationReversalRows(), (QStringList{u"d1|30|Typed 280, paid 80"_s, u"d2|20|Typed 280, paid 80"_s}));
  EXPECT_EQ(reversalRows(), QStringList{u"p1|correction|200|Typed 280, paid 80"_s});
  EXPECT_EQ(billing().availableCreditForPayment(u"p1"_s), 0);
  // d1 stays in the map with 0, as its allocation still exists and is only offset by the reversal.
  // d2 keeps 100 - 20 = 80.
  EXPECT_EQ(billing().allocatedAmountsForObligations({u"d1"_s, u"d2"_s}), (LedgerAmounts{{u"d1"_s, 0}, {u"d2"_s, 80}}));

  // A correction within the free credit voids nothing; a refund carries no reason.
  pay(u"p2"_s, 100, {{u"d3"_s, 40}});
  // 60 is exactly what p2 has free, 100 - 40. One unit more would start to void the allocation on
  // d3.
  billing().reversePaymentCredit(60, u"EGP"_s, u"correction"_s, u"p2"_s, u"Double entry"_s);
  pay(u"p3"_s, 10, {});
  billing().reversePaymentCredit(10, u"EGP"_s, u"refund"_s, u"p3"_s);
  EXPECT_EQ(allocationReversalRows().size(), 2);
  // mid(1) skips the correction of p1 checked above. The refund of p3 was given no reason, which
  // the row text shows as ∅.
  EXPECT_EQ(reversalRows().mid(1), (QStringList{u"p2|correction|60|Double entry"_s, u"p3|refund|10|∅"_s}));
  expectLedgerConsistent();
}

class BillingDaoCreditSummariesTest : public testing::LedgerCreditFixture {};

// The list runs from the largest credit down, and equal credits go by name. The tie at 45 tests
// that second key: by character code Ali would come before adam, since 'A' sorts before 'a', while
// ignoring case puts adam first.
TEST_F(BillingDaoCreditSummariesTest, ListsNettedCreditPerStudentAndCurrency) {
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s3', '1', 'adam'), ('s4', '1', 'Old')");
  addDue(u"d1"_s, 100);
  // Writes the payment row directly, so that each case can choose its date, group and ledger
  // version. Passing nullopt as the version makes a payment that the summaries must pass over.
  auto add = [&](const QString& id, const QString& student, qint64 amount, const QString& currency,
                 std::optional<QString> group, qint64 paidAt, std::optional<qint64> version = 1) {
    auto p = paymentRow(id, student, amount, std::nullopt, currency);
    p.groupId = group;
    p.paidAt = QDateTime::fromSecsSinceEpoch(paidAt);
    p.financeLedgerVersion = version;
    c().insert(PaymentsTable::instance(), p);
  };
  // s1 (Ali): EGP 100 + 50 + 20 less 120 allocated, 5 of it given back (a
  // deleted return does not count), and 10 refunded = 45, in two groups;
  // USD 30 without a group.
  add(u"a"_s, u"s1"_s, 100, u"EGP"_s, u"g1"_s, 1000);
  add(u"b"_s, u"s1"_s, 50, u"EGP"_s, u"g2"_s, 3000);
  add(u"b2"_s, u"s1"_s, 20, u"EGP"_s, u"g1"_s, 2000);
  // Taken one by one, a has 100 - 100 = 0 left, b2 has 20 - (20 - 5) = 5 and b has 50 - 10 = 40,
  // together 45. Counting the deleted return of 7 would give 52.
  c().execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount) VALUES"
              " ('x1', 'a', 'd1', 100), ('x2', 'b2', 'd1', 20)");
  c().execute("INSERT INTO payment_allocation_reversals (id, payment_allocation_id, amount, is_deleted) VALUES"
              " ('ar1', 'x2', 5, 0), ('ar2', 'x2', 7, 1)");
  c().execute("INSERT INTO payment_reversals (id, payment_id, kind, amount) VALUES ('r', 'b', 'refund', 10)");
  add(u"u"_s, u"s1"_s, 30, u"USD"_s, std::nullopt, 500);
  // s3 (adam) holds 45 EGP as well: equal credit, ordered by name ignoring case.
  add(u"c"_s, u"s3"_s, 45, u"EGP"_s, std::nullopt, 100);
  // s2: a deleted payment; s4: only a payment without a ledger version.
  add(u"d"_s, u"s2"_s, 500, u"EGP"_s, std::nullopt, 100);
  payments().softDeletePayment(u"d"_s);
  add(u"e"_s, u"s4"_s, 500, u"EGP"_s, std::nullopt, 100, std::nullopt);

  const auto rows = billing().getStudentCreditSummaries();
  QStringList got;
  for (const auto& r : rows) {
    // The groups are sorted before they are joined, so the test does not rest on the order in
    // which they are held.
    QStringList groups(r.groupIds.cbegin(), r.groupIds.cend());
    groups.sort();
    got << QStringList{r.studentId, r.studentName, r.currency, QString::number(r.availableCredit),
                       QString::number(r.contributingPaymentCount),
                       QString::number(r.latestPaymentAt.toSecsSinceEpoch()), groups.join(u'+')}
               .join(u'|');
  }
  // The count of 3 includes payment a, although its own credit is used up, and its group g1 is
  // listed. 3000 is the date of b, the latest paid and not the last inserted. s2 and s4 get no row
  // at all, not one with a credit of 0.
  EXPECT_EQ(got, (QStringList{u"s3|adam|EGP|45|1|100|"_s, u"s1|Ali|EGP|45|3|3000|g1+g2"_s, u"s1|Ali|USD|30|1|500|"_s}));
}

// A payment is listed while its amount is more than its net allocations and its reversals
// together. The payments used and refunded reach exactly 0, one through an allocation and one
// through a refund, so each way of using up the credit is tested by itself.
TEST_F(BillingDaoCreditSummariesTest, ListsEachLedgerPaymentStillHoldingCreditWithItsNetAmounts) {
  addDue(u"d1"_s, 500);
  auto add = [&](const QString& id, qint64 amount, std::optional<qint64> version = 1) {
    auto p = paymentRow(id, u"s1"_s, amount, std::nullopt, u"EGP"_s);
    p.financeLedgerVersion = version;
    c().insert(PaymentsTable::instance(), p);
  };
  add(u"part"_s, 100);      // 60 allocated, 20 of it reversed, 10 refunded: 50 left
  add(u"used"_s, 80);       // all allocated: no credit
  add(u"refunded"_s, 30);   // all refunded: no credit
  add(u"gone"_s, 70);       // deleted
  add(u"legacy"_s, 90, std::nullopt);  // not a ledger payment
  add(u"free"_s, 40);       // untouched
  c().execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount) VALUES"
              " ('x1', 'part', 'd1', 60), ('x2', 'used', 'd1', 80), ('x3', 'free', 'd1', 15)");
  // Without this free would have 40 - 15 = 25 left and report 15 as allocated. With its only
  // allocation deleted it must report 0.
  c().execute("UPDATE payment_allocations SET is_deleted = 1 WHERE id = 'x3'");
  c().execute("INSERT INTO payment_allocation_reversals (id, payment_allocation_id, amount) VALUES ('ar', 'x1', 20)");
  c().execute("INSERT INTO payment_reversals (id, payment_id, kind, amount) VALUES"
              " ('r1', 'part', 'refund', 10), ('r2', 'refunded', 'refund', 30)");
  payments().softDeletePayment(u"gone"_s);

  QStringList got;
  // The allocated amount is net of allocation reversals, so part shows 60 - 20 = 40. The reversed
  // amount holds only the 10 refunded on the payment itself; the 20 taken off the allocation must
  // not appear in it.
  for (const LedgerPaymentCredit& held : billing().getLedgerPaymentsWithCredit())
    got << QStringLiteral("%1|%2|%3").arg(held.payment.id).arg(held.allocated).arg(held.reversed);
  EXPECT_EQ(got, (QStringList{u"part|40|10"_s, u"free|0|0"_s})) << "in stored order, deleted rows left out";
}

// Every refusal of the credit, refund, correction and session-cycle writes,
// each once, against one ledger: the error, its text, and nothing written.
class BillingDaoCreditTest : public testing::LedgerCreditFixture {};

// Builds one ledger and runs all the cases on it; as a refused call changes nothing, they can
// share it. The cases lean on these balances: p1 has 220 credit and 70 allocated, 60 on d1 and 10
// on d2, which leaves d1 with 40 open.
TEST_F(BillingDaoCreditTest, EveryRefusalOfTheCreditAndCycleWritesWritesNothing) {
  addDue(u"d1"_s, 100);
  addDue(u"usd"_s, 100);
  c().execute("UPDATE billing_obligations SET currency = 'USD' WHERE id = 'usd'");
  addDue(u"other"_s, 100, u"s2"_s);
  pay(u"p1"_s, 300, {{u"d1"_s, 60}});  // 240 credit
  pay(u"gone"_s, 50, {});
  payments().softDeletePayment(u"gone"_s);
  addDue(u"d2"_s, 500);
  // These two writes leave results stored under settle-1 and refund-1, which the repeat cases use
  // again with 11 in place of 10. They also take the credit from 240 to 220, so changing either
  // amount shifts the limits tested below.
  ASSERT_TRUE(billing().settleCreditToObligations({{u"d2"_s, 10}}, u"EGP"_s, u"p1"_s, u"settle-1"_s));
  ASSERT_TRUE(billing().reversePaymentCredit(10, u"EGP"_s, u"refund"_s, u"p1"_s, std::nullopt, u"refund-1"_s));
  // p1: 220 credit. Cycles of s1 in g1, one per refusal.
  addCycle({.id = u"c1"_s});
  // A case that pays one of these cycles passes the cycle's own index with its id. The refusal
  // then comes from the state of the cycle and not from a mismatch of identity, which has a
  // message of its own.
  addCycle({.id = u"cDeleted"_s, .index = 2, .deleted = true});
  addCycle({.id = u"cLegacy"_s, .index = 3, .mode = u"specific_sessions"_s});
  addCycle({.id = u"cCancelled"_s, .index = 4, .lifecycle = u"cancelled"_s});
  addCycle({.id = u"cOdd"_s, .index = 5, .lifecycle = u"paused"_s});
  addCycle({.id = u"cExempt"_s, .index = 6, .exempt = true});
  addCycle({.id = u"cUsd"_s, .index = 7, .currency = u"USD"_s});
  addCycle({.id = u"cPaid"_s, .index = 8, .amount = 100});
  ASSERT_TRUE(payCycle({.paymentId = u"cp8"_s, .operationId = u"sheet-8"_s, .obligationId = u"cPaid"_s, .index = 8})
                  .created);
  // Occupies the id with a row that has no operation id. A cycle payment under this id can then
  // neither be inserted nor be taken for the repeat of an earlier call.
  c().execute("INSERT INTO payments (id, student_id, amount, paid_at) VALUES ('taken', 's1', 5, 1)");

  // One value for each catch clause below. For argument the expected message is the exception's
  // name and value joined by a bar; for conflict no text is compared, so its message stays empty.
  enum class Kind { format, state, argument, conflict };
  struct Case {
    const char* name;
    std::function<void()> call;
    Kind kind;
    QString message;
  };
  auto settle = [&](std::vector<ObligationAllocationRequest> requests, const QString& payment,
                    const QString& currency = u"EGP"_s, std::optional<QString> op = std::nullopt) {
    billing().settleCreditToObligations(requests, currency, payment, op);
  };
  auto reverse = [&](qint64 amount, const QString& kind, const QString& payment, const QString& currency = u"EGP"_s,
                     std::optional<QString> op = std::nullopt) {
    billing().reversePaymentCredit(amount, currency, kind, payment, u"why"_s, op);
  };
  auto cycle = [&](CyclePay r) { payCycle(r); };
  // Several amounts sit one past a limit: 200 + 21 against 220 credit, with room on both dues, and
  // 291 against 220 + 70, the most a correction can take. Two requests of 30 fit d1's open 40
  // singly but not together. The first case has both a zero amount and a missing payment, and so
  // fixes the order: amounts are checked before the payment is read.
  const std::vector<Case> cases{
      // Credit settlement, refunds and corrections.
      {"settle 0, even for a missing payment", [&] { settle({{u"d1"_s, 5}, {u"d1"_s, 0}}, u"nope"_s); },
       Kind::format, u"Amount must be greater than zero."_s},
      {"refund 0", [&] { reverse(0, u"refund"_s, u"p1"_s); }, Kind::format, u"Amount must be greater than zero."_s},
      {"unknown kind", [&] { reverse(5, u"void"_s, u"p1"_s); }, Kind::argument, u"kind|void"_s},
      {"settle from a missing payment", [&] { settle({{u"d1"_s, 5}}, u"nope"_s); }, Kind::state,
       u"Payment no longer exists."_s},
      {"refund a deleted payment", [&] { reverse(5, u"refund"_s, u"gone"_s); }, Kind::state,
       u"Payment no longer exists."_s},
      {"settle in another currency", [&] { settle({{u"d1"_s, 5}}, u"p1"_s, u"USD"_s); }, Kind::state,
       u"Currency mismatch."_s},
      {"correct in another currency", [&] { reverse(5, u"correction"_s, u"p1"_s, u"USD"_s); }, Kind::state,
       u"Currency mismatch."_s},
      {"settle above the credit", [&] { settle({{u"d2"_s, 200}, {u"d1"_s, 21}}, u"p1"_s); }, Kind::state,
       u"Amount exceeds available credit."_s},
      {"refund above the credit of an allocated payment", [&] { reverse(221, u"refund"_s, u"p1"_s); }, Kind::state,
       u"Amount exceeds available credit."_s},
      {"correct above credit and open allocations", [&] { reverse(291, u"correction"_s, u"p1"_s); }, Kind::state,
       u"Amount exceeds available credit."_s},
      {"settle onto another student's due", [&] { settle({{u"other"_s, 5}}, u"p1"_s); }, Kind::state,
       u"Selected obligation does not belong to student."_s},
      {"settle onto a due in another currency", [&] { settle({{u"usd"_s, 5}}, u"p1"_s); }, Kind::state,
       u"Payment and obligation currencies must match."_s},
      {"two requests over one due's balance", [&] { settle({{u"d1"_s, 30}, {u"d1"_s, 30}}, u"p1"_s); }, Kind::state,
       u"Allocation exceeds the obligation balance."_s},
      {"settlement repeat that differs", [&] { settle({{u"d2"_s, 11}}, u"p1"_s, u"EGP"_s, u"settle-1"_s); },
       Kind::conflict, {}},
      {"refund repeat that differs", [&] { reverse(11, u"refund"_s, u"p1"_s, u"EGP"_s, u"refund-1"_s); },
       Kind::conflict, {}},
      // Session-cycle payments.
      {"cycle amount 0", [&] { cycle({.amount = 0}); }, Kind::format, u"Payment amount must be positive."_s},
      {"cycle without an operation id", [&] { cycle({.operationId = u"  "_s}); }, Kind::format,
       u"Invalid session cycle payment."_s},
      {"cycle payment method", [&] { cycle({.method = u"cheque"_s}); }, Kind::format,
       u"Payment method is not supported."_s},
      {"deleted cycle", [&] { cycle({.obligationId = u"cDeleted"_s, .index = 2}); }, Kind::format,
       u"Session cycle obligation does not exist."_s},
      {"monthly due as a cycle", [&] { cycle({.obligationId = u"d1"_s}); }, Kind::format,
       u"Session cycle identity does not match."_s},
      {"legacy cycle mode", [&] { cycle({.obligationId = u"cLegacy"_s, .index = 3}); }, Kind::format,
       u"Obligation is not a session cycle."_s},
      {"cancelled cycle", [&] { cycle({.obligationId = u"cCancelled"_s, .index = 4}); }, Kind::format,
       u"Cancelled session cycles cannot be paid."_s},
      {"unknown lifecycle", [&] { cycle({.obligationId = u"cOdd"_s, .index = 5}); }, Kind::format,
       u"Session cycle is not payable."_s},
      {"exempt cycle", [&] { cycle({.obligationId = u"cExempt"_s, .index = 6}); }, Kind::format,
       u"Session cycle has no payable balance."_s},
      {"cycle in another currency", [&] { cycle({.obligationId = u"cUsd"_s, .index = 7}); }, Kind::format,
       u"Payment and session cycle currencies must match."_s},
      {"cycle overpaid", [&] { cycle({.amount = 301}); }, Kind::format,
       u"Payment exceeds the session cycle balance."_s},
      {"quote of a paid cycle",
       [&] { (void)billing().getSessionCyclePaymentTarget(8, u"g1"_s, u"cPaid"_s, u"group:g1"_s, u"s1"_s); },
       Kind::format, u"The session cycle is already paid."_s},
      {"cycle payment id taken", [&] { cycle({.paymentId = u"taken"_s}); }, Kind::state,
       u"Payment insert was rejected without a retry row."_s},
      {"cycle repeat that differs", [&] { cycle({.amount = 99, .operationId = u"sheet-8"_s}); }, Kind::conflict, {}},
  };
  // Taken once, ahead of the loop, so every case is held against the same starting state. A write
  // that slips through fails its own case and, unless undone, the later ones too.
  const QStringList before = dumpDatabase(c());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // An exception of some other type is not caught here: it fails the test and the cases after it
    // do not run.
    try {
      k.call();
      ADD_FAILURE() << "no error";
    } catch (const LedgerFormatError& e) {
      EXPECT_EQ(k.kind, Kind::format);
      EXPECT_EQ(QString::fromUtf8(e.what()), k.message);
    } catch (const LedgerStateError& e) {
      EXPECT_EQ(k.kind, Kind::state);
      EXPECT_EQ(QString::fromUtf8(e.what()), k.message);
    } catch (const InvalidArgumentException& e) {
      EXPECT_EQ(k.kind, Kind::argument);
      EXPECT_EQ(e.name() + u'|' + e.invalidValue(), k.message);
    } catch (const IdempotencyConflictException& e) {
      EXPECT_EQ(k.kind, Kind::conflict);
      // The expected type is read off the case's name. A conflict of a cycle payment has a type of
      // its own, so its case must begin with "cycle" and the other conflict cases must not;
      // renaming one can change what it checks.
      const bool cycleConflict = dynamic_cast<const SessionCyclePaymentIdempotencyConflict*>(&e) != nullptr;
      EXPECT_EQ(cycleConflict, QString::fromUtf8(k.name).startsWith(u"cycle"));
    }
    EXPECT_EQ(dumpDatabase(c()), before);
  }
  expectLedgerConsistent();
}

// Each money write of the ledger, repeated with its operation id, returns the
// first result and writes nothing.
TEST_F(BillingDaoCreditTest, RepeatedOperationIdsWriteNothingTheSecondTime) {
  addDue(u"d1"_s, 100);
  addDue(u"d2"_s, 100);
  addDue(u"d3"_s, 100);
  addCycle({.id = u"c1"_s});
  // The last three writes draw on this payment one after the other, so their order is fixed by the
  // numbers: 100 credit less 30 settled and 5 refunded leaves 65, and the correction of 90 then
  // lacks 25.
  pay(u"base"_s, 200, {{u"d1"_s, 50}, {u"d2"_s, 50}});  // 100 credit, then corrected into its allocations

  struct Write {
    const char* name;
    // The text ends in + when the call wrote something and in = when it was recognised as a
    // repeat. The payments put their id in front, which must be the same both times.
    std::function<QString()> call;  // the write's result as text
  };
  const std::vector<Write> writes{
      {"payment",
       [&] {
         const auto r = pay(u"p-new"_s, 40, {{u"d3"_s, 40}}, u"op-pay"_s);
         return r.paymentId + (r.created ? u"+"_s : u"="_s);
       }},
      {"cycle payment",
       [&] {
         const auto r = payCycle({.paymentId = u"cp"_s, .amount = 120, .operationId = u"op-cycle"_s});
         return r.paymentId + (r.created ? u"+"_s : u"="_s);
       }},
      {"settlement",
       [&] {
         // Both requests go to d1 and bring it from 50 to 80 of its 100. The repeat asks for 30
         // again with only 20 open, so it can succeed only if the operation id is recognised
         // before the balance is checked.
         return billing().settleCreditToObligations({{u"d1"_s, 20}, {u"d1"_s, 10}}, u"EGP"_s, u"base"_s,
                                                    u"op-settle"_s)
                    ? u"+"_s
                    : u"="_s;
       }},
      {"refund",
       [&] {
         return billing().reversePaymentCredit(5, u"EGP"_s, u"refund"_s, u"base"_s, std::nullopt, u"op-refund"_s)
                    ? u"+"_s
                    : u"="_s;
       }},
      {"correction voiding allocations",
       [&] {
         return billing().reversePaymentCredit(90, u"EGP"_s, u"correction"_s, u"base"_s, u"wrong amount"_s,
                                               u"op-correct"_s)
                    ? u"+"_s
                    : u"="_s;
       }},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.name);
    const QString first = w.call();
    EXPECT_TRUE(first.endsWith(u'+')) << first.toStdString();
    // Taken between the two calls, so that the comparison shows only what the repeat wrote.
    // chopped(1) removes the mark and leaves the payment id, or an empty text for the writes that
    // return none.
    const QStringList after = dumpDatabase(c());
    const QString again = w.call();
    EXPECT_EQ(again.chopped(1), first.chopped(1));
    EXPECT_TRUE(again.endsWith(u'=')) << again.toStdString();
    EXPECT_EQ(dumpDatabase(c()), after);
    expectLedgerConsistent();
  }
  // The correction freed its shortfall of 25 from the oldest allocation.
  EXPECT_EQ(allocationReversalRows(), QStringList{u"d1|25|wrong amount"_s});
  // The id of the correction's row follows from its operation id. If this derivation changed, a
  // repeat would work out another id than the one already stored.
  EXPECT_EQ(rowsOf(c(), u"SELECT id FROM payment_reversals WHERE kind = 'correction'"_s),
            QStringList{ledgerOperationRowId(u"payment-reversal"_s, u"op-correct"_s, u"reversal"_s)});
  // Without an operation id nothing protects a repeat: it writes again.
  pay(u"free"_s, 10, {});
  // Two equal refunds of 4 on a payment of 10 both stand: 8 are given back and 2 stay free.
  billing().reversePaymentCredit(4, u"EGP"_s, u"refund"_s, u"free"_s);
  billing().reversePaymentCredit(4, u"EGP"_s, u"refund"_s, u"free"_s);
  EXPECT_EQ(billing().reversedAmountForPayment(u"free"_s), 8);
}

// Every writer of a money column refuses an amount beyond the ledger's bound,
// before anything is written, so no later sum over the ledger overflows.
class LedgerMoneyTest : public testing::LedgerCreditFixture {};

// p10 has only 10 of credit, so the settlements and refunds here would be refused in any case, but
// with LedgerStateError. Expecting LedgerFormatError shows that the bound is checked before the
// balance.
TEST_F(LedgerMoneyTest, EveryMoneyWriterRefusesAmountsBeyondTheBound) {
  addDue(u"d1"_s, 100);
  addDue(u"d2"_s, 100);
  addCycle({.id = u"c1"_s});
  pay(u"held"_s, 1, {{u"d1"_s, 1}});
  pay(u"p10"_s, 10, {});
  constexpr qint64 top = std::numeric_limits<qint64>::max();
  constexpr qint64 beyond = kLedgerMoneyLimit + 1;
  // Takes the original and the adjusted amount separately, as either one alone beyond the bound
  // must be refused.
  auto due = [](const QString& id, qint64 original, qint64 adjusted) {
    auto row = BillingObligationsCompanion::insert(u"s1"_s, u"monthly_fee"_s, u"monthly_period"_s, u"Fee"_s,
                                                   original, adjusted);
    row.id = id;
    return row;
  };
  auto issue = [](qint64 amount) {
    AdditionalDuesDao::IssueDueRequest r;
    r.amountSnapshot = amount;
    r.currencySnapshot = u"EGP"_s;
    r.issueId = u"issue"_s;
    r.issuedAt = QDateTime::currentDateTime();
    r.nameSnapshot = u"Books"_s;
    r.studentIds = {u"s1"_s};
    r.targetMode = u"single"_s;
    return r;
  };
  // Starts from the stored p10 and changes nothing but the amount, which leaves the amount as the
  // reason for the refusal.
  auto edited = [this](qint64 amount) {
    auto row = toCompanion(*payments().getPaymentById(u"p10"_s));
    row.amount = amount;
    return row;
  };
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  // The bound holds on both sides of 0: the bulk case uses -beyond, and the discount case uses the
  // smallest qint64, whose negation does not fit the type. In the bulk case the first due is
  // within the bound and must still not be stored, which the dump shows.
  const std::vector<Case> cases{
      // The sum of the requests wraps around to a negative number.
      {"credit settled past the top", [&] {
         // A negative total would pass a comparison with the 10 of credit, so the requests have to
         // be held to the bound before they are added up.
         billing().settleCreditToObligations({{u"d1"_s, top}, {u"d2"_s, 2}}, u"EGP"_s, u"p10"_s);
       }},
      {"credit settled beyond the bound", [&] {
         billing().settleCreditToObligations({{u"d1"_s, beyond}}, u"EGP"_s, u"p10"_s);
       }},
      {"refund beyond the bound", [&] { billing().reversePaymentCredit(beyond, u"EGP"_s, u"refund"_s, u"p10"_s); }},
      {"correction beyond the bound",
       [&] { billing().reversePaymentCredit(beyond, u"EGP"_s, u"correction"_s, u"p10"_s); }},
      {"cycle payment beyond the bound", [&] { payCycle({.amount = beyond}); }},
      {"edited payment beyond the bound",
       [&] { billing().updatePaymentWithRebalancedAllocations(edited(beyond), beyond, u"p10"_s); }},
      {"due beyond the bound", [&] { billing().insertObligation(due(u"n1"_s, beyond, 10)); }},
      {"due adjusted beyond the bound", [&] { billing().insertObligation(due(u"n1"_s, 10, beyond)); }},
      {"dues in bulk, one beyond the bound",
       [&] { billing().insertObligationsBulk({due(u"n1"_s, 10, 10), due(u"n2"_s, -beyond, 0)}); }},
      {"recalculated due beyond the bound", [&] {
         billing().updateMonthlyObligationCalculation(u"d2"_s, beyond, beyond, std::nullopt, std::nullopt,
                                                      std::nullopt, std::nullopt, std::nullopt);
       }},
      {"fixed discount beyond the bound",
       [&] { billing().reapplyBillingAdjustment(u"fixed"_s, std::numeric_limits<qint64>::min(), false, u"s1"_s); }},
      {"expense beyond the bound", [&] {
         c().dao<ExpensesDao>().insert(ExpensesCompanion::insert(u"1"_s, u"rent"_s, u"Rent"_s, beyond,
                                                                 QDateTime::currentDateTime(), 1, 2026));
       }},
      {"due type beyond the bound",
       [&] { c().dao<AdditionalDuesDao>().resolveOrCreateTypeByName(beyond, u"Books"_s); }},
      {"additional due beyond the bound", [&] { c().dao<AdditionalDuesDao>().issueDue(issue(beyond)); }},
  };
  const QStringList before = dumpDatabase(c());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_THROW(k.call(), LedgerFormatError);
    EXPECT_EQ(dumpDatabase(c()), before);
    EXPECT_EQ(testing::ledgerInvariantViolations(c(), billing()), QStringList{});
  }
  // The sums can still be read after all the refusals. The payment held has used up its 1 and p10
  // keeps its 10, which makes one line for one student and currency.
  EXPECT_EQ(billing().getStudentCreditSummaries().size(), 1u);
}

// The row passed in contradicts the arguments field by field: s2 against s1, 900 against 100, USD
// against EGP, g2 against g1, index 7 against 1. The arguments must win, or a payment of another
// student would be stored for the cycle of s1.
TEST_F(LedgerMoneyTest, ASessionCyclePaymentWritesTheRowOfItsArguments) {
  addCycle({.id = u"c1"_s});
  auto p = PaymentsCompanion::insert(u"s2"_s, 900, QDateTime::fromSecsSinceEpoch(1'700'000'000));
  p.id = u"elsewhere"_s;
  p.currency = u"USD"_s;
  p.groupId = std::optional<QString>(u"g2"_s);
  p.billingCycleIndex = std::optional<qint64>(7);
  // The second pass repeats the operation id. It must return the same payment id with created as
  // false, and the query below must find one row, not two.
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(billing().recordSessionCyclePaymentWithAllocation(100, 1, u"EGP"_s, u"g1"_s, u"c1"_s, u"sheet"_s, p,
                                                                u"cp"_s, u"group:g1"_s, u"s1"_s),
              (SessionCyclePaymentWriteResult{u"cp"_s, call == 0}));
  }
  EXPECT_EQ(rowsOf(c(), u"SELECT id, student_id, group_id, billing_cycle_index, amount, currency, "
                        u"payment_operation_id FROM payments"_s),
            QStringList{u"cp|s1|g1|1|100|EGP|sheet"_s});
  EXPECT_EQ(testing::ledgerInvariantViolations(c(), billing()), QStringList{});
}

}  // namespace
}  // namespace quorvi
