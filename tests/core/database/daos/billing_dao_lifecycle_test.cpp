// Dues created, read back, invalidated, restored and soft-deleted, and the
// released money put back on a restored due; the ledger's rules are
// recomputed from the rows after the steps that move money.
#include "core/database/daos/ledger_operation_ids.h"
#include "core/database/identity/deterministic_uuid.h"

#include "ledger_fixture.h"
#include "ledger_invariants.h"

namespace quorvi {

/// Reaches the reapply's private steps, which only the restores call.
class ReleasedAllocationReapplyProbe {
public:
  // The steps are private, so the probe needs the friendship of BillingDao, and for that it stands
  // in quorvi and not in the unnamed namespace below. The defaults select by due alone; to select
  // by payments, pass nullopt for the due.
  static std::vector<BillingDao::PendingRelease> pending(BillingDao& dao, const std::optional<QString>& obligationId,
                                                         const QStringList& paymentIds = {},
                                                         bool onInvalidObligationsOnly = false) {
    return dao.pendingReleases(obligationId, paymentIds, onInvalidObligationsOnly);
  }
  // Runs the re-application without the restore around it, so a test can run it again on a due
  // that is already live. It gives 0 when nothing is pending.
  static qint64 reapply(BillingDao& dao, const QString& obligationId) {
    return dao.reapplyReleasedAllocations(obligationId);
  }
};

namespace {

using namespace Qt::Literals::StringLiterals;
using testing::dumpDatabase;
using testing::rowsOf;

// Adds to the ledger fixture a check of the whole ledger, readers that return rows as sorted text,
// and builders for dues that have an identity besides their id.
class LedgerLifecycleFixture : public testing::LedgerFixture {
protected:
  // Checks twice: the totals are recomputed from the rows, with the DAO's credit passed in for
  // comparison, and the rows are held against the history kept from the calls before. A test that
  // rewrites or removes rows by SQL has to mind that history, as some below do.
  void expectSound() {
    EXPECT_EQ(testing::ledgerInvariantViolations(
                  c(), billing(), [this](const QString& id) { return billing().availableCreditForPayment(id); }),
              QStringList{});
    EXPECT_EQ(history.take(c()), QStringList{});
  }
  // The due must exist, deleted or not, for the value is read without checking that a row was
  // found.
  bool isDeleted(const QString& due) {
    return c().scalar("SELECT is_deleted FROM billing_obligations WHERE id = ?", {due})->toInt64() != 0;
  }
  // The reversal row knows only its allocation, so the join supplies payment and due. The filter
  // on the reason keeps out corrections and test reversals; the fixed order lets the list be
  // compared with a literal.
  QStringList releases() {
    return rowsOf(c(), u"SELECT a.payment_id, a.obligation_id, r.amount, r.currency, r.reason FROM "
                       "payment_allocation_reversals r JOIN payment_allocations a ON a.id = r.payment_allocation_id "
                       "WHERE r.reason = 'obligation_invalidated' ORDER BY a.payment_id, a.obligation_id, r.amount"_s);
  }
  // Lists the raw rows, with deleted and reversed ones included. A due that got its money back
  // therefore shows the old allocation next to the new one.
  QStringList allocationsOf(const QString& due) {
    return rowsOf(c(), u"SELECT payment_id, amount FROM payment_allocations WHERE obligation_id = '"_s + due +
                           u"' ORDER BY payment_id, amount"_s);
  }
  // Source and billing cycle index together make the identity of a cycle due: the same pair under
  // another id counts as the same due, and the next index as a new one.
  static BillingObligationsCompanion cycleDue(const QString& id, const QString& source, qint64 index) {
    auto row = BillingObligationsCompanion::insert(u"s1"_s, u"tuition"_s, u"cycle"_s, u"finance.sessionCycle"_s, 100,
                                                   100);
    row.id = id;
    row.sourceId = std::optional<QString>(source);
    row.billingCycleIndex = std::optional<qint64>(index);
    row.billingMode = std::optional<QString>(u"postpaid_session_cycle"_s);
    return row;
  }
  // Here the source alone is the identity, without any index.
  static BillingObligationsCompanion additionalDue(const QString& id, const QString& source) {
    auto row = BillingObligationsCompanion::insert(u"s1"_s, u"other"_s, u"additional_due"_s, u"Books"_s, 50, 50);
    row.id = id;
    row.sourceId = std::optional<QString>(source);
    return row;
  }

  // Carries over from one expectSound to the next within a test.
  testing::LedgerHistory history;
};

class BillingDaoLifecycleTest : public LedgerLifecycleFixture {};
class BillingDaoReleasedAllocationReapplyTest : public LedgerLifecycleFixture {};

// An insert is ignored when its id or its identity is already stored, and a deleted due still
// holds both. Bringing such a due back is the work of the restore, never of a second insert.
TEST_F(BillingDaoLifecycleTest, InsertObligationIgnoresAStoredIdOrIdentity) {
  c().execute("INSERT INTO billing_obligations (id, student_id, category, source_type, description, original_amount,"
              " adjusted_amount, is_deleted) VALUES ('live', 's1', 'tuition', 'session', 'x', 10, 10, 0),"
              " ('gone', 's1', 'tuition', 'session', 'x', 10, 10, 1)");
  // These two go in live through the DAO and are deleted just after, so that the cases find their
  // identities held by deleted dues only.
  ASSERT_TRUE(billing().insertObligation(cycleDue(u"c1"_s, u"group:g1"_s, 1)));
  ASSERT_TRUE(billing().insertObligation(additionalDue(u"a1"_s, u"issue1:s1"_s)));
  c().execute("UPDATE billing_obligations SET is_deleted = 1 WHERE id IN ('c1', 'a1')");
  struct Case {
    const char* name;
    BillingObligationsCompanion row;
    bool inserted;
  };
  auto withId = [](const QString& id) {
    auto row = BillingObligationsCompanion::insert(u"s1"_s, u"other"_s, u"session"_s, u"new"_s, 99, 99);
    row.id = id;
    return row;
  };
  const Case cases[] = {
      {"same id as a live due", withId(u"live"_s), false},
      {"same id as a deleted due", withId(u"gone"_s), false},
      {"cycle identity of a deleted due", cycleDue(u"c2"_s, u"group:g1"_s, 1), false},
      {"additional-due identity of a deleted due", additionalDue(u"a2"_s, u"issue1:s1"_s), false},
      {"next cycle index", cycleDue(u"c3"_s, u"group:g1"_s, 2), true},
      {"new id", withId(u"fresh"_s), true},
  };
  // The cases share one table, and the two that succeed leave their rows for the next. That is why
  // the rows are read anew before each case. An ignored insert must leave the description as it
  // was too, which rules out an update in place of the insert.
  for (const Case& k : cases) {
    const QStringList before = rowsOf(c(), u"SELECT id, description, is_deleted FROM billing_obligations"_s);
    EXPECT_EQ(billing().insertObligation(k.row), k.inserted) << k.name;
    const QStringList after = rowsOf(c(), u"SELECT id, description, is_deleted FROM billing_obligations"_s);
    EXPECT_EQ(after.size(), before.size() + (k.inserted ? 1 : 0)) << k.name;
    if (!k.inserted) {
      EXPECT_EQ(after, before) << k.name;
    }
  }

  // The bulk form skips ignored rows silently and keeps the others.
  billing().insertObligationsBulk({withId(u"b1"_s), withId(u"live"_s), withId(u"b1"_s), withId(u"b2"_s)});
  // b1 appears twice in the call and is stored once; live keeps its description x, where an
  // overwritten row would read new.
  EXPECT_EQ(rowsOf(c(), u"SELECT id, description FROM billing_obligations WHERE id IN ('b1', 'b2', 'live') "
                         "ORDER BY id"_s),
            (QStringList{u"b1|new"_s, u"b2|new"_s, u"live|x"_s}));
}

// A read by id does not hide deleted dues, so a caller has to look at isDeleted itself. The bulk
// read gives d2 once although it is asked for twice, and leaves out the missing id.
TEST_F(BillingDaoLifecycleTest, ReadsByIdIncludeDeletedDues) {
  addDue(u"d1"_s, 100);
  addDue(Due{.id = u"d2"_s, .lifecycle = u"cancelled"_s, .deleted = true});
  ASSERT_TRUE(billing().getObligationById(u"d2"_s));
  EXPECT_TRUE(billing().getObligationById(u"d2"_s)->isDeleted);
  EXPECT_FALSE(billing().getObligationById(u"missing"_s));
  QStringList ids;
  for (const auto& row : billing().getObligationsByIds({u"d2"_s, u"missing"_s, u"d1"_s, u"d2"_s})) ids << row.id;
  ids.sort();
  EXPECT_EQ(ids, (QStringList{u"d1"_s, u"d2"_s}));

  db->close();  // an empty set reads nothing
  EXPECT_TRUE(billing().getObligationsByIds({}).empty());
  billing().insertObligationsBulk({});
  billing().restoreObligationsBulk({});
}

// The question is whether money was ever put on the due, not whether any is there now. Four dues
// stand for the four states of an allocation: deleted, fully reversed, under a deleted payment,
// and live. All of them count.
TEST_F(BillingDaoLifecycleTest, FinancialHistoryCountsEveryAllocationEver) {
  for (const char* id : {"none", "deletedAllocation", "reversed", "deletedPayment", "live"}) addDue(QString::fromLatin1(id), 100);
  pay(u"p1"_s, 100, {{u"deletedAllocation"_s, 20}, {u"reversed"_s, 30}, {u"live"_s, 10}});
  pay(u"p2"_s, 40, {{u"deletedPayment"_s, 40}});
  c().execute("UPDATE payment_allocations SET is_deleted = 1 WHERE obligation_id = 'deletedAllocation'");
  reverseAllocation(allocationId(u"p1"_s, u"reversed"_s), 30, u"r1"_s);
  payments().softDeletePayment(u"p2"_s);
  for (const char* id : {"deletedAllocation", "reversed", "deletedPayment", "live"})
    EXPECT_TRUE(billing().hasFinancialHistory(QString::fromLatin1(id))) << id;
  EXPECT_FALSE(billing().hasFinancialHistory(u"none"_s));
  EXPECT_FALSE(billing().hasFinancialHistory(u"missing"_s));
}

// The release of an allocation is its amount less its live reversals, written as a new reversal in
// the allocation's currency. For p1 that is 300 - 100 = 200, as the reversal of 70 is deleted and
// does not count.
TEST_F(BillingDaoLifecycleTest, InvalidationReleasesEveryLiveRemainder) {
  addDue(Due{.id = u"d1"_s, .amount = 500, .currency = u"USD"_s});
  // Calls the DAO directly in order to pass USD for both the payment row and the write, matching
  // the currency of d1. Each payment goes to d1 in full, 450 of its 500 in all.
  auto payUsd = [&](const QString& id, qint64 amount) {
    billing().recordPaymentWithAllocations(u"s1"_s, id, paymentRow(id, u"s1"_s, amount, std::nullopt, u"USD"_s), amount,
                                           u"USD"_s, std::nullopt, {{u"d1"_s, amount}});
  };
  payUsd(u"p1"_s, 300);  // partly reversed: 200 left
  payUsd(u"p2"_s, 50);   // its payment deleted: released as well
  payUsd(u"p3"_s, 40);   // fully reversed: nothing left
  payUsd(u"p4"_s, 60);   // the allocation itself deleted: not released
  reverseAllocation(allocationId(u"p1"_s, u"d1"_s), 100, u"r1"_s);
  reverseAllocation(allocationId(u"p1"_s, u"d1"_s), 70, u"r2"_s);
  c().execute("UPDATE payment_allocation_reversals SET is_deleted = 1 WHERE id = 'r2'");
  reverseAllocation(allocationId(u"p3"_s, u"d1"_s), 40, u"r3"_s);
  payments().softDeletePayment(u"p2"_s);
  c().execute("UPDATE payment_allocations SET is_deleted = 1 WHERE payment_id = 'p4'");
  // Set to 0 so that the new time stamp can be seen; otherwise the invalidation could fall into
  // the same second as the due's last change.
  c().execute("UPDATE billing_obligations SET updated_at = 0 WHERE id = 'd1'");
  expectSound();

  EXPECT_TRUE(billing().invalidateObligation(u"d1"_s));
  EXPECT_TRUE(isDeleted(u"d1"_s));
  EXPECT_GT(billing().getObligationById(u"d1"_s)->updatedAt.toSecsSinceEpoch(), 0);
  EXPECT_EQ(releases(), (QStringList{u"p1|d1|200|USD|obligation_invalidated"_s,
                                     u"p2|d1|50|USD|obligation_invalidated"_s}));
  // 100 came back through the first reversal and 200 through the release, so the whole payment is
  // free again.
  EXPECT_EQ(billing().availableCreditForPayment(u"p1"_s), 300);
  expectSound();

  // Already deleted, or no such due: false, and nothing is written.
  const QStringList before = dumpDatabase(c());
  // Without an operation id a second invalidation cannot be known as a repeat. It finds no live
  // due and gives false, whereas a recognised repeat gives true.
  EXPECT_FALSE(billing().invalidateObligation(u"d1"_s));
  EXPECT_FALSE(billing().invalidateObligation(u"missing"_s));
  EXPECT_EQ(dumpDatabase(c()), before);

  // A due whose allocations are all reversed goes without a reversal.
  addDue(u"d2"_s, 100);
  pay(u"p5"_s, 30, {{u"d2"_s, 30}});
  reverseAllocation(allocationId(u"p5"_s, u"d2"_s), 30, u"r5"_s);
  EXPECT_TRUE(billing().invalidateObligation(u"d2"_s));
  // Still the two releases of d1: a remainder of 0 writes no reversal row.
  EXPECT_EQ(releases().size(), 2);
  expectSound();
}

// With an operation id the first result is kept for good, whatever happens to the due in between.
// The return value therefore tells that the operation was carried out at some time, not that the
// due is deleted now.
TEST_F(BillingDaoLifecycleTest, RepeatedInvalidationWithAnOperationIdWritesNothing) {
  addDue(u"d1"_s, 100);
  pay(u"p1"_s, 100, {{u"d1"_s, 60}});
  ASSERT_TRUE(billing().invalidateObligation(u"d1"_s, u"op-1"_s));
  // The id of a release is derived from the operation id and the allocation, so one operation can
  // release each allocation only once.
  const QString release = ledgerOperationRowId(u"obligation-invalidation"_s, u"op-1"_s, u"allocation-reversal"_s,
                                               allocationId(u"p1"_s, u"d1"_s));
  EXPECT_EQ(rowsOf(c(), u"SELECT id, amount FROM payment_allocation_reversals"_s),
            (QStringList{release + u"|60"_s}));
  EXPECT_TRUE(billing().invalidateObligation(u"d1"_s, u"op-1"_s));

  // A late repeat after the due came back still writes nothing and keeps
  // the due live with its money.
  ASSERT_TRUE(billing().restoreObligation(u"d1"_s));
  expectSound();
  const QStringList before = dumpDatabase(c());
  // The due is live again and holds its 60. Taken as a new call, this would delete it and release
  // the money a second time.
  EXPECT_TRUE(billing().invalidateObligation(u"d1"_s, u"op-1"_s));
  EXPECT_EQ(dumpDatabase(c()), before);
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 60);

  // Another operation is a new invalidation; an empty id protects nothing.
  EXPECT_TRUE(billing().invalidateObligation(u"d1"_s, u"op-2"_s));
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 0);
  ASSERT_TRUE(billing().restoreObligation(u"d1"_s));
  EXPECT_TRUE(billing().invalidateObligation(u"d1"_s, u""_s));
  // One release of 60 each from op-1, op-2 and the call with the empty id, which was carried out
  // like a call without any.
  EXPECT_EQ(releases().size(), 3);
  expectSound();
}

// An operation id belongs to one request. The same id with the same due is a repeat and succeeds
// without writing; the same id with another due is a conflict and throws. This must also work for
// a due that never held money.
TEST_F(BillingDaoLifecycleTest, InvalidationRepeatsAreMatchedByTheirRequest) {
  addDue(u"free"_s, 100);
  addDue(u"paid"_s, 100);
  addDue(u"other"_s, 100);
  pay(u"p1"_s, 100, {{u"paid"_s, 60}});

  // A due without money leaves no release to recognise a repeat by.
  ASSERT_TRUE(billing().invalidateObligation(u"free"_s, u"op-free"_s));
  // Only free is restored, paid stays deleted. The repeats below thus meet one live due and one
  // deleted due, and neither may change.
  ASSERT_TRUE(billing().restoreObligation(u"free"_s));
  ASSERT_TRUE(billing().invalidateObligation(u"paid"_s, u"op-paid"_s));
  expectSound();

  struct Case {
    const char* name;
    QString due;
    QString operationId;
    bool conflict;
  };
  const std::vector<Case> cases{
      {"repeat after a restore, due without money", u"free"_s, u"op-free"_s, false},
      {"repeat of a due with money", u"paid"_s, u"op-paid"_s, false},
      {"the key for another due", u"other"_s, u"op-paid"_s, true},
      {"the key for another due without money", u"other"_s, u"op-free"_s, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QStringList before = dumpDatabase(c());
    if (k.conflict) {
      EXPECT_THROW(billing().invalidateObligation(k.due, k.operationId), LedgerOperationIdempotencyConflict);
    } else {
      EXPECT_TRUE(billing().invalidateObligation(k.due, k.operationId));
    }
    EXPECT_EQ(dumpDatabase(c()), before);
    expectSound();
  }
  // The repeat for free returned true and still left the due live, as the restore came after the
  // operation it repeats.
  EXPECT_FALSE(billing().getObligationById(u"free"_s)->isDeleted);
  EXPECT_FALSE(billing().getObligationById(u"other"_s)->isDeleted);
  // The key of an invalidation does not hand-set an amount either.
  EXPECT_THROW(billing().setObligationAmount(10, u"other"_s, u"op-free"_s), LedgerOperationIdempotencyConflict);
}

// Each write changes the due and also adds money rows. The trigger lets the second part fail, and
// the dump then shows whether the first part was undone with it.
TEST_F(BillingDaoLifecycleTest, AFailedWriteLeavesTheDueAsItWas) {
  addDue(u"d1"_s, 100);
  pay(u"p1"_s, 100, {{u"d1"_s, 100}});
  // A temporary trigger sits in the connection's own temp schema and aborts the insert of the
  // release, which the invalidation needs because d1 holds 100.
  constexpr const char* kNoRelease =
      "CREATE TEMP TRIGGER fail BEFORE INSERT ON payment_allocation_reversals BEGIN SELECT RAISE(ABORT, 'no'); END";
  // A restore puts money back as a new allocation, so this is the insert that has to fail for it.
  constexpr const char* kNoAllocation =
      "CREATE TEMP TRIGGER fail BEFORE INSERT ON payment_allocations BEGIN SELECT RAISE(ABORT, 'no'); END";
  struct Case {
    const char* name;
    bool dueDeleted;
    const char* trigger;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"invalidation that cannot write its release", false, kNoRelease,
       [&] { billing().invalidateObligation(u"d1"_s); }},
      {"restore that cannot re-apply", true, kNoAllocation, [&] { billing().restoreObligation(u"d1"_s); }},
      {"bulk restore that cannot re-apply", true, kNoAllocation,
       [&] { billing().restoreObligationsBulk({u"d1"_s}); }},
  };
  for (const Case& k : cases) {
    // The first case needs the due live and the others need it deleted. The failed invalidation
    // leaves it live, so it is invalidated here, before the trigger exists; the failed restore
    // leaves it deleted, ready for the last case.
    if (k.dueDeleted && !isDeleted(u"d1"_s)) {
      ASSERT_TRUE(billing().invalidateObligation(u"d1"_s));
    }
    c().execute(k.trigger);
    const QStringList before = dumpDatabase(c());
    EXPECT_ANY_THROW(k.write()) << k.name;
    EXPECT_EQ(dumpDatabase(c()), before) << k.name;
    // The triggers share one name, so each must go before the next is created, and before the
    // invalidation that sets up the next case.
    c().execute("DROP TRIGGER temp.fail");
  }
}

// A restore acts on a deleted due only and gives false, without writing, for a live or unknown
// one. The single form returns the 70 of d1; the bulk form is then given one deleted, one live and
// one missing due.
TEST_F(BillingDaoLifecycleTest, RestoreBringsBackDeletedDuesOnly) {
  addDue(u"d1"_s, 100);
  addDue(u"d2"_s, 100);
  addDue(u"d3"_s, 100);
  pay(u"p1"_s, 150, {{u"d1"_s, 70}, {u"d2"_s, 80}});
  ASSERT_TRUE(billing().invalidateObligation(u"d1"_s));
  ASSERT_TRUE(billing().invalidateObligation(u"d2"_s));
  c().execute("UPDATE billing_obligations SET updated_at = 0");

  const QStringList before = dumpDatabase(c());
  EXPECT_FALSE(billing().restoreObligation(u"d3"_s));
  EXPECT_FALSE(billing().restoreObligation(u"missing"_s));
  EXPECT_EQ(dumpDatabase(c()), before);

  EXPECT_TRUE(billing().restoreObligation(u"d1"_s));
  EXPECT_FALSE(isDeleted(u"d1"_s));
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 70);
  expectSound();

  // The bulk form updates and re-applies only the deleted dues of its set.
  ASSERT_TRUE(billing().invalidateObligation(u"d1"_s));
  c().execute("UPDATE billing_obligations SET updated_at = 0");
  billing().restoreObligationsBulk({u"d2"_s, u"d3"_s, u"missing"_s});
  // The last column tells who was written to. d1 is deleted but not in the set, d3 is in the set
  // but live, and both keep the 0 set before; only d2 was touched.
  EXPECT_EQ(rowsOf(c(), u"SELECT id, is_deleted, updated_at > 0 FROM billing_obligations ORDER BY id"_s),
            (QStringList{u"d1|1|0"_s, u"d2|0|1"_s, u"d3|0|0"_s}));
  EXPECT_EQ(billing().allocatedAmount(u"d2"_s), 80);
  EXPECT_EQ(billing().allocatedAmount(u"d3"_s), 0);
  expectSound();
}

// The soft delete asks whether net money of a live payment sits on the due. holdsOne has 30 - 29 =
// 1 left, and that single unit is enough to refuse. Money of a deleted payment does not stand in
// the way, although an invalidation would release it.
TEST_F(BillingDaoLifecycleTest, SoftDeleteRefusesADueHoldingMoney) {
  for (const char* id : {"empty", "reversed", "holdsOne", "deletedPayment", "gone"}) addDue(QString::fromLatin1(id), 100);
  pay(u"p1"_s, 100, {{u"reversed"_s, 30}, {u"holdsOne"_s, 30}});
  pay(u"p2"_s, 20, {{u"deletedPayment"_s, 20}});
  reverseAllocation(allocationId(u"p1"_s, u"reversed"_s), 30, u"r1"_s);
  reverseAllocation(allocationId(u"p1"_s, u"holdsOne"_s), 29, u"r2"_s);
  payments().softDeletePayment(u"p2"_s);
  c().execute("UPDATE billing_obligations SET is_deleted = 1 WHERE id = 'gone'");
  // Called for its effect alone: it records the state after the edit by SQL, so that the check at
  // the end compares the deletions with this point.
  history.take(c());
  const struct {
    const char* due;
    bool deleted;
  } cases[] = {{"empty", true},    {"reversed", true}, {"holdsOne", false},
               {"deletedPayment", true}, {"gone", false},    {"missing", false}};
  for (const auto& k : cases) {
    const QString id = QString::fromLatin1(k.due);
    EXPECT_EQ(billing().softDeleteUnallocatedObligation(id), k.deleted) << k.due;
  }
  EXPECT_FALSE(isDeleted(u"holdsOne"_s));
  EXPECT_TRUE(isDeleted(u"reversed"_s));
  // Unlike an invalidation, this way of deleting writes no release.
  EXPECT_EQ(releases(), QStringList{});
  expectSound();
}

// The literal pins the derivation. A release counts as put back when an allocation with this id
// exists, so with another derivation releases already put back would look pending and could be
// applied again.
TEST_F(BillingDaoReleasedAllocationReapplyTest, ReapplyIdIsDerivedFromTheRelease) {
  EXPECT_EQ(BillingDao::reapplyAllocationId(u"r1"_s), u"d1c24c10-14c2-5c47-9bb6-c0e9c7c712b1"_s);
  EXPECT_NE(BillingDao::reapplyAllocationId(u"r2"_s), BillingDao::reapplyAllocationId(u"r1"_s));
}

// A release is not undone: the restore writes a second allocation next to the released one. d1
// thus has 200 in allocations and 100 in releases, which nets to its 100.
TEST_F(BillingDaoReleasedAllocationReapplyTest, RestorePutsEachReleaseBackOnce) {
  addDue(u"d1"_s, 100);
  pay(u"p1"_s, 60, {{u"d1"_s, 60}});
  pay(u"p2"_s, 40, {{u"d1"_s, 40}});
  ASSERT_TRUE(billing().invalidateObligation(u"d1"_s));
  // Read before the restore, since afterwards these releases are no longer pending and their ids
  // could not be had from here.
  const auto firstReleases = ReleasedAllocationReapplyProbe::pending(billing(), u"d1"_s);
  ASSERT_EQ(firstReleases.size(), 2U);
  ASSERT_TRUE(billing().restoreObligation(u"d1"_s));
  EXPECT_EQ(allocationsOf(u"d1"_s), (QStringList{u"p1|60"_s, u"p1|60"_s, u"p2|40"_s, u"p2|40"_s}));
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 100);
  for (const auto& release : firstReleases)
    EXPECT_EQ(c().scalar("SELECT amount FROM payment_allocations WHERE id = ?",
                         {BillingDao::reapplyAllocationId(release.reversalId)})
                  ->toInt64(),
              release.amount);
  expectSound();

  // A second run finds nothing pending.
  const QStringList before = dumpDatabase(c());
  EXPECT_EQ(ReleasedAllocationReapplyProbe::reapply(billing(), u"d1"_s), 0);
  EXPECT_EQ(dumpDatabase(c()), before);

  // Invalidated again: the re-applied allocations are released under new
  // ids and come back on the next restore.
  ASSERT_TRUE(billing().invalidateObligation(u"d1"_s));
  // Two, not four: the releases of the first round have their re-applied allocations already and
  // stay out. Only those allocations were live to be released this time.
  const auto secondReleases = ReleasedAllocationReapplyProbe::pending(billing(), u"d1"_s);
  ASSERT_EQ(secondReleases.size(), 2U);
  for (const auto& release : secondReleases)
    for (const auto& first : firstReleases) EXPECT_NE(release.reversalId, first.reversalId);
  ASSERT_TRUE(billing().restoreObligation(u"d1"_s));
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 100);
  EXPECT_TRUE(ReleasedAllocationReapplyProbe::pending(billing(), u"d1"_s).empty());
  expectSound();
}

// If any release cannot go back, none does; the due is restored all the same and the money stays
// with the payments as credit. One payment's obstacle thus also holds back what another payment
// paid.
TEST_F(BillingDaoReleasedAllocationReapplyTest, ReappliesAllOrNothing) {
  struct Case {
    const char* name;
    std::function<void()> afterInvalidation;
    qint64 backOnD1;
  };
  // With both dues invalidated p1 has 100 credit, 60 of it released from d1 and 30 from d2. The
  // credit must cover both, 90, although d2 stays deleted. Settling 11 leaves 89 and nothing
  // returns; settling 40 leaves 60, enough for d1 alone, and still nothing returns; settling 10
  // leaves exactly 90 and all returns.
  const Case cases[] = {
      {"room exactly the releases", [] {}, 100},
      {"one unit less of room",
       [this] { c().execute("UPDATE billing_obligations SET adjusted_amount = 99 WHERE id = 'd1'"); }, 0},
      {"a release in another currency",
       [this] { c().execute("UPDATE billing_obligations SET currency = 'USD' WHERE id = 'd1'"); }, 0},
      {"the other payment refunded", [this] { billing().reversePaymentCredit(5, u"EGP"_s, u"refund"_s, u"p2"_s); },
       0},
      {"released credit settled elsewhere",
       [this] { billing().settleCreditToObligations({{u"d3"_s, 11}}, u"EGP"_s, u"p1"_s); }, 0},
      {"credit for this due only, not for the deleted d2 too",
       [this] { billing().settleCreditToObligations({{u"d3"_s, 40}}, u"EGP"_s, u"p1"_s); }, 0},
      {"credit spent elsewhere, still enough for both",
       [this] { billing().settleCreditToObligations({{u"d3"_s, 10}}, u"EGP"_s, u"p1"_s); }, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Rows that refer to others go first, so no delete leaves a reversal or an allocation without
    // its parent.
    for (const char* table : {"payment_allocation_reversals", "payment_reversals", "payment_allocations", "payments",
                              "billing_obligations"})
      c().execute(std::string("DELETE FROM ") + table);
    // The rows of the last case are gone on purpose; the old history would report them as lost.
    history = {};
    // p1 pays 60 on d1 and 30 on d2 and keeps 10 free; p2 pays 40 on d1;
    // both dues are invalidated, d2 stays deleted.
    addDue(u"d1"_s, 100);
    addDue(u"d2"_s, 30);
    addDue(u"d3"_s, 100);
    pay(u"p1"_s, 100, {{u"d1"_s, 60}, {u"d2"_s, 30}});
    pay(u"p2"_s, 40, {{u"d1"_s, 40}});
    ASSERT_TRUE(billing().invalidateObligation(u"d2"_s));
    ASSERT_TRUE(billing().invalidateObligation(u"d1"_s));
    k.afterInvalidation();
    const qint64 creditBefore = billing().availableCreditForPayment(u"p1"_s);
    ASSERT_TRUE(billing().restoreObligation(u"d1"_s));
    EXPECT_FALSE(isDeleted(u"d1"_s));
    EXPECT_EQ(billing().allocatedAmount(u"d1"_s), k.backOnD1);
    // Of the 100 put back on d1, 60 come from p1 and 40 from p2, so the credit of p1 falls by 60
    // or not at all.
    EXPECT_EQ(billing().availableCreditForPayment(u"p1"_s), creditBefore - (k.backOnD1 ? 60 : 0));
    // Takes back what some cases changed by SQL, so the check that follows judges what the DAO
    // wrote and not the setup.
    c().execute("UPDATE billing_obligations SET adjusted_amount = 100, currency = 'EGP' WHERE id = 'd1'");
    expectSound();
  }
}

// Only reversals with the reason of an invalidation are pending. By the time d1 is invalidated, a
// manual reversal has taken 5 of p1's 50 and the correction 20 of p2's 30, so the releases are 45
// and 10, and the 5 and 20 never come back.
TEST_F(BillingDaoReleasedAllocationReapplyTest, PendingReleasesAreInvalidationReleasesOnly) {
  addDue(u"d1"_s, 100);
  addDue(u"d2"_s, 100);
  pay(u"p1"_s, 100, {{u"d1"_s, 50}, {u"d2"_s, 50}});
  pay(u"p2"_s, 30, {{u"d1"_s, 30}});
  // Money taken back for other reasons is never re-applied.
  billing().reversePaymentCredit(20, u"EGP"_s, u"correction"_s, u"p2"_s, u"Recorded twice"_s);
  const QString a1 = allocationId(u"p1"_s, u"d1"_s);
  auto manual = PaymentAllocationReversalsCompanion::insert(a1, 5);
  manual.reason = std::optional<QString>(allocation_reversal_reason::manualAdjustment);
  c().insert(PaymentAllocationReversalsTable::instance(), manual);
  EXPECT_EQ(rowsOf(c(), u"SELECT reason, amount FROM payment_allocation_reversals ORDER BY amount"_s),
            (QStringList{u"manual_adjustment|5"_s, u"Recorded twice|20"_s}));
  ASSERT_TRUE(billing().invalidateObligation(u"d1"_s));
  ASSERT_TRUE(billing().invalidateObligation(u"d2"_s));
  expectSound();

  // Turns each release into payment, due and amount, sorted, so that the order of the query does
  // not matter.
  auto amounts = [](const std::vector<BillingDao::PendingRelease>& list) {
    QStringList out;
    for (const auto& r : list) out << r.paymentId + u'>' + r.obligationId + u':' + QString::number(r.amount);
    out.sort();
    return out;
  };
  EXPECT_EQ(amounts(ReleasedAllocationReapplyProbe::pending(billing(), u"d1"_s)),
            (QStringList{u"p1>d1:45"_s, u"p2>d1:10"_s}));
  // With both filters the due alone decides.
  EXPECT_EQ(amounts(ReleasedAllocationReapplyProbe::pending(billing(), u"d2"_s, {u"p2"_s})),
            (QStringList{u"p1>d2:50"_s}));
  EXPECT_EQ(amounts(ReleasedAllocationReapplyProbe::pending(billing(), std::nullopt, {u"p1"_s})),
            (QStringList{u"p1>d1:45"_s, u"p1>d2:50"_s}));
  // p2 was corrected: the due comes back without the corrected money and
  // without the releases, which stay credit.
  ASSERT_TRUE(billing().restoreObligation(u"d1"_s));
  // The correction alone blocks this: p2 has 30 - 20 = 10 free, which would cover its release of
  // 10, and p1 and the due have room as well. As a restore is all or nothing, p1's 45 stays credit
  // too.
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 0);
  expectSound();
  // Only releases still sitting on deleted dues.
  EXPECT_EQ(amounts(ReleasedAllocationReapplyProbe::pending(billing(), std::nullopt, {u"p1"_s}, true)),
            (QStringList{u"p1>d2:50"_s}));

  // A release whose reversal, allocation or payment was deleted, or whose
  // re-applied allocation exists (even deleted), is not pending.
  c().execute("UPDATE payment_allocation_reversals SET is_deleted = 1 WHERE payment_allocation_id = ? "
              "AND reason = 'obligation_invalidated'",
              {allocationId(u"p1"_s, u"d2"_s)});
  EXPECT_TRUE(ReleasedAllocationReapplyProbe::pending(billing(), u"d2"_s).empty());
  QString p2Release;
  // Nothing went back to d1, so its releases are still pending although the due is live, and the
  // id of p2's release can be read here.
  for (const auto& r : ReleasedAllocationReapplyProbe::pending(billing(), u"d1"_s))
    if (r.paymentId == u"p2"_s) p2Release = r.reversalId;
  // A deleted allocation under the derived id stands for money that was put back and later
  // removed. Its release must not return, so the id counts as used whether or not the row is
  // deleted.
  auto stale = PaymentAllocationsCompanion::insert(u"p2"_s, u"d1"_s, 10);
  stale.id = BillingDao::reapplyAllocationId(p2Release);
  stale.currency = u"EGP"_s;
  stale.isDeleted = true;
  c().insert(PaymentAllocationsTable::instance(), stale);
  EXPECT_EQ(amounts(ReleasedAllocationReapplyProbe::pending(billing(), u"d1"_s)), (QStringList{u"p1>d1:45"_s}));
  payments().softDeletePayment(u"p1"_s);
  // The 45 for d1 was pending until now; the deletion of its payment alone takes it off the list.
  EXPECT_TRUE(ReleasedAllocationReapplyProbe::pending(billing(), std::nullopt, {u"p1"_s}).empty());

  db->close();  // no due and no payments: no statement
  EXPECT_TRUE(ReleasedAllocationReapplyProbe::pending(billing(), std::nullopt, {}).empty());
}

}  // namespace
}  // namespace quorvi
