/*
 * Drives the finance reset service against a database fixture and reads the tables back to see
 * what a reset took, lowered or left alone. Most tests take the path of executeAsPreviewed:
 * preview counts the targets of a scope, and execute gets those same targets back and refuses if
 * they no longer match. Deleting means setting is_deleted, so the rows stay readable through
 * column afterwards. The backup double and the revision feed write into one event list, which
 * shows both that they ran and in which order. Time comes from the clock member, which a test may
 * move between two resets.
 */
#include "features/finance/data/services/finance_reset_service.h"

#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/data/services/finance_reset_target_resolver.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_credit_fixture.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Records the backup request in the list that the feed listener also appends to, so one comparison
// covers the order of both. The other two overrides are empty because no expectation here depends
// on them.
struct ResetEffects final : MaintenanceCloudBackup {
  QStringList events;
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { events << u"backup"_s; }
};

class FinanceResetServiceTest : public testing::LedgerCreditFixture {
 protected:
  void SetUp() override {
    LedgerCreditFixture::SetUp();
    // A published change is noted as student, then group, with a dash for a missing one. A reset
    // of student s1 alone reads publish:s1:- in the list.
    feedSubscription = feed.listen([this](const FinanceChange& change) {
      effects.events << u"publish:"_s + change.studentId.value_or(u"-"_s) + u':' + change.groupId.value_or(u"-"_s);
    });
    resolver = std::make_unique<FinanceResetTargetResolver>(c());
    // The service gets plain pointers to members of this fixture and owns none of them. The time
    // is a lambda that reads clock at each call, so moving clock later affects the next reset
    // without building the service again.
    service = std::make_unique<FinanceResetService>(
        FinanceResetService::Dependencies{.database = &c(),
                                          .resolver = resolver.get(),
                                          .markers = &c().dao<FinanceResetMarkerDao>(),
                                          .cloudBackup = &effects,
                                          .revisions = &feed,
                                          .session = &session,
                                          .now = [this] { return clock; }});
  }

  // Adds a monthly due in 2026, by default 200 EGP for s1 without a group. The month and year
  // columns, not a due date, place it in its period.
  void addMonthDue(const QString& id, int month, const QString& student = u"s1"_s,
                   std::optional<QString> group = std::nullopt, qint64 amount = 200,
                   const QString& currency = u"EGP"_s) {
    addDue(Due{.id = id,
               .student = student,
               .amount = amount,
               .currency = currency,
               .group = group,
               .billingMode = u"monthly"_s,
               .month = month,
               .year = 2026});
  }
  // Both the month and the group are overwritten, so leaving out the group clears whatever group
  // the payment had.
  void setPaymentMonth(const QString& id, int month, const std::optional<QString>& group = std::nullopt) {
    c().execute("UPDATE payments SET target_month = ?, target_year = 2026, group_id = ? WHERE id = ?",
                {month, group, id});
  }
  // paid_at is 0 for every expense, so a month scope can find one only through its month and year
  // columns.
  void addExpense(const QString& id, int month) {
    c().execute(
        "INSERT INTO expenses (id, teacher_id, category, description, amount, paid_at, month, year)"
        " VALUES (?, '1', 'rent', 'Rent', 500, 0, ?, 2026)",
        {id, month});
  }
  // The name may be a list of columns, in which case the values come back joined by bars and a
  // NULL shows as ∅. A missing row gives an empty string, so a wrong id fails the comparison.
  QString column(const QString& table, const QString& id, const char* name) {
    return testing::rowsOf(c(), u"SELECT %1 FROM %2 WHERE id = '%3'"_s.arg(QLatin1StringView(name), table, id))
        .value(0);
  }
  qint64 markerCount() { return c().scalar("SELECT COUNT(*) FROM finance_reset_markers")->toInt64(); }
  // The screen's road: count first, then reset what was counted.
  Result<FinanceResetResult> executeAsPreviewed(const FinanceResetScope& scope, bool includeExpenses,
                                                FinanceResetMode mode,
                                                const std::optional<QString>& reason = std::nullopt) {
    // A failed preview is passed on as the result, so a test sees the same error whether the
    // preview or the execution refused.
    const auto preview = service->preview(scope, includeExpenses);
    if (!preview) return failed<FinanceResetResult>(preview.error());
    return service->execute(scope, includeExpenses, mode, preview->targets, reason);
  }

  QDateTime clock = QDateTime(QDate(2026, 5, 2), QTime(9, 30));
  FinanceRevisionService feed;
  Subscription feedSubscription;
  WorkspaceSessionService session;
  ResetEffects effects;
  std::unique_ptr<FinanceResetTargetResolver> resolver;
  // Declared last and therefore destroyed first, while the resolver, feed, session and effects it
  // points to still exist.
  std::unique_ptr<FinanceResetService> service;
};

// The March books of one student: a payment that also paid April is kept
// and lowered by the unreversed part of its March money; the others go.
class FinanceResetStudentMonthTest : public FinanceResetServiceTest {
 protected:
  // The March due of 200 gets 100 from split, of which 20 are reversed, and 60 from march. The
  // credit of 30 has no allocation and belongs to March only through its target month, so it has
  // to be set by hand after pay.
  void SetUp() override {
    FinanceResetServiceTest::SetUp();
    addMonthDue(u"mar"_s, 3);
    addMonthDue(u"apr"_s, 4);
    pay(u"split"_s, 150, {{u"mar"_s, 100}, {u"apr"_s, 50}});
    reverseAllocation(allocationId(u"split"_s, u"mar"_s), 20, u"rev"_s);
    pay(u"march"_s, 60, {{u"mar"_s, 60}});
    pay(u"credit"_s, 30, {});
    setPaymentMonth(u"credit"_s, 3);
  }
};

// split holds 150 and loses 100 - 20 = 80 of March money, which leaves 70: the 50 for April and
// the 20 that had been reversed. march and credit have no tie to another month and are deleted.
// The due is listed as a target but stays live in this mode.
TEST_F(FinanceResetStudentMonthTest, PaymentsOnlyKeepsTheDuesAndWritesTheMarkerByteForByte) {
  const auto result =
      executeAsPreviewed(ResetStudentMonthFinance{u"s1"_s, 3, 2026}, true, FinanceResetMode::paymentsOnly, u"new term"_s);
  ASSERT_TRUE(result.has_value()) << result.error().message().toStdString();
  EXPECT_EQ(result->targets.obligationIds, QStringList{u"mar"_s});
  EXPECT_EQ(result->targets.affectedPaymentIds, (QStringList{u"split"_s, u"march"_s, u"credit"_s}));
  EXPECT_EQ(result->targets.paymentIdsToDelete, (QStringList{u"march"_s, u"credit"_s}));
  EXPECT_EQ(result->obligationsDeleted(), 0);
  EXPECT_EQ(result->paymentsDeleted(), 2);
  EXPECT_TRUE(result->targets.expenseIds.isEmpty()) << "a student scope never resets expenses";

  EXPECT_EQ(column(u"billing_obligations"_s, u"mar"_s, "is_deleted"), u"0"_s);
  EXPECT_EQ(billing().allocatedAmount(u"mar"_s), 0);
  EXPECT_EQ(billing().allocatedAmount(u"apr"_s), 50);
  EXPECT_EQ(column(u"payments"_s, u"split"_s, "amount, amount_in_base_currency, is_deleted, is_synced"),
            u"70|70|0|0"_s);
  EXPECT_EQ(column(u"payments"_s, u"march"_s, "is_deleted, deleted_at"),
            u"1|"_s + QString::number(clock.toSecsSinceEpoch()));
  EXPECT_EQ(column(u"payments"_s, u"credit"_s, "is_deleted"), u"1"_s);
  // The reversal goes together with the allocation it belongs to, since a live one would point at
  // a deleted row.
  EXPECT_EQ(column(u"payment_allocation_reversals"_s, u"rev"_s, "is_deleted"), u"1"_s);

  // The metadata is compared as text, so key order and the absence of spaces count. The amounts
  // are those from before the reset: payments 150 + 60 + 30 = 240 and allocations 100 + 60 = 160
  // without the reversal. Only shrunkPaymentTotal takes the reversal off, giving 80.
  const QString expected =
      uR"({"obligationCount":1,"allocationCount":2,"consumptionCount":0,)"
      uR"("affectedPaymentCount":3,"paymentsDeletedCount":2,"shrunkPaymentCount":1,)"
      uR"("shrunkPaymentTotal":80,"expenseCount":0,"totalsByCurrency":{"EGP":)"
      uR"({"obligationCount":1,"obligationAmount":200,"affectedPaymentCount":3,)"
      uR"("affectedPaymentAmount":240,"allocationCount":2,"allocationAmount":160,)"
      uR"("expenseCount":0,"expenseAmount":0}}})"_s;
  EXPECT_EQ(column(u"finance_reset_markers"_s, result->markerId,
                   "scope_type, student_id, group_id, period_month, period_year, cutoff_at, reason, reset_mode, "
                   "is_legacy, legacy_repaired_at, metadata"),
            u"student_month|s1|∅|3|2026|"_s + QString::number(clock.toSecsSinceEpoch()) +
                u"|new term|paymentsOnly|0|∅|"_s + expected);
  // The backup is marked before the change is published, and the event names the student but not
  // the month.
  EXPECT_EQ(effects.events, (QStringList{u"backup"_s, u"publish:s1:-"_s}));
  expectLedgerConsistent();
}

TEST_F(FinanceResetStudentMonthTest, ASecondResetNeverLowersAPaymentTwiceAndKeepsTheFirstDeletionTime) {
  ASSERT_TRUE(executeAsPreviewed(ResetStudentMonthFinance{u"s1"_s, 3, 2026}, false, FinanceResetMode::paymentsOnly));
  // The stamps are read before the clock moves, to be compared after the second reset.
  const QString firstDeletion = column(u"payments"_s, u"march"_s, "deleted_at, updated_at");
  const QString firstReversal = column(u"payment_allocation_reversals"_s, u"rev"_s, "deleted_at");
  // Three days later a second write to the deleted rows would show as a different time. With the
  // clock unmoved, such a write would go unnoticed.
  clock = clock.addDays(3);
  const auto again =
      executeAsPreviewed(ResetStudentMonthFinance{u"s1"_s, 3, 2026}, false, FinanceResetMode::paymentsOnly);
  ASSERT_TRUE(again.has_value());
  // The March allocation of split is already deleted, so there is nothing left to take off and the
  // payment stays at 70 instead of being lowered by 80 again.
  EXPECT_TRUE(again->targets.shrunkPaymentAmounts.empty());
  EXPECT_EQ(column(u"payments"_s, u"split"_s, "amount, is_deleted"), u"70|0"_s);
  EXPECT_EQ(column(u"payments"_s, u"march"_s, "deleted_at, updated_at"), firstDeletion);
  EXPECT_EQ(column(u"payment_allocation_reversals"_s, u"rev"_s, "deleted_at"), firstReversal);
  EXPECT_EQ(billing().allocatedAmount(u"apr"_s), 50) << "the April money stays on April";
  // The second reset finds nothing to lower, yet it writes its own marker and raises the revision
  // like the first.
  EXPECT_EQ(markerCount(), 2);
  EXPECT_EQ(feed.revision(), 2);
  expectLedgerConsistent();
}

TEST_F(FinanceResetServiceTest, EachScopeTakesItsDuesPaymentsAndExpenses) {
  addMonthDue(u"s1-g1-mar"_s, 3, u"s1"_s, u"g1"_s);
  addMonthDue(u"s1-g1-apr"_s, 4, u"s1"_s, u"g1"_s);
  addMonthDue(u"s2-g2-mar"_s, 3, u"s2"_s, u"g2"_s);
  // No target month: counted by its due date, 31 March 23:30 local.
  addDue(Due{
      .id = u"s2-dated"_s, .student = u"s2"_s, .amount = 90, .dueDate = QDateTime(QDate(2026, 3, 31), QTime(23, 30))});
  // This payment has no allocation, so it is found by its student, its group and its target month.
  // It belongs to April although s2 has dues only in March.
  pay(u"p-s2"_s, 40, {}, std::nullopt, u"s2"_s);
  setPaymentMonth(u"p-s2"_s, 4, u"g2"_s);
  addExpense(u"e-mar"_s, 3);
  addExpense(u"e-apr"_s, 4);
  struct Case {
    FinanceResetScope scope;
    QStringList dues;
    QStringList payments;
    QStringList expenses;
  };
  // All cases ask for expenses, but only the whole-ledger and month scopes return any, because
  // expenses belong to no student or group. s2-dated has no group, so the March reset of g2 passes
  // it over while the March reset of everyone takes it.
  const Case cases[] = {
      {ResetAllFinance{},
       {u"s1-g1-mar"_s, u"s1-g1-apr"_s, u"s2-g2-mar"_s, u"s2-dated"_s},
       {u"p-s2"_s},
       {u"e-mar"_s, u"e-apr"_s}},
      {ResetStudentFinance{u"s2"_s}, {u"s2-g2-mar"_s, u"s2-dated"_s}, {u"p-s2"_s}, {}},
      {ResetGroupFinance{u"g1"_s}, {u"s1-g1-mar"_s, u"s1-g1-apr"_s}, {}, {}},
      {ResetMonthFinance{3, 2026}, {u"s1-g1-mar"_s, u"s2-g2-mar"_s, u"s2-dated"_s}, {}, {u"e-mar"_s}},
      {ResetStudentMonthFinance{u"s2"_s, 4, 2026}, {}, {u"p-s2"_s}, {}},
      {ResetGroupMonthFinance{u"g2"_s, 3, 2026}, {u"s2-g2-mar"_s}, {}, {}},
  };
  // One set of rows serves every case, which works because a preview changes nothing.
  for (const Case& k : cases) {
    const auto preview = service->preview(k.scope, true);
    ASSERT_TRUE(preview.has_value());
    const std::string key = financeResetScopeKey(k.scope).toStdString();
    EXPECT_EQ(preview->targets.obligationIds, k.dues) << key;
    EXPECT_EQ(preview->targets.affectedPaymentIds, k.payments) << key;
    EXPECT_EQ(preview->targets.expenseIds, k.expenses) << key;
    EXPECT_EQ(preview->isEmpty(), k.dues.isEmpty() && k.payments.isEmpty() && k.expenses.isEmpty()) << key;
  }
  EXPECT_EQ(markerCount(), 0) << "a preview writes nothing";
  EXPECT_EQ(feed.revision(), 0);

  // The month reset with expenses marks that month's expenses deleted.
  ASSERT_TRUE(executeAsPreviewed(ResetMonthFinance{3, 2026}, true, FinanceResetMode::paymentsOnly));
  // The mode was paymentsOnly, so expenses are governed by their own flag and not by the mode. The
  // April expense is untouched.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT id, is_deleted, is_synced FROM expenses ORDER BY id"_s),
            (QStringList{u"e-apr|0|0"_s, u"e-mar|1|0"_s}));
}

// The group owns a cycle in EGP and a monthly due in USD. Removing the cycle also removes the
// consumption that links it to lesson l1, and the marker then covers earlier dates of the group.
TEST_F(FinanceResetServiceTest, AFullLedgerGroupResetRemovesTheDuesAndTheirConsumptionsAndSuppressesThem) {
  addCycle(Cycle{.id = u"c1"_s});
  addMonthDue(u"g1-mar"_s, 3, u"s1"_s, u"g1"_s, 300, u"USD"_s);
  // The lesson is inserted before the consumption that refers to it, so the reference has a row to
  // point at.
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at) VALUES ('l1', '1', 'g1', 0)");
  c().execute(
      "INSERT INTO obligation_consumptions (id, obligation_id, session_id, consumed_at) "
      "VALUES ('k1', 'c1', 'l1', 0)");
  const auto result = executeAsPreviewed(ResetGroupFinance{u"g1"_s}, false, FinanceResetMode::fullLedger);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->obligationsDeleted(), 2);
  EXPECT_EQ(result->targets.consumptionIds, QStringList{u"k1"_s});
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT id, is_deleted FROM billing_obligations ORDER BY id"_s),
            (QStringList{u"c1|1"_s, u"g1-mar|1"_s}));
  EXPECT_EQ(column(u"obligation_consumptions"_s, u"k1"_s, "is_deleted"), u"1"_s);
  EXPECT_EQ(column(u"finance_reset_markers"_s, result->markerId, "scope_type, group_id, student_id, reset_mode"),
            u"group|g1|∅|fullLedger"_s);
  // Two currencies, two entries, each with its own amounts only.
  ASSERT_EQ(result->targets.totalsByCurrency.size(), 2u);
  EXPECT_EQ(result->targets.totalsByCurrency[0].first, u"EGP"_s);
  EXPECT_EQ(result->targets.totalsByCurrency[0].second.obligationAmount, 300);
  EXPECT_EQ(result->targets.totalsByCurrency[1].first, u"USD"_s);
  EXPECT_EQ(result->targets.totalsByCurrency[1].second.obligationAmount, 300);
  // The day before the cutoff is suppressed for s1 too, although the marker names only the group
  // and its student is NULL.
  EXPECT_TRUE(c().dao<FinanceResetMarkerDao>().isSuppressed(clock.addDays(-1), u"g1"_s, u"s1"_s));
  EXPECT_EQ(effects.events, (QStringList{u"backup"_s, u"publish:-:g1"_s}));
}

// The payment is kept because it also has an allocation outside March, even though that one is
// fully reversed. March takes 100 - 100 = 0, and a row with amount 0 must stay live instead of
// being deleted.
TEST_F(FinanceResetServiceTest, AKeptPaymentThatLosesItsWholeAmountStaysLiveAtZero) {
  addMonthDue(u"mar"_s, 3);
  addMonthDue(u"apr"_s, 4);
  // April got 40 that was taken back again; March holds the whole 100.
  pay(u"p"_s, 100, {{u"apr"_s, 40}});
  reverseAllocation(allocationId(u"p"_s, u"apr"_s), 40, u"back"_s);
  // Once the 40 are reversed the whole 100 is free again, so this allocation does not exceed the
  // payment.
  c().execute(
      "INSERT INTO payment_allocations (id, payment_id, obligation_id, amount) VALUES ('a-mar', 'p', 'mar', 100)");
  // The base amount is derived with this rate, and 0 times 1.5 must again be 0 in both columns.
  c().execute("UPDATE payments SET exchange_rate_used = 1.5 WHERE id = 'p'");
  const auto result = executeAsPreviewed(ResetMonthFinance{3, 2026}, false, FinanceResetMode::paymentsOnly);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->targets.paymentIdsToDelete.isEmpty());
  EXPECT_EQ(column(u"payments"_s, u"p"_s, "amount, amount_in_base_currency, is_deleted"), u"0|0|0"_s);
  expectLedgerConsistent();
}

// No row falls in January 2020, so all counts are zero and the currency totals are an empty
// object. The event has a dash twice because a month scope names neither a student nor a group.
TEST_F(FinanceResetServiceTest, AResetWithNoTargetsStillWritesItsMarkerAndPublishes) {
  const auto result = executeAsPreviewed(ResetMonthFinance{1, 2020}, false, FinanceResetMode::paymentsOnly);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->targets.isEmpty());
  EXPECT_EQ(column(u"finance_reset_markers"_s, result->markerId, "metadata"),
            uR"({"obligationCount":0,"allocationCount":0,"consumptionCount":0,"affectedPaymentCount":0,)"
            uR"("paymentsDeletedCount":0,"shrunkPaymentCount":0,"shrunkPaymentTotal":0,"expenseCount":0,)"
            uR"("totalsByCurrency":{}})"_s);
  EXPECT_EQ(effects.events, (QStringList{u"backup"_s, u"publish:-:-"_s}));
}

TEST_F(FinanceResetServiceTest, AMemberWithoutTheFinanceRightIsRefusedAndNothingIsWritten) {
  addMonthDue(u"mar"_s, 3);
  pay(u"p"_s, 100, {{u"mar"_s, 100}});
  // The member may view finance but not manage it. The same call succeeds further down once
  // manageFinance is granted, which shows that this right alone decides.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     WorkspacePermissionSet{WorkspacePermission::viewFinance}));
  const auto refused = executeAsPreviewed(ResetAllFinance{}, true, FinanceResetMode::fullLedger);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(markerCount(), 0);
  EXPECT_EQ(billing().allocatedAmount(u"mar"_s), 100);
  EXPECT_TRUE(effects.events.isEmpty());

  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     WorkspacePermissionSet{WorkspacePermission::manageFinance}));
  EXPECT_TRUE(executeAsPreviewed(ResetAllFinance{}, true, FinanceResetMode::fullLedger).has_value());
}

TEST_F(FinanceResetServiceTest, TargetsChangedSinceThePreviewAreRefusedAndNothingIsDeleted) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // Each change hits a different part of the counted targets: a further payment with its
  // allocation, a further due, and a payment that is no longer live.
  const Case cases[] = {
      {"a payment recorded after the preview", [this] { pay(u"late"_s, 150, {{u"mar"_s, 50}}); }},
      {"a due added after the preview", [this] { addMonthDue(u"mar2"_s, 3, u"s1"_s, std::nullopt, 80); }},
      {"a payment removed after the preview",
       [this] { c().execute("UPDATE payments SET is_deleted = 1 WHERE id = 'p'"); }},
  };
  for (const Case& k : cases) {
    // Rows are removed for real, children before parents, because each pass uses the ids mar and p
    // again and starts from the same ledger.
    c().execute("DELETE FROM payment_allocation_reversals");
    c().execute("DELETE FROM payment_allocations");
    c().execute("DELETE FROM payments");
    c().execute("DELETE FROM billing_obligations");
    addMonthDue(u"mar"_s, 3);
    pay(u"p"_s, 100, {{u"mar"_s, 100}});
    const FinanceResetScope scope = ResetMonthFinance{3, 2026};
    const auto shown = service->preview(scope, false);
    ASSERT_TRUE(shown.has_value()) << k.name;
    k.change();
    // The counts are taken after the change, since the change itself moves them. Whatever it left
    // must still be there after the refusal.
    const qint64 livePayments = c().scalar("SELECT COUNT(*) FROM payments WHERE is_deleted = 0")->toInt64();
    const qint64 liveAllocations =
        c().scalar("SELECT COUNT(*) FROM payment_allocations WHERE is_deleted = 0")->toInt64();
    // Without this, the events of the successful reset in the previous pass would still be in the
    // list and the empty check below would fail.
    effects.events.clear();
    // The targets shown earlier are handed in although the ledger has moved on. The service
    // resolves the scope again, sees the difference and stops before any write.
    const auto refused = service->execute(scope, false, FinanceResetMode::fullLedger, shown->targets);
    ASSERT_FALSE(refused.has_value()) << k.name;
    EXPECT_EQ(refused.error(), financeResetTargetsChangedFailure()) << k.name;
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM payments WHERE is_deleted = 0")->toInt64(), livePayments) << k.name;
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM payment_allocations WHERE is_deleted = 0")->toInt64(), liveAllocations)
        << k.name;
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations WHERE is_deleted = 1")->toInt64(), 0) << k.name;
    EXPECT_EQ(markerCount(), 0) << k.name;
    EXPECT_TRUE(effects.events.isEmpty()) << k.name;

    // Confirmed on the new preview, the reset takes what that one counted.
    const auto fresh = service->preview(scope, false);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_NE(fresh->targets, shown->targets) << k.name;
    const auto done = service->execute(scope, false, FinanceResetMode::fullLedger, fresh->targets);
    ASSERT_TRUE(done.has_value()) << k.name;
    EXPECT_EQ(done->targets, fresh->targets) << k.name;
    // The late payment goes entirely, though only 50 of its 150 was allocated, because March is
    // the only month it touches.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM payments WHERE is_deleted = 0")->toInt64(), 0) << k.name;
    // Markers are cleared so that the next pass can again expect none after its refusal.
    c().execute("DELETE FROM finance_reset_markers");
  }
}

TEST_F(FinanceResetServiceTest, AFailureInsideTheTransactionRollsTheWholeResetBack) {
  addMonthDue(u"mar"_s, 3);
  pay(u"p"_s, 100, {{u"mar"_s, 100}});
  // The trigger makes the marker insert fail. In SQLite, ABORT undoes only the failing statement
  // and leaves the transaction open, so live rows afterwards show that the service rolled back its
  // other writes itself.
  c().executeScript(
      "CREATE TRIGGER refuse_marker BEFORE INSERT ON finance_reset_markers "
      "BEGIN SELECT RAISE(ABORT, 'marker refused'); END");
  const auto failed = executeAsPreviewed(ResetAllFinance{}, false, FinanceResetMode::fullLedger);
  ASSERT_FALSE(failed.has_value());
  EXPECT_TRUE(failed.error().message().contains(u"marker refused"_s)) << failed.error().message().toStdString();
  EXPECT_EQ(column(u"payments"_s, u"p"_s, "is_deleted"), u"0"_s);
  EXPECT_EQ(column(u"billing_obligations"_s, u"mar"_s, "is_deleted"), u"0"_s);
  // Backup and publishing must wait for a successful commit, so a rolled back reset leaves no
  // event.
  EXPECT_TRUE(effects.events.isEmpty());
}

}  // namespace
}  // namespace quorvi
