// The ledger's net amounts, due reads and payment recording, checked against
// an invariant recomputed from the rows.
#include "core/database/daos/ledger_errors.h"
#include "core/database/daos/ledger_money.h"

#include "ledger_fixture.h"
#include "ledger_invariants.h"

#include <functional>
#include <limits>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::dumpDatabase;
using testing::rowsOf;

// Takes a range of any row type with an id. Sorting makes the comparisons independent of read
// order, so a test that cares about order has to collect the ids itself.
QStringList idsOf(const auto& rows) {
  QStringList ids;
  for (const auto& r : rows) ids << r.id;
  ids.sort();
  return ids;
}

class BillingDaoTest : public testing::LedgerFixture {};

TEST_F(BillingDaoTest, NetAllocatedAmountsFollowReversalsAndDeletions) {
  addDue(u"d1"_s, 100);
  addDue(u"d2"_s, 100);
  addDue(u"d3"_s, 100);
  addDue(u"none"_s, 100);
  // The three payments give d1 60 + 40, d2 90 and d3 30. The steps below change one of these at a
  // time.
  pay(u"p1"_s, 150, {{u"d1"_s, 60}, {u"d2"_s, 90}});
  pay(u"p2"_s, 40, {{u"d1"_s, 40}});
  pay(u"p3"_s, 30, {{u"d3"_s, 30}});
  // p1's d2 allocation fully reversed, then one of the two reversals dropped.
  const QString a12 = allocationId(u"p1"_s, u"d2"_s);
  reverseAllocation(a12, 50, u"r1"_s);
  // 50 + 40 takes back the whole 90, so d2 falls to 0. When r2 is dropped, 90 - 50 leaves 40.
  reverseAllocation(a12, 40, u"r2"_s);
  EXPECT_EQ(billing().allocatedAmount(u"d2"_s), 0);
  c().execute("UPDATE payment_allocation_reversals SET is_deleted = 1 WHERE id = 'r2'");
  EXPECT_EQ(billing().allocatedAmount(u"d2"_s), 40);
  // Reversals above an allocation's amount count below zero, never clamped.
  reverseAllocation(allocationId(u"p2"_s, u"d1"_s), 55, u"r3"_s);
  // 60 + 40 - 55 is 45. The excess is kept: p2 itself now nets 40 - 55 = -15, and clamping it at
  // zero would give d1 60 instead.
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 60 + 40 - 55);
  // A deleted payment leaves its dues' figure, not its own.
  payments().softDeletePayment(u"p3"_s);
  EXPECT_EQ(billing().allocatedAmount(u"d3"_s), 0);
  // Read from the payment's side, its own deletion is ignored, so p3 still reports the 30 it had
  // allocated.
  EXPECT_EQ(billing().allocatedAmountForPayment(u"p3"_s), 30);
  // A deleted allocation never counts, whatever its reversals.
  c().execute("UPDATE payment_allocations SET is_deleted = 1 WHERE id = ?", {allocationId(u"p1"_s, u"d1"_s)});
  // With p1's 60 gone, only p2's -15 is left on d1, so a due's figure can be negative.
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 40 - 55);
  // What remains of p1 is its d2 allocation, 90 less the live reversal of 50.
  EXPECT_EQ(billing().allocatedAmountForPayment(u"p1"_s), 40);

  EXPECT_EQ(billing().allocatedAmount(u"none"_s), 0);
  EXPECT_EQ(billing().allocatedAmountForPayment(u"missing"_s), 0);
  // The repeated d1 is not counted twice. Ids with nothing to count, such as none and missing, are
  // absent from the result instead of present with a zero, so a lookup must allow for a missing
  // key.
  const LedgerAmounts byDue =
      billing().allocatedAmountsForObligations({u"d1"_s, u"d2"_s, u"d1"_s, u"d3"_s, u"none"_s, u"missing"_s});
  EXPECT_EQ(byDue, (LedgerAmounts{{u"d1"_s, -15}, {u"d2"_s, 40}}));
  EXPECT_EQ(billing().allocatedAmounts({u"d1"_s, u"d2"_s, u"d3"_s}), byDue);
  // The deleted p3 keeps its 30 here, as in the single read, and naming p2 twice does not double
  // its -15.
  EXPECT_EQ(billing().allocatedAmountsForPayments({u"p1"_s, u"p2"_s, u"p3"_s, u"p2"_s, u"missing"_s}),
            (LedgerAmounts{{u"p1"_s, 40}, {u"p2"_s, -15}, {u"p3"_s, 30}}));
  // Whole live rows, reversals not subtracted, deleted payments kept.
  const auto rows = billing().getAllocationsForObligations({u"d1"_s, u"d3"_s});
  QStringList got;
  for (const auto& r : rows) got << r.paymentId + u':' + QString::number(r.amount);
  got.sort();
  // p2 shows its full 40 and not -15, because these are raw rows. p1 is missing because its d1
  // allocation was deleted.
  EXPECT_EQ(got, (QStringList{u"p2:40"_s, u"p3:30"_s}));
  expectLedgerConsistent();
}

TEST_F(BillingDaoTest, EmptyIdSetsAnswerWithoutAStatement) {
  db->close();  // any statement would now throw
  EXPECT_TRUE(billing().allocatedAmountsForObligations({}).isEmpty());
  EXPECT_TRUE(billing().allocatedAmountsForPayments({}).isEmpty());
  EXPECT_TRUE(billing().allocatedAmounts({}).isEmpty());
  EXPECT_TRUE(billing().getAllocationsForObligations({}).empty());
  EXPECT_TRUE(billing().getPaymentsByIds({}).empty());
  EXPECT_TRUE(billing().getMonthlyObligationsForStudentsAndPeriod({}, 3, 2026).empty());
  EXPECT_TRUE(billing().getMonthlyObligationsForGroupsAndPeriod({}, 3, 2026).empty());
}

TEST_F(BillingDaoTest, DueReadsKeepPayableDuesOfLiveStudents) {
  const QDateTime t = QDateTime::fromSecsSinceEpoch(1'780'000'000);
  // This student is soft-deleted once the orphan due is in place, which leaves a due that is
  // itself payable but whose student is gone.
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('gone', '1', 'Gone')");
  // The dues sit around t, and each of those left out of a read fails it for a reason of its own:
  // lifecycle, deletion, a deleted student, an exemption, a zero amount or a missing date.
  addDue({.id = u"late"_s, .dueDate = t.addSecs(-1)});
  addDue({.id = u"edge"_s, .dueDate = t});
  addDue({.id = u"nodate"_s});
  addDue({.id = u"exempt"_s, .dueDate = t.addSecs(-100), .exempt = true});
  addDue({.id = u"zero"_s, .amount = 0, .dueDate = t.addSecs(-100)});
  addDue({.id = u"group"_s, .group = u"g1"_s, .dueDate = t.addSecs(-50)});
  addDue({.id = u"upcoming"_s, .lifecycle = u"upcoming"_s, .dueDate = t.addSecs(-100)});
  addDue({.id = u"cancelled"_s, .group = u"g1"_s, .lifecycle = u"cancelled"_s});
  addDue({.id = u"deleted"_s, .group = u"g1"_s, .deleted = true});
  addDue({.id = u"orphan"_s, .student = u"gone"_s, .group = u"g1"_s, .dueDate = t.addSecs(-100)});
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 'gone'");

  const auto byStudent = billing().getObligationsByStudent(u"s1"_s);
  QStringList order;
  for (const auto& d : byStudent) order << d.id;
  // An assertion that stops the test, because first() and last() below must not be called on an
  // empty list.
  ASSERT_EQ(order.size(), 6);
  // Dues without a date come first and the others follow by due date, which puts edge, at t
  // itself, last. Exempt and zero share a date, so only the two ends are checked in order.
  EXPECT_EQ(order.first(), u"nodate"_s);
  EXPECT_EQ(order.last(), u"edge"_s);
  EXPECT_EQ(idsOf(byStudent), (QStringList{u"edge"_s, u"exempt"_s, u"group"_s, u"late"_s, u"nodate"_s, u"zero"_s}));
  EXPECT_EQ(idsOf(billing().getAllActiveObligations()), idsOf(byStudent));
  // The cancelled, deleted and orphan dues are in g1 too and are left out here.
  EXPECT_EQ(idsOf(billing().getObligationsByGroup(u"g1"_s)), QStringList{u"group"_s});
  // Overdue means strictly before the given time, so edge at exactly t does not count yet. The
  // exempt and zero dues are long past their date but have nothing to collect, and a due without a
  // date cannot be overdue.
  EXPECT_EQ(idsOf(billing().getOverdueObligations(t)), (QStringList{u"group"_s, u"late"_s}));
  EXPECT_EQ(idsOf(billing().getOverdueObligations(t.addSecs(1))), (QStringList{u"edge"_s, u"group"_s, u"late"_s}));

  c().execute("UPDATE student_groups SET is_deleted = 1 WHERE id = 'g1'");
  // Deleting the group empties the group's read alone. The student still owes the due, so it stays
  // among the six below.
  EXPECT_TRUE(billing().getObligationsByGroup(u"g1"_s).empty());
  EXPECT_EQ(idsOf(billing().getObligationsByStudent(u"s1"_s)).size(), 6);
}

// A due belongs to its target month; without a whole one, to the local month
// of its due date; with neither, to no month.
TEST_F(BillingDaoTest, TheMonthsDuesAreThoseOfItsTargetOrElseItsLocalDueDate) {
  const QDate march(2026, 3, 1);
  const QDateTime start = march.startOfDay();
  // The end of the day carries 999 milliseconds. The last due subtracts them to land on the whole
  // second 23:59:59, and the after due adds a second to fall just past midnight on 1 April.
  const QDateTime end = QDate(2026, 3, 31).endOfDay();
  const QDateTime inside = QDate(2026, 3, 15).startOfDay().addSecs(3600);
  // The target month wins over the due date: this due belongs to March although it falls due in
  // May, and the next one to April although it falls due in March.
  addDue({.id = u"target"_s, .dueDate = QDate(2026, 5, 2).startOfDay(), .month = 3, .year = 2026});
  addDue({.id = u"otherTarget"_s, .dueDate = inside, .month = 4, .year = 2026});
  addDue({.id = u"otherYear"_s, .month = 3, .year = 2025});
  addDue({.id = u"first"_s, .dueDate = start});
  addDue({.id = u"last"_s, .dueDate = end.addMSecs(-999)});
  addDue({.id = u"before"_s, .dueDate = start.addSecs(-1)});
  addDue({.id = u"after"_s, .dueDate = end.addSecs(1)});
  // A month without a year, or a year without a month, is not a usable target. Both such dues fall
  // back to their date, 15 March, and count there.
  addDue({.id = u"monthOnly"_s, .dueDate = inside, .month = 7});
  addDue({.id = u"yearOnly"_s, .dueDate = inside, .year = 2030});
  addDue({.id = u"neither"_s});
  addDue({.id = u"upcoming"_s, .lifecycle = u"upcoming"_s, .month = 3, .year = 2026});
  addDue({.id = u"deleted"_s, .dueDate = inside, .deleted = true});

  // The upcoming due targets March and is still left out, because the read also asks for an active
  // lifecycle. The due with neither target nor date appears in none of the three months.
  EXPECT_EQ(idsOf(billing().getActiveObligationsOfMonth(march)),
            (QStringList{u"first"_s, u"last"_s, u"monthOnly"_s, u"target"_s, u"yearOnly"_s}));
  EXPECT_EQ(idsOf(billing().getActiveObligationsOfMonth(QDate(2026, 4, 1))), (QStringList{u"after"_s, u"otherTarget"_s}));
  // One second before the local start of March is still February, so the months meet without a gap
  // or an overlap.
  EXPECT_EQ(idsOf(billing().getActiveObligationsOfMonth(QDate(2026, 2, 1))), QStringList{u"before"_s});
}

// These reads answer what exists for a period, so cancelled, upcoming and deleted dues are
// returned as well. A caller that wants payable dues has to filter the result.
TEST_F(BillingDaoTest, MonthlyReadsIncludeEveryStateOfThePeriod) {
  const auto monthly = u"monthly"_s;
  addDue({.id = u"private"_s, .billingMode = monthly, .month = 3, .year = 2026});
  addDue({.id = u"privDeleted"_s, .lifecycle = u"cancelled"_s, .billingMode = monthly, .month = 3, .year = 2026,
          .deleted = true});
  addDue({.id = u"privOther"_s, .billingMode = monthly, .month = 4, .year = 2026});
  addDue({.id = u"groupDue"_s, .group = u"g1"_s, .billingMode = monthly, .month = 3, .year = 2026});
  // Student s2 is in the list for the student read, yet this due must not appear there, because
  // that read covers dues without a group.
  addDue({.id = u"g2Upcoming"_s, .student = u"s2"_s, .group = u"g2"_s, .lifecycle = u"upcoming"_s,
          .billingMode = monthly, .month = 3, .year = 2026});
  // Same student, group and period as groupDue. Its billing mode alone keeps it out of the group
  // read.
  addDue({.id = u"cycle"_s, .group = u"g1"_s, .billingMode = u"postpaid_session_cycle"_s, .month = 3, .year = 2026});

  EXPECT_EQ(idsOf(billing().getMonthlyObligationsForStudentsAndPeriod({u"s1"_s, u"s2"_s}, 3, 2026)),
            (QStringList{u"privDeleted"_s, u"private"_s}));
  EXPECT_EQ(idsOf(billing().getMonthlyObligationsForGroupsAndPeriod({u"g1"_s, u"g2"_s}, 3, 2026)),
            (QStringList{u"g2Upcoming"_s, u"groupDue"_s}));
}

TEST_F(BillingDaoTest, PaymentReadsSkipDeletedAndUnversionedPayments) {
  // Inserts the row directly so that a test can choose the ledger version, including none at all.
  auto add = [&](const QString& id, std::optional<qint64> version) {
    auto p = paymentRow(id, u"s1"_s, 10);
    p.groupId = std::optional<QString>(u"g1"_s);
    p.financeLedgerVersion = version;
    c().insert(PaymentsTable::instance(), p);
  };
  add(u"v1"_s, 1);
  add(u"legacy"_s, std::nullopt);
  add(u"gone"_s, 1);
  payments().softDeletePayment(u"gone"_s);
  // The group read wants a versioned payment that is not deleted, which leaves v1.
  EXPECT_EQ(idsOf(billing().getCanonicalPaymentsByGroup(u"g1"_s)), QStringList{u"v1"_s});
  // The read by id is wider: it accepts the payment without a version and still skips the deleted
  // one. The repeated v1 comes back once and the unknown id is ignored.
  EXPECT_EQ(idsOf(billing().getPaymentsByIds({u"v1"_s, u"gone"_s, u"legacy"_s, u"v1"_s, u"x"_s})),
            (QStringList{u"legacy"_s, u"v1"_s}));
}

TEST_F(BillingDaoTest, RecordPaymentWritesPaymentAndAllocations) {
  addDue(u"d1"_s, 100);
  addDue(u"d2"_s, 50);
  const auto result = pay(u"p1"_s, 150, {{u"d1"_s, 100}, {u"d2"_s, 50}});  // fills both exactly
  EXPECT_EQ(result, (GenericPaymentWriteResult{u"p1"_s, true}));
  // Each allocation takes the payment's currency, and the amounts 100 + 50 use up the whole 150.
  EXPECT_EQ(rowsOf(c(), u"SELECT payment_id, obligation_id, amount, currency FROM payment_allocations "
                        "ORDER BY obligation_id"_s),
            (QStringList{u"p1|d1|100|EGP"_s, u"p1|d2|50|EGP"_s}));
  // A payment without allocations is valid. Its 70 stays unallocated, and the figure below is 0,
  // not an error.
  EXPECT_EQ(pay(u"credit"_s, 70, {}), (GenericPaymentWriteResult{u"credit"_s, true}));
  EXPECT_EQ(billing().allocatedAmountForPayment(u"credit"_s), 0);
  ASSERT_TRUE(payments().getPaymentById(u"credit"_s));
  // Without an operation id the same request records twice.
  pay(u"n1"_s, 5, {});
  pay(u"n2"_s, 5, {}, u""_s);
  // The four are p1, credit, n1 and n2.
  EXPECT_EQ(rowsOf(c(), u"SELECT COUNT(*) FROM payments"_s), QStringList{u"4"_s});
  expectLedgerConsistent();
}

TEST_F(BillingDaoTest, RecordPaymentErrorsWriteNothing) {
  addDue(u"d1"_s, 100);
  addDue(u"d2"_s, 100);
  addDue(u"usd"_s, 100);
  c().execute("UPDATE billing_obligations SET currency = 'USD' WHERE id = 'usd'");
  addDue(u"other"_s, 100, u"s2"_s);
  addDue(Due{.id = u"deleted"_s, .deleted = true});
  // Leaves 30 open on d2. The case that asks for 60 on d1 and 31 on d2 has a valid first
  // allocation and a second that is 1 too large, so it shows that the first is not left behind.
  pay(u"p0"_s, 70, {{u"d2"_s, 70}});
  // Occupies an id without an operation id of its own. With an operation id, a payment that reuses
  // it is ignored on insert, and no stored payment is then found under that operation id, which is
  // reported as a state error.
  c().execute("INSERT INTO payments (id, student_id, amount, paid_at) VALUES ('taken', 's1', 5, 1)");

  // The format flag names the expected exception type: LedgerFormatError for a request that is
  // wrong in itself, LedgerStateError for one that does not fit the stored rows.
  struct Case {
    const char* name;
    std::function<void()> call;
    QString message;
    bool format;
  };
  const std::vector<Case> cases{
      {"zero amount", [&] { pay(u"p"_s, 0, {}); }, u"Payment amount must be greater than zero."_s, true},
      {"zero allocation", [&] { pay(u"p"_s, 10, {{u"d1"_s, 0}}); }, u"Allocation amounts must be positive."_s, true},
      {"over amount", [&] { pay(u"p"_s, 10, {{u"d1"_s, 6}, {u"d2"_s, 5}}); },
       u"Allocations exceed the payment amount."_s, true},
      {"same due twice", [&] { pay(u"p"_s, 10, {{u"d1"_s, 5}, {u"d1"_s, 5}}); },
       u"Each obligation may appear only once."_s, true},
      {"bad method",
       [&] {
         // Built by hand because the pay calls here have no argument for the method.
         auto row = paymentRow(u"p"_s, u"s1"_s, 10);
         row.method = std::optional<QString>(u"cheque"_s);
         billing().recordPaymentWithAllocations(u"s1"_s, u"p"_s, row, 10, u"EGP"_s, std::nullopt, {});
       },
       u"Payment method is not supported."_s, true},
      {"other student", [&] { pay(u"p"_s, 10, {{u"other"_s, 10}}); },
       u"Selected obligation does not belong to student."_s, false},
      {"deleted due", [&] { pay(u"p"_s, 10, {{u"deleted"_s, 10}}); },
       u"Selected obligation does not belong to student."_s, false},
      {"missing due", [&] { pay(u"p"_s, 10, {{u"nope"_s, 10}}); },
       u"Selected obligation does not belong to student."_s, false},
      {"currency", [&] { pay(u"p"_s, 10, {{u"usd"_s, 10}}); }, u"Payment and obligation currencies must match."_s,
       false},
      {"second allocation over balance", [&] { pay(u"p"_s, 100, {{u"d1"_s, 60}, {u"d2"_s, 31}}, u"op-x"_s); },
       u"Allocation exceeds the obligation balance."_s, false},
      {"protected insert ignored", [&] { pay(u"taken"_s, 10, {{u"d1"_s, 10}}, u"op-y"_s); },
       u"Payment insert was rejected without a retry row."_s, false},
  };
  // Taken once for the whole table, so a row left behind by one case fails its own comparison and
  // those of the cases after it.
  const QStringList before = dumpDatabase(c());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    try {
      k.call();
      // Without this line, a call that wrongly succeeds would pass through both handlers
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const LedgerFormatError& e) {
      EXPECT_TRUE(k.format);
      EXPECT_EQ(QString::fromUtf8(e.what()), k.message);
    } catch (const LedgerStateError& e) {
      EXPECT_FALSE(k.format);
      EXPECT_EQ(QString::fromUtf8(e.what()), k.message);
    }
    EXPECT_EQ(dumpDatabase(c()), before);
  }
  // An unprotected insert over an existing id fails with the database's error.
  EXPECT_THROW(pay(u"taken"_s, 10, {}), SqliteException);
  EXPECT_EQ(dumpDatabase(c()), before);
  // A failed call leaves the operation id free for a corrected request.
  EXPECT_TRUE(pay(u"p"_s, 100, {{u"d1"_s, 60}, {u"d2"_s, 30}}, u"op-x"_s).created);
  // The corrected request asks for 30 on d2 instead of 31, exactly what was open, under the same
  // payment and operation ids as the failed one.
  expectLedgerConsistent();
}

TEST_F(BillingDaoTest, RecordPaymentRefusesAmountsThatWouldOverflow) {
  addDue(u"d1"_s, 100);
  addDue(u"d2"_s, 100);
  // Puts 1 on d1 before the cases run. Adding the largest qint64 to it would wrap below zero, and
  // a balance test on that plain sum would let the allocation through.
  pay(u"p0"_s, 1, {{u"d1"_s, 1}});
  constexpr qint64 top = std::numeric_limits<qint64>::max();
  // The smallest amount that must be refused. The limit itself is accepted at the end of the test.
  constexpr qint64 beyond = kLedgerMoneyLimit + 1;

  struct Case {
    const char* name;
    qint64 amount;
    std::vector<AllocationWrite> allocations;
    std::optional<qint64> baseAmount;
  };
  const std::vector<Case> cases{
      // The sum wraps to a negative number that "fits" both tests.
      {"allocations that wrap around", 5, {{u"d1"_s, top}, {u"d2"_s, 2}}, std::nullopt},
      {"one allocation at the top", top, {{u"d1"_s, top}}, std::nullopt},
      {"amount beyond the bound", beyond, {}, std::nullopt},
      {"allocation beyond the bound", beyond, {{u"d1"_s, beyond}}, std::nullopt},
      {"base amount beyond the bound", 10, {}, beyond},
  };
  const QStringList before = dumpDatabase(c());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto row = paymentRow(u"p"_s, u"s1"_s, k.amount);
    // The base amount travels only in the row, so it needs a case apart from the amounts passed as
    // arguments.
    if (k.baseAmount) row.amountInBaseCurrency = *k.baseAmount;
    EXPECT_THROW(billing().recordPaymentWithAllocations(u"s1"_s, u"p"_s, row, k.amount, u"EGP"_s, std::nullopt,
                                                        k.allocations),
                 LedgerFormatError);
    EXPECT_EQ(dumpDatabase(c()), before);
    // Recomputing the ledger after each refusal shows that the totals can still be read, beyond
    // the rows being unchanged.
    EXPECT_EQ(testing::ledgerInvariantViolations(c(), billing()), QStringList{});
  }
  // The bound itself is an amount like any other, and every sum stays readable.
  EXPECT_TRUE(pay(u"big"_s, kLedgerMoneyLimit, {{u"d2"_s, 100}}).created);
  // The 100 put on d2 comes off the payment and the rest is credit. The earlier payment of 1 is
  // fully allocated and adds nothing.
  EXPECT_EQ(billing().getStudentCreditSummaries().front().availableCredit, kLedgerMoneyLimit - 100);
  EXPECT_EQ(testing::ledgerInvariantViolations(c(), billing()), QStringList{});
}

TEST_F(BillingDaoTest, RecordPaymentWritesTheRowOfItsArguments) {
  addDue(u"d1"_s, 1000);
  addDue(u"other"_s, 1000, u"s2"_s);
  struct Case {
    const char* name;
    PaymentsCompanion row;
    qint64 allocated;
  };
  // Starts from a row that agrees with the call's arguments and lets the given change break one
  // field, so each case tests a single disagreement.
  auto differing = [](auto change) {
    auto row = paymentRow(u"p"_s, u"s1"_s, 500, u"op"_s);
    change(row);
    return row;
  };
  const std::vector<Case> cases{
      {"smaller amount in the row", differing([](PaymentsCompanion& r) { r.amount = qint64{50}; }), 500},
      {"no operation id in the row", differing([](PaymentsCompanion& r) { r.paymentOperationId = std::nullopt; }),
       500},
      {"another student in the row", differing([](PaymentsCompanion& r) { r.studentId = u"s2"_s; }), 500},
      {"another id in the row", differing([](PaymentsCompanion& r) { r.id = u"elsewhere"_s; }), 500},
      {"another currency in the row", differing([](PaymentsCompanion& r) { r.currency = u"USD"_s; }), 500},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Allocations go before the payments they refer to. Clearing both lets each case use the same
    // payment and operation ids again.
    c().execute("DELETE FROM payment_allocations");
    c().execute("DELETE FROM payments");
    // The first call stores the payment and the second repeats it. The second also checks the
    // stored row: had the differing amount, student or currency been written, the repeat would not
    // match it and would conflict.
    for (int call = 0; call < 2; ++call) {
      const auto result = billing().recordPaymentWithAllocations(u"s1"_s, u"p"_s, k.row, 500, u"EGP"_s, u"op"_s,
                                                                 {{u"d1"_s, k.allocated}});
      EXPECT_EQ(result, (GenericPaymentWriteResult{u"p"_s, call == 0}));
    }
    // The expected row is the same for each case because the arguments decide these five columns,
    // whatever the row says.
    EXPECT_EQ(rowsOf(c(), u"SELECT id, student_id, amount, currency, payment_operation_id FROM payments"_s),
              QStringList{u"p|s1|500|EGP|op"_s});
    // This due belongs to s2, the student named in one of the rows. Nothing may reach it.
    EXPECT_EQ(billing().allocatedAmount(u"other"_s), 0);
    EXPECT_EQ(testing::ledgerInvariantViolations(c(), billing()), QStringList{});
  }
  // Without a protecting argument the row keeps no key of its own.
  c().execute("DELETE FROM payment_allocations");
  c().execute("DELETE FROM payments");
  billing().recordPaymentWithAllocations(u"s1"_s, u"n"_s, paymentRow(u"n"_s, u"s1"_s, 5, u"stray"_s), 5, u"EGP"_s,
                                         std::nullopt, {});
  // The key carried by the row is dropped because the call did not ask for protection. If it were
  // stored, a later request using that key would be taken for a repeat of this payment.
  EXPECT_EQ(rowsOf(c(), u"SELECT id, payment_operation_id FROM payments"_s), QStringList{u"n|∅"_s});
}

TEST_F(BillingDaoTest, RepeatedOperationIdReturnsTheStoredPayment) {
  addDue(u"d1"_s, 100);
  addDue(u"d2"_s, 100);
  addDue(u"other"_s, 100, u"s2"_s);
  // 30 + 20 of the 80 is allocated and the other 30 stays as credit. The split matters below,
  // where some conflicts keep the total of 50.
  ASSERT_TRUE(pay(u"p1"_s, 80, {{u"d1"_s, 30}, {u"d2"_s, 20}}, u"op"_s).created);
  const QStringList after = dumpDatabase(c());

  // Same request, allocations reordered, another date, method and notes.
  auto row = paymentRow(u"p-new"_s, u"s1"_s, 80, u"op"_s);
  row.paidAt = QDateTime::fromSecsSinceEpoch(1'800'000'000);
  row.notes = std::optional<QString>(u"again"_s);
  row.method = std::optional<QString>(u"instapay"_s);
  // A repeat is recognised by student, amount, currency and the set of allocations. Their order,
  // the date, the method, the notes and the proposed payment id do not count, and the stored row
  // is not updated with them.
  EXPECT_EQ(billing().recordPaymentWithAllocations(u"s1"_s, u"p-new"_s, row, 80, u"EGP"_s, u"op"_s,
                                                   {{u"d2"_s, 20}, {u"d1"_s, 30}}),
            (GenericPaymentWriteResult{u"p1"_s, false}));
  EXPECT_EQ(dumpDatabase(c()), after);

  struct Conflict {
    const char* name;
    QString student;
    qint64 amount;
    QString currency;
    std::vector<AllocationWrite> allocations;
  };
  // Two cases also allocate 50, once as a single 50 and once as 25 + 25, so comparing totals would
  // miss them. The student case names a due that does not exist and still reports a conflict, so
  // the operation id is looked at before the dues.
  const std::vector<Conflict> conflicts{
      {"student", u"s2"_s, 80, u"EGP"_s, {{u"other"_s, 30}, {u"other2"_s, 20}}},
      {"amount", u"s1"_s, 81, u"EGP"_s, {{u"d1"_s, 30}, {u"d2"_s, 20}}},
      {"currency", u"s1"_s, 80, u"USD"_s, {{u"d1"_s, 30}, {u"d2"_s, 20}}},
      {"fewer allocations", u"s1"_s, 80, u"EGP"_s, {{u"d1"_s, 50}}},
      {"another due", u"s1"_s, 80, u"EGP"_s, {{u"d1"_s, 30}, {u"other"_s, 20}}},
      {"another split", u"s1"_s, 80, u"EGP"_s, {{u"d1"_s, 25}, {u"d2"_s, 25}}},
  };
  for (const Conflict& k : conflicts) {
    SCOPED_TRACE(k.name);
    EXPECT_THROW(billing().recordPaymentWithAllocations(k.student, u"p-new"_s,
                                                        paymentRow(u"p-new"_s, k.student, k.amount, u"op"_s),
                                                        k.amount, k.currency, u"op"_s, k.allocations),
                 GenericPaymentIdempotencyConflict);
    EXPECT_EQ(dumpDatabase(c()), after);
  }

  // A deleted payment still answers for its operation id.
  payments().softDeletePayment(u"p1"_s);
  // The deleted payment is returned as it is, with created false. The call neither writes a second
  // payment nor reports a conflict.
  EXPECT_EQ(pay(u"p-new"_s, 80, {{u"d1"_s, 30}, {u"d2"_s, 20}}, u"op"_s), (GenericPaymentWriteResult{u"p1"_s, false}));
  payments().restorePayment(u"p1"_s);
  // An allocation added later by another write makes every repeat a conflict.
  c().execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount) VALUES ('x', 'p1', 'd1', 5)");
  // The request is the original one, but the stored payment now has three allocations against its
  // two.
  EXPECT_THROW(pay(u"p-new"_s, 80, {{u"d1"_s, 30}, {u"d2"_s, 20}}, u"op"_s), GenericPaymentIdempotencyConflict);
  expectLedgerConsistent();
}

TEST_F(BillingDaoTest, EditingAPaymentKeepsItsLedgerAmount) {
  addDue(u"d1"_s, 100);
  pay(u"p1"_s, 50, {{u"d1"_s, 50}});
  pay(u"free"_s, 40, {});
  // Known values for the sync flag and the update time, so that the checks below can see the edit
  // change both.
  c().execute("UPDATE payments SET is_synced = 1, updated_at = 5");
  // The companion starts as a full copy of the stored row, so a later edit differs from it just in
  // the fields the test sets.
  auto edited = toCompanion(*payments().getPaymentById(u"p1"_s));

  edited.amount = qint64{60};
  // The inner handler checks the message and the refusal code and then throws again, so the outer
  // check still sees the exception type. Without the rethrow the outer check would fail.
  EXPECT_THROW(
      {
        try {
          billing().updatePaymentWithRebalancedAllocations(edited, 60, u"p1"_s);
        } catch (const LedgerStateError& e) {
          EXPECT_STREQ(e.what(), "A payment with ledger activity cannot change its amount.");
          EXPECT_EQ(e.refusal(), LedgerRefusal::paymentHasLedgerActivity);
          throw;
        }
      },
      LedgerStateError);
  // Back to the stored amount, which makes this an edit of the notes alone. That is allowed even
  // though the payment is allocated.
  edited.amount = qint64{50};
  edited.notes = std::optional<QString>(u"fixed"_s);
  billing().updatePaymentWithRebalancedAllocations(edited, 50, u"p1"_s);
  const auto p1 = *payments().getPaymentById(u"p1"_s);
  EXPECT_EQ(p1.notes, u"fixed"_s);
  // An edit clears the sync flag and moves the update time forward, which marks the payment as
  // changed since it was last synced.
  EXPECT_FALSE(p1.isSynced);
  EXPECT_GT(p1.updatedAt.toSecsSinceEpoch(), 5);

  // Without ledger activity the amount may change.
  auto free = toCompanion(*payments().getPaymentById(u"free"_s));
  // This payment has no allocations, so moving from 40 to 45 cannot upset a due.
  free.amount = qint64{45};
  billing().updatePaymentWithRebalancedAllocations(free, 45, u"free"_s);
  EXPECT_EQ(payments().getPaymentById(u"free"_s)->amount, 45);

  payments().softDeletePayment(u"free"_s);
  // The amount is the stored 45, so the deletion is what causes the refusal. An unknown id fails
  // with the same type of error.
  EXPECT_THROW(billing().updatePaymentWithRebalancedAllocations(free, 45, u"free"_s), LedgerStateError);
  EXPECT_THROW(billing().updatePaymentWithRebalancedAllocations(free, 45, u"missing"_s), LedgerStateError);
  free.method = std::optional<QString>(u"card"_s);
  // The payment is still deleted here, yet the error is about the format: an unsupported method is
  // refused before the stored payment's state matters.
  EXPECT_THROW(billing().updatePaymentWithRebalancedAllocations(free, 45, u"free"_s), LedgerFormatError);
  EXPECT_TRUE(billing().hasLedgerActivityForPayment(u"p1"_s));
  EXPECT_FALSE(billing().hasLedgerActivityForPayment(u"free"_s));
}

TEST_F(BillingDaoTest, EditingAPaymentWritesTheAmountAndIdItChecked) {
  addDue(u"d1"_s, 100);
  pay(u"p1"_s, 50, {{u"d1"_s, 50}});
  pay(u"free"_s, 40, {});
  // The row says 500 and another id; the check ran on 50 and p1.
  auto edited = toCompanion(*payments().getPaymentById(u"p1"_s));
  edited.amount = qint64{500};
  edited.id = u"free"_s;
  edited.notes = std::optional<QString>(u"fixed"_s);
  // The amount and id arguments override those in the row. If the row's id were used, the edit
  // would land on the payment called free, and its 500 would exceed what the check allowed.
  billing().updatePaymentWithRebalancedAllocations(edited, 50, u"p1"_s);
  // The notes arrive on p1, its amount stays 50, and the other payment keeps its 40 and its empty
  // notes.
  EXPECT_EQ(rowsOf(c(), u"SELECT id, amount, notes FROM payments ORDER BY id"_s),
            (QStringList{u"free|40|∅"_s, u"p1|50|fixed"_s}));
  EXPECT_EQ(testing::ledgerInvariantViolations(c(), billing()), QStringList{});
}

// A scripted story over the rows this build writes; the invariant holds after
// every step.
TEST_F(BillingDaoTest, LedgerStoryKeepsEveryTotalRecomputable) {
  addDue(u"jan"_s, 200);
  addDue(u"feb"_s, 200);
  addDue(u"mar"_s, 200);
  // Fills jan and puts the first 50 on feb.
  pay(u"p1"_s, 250, {{u"jan"_s, 200}, {u"feb"_s, 50}}, u"op1"_s);
  expectLedgerConsistent();
  pay(u"p2"_s, 100, {{u"feb"_s, 100}}, u"op2"_s);
  expectLedgerConsistent();
  // Feb holds 50 + 100 of 200, so 51 is 1 too many. The refused call leaves p3 unused and the next
  // line takes the id again.
  EXPECT_THROW(pay(u"p3"_s, 100, {{u"feb"_s, 51}}), LedgerStateError);
  // The 50 fills feb exactly and 10 goes to mar, which leaves 40 of the payment as credit.
  pay(u"p3"_s, 100, {{u"feb"_s, 50}, {u"mar"_s, 10}});
  expectLedgerConsistent();
  EXPECT_EQ(billing().allocatedAmount(u"feb"_s), 200);
  // A released allocation frees its due again.
  reverseAllocation(allocationId(u"p2"_s, u"feb"_s), 100, u"rel"_s);
  expectLedgerConsistent();
  // Fits only because the reversal took p2's 100 off feb. Before it, feb was full at 200.
  pay(u"p4"_s, 100, {{u"feb"_s, 100}}, u"op4"_s);
  expectLedgerConsistent();
  // A deleted payment frees its dues; restored, it counts again.
  payments().softDeletePayment(u"p3"_s);
  expectLedgerConsistent();
  // Without p3's 50, feb holds p1's 50 and p4's 100. The reversed p2 adds nothing.
  EXPECT_EQ(billing().allocatedAmount(u"feb"_s), 150);
  // Nothing was paid into feb while p3 was deleted, so its 50 comes back without taking the due
  // above 200.
  payments().restorePayment(u"p3"_s);
  expectLedgerConsistent();
  // Feb is 50 from p1, 50 from p3 and 100 from p4. Jan keeps p1's 200, and mar has the 10 of the
  // restored p3.
  EXPECT_EQ(billing().allocatedAmountsForObligations({u"jan"_s, u"feb"_s, u"mar"_s}),
            (LedgerAmounts{{u"jan"_s, 200}, {u"feb"_s, 200}, {u"mar"_s, 10}}));
}

}  // namespace
}  // namespace quorvi
