/*
 * Exercises PaymentRepositoryImpl against the fixture's ledger: recording, editing, deleting and
 * restoring payments, spending credit, refunds, corrections and session-cycle payments. A write
 * passes the permission check, the field rules and the ledger's own rules, is committed, and only
 * then tells backup, parent portal and revision feed, in that order. One shared log collects these
 * three follow-ups, so a test can compare the whole sequence and see that a refused or repeated
 * write adds nothing. Operation ids run through many of the tests: the same id with the same
 * content returns the first answer, and with other content it is a conflict.
 */
#include "features/finance/data/repositories/payment_repository_impl.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/ledger_money.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/data/services/student_balance_adjustment_service.h"
#include "features/finance/domain/entities/payment_refusal.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_credit_fixture.h"
#include "../../core/database/daos/ledger_invariants.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

// A refusal as the repository gives it: its message and the code a sheet reads.
Failure ledgerRefusal(PaymentRefusal code, const char* message) {
  // Uses the domain's own helper, so comparing whole Failure values checks the message and the
  // code in one step.
  return paymentValidationRefusal(code, QString::fromUtf8(message));
}

// Records the side effects in the order they arrive.
struct PaymentSideEffectLog final : MaintenanceCloudBackup, ParentPortalSyncCoordinator {
  // The fixture's feed listener writes its "publish:" entries into this list too, which makes the
  // order between backup, portal and feed visible.
  QStringList events;
  // Makes markDirty() throw after it has logged its call, so a test sees that the backup was tried
  // and can check what still ran afterwards.
  bool backupFails = false;
  // These two calls leave no entry, so they cannot disturb the sequences the tests expect.
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override {
    events << QStringLiteral("backup");
    if (backupFails) throw std::runtime_error("backup service down");
  }
  void notifyStudent(const QString& studentId) override { events << QStringLiteral("portal:") + studentId; }
  void notifyGroup(const QString& groupId) override { events << QStringLiteral("portal-group:") + groupId; }
};

// Wires the repository to the fixture's database, with one log object acting as both backup and
// portal. A test that does not set a session context runs with the session's initial one, and the
// tests rely on that one being allowed to write payments.
class PaymentRepositoryImplTest : public testing::LedgerCreditFixture {
protected:
  void SetUp() override {
    LedgerCreditFixture::SetUp();
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    // An entry reads "publish:student:group" with "-" for a missing part, so "publish:s1:-" is a
    // change of s1 tied to no group. The listener is added before the first write, and the
    // subscription is kept as a member so that it lasts as long as the test.
    feedSubscription = feed.listen([this](const FinanceChange& change) {
      effects.events << QStringLiteral("publish:") + change.studentId.value_or("-") + u':' +
                            change.groupId.value_or("-");
    });
    repository = std::make_unique<PaymentRepositoryImpl>(PaymentRepositoryImpl::Dependencies{
        .database = &c(), .rates = rates.get(), .session = &session, .cloudBackup = &effects,
        .parentPortal = &effects, .revisions = &feed});
  }

  // A month brings the year 2026 with it, and without a month both stay empty, so a due has either
  // a full period or none.
  void addLessonDue(const QString& id, qint64 amount, std::optional<QString> group = std::nullopt,
                    std::optional<qint64> month = std::nullopt) {
    addDue(Due{.id = id, .amount = amount, .group = group, .billingMode = QStringLiteral("monthly"),
               .month = month, .year = month ? std::optional<qint64>(2026) : std::nullopt});
  }

  // A request that passes the field rules as it stands, once the student has a payable due. Tests
  // change a field or two from here, so a refusal can be traced to that change.
  static RecordPaymentRequest request(qint64 amount, std::vector<AllocationRequest> allocations = {}) {
    RecordPaymentRequest r;
    r.studentId = QStringLiteral("s1");
    r.amount = amount;
    r.currency = QStringLiteral("EGP");
    r.paidAt = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    r.method = QStringLiteral("cash");
    r.allocations = std::move(allocations);
    return r;
  }

  // Session-cycle payments.
  Result<SessionCyclePaymentQuote> quote(const QString& obligation = QStringLiteral("c1"),
                                         const std::optional<QString>& group = QStringLiteral("g1")) {
    // Only the obligation and the group vary. Student, source and cycle index 1 are those of the
    // cycle that addCycle makes for c1.
    return repository->getPaymentQuote(1, group, obligation, QStringLiteral("group:g1"), QStringLiteral("s1"));
  }
  // Returns the broken invariants as text, so a failed comparison with an empty list prints what
  // is wrong. The credit of a payment is worked out by the billing code through the callback.
  QStringList ledgerViolations() {
    return testing::ledgerInvariantViolations(c(), billing(),
                                              [this](const QString& id) { return billing().availableCreditForPayment(id); });
  }
  qint64 allocationCount() { return c().scalar("SELECT COUNT(*) FROM payment_allocations")->toInt64(); }
  qint64 paymentCount() { return c().scalar("SELECT COUNT(*) FROM payments")->toInt64(); }
  // Gives the row's columns joined by "|", such as "g1|3|2026", or an empty string when the id has
  // no row. The column list goes into the SQL as written, so callers can use COALESCE to make a
  // NULL show as "-".
  QString paymentColumns(const QString& id, const char* columns) {
    // Ids are our own UUIDs, safe to inline in this test query.
    return testing::rowsOf(c(), QStringLiteral("SELECT %1 FROM payments WHERE id = '%2'").arg(QLatin1StringView(columns), id))
        .value(0);
  }

  // Order matters here: members are destroyed from the last to the first, so the repository goes
  // before the rates, log, session and feed it holds raw pointers to.
  FinanceRevisionService feed;
  Subscription feedSubscription;
  WorkspaceSessionService session;
  PaymentSideEffectLog effects;
  std::unique_ptr<ExchangeRateService> rates;
  std::unique_ptr<PaymentRepositoryImpl> repository;
};

// Some cases break a later rule as well, which pins the order of the checks. The blank student
// also has amount 0, the zero amount also has currency "egp", and "egp" comes with an unsupported
// category, yet only the earlier rule is reported.
TEST_F(PaymentRepositoryImplTest, EachValidationMessageInOrderWithNothingWritten) {
  addLessonDue("d1", 100, "g1");
  addLessonDue("d2", 100, "g2");
  using R = PaymentRefusal;
  struct Case {
    const char* expected;
    PaymentRefusal code;
    std::function<void(RecordPaymentRequest&)> change;
  };
  // The request starts at 100, so 60 + 41 = 101 is one too many, while the 60 + 40 at the end just
  // fits. The s2 case names no due and s2 has none, which leaves nothing payable. In the group
  // case d2 belongs to g2 while the request says g1.
  const Case cases[] = {
      {"Student is required.", R::studentRequired, [](auto& r) { r.studentId = "  "; r.amount = 0; }},
      {"Payment amount must be positive.", R::amountNotPositive, [](auto& r) { r.amount = 0; r.currency = "egp"; }},
      {"Currency must be a valid ISO code.", R::invalidCurrency,
       [](auto& r) { r.currency = "egp"; r.category = PaymentCategory::exam; }},
      {"Currency must be a valid ISO code.", R::invalidCurrency, [](auto& r) { r.currency = "EGPT"; }},
      {"Only monthly or per-session lesson payments are supported.", R::unsupportedCategory,
       [](auto& r) { r.category = PaymentCategory::package; r.allocations = {{"d1", 500}}; }},
      {"Allocations exceed payment amount.", R::allocationsExceedAmount,
       [](auto& r) { r.allocations = {{"d1", 60}, {"d2", 41}}; }},
      {"No payable lesson obligation exists.", R::noPayableObligation, [](auto& r) { r.studentId = "s2"; }},
      {"One or more obligations are invalid.", R::invalidObligations,
       [](auto& r) { r.allocations = {{"d1", 50}, {"missing", 10}}; }},
      {"The selected obligation has another group.", R::obligationOfAnotherGroup,
       [](auto& r) { r.groupId = "g1"; r.allocations = {{"d2", 10}}; }},
      {"The selected obligation has another session.", R::obligationOfAnotherSession,
       [](auto& r) { r.sessionId = "l1"; r.allocations = {{"d1", 10}}; }},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh request, so a change made by one cannot reach the next.
    RecordPaymentRequest r = request(100);
    c.change(r);
    const auto result = repository->recordPayment(r);
    ASSERT_FALSE(result.has_value()) << c.expected;
    EXPECT_EQ(result.error(), ledgerRefusal(c.code, c.expected));
    EXPECT_EQ(result.error().kind(), FailureKind::Validation) << c.expected;
    EXPECT_EQ(result.error().message(), QString::fromUtf8(c.expected));
    EXPECT_EQ(paymentRefusalOf(result.error()), c.code) << c.expected;
  }
  RecordPaymentRequest exact = request(100, {{"d1", 60}, {"d2", 40}});
  EXPECT_TRUE(repository->recordPayment(exact).has_value());  // a split equal to the amount passes
  EXPECT_EQ(paymentCount(), 1);
  expectLedgerConsistent();
}

// The same operation id with the same content returns the first payment's id and adds no row, no
// follow-up and no revision. The same id with other content is a conflict, and the stored payment
// keeps its amount.
TEST_F(PaymentRepositoryImplTest, ARetryWithTheSameOperationIdGivesOnePaymentAndOnePublish) {
  addLessonDue("d1", 300);
  RecordPaymentRequest r = request(200, {{"d1", 200}});
  r.operationId = QStringLiteral("sheet-1");
  const auto first = repository->recordPayment(r);
  const auto again = repository->recordPayment(r);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(again, first);
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(effects.events, (QStringList{"backup", "portal:s1", "publish:s1:-"}));
  EXPECT_EQ(feed.revision(), 1);

  // After the first payment d1 owes only 100, so 250 would also be beyond its balance. The answer
  // is the conflict, because the operation id is judged before the ledger write.
  r.amount = 250;
  r.allocations = {{"d1", 250}};
  EXPECT_EQ(repository->recordPayment(r).error(), IdempotencyConflictFailure());
  EXPECT_EQ(paymentColumns(*first, "amount"), "200");
  EXPECT_EQ(effects.events.size(), 3);

  // An empty operation id is none: each call records its own payment.
  RecordPaymentRequest loose = request(10);
  loose.operationId = QString();
  // Both calls send identical content, so different results show that they were not matched with
  // each other. The count below shows that the empty id is stored as NULL.
  EXPECT_NE(repository->recordPayment(loose), repository->recordPayment(loose));
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM payments WHERE payment_operation_id IS NULL")->toInt64(), 2);
  expectLedgerConsistent();
}

// A payment on exactly one due takes over that due's group, period, cycle and category, and these
// win over the request: month 7 of 2030 goes in and month 3 of 2026 is stored. With two dues there
// is no single one to copy from, even though both are in g1, so the request's own period stays and
// the category becomes "other".
TEST_F(PaymentRepositoryImplTest, OneAllocatedDueLendsItsGroupLessonCategoryPeriodAndCycle) {
  addLessonDue("d1", 300, "g1", 3);
  // The cycle index and category are set in SQL because addLessonDue has no parameters for them.
  // Values of their own show that they were copied from the due.
  c().execute("UPDATE billing_obligations SET billing_cycle_index = 4, category = 'tuition' WHERE id = 'd1'");
  addLessonDue("d2", 300, "g1", 4);
  RecordPaymentRequest r = request(100, {{"d1", 100}});
  r.targetMonth = 7;
  r.targetYear = 2030;
  const auto one = repository->recordPayment(r);
  ASSERT_TRUE(one.has_value()) << one.error().message().toStdString();
  // EGP is the base currency, so the rate is 1 and the base amount equals the 100 paid.
  EXPECT_EQ(paymentColumns(*one, "group_id, target_month, target_year, billing_cycle_index, category, "
                                 "finance_ledger_version, exchange_rate_used, exchange_rate_source, amount_in_base_currency"),
            "g1|3|2026|4|tuition|1|1|api|100");
  EXPECT_EQ(effects.events.last(), "publish:s1:g1");

  r.allocations = {{"d1", 50}, {"d2", 50}};
  const auto two = repository->recordPayment(r);
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(paymentColumns(*two, "COALESCE(group_id, '-'), target_month, target_year, "
                                 "COALESCE(billing_cycle_index, '-'), category"),
            "-|7|2030|-|other");
  expectLedgerConsistent();
}

// 3 USD at a rate of 0.5 make 1.5 in the base currency, which is stored as 2.
TEST_F(PaymentRepositoryImplTest, BaseAmountRoundsHalvesAwayFromZeroAndAnUnknownRateRefuses) {
  // request(3) names no allocation, and such a payment is refused when the student has no payable
  // lesson due. That is why there is a due in each currency before anything is paid.
  addDue(Due{.id = "u1", .amount = 10, .currency = "USD", .billingMode = QStringLiteral("monthly")});
  addDue(Due{.id = "j1", .amount = 10, .currency = "JPY", .billingMode = QStringLiteral("monthly")});
  rates->setManualRate("USD", "EGP", 0.5);
  RecordPaymentRequest usd = request(3);
  usd.currency = "USD";
  const auto paid = repository->recordPayment(usd);
  ASSERT_TRUE(paid.has_value());
  EXPECT_EQ(paymentColumns(*paid, "amount_in_base_currency, exchange_rate_used, exchange_rate_source"), "2|0.5|manual");

  RecordPaymentRequest yen = request(3);
  yen.currency = "JPY";
  EXPECT_EQ(repository->recordPayment(yen).error(),
            ledgerRefusal(PaymentRefusal::noExchangeRate, "No exchange rate is known for JPY to EGP."));
  EXPECT_EQ(paymentCount(), 1);
  // The same request passes as soon as a rate is known, so the earlier refusal left nothing behind
  // that blocks it.
  rates->setManualRate("JPY", "EGP", 0.3);
  EXPECT_TRUE(repository->recordPayment(yen).has_value());
}

// The first two requests keep their allocations within the payment, so the field checks let them
// through and the ledger write refuses them: one allocates 0, the other puts 500 on a due of 100.
// The log stays empty because follow-ups start only after the commit.
TEST_F(PaymentRepositoryImplTest, SideEffectsFollowOnlyACommittedNewPayment) {
  addLessonDue("d1", 100);
  EXPECT_FALSE(repository->recordPayment(request(50, {{"d1", 0}})).has_value());  // the ledger refuses 0
  EXPECT_FALSE(repository->recordPayment(request(500, {{"d1", 500}})).has_value());  // beyond what is owed
  EXPECT_TRUE(effects.events.isEmpty());
  EXPECT_EQ(paymentCount(), 0);

  // A payment without allocations stays whole as credit. Nothing is put on d1 by itself, although
  // d1 is still unpaid.
  RecordPaymentRequest unallocated = request(70);
  const auto credit = repository->recordPayment(unallocated);
  ASSERT_TRUE(credit.has_value());
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM payment_allocations")->toInt64(), 0);
  EXPECT_EQ(effects.events, (QStringList{"backup", "portal:s1", "publish:s1:-"}));

  // A failing follow-up neither undoes the payment nor stops the others.
  effects.backupFails = true;
  EXPECT_TRUE(repository->recordPayment(request(20)).has_value());
  // mid(3) steps over the entries of the payment before. "backup" is logged just before it throws,
  // and the two entries behind it show that the exception was contained.
  EXPECT_EQ(effects.events.mid(3), (QStringList{"backup", "portal:s1", "publish:s1:-"}));
  expectLedgerConsistent();
}

TEST_F(PaymentRepositoryImplTest, AnAssistantWithoutThePermissionIsRefusedBeforeAnyRead) {
  addLessonDue("d1", 100);
  // An assistant is judged by the listed permissions: viewing students does not allow a payment,
  // and addPayments alone is enough.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::viewStudents}));
  EXPECT_EQ(repository->recordPayment(request(50)).error(), WorkspacePermissionFailure::instance());
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::addPayments}));
  EXPECT_TRUE(repository->recordPayment(request(50)).has_value());
  EXPECT_EQ(paymentCount(), 1);
}


// A payment with allocations keeps its money fields, while its notes can still change. One without
// ledger activity may change even its currency and amount, and its base amount is then worked out
// again.
TEST_F(PaymentRepositoryImplTest, EditsKeepTheMoneyOfAPaymentWithLedgerActivity) {
  addLessonDue("d1", 300);
  const QString allocated = *repository->recordPayment(request(100, {{"d1", 100}}));
  const QString loose = *repository->recordPayment(request(80));
  effects.events.clear();
  Payment edited = *payments().getPaymentById(allocated);

  edited.notes = QStringLiteral("paid at the door");
  edited.exchangeRateUsed = 9.0;  // ignored: the money did not change
  ASSERT_TRUE(repository->updatePayment(edited).has_value());
  EXPECT_EQ(paymentColumns(allocated, "notes, exchange_rate_used, amount_in_base_currency"), "paid at the door|1|100");
  EXPECT_EQ(effects.events, (QStringList{"backup", "portal:s1", "publish:s1:-"}));

  // The locked payment breaks the field rules as well as the lock here, which shows their order:
  // amount 0 is reported as an amount that is not positive, while 90, valid in itself, meets the
  // lock.
  const struct {
    const char* expected;
    // Optional so that a case can also expect a plain validation failure without a code; every
    // case listed has one.
    std::optional<PaymentRefusal> code;
    std::function<void(Payment&)> change;
  } refusals[] = {
      {"A payment with ledger activity can only change its date, method, or notes.",
       PaymentRefusal::lockedByLedgerActivity, [](Payment& p) { p.amount = 90; }},
      {"A payment with ledger activity can only change its date, method, or notes.",
       PaymentRefusal::lockedByLedgerActivity, [](Payment& p) { p.groupId = "g1"; }},
      {"Payment amount must be positive.", PaymentRefusal::amountNotPositive, [](Payment& p) { p.amount = 0; }},
      {"Currency must be a valid ISO code.", PaymentRefusal::invalidCurrency, [](Payment& p) { p.currency = "egp"; }},
      {"Student is required.", PaymentRefusal::studentRequired, [](Payment& p) { p.studentId = " "; }},
      {"Payment method is not supported.", PaymentRefusal::unsupportedMethod, [](Payment& p) { p.method = "card"; }},
      {"Only monthly or per-session lesson payments are supported.", PaymentRefusal::unsupportedCategory,
       [](Payment& p) { p.category = "exam"; }},
  };
  for (const auto& r : refusals) {
    Payment changed = edited;
    r.change(changed);
    EXPECT_EQ(repository->updatePayment(changed).error(),
              r.code ? ledgerRefusal(*r.code, r.expected) : Failure(ValidationFailure(QString::fromUtf8(r.expected))))
        << r.expected;
  }
  // These are still the three entries of the one accepted edit.
  EXPECT_EQ(effects.events.size(), 3);

  // The rate has to be known before the edit: moving the payment to 3 USD needs a new base amount,
  // 3 x 50 = 150.
  rates->setManualRate("USD", "EGP", 50.0);
  Payment moved = *payments().getPaymentById(loose);
  moved.currency = "USD";
  moved.amount = 3;
  ASSERT_TRUE(repository->updatePayment(moved).has_value());
  EXPECT_EQ(paymentColumns(loose, "amount_in_base_currency, exchange_rate_source"), "150|manual");
  Payment unknown = moved;
  unknown.id = "nope";
  EXPECT_EQ(repository->updatePayment(unknown).error(),
            ledgerRefusal(PaymentRefusal::paymentGone, "Payment no longer exists."));
  expectLedgerConsistent();
}

// Deleting sets a flag and keeps the row, which is what lets a restore bring the payment back.
// Ledger activity blocks both directions, so allocations never lose or regain their payment this
// way.
TEST_F(PaymentRepositoryImplTest, DeleteAndRestoreFollowTheLedgerActivity) {
  addLessonDue("d1", 300);
  const QString allocated = *repository->recordPayment(request(100, {{"d1", 100}}));
  const QString loose = *repository->recordPayment(request(80));
  effects.events.clear();

  EXPECT_EQ(repository->deletePayment(allocated).error(),
            ledgerRefusal(PaymentRefusal::deleteBlockedByLedgerActivity,
                          "Allocated, refunded, or corrected payments cannot be deleted. Use a correction to "
                          "preserve the audit trail."));
  ASSERT_TRUE(repository->deletePayment(loose).has_value());
  // Without an operation id the repository cannot tell a retry from a new request, so the second
  // delete finds the payment already gone.
  EXPECT_EQ(repository->deletePayment(loose).error(),
            ledgerRefusal(PaymentRefusal::paymentGone, "Payment no longer exists."));
  ASSERT_EQ(repository->getPaymentsByStudent("s1")->size(), 1u);
  ASSERT_TRUE(repository->restorePayment(loose).has_value());
  EXPECT_EQ(repository->getPaymentsByStudent("s1")->size(), 2u);
  EXPECT_EQ(effects.events, (QStringList{"backup", "portal:s1", "publish:s1:-", "backup", "portal:s1", "publish:s1:-"}));
  // An unknown id is not found, with or without an operation, and leaves no trace.
  const qint64 requestsBefore = c().scalar("SELECT COUNT(*) FROM ledger_operation_requests")->toInt64();
  for (const std::optional<QString>& op : {std::optional<QString>(), std::optional<QString>("op-missing")}) {
    const auto missing = repository->restorePayment("missing", op);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error(), ledgerRefusal(PaymentRefusal::paymentGone, "Payment no longer exists."));
  }
  // A refused restore stores nothing under "op-missing", so that id stays free for a later write.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM ledger_operation_requests")->toInt64(), requestsBefore);
  EXPECT_EQ(effects.events.size(), 6);

  // A payment deleted with its allocations left in place, as a reset leaves it.
  c().execute("UPDATE payments SET is_deleted = 1 WHERE id = '" + allocated + "'");
  // deletePayment refuses an allocated payment, so this state had to be set in SQL. The restore is
  // refused as well, and the flag stays at 1.
  EXPECT_EQ(repository->restorePayment(allocated).error(),
            ledgerRefusal(PaymentRefusal::restoreBlockedByLedgerActivity,
                          "A payment with ledger activity cannot be restored."));
  EXPECT_EQ(paymentColumns(allocated, "is_deleted"), "1");
}

// Edit, delete and restore are each sent twice with an id of their own. The second call reports
// success from the stored record and does not run the write again.
TEST_F(PaymentRepositoryImplTest, ASheetWriteRepeatedUnderOneOperationIdWritesOnce) {
  addLessonDue("d1", 300);
  const QString loose = *repository->recordPayment(request(80));
  effects.events.clear();
  Payment edited = *payments().getPaymentById(loose);
  edited.notes = QStringLiteral("first");
  ASSERT_TRUE(repository->updatePayment(edited, QStringLiteral("op-edit")).has_value());
  ASSERT_TRUE(repository->updatePayment(edited, QStringLiteral("op-edit")).has_value());
  edited.notes = QStringLiteral("second");
  EXPECT_EQ(repository->updatePayment(edited, QStringLiteral("op-edit")).error(), IdempotencyConflictFailure());
  EXPECT_EQ(paymentColumns(loose, "notes"), "first");

  ASSERT_TRUE(repository->deletePayment(loose, QStringLiteral("op-del")).has_value());
  ASSERT_TRUE(repository->deletePayment(loose, QStringLiteral("op-del")).has_value());  // not "no longer exists"
  ASSERT_TRUE(repository->restorePayment(loose, QStringLiteral("op-res")).has_value());
  ASSERT_TRUE(repository->restorePayment(loose, QStringLiteral("op-res")).has_value());
  // "op-res" already stands for a restore of another payment. The answer is a conflict and not "no
  // longer exists", so the id is checked before the payment is looked up.
  EXPECT_EQ(repository->deletePayment("other", QStringLiteral("op-res")).error(), IdempotencyConflictFailure());
  EXPECT_EQ(effects.events.size(), 9);  // three writes, three effects each
  // Four and not three: recording the payment at the start raised the revision too, while its log
  // entries were cleared.
  EXPECT_EQ(feed.revision(), 4);

  // The ledger keeps the record: a repository of a later session answers the same.
  PaymentRepositoryImpl later({.database = &c(), .rates = rates.get(), .session = &session, .revisions = &feed});
  // The payment has been restored by now. The repeated "op-del" is answered from its record and
  // does not delete again, so the flag stays 0 and the revision 4.
  ASSERT_TRUE(later.deletePayment(loose, QStringLiteral("op-del")).has_value());
  EXPECT_EQ(paymentColumns(loose, "is_deleted"), "0");
  EXPECT_EQ(feed.revision(), 4);
}

// The right to add payments does not extend to changing them. The payment is not deleted when the
// restore is tried, yet the answer is the permission failure, so its state plays no part. Reading
// the row afterwards shows that no refused call had written first.
TEST_F(PaymentRepositoryImplTest, EditDeleteAndRestoreNeedTheEditPermission) {
  addLessonDue("d1", 300);
  const QString loose = *repository->recordPayment(request(80));
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::addPayments}));
  Payment edited = *payments().getPaymentById(loose);
  edited.notes = QStringLiteral("changed");
  EXPECT_EQ(repository->updatePayment(edited).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(repository->deletePayment(loose).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(repository->restorePayment(loose).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(paymentColumns(loose, "COALESCE(notes, '-'), is_deleted"), "-|0");
}


// What the ledger write itself refuses comes back as a database failure
// with the write's own text, and names its rule for the sheets.
TEST_F(PaymentRepositoryImplTest, TheLedgerWritesOwnRefusalsKeepTheirTextAndNameTheirRule) {
  addLessonDue("d1", 100);
  addDue(Due{.id = "usd", .amount = 100, .currency = "USD", .billingMode = QStringLiteral("monthly")});
  addDue(Due{.id = "theirs", .student = "s2", .amount = 100, .billingMode = QStringLiteral("monthly")});
  // The sums the cases below rest on: "loose" keeps all 500 as credit, while "allocated" puts 40
  // of its 300 on d1. That leaves 260 of credit there and 60 owed on d1.
  const QString loose = *repository->recordPayment(request(500));
  const QString allocated = *repository->recordPayment(request(300, {{"d1", 40}}));
  const qint64 paymentsBefore = paymentCount();
  struct Case {
    const char* name;
    Result<Unit> result;
    const char* message;
    PaymentRefusal code;
  };
  // The amounts sit one step past a limit: 61 against the 60 owed, 261 against a credit of 260,
  // 501 against 500. The 261 is also more than d1 owes, so the credit is checked before the due.
  // The calls run in the order written while the array is filled, and since each is refused, none
  // changes what the next one meets.
  const Case cases[] = {
      {"beyond the due", repository->settleCreditToObligations({{"d1", 61}}, loose),
       "Allocation exceeds the obligation balance.", PaymentRefusal::obligationOverpaid},
      {"another currency", repository->settleCreditToObligations({{"usd", 10}}, loose),
       "Payment and obligation currencies must match.", PaymentRefusal::currencyMismatch},
      {"another student", repository->settleCreditToObligations({{"theirs", 10}}, loose),
       "Selected obligation does not belong to student.", PaymentRefusal::obligationOfAnotherStudent},
      {"beyond the credit", repository->settleCreditToObligations({{"d1", 261}}, allocated),
       "Amount exceeds available credit.", PaymentRefusal::exceedsAvailableCredit},
      {"a refund beyond the credit", repository->refundCredit(501, loose, std::nullopt),
       "Amount exceeds available credit.", PaymentRefusal::exceedsAvailableCredit},
      {"a gone payment", repository->refundCredit(5, "gone", std::nullopt), "Payment no longer exists.",
       PaymentRefusal::paymentGone},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.result.has_value()) << c.name;
    EXPECT_EQ(c.result.error().message(), QString::fromUtf8(c.message)) << c.name;
    EXPECT_EQ(paymentRefusalOf(c.result.error()), c.code) << c.name;
  }
  EXPECT_EQ(cases[0].result.error().kind(), FailureKind::Database);

  // Recording: a due paid beyond its balance, and an amount beyond what the
  // ledger holds.
  const auto overpaid = repository->recordPayment(request(200, {{"d1", 150}}));
  // 150 fits within the payment of 200, so the request's own checks pass, and the ledger refuses
  // it because d1 owes 60. The failure kind is therefore Database and not Validation, while the
  // refusal code can be read either way.
  ASSERT_FALSE(overpaid.has_value());
  EXPECT_EQ(overpaid.error().kind(), FailureKind::Database);
  EXPECT_EQ(overpaid.error().message(), "Allocation exceeds the obligation balance.");
  EXPECT_EQ(paymentRefusalOf(overpaid.error()), PaymentRefusal::obligationOverpaid);
  // Built from the constant, so the amount stays beyond the limit if the limit is changed.
  const auto huge = repository->recordPayment(request(kLedgerMoneyLimit * 2));
  ASSERT_FALSE(huge.has_value());
  EXPECT_EQ(paymentRefusalOf(huge.error()), PaymentRefusal::amountBeyondLimit) << huge.error().message().toStdString();
  EXPECT_EQ(paymentCount(), paymentsBefore);
  expectLedgerConsistent();
}

// Follows one payment of 500 through its life: 250 go to d1 when it is recorded, 150 to d2 from
// its credit, and 100 stay free. The refused calls in the middle must leave these figures alone,
// because the correction at the end counts on them.
TEST_F(PaymentRepositoryImplTest, TheCorrectionWalkAndRefunds) {
  addLessonDue("d1", 300);
  addLessonDue("d2", 200);
  const QString paid = *repository->recordPayment(request(500, {{"d1", 250}}));
  ASSERT_TRUE(repository->settleCreditToObligations({{"d2", 150}}, paid).has_value());
  expectLedgerConsistent();

  const auto impact = repository->getCorrectionImpact(paid);
  ASSERT_TRUE(impact.has_value());
  EXPECT_EQ(impact->paymentAmount, 500);
  EXPECT_EQ(impact->allocatedAmount, 400);
  EXPECT_EQ(impact->availableCredit, 100);
  EXPECT_EQ(impact->currency, "EGP");
  ASSERT_EQ(impact->affectedObligations.size(), 2u);
  EXPECT_EQ(impact->affectedObligations[0].obligationId, "d1");
  EXPECT_EQ(impact->affectedObligations[0].allocatedAmount, 250);
  EXPECT_EQ(impact->affectedObligations[1].obligationId, "d2");

  // The refund asks for 150 and only 100 is free. Repeating a refused call is harmless here, since
  // it writes nothing.
  EXPECT_EQ(repository->refundCredit(150, paid, std::nullopt).error().kind(), FailureKind::Database);
  EXPECT_EQ(repository->refundCredit(150, paid, std::nullopt).error().message(), "Amount exceeds available credit.");
  EXPECT_EQ(paymentRefusalOf(repository->refundCredit(150, paid, std::nullopt).error()),
            PaymentRefusal::exceedsAvailableCredit);
  // A correction may reach into money already allocated, so it is measured against the 500 the
  // payment still holds and not against the 100 of free credit. 501 is one too many.
  EXPECT_EQ(repository->correctPayment(501, paid, "typo").error().message(), "Amount exceeds available credit.");
  EXPECT_EQ(paymentRefusalOf(repository->correctPayment(501, paid, "typo").error()),
            PaymentRefusal::exceedsAvailableCredit);
  EXPECT_EQ(repository->correctPayment(300, paid, "  ").error(),
            ledgerRefusal(PaymentRefusal::correctionReasonRequired, "A correction reason is required."));
  EXPECT_EQ(repository->refundCredit(0, paid, std::nullopt).error(),
            ledgerRefusal(PaymentRefusal::amountNotPositive, "Amount must be positive."));
  EXPECT_EQ(repository->settleCreditToObligations({}, paid).error(),
            ledgerRefusal(PaymentRefusal::noObligationSelected, "No obligation selected."));
  EXPECT_EQ(repository->getCorrectionImpact("none").error(),
            ledgerRefusal(PaymentRefusal::paymentGone, "Payment no longer exists."));

  // The correction takes the 100 of free credit and 200 of the older allocation.
  ASSERT_TRUE(repository->correctPayment(300, paid, "typed twice").has_value());
  // 500 - 300 leaves 200 in the payment: 50 on d1, 150 on d2 and no credit. d2 is untouched
  // because its allocation is the later one.
  EXPECT_EQ(billing().availableCreditForPayment(paid), 0);
  EXPECT_EQ(billing().allocatedAmount("d1"), 50);
  EXPECT_EQ(billing().allocatedAmount("d2"), 150);
  // The correction is stored on two levels: the whole 300 against the payment, and the 200 taken
  // back from d1 against its allocation. The 100 that came from free credit has no allocation to
  // reverse.
  EXPECT_EQ(c().scalar("SELECT amount FROM payment_reversals WHERE kind = 'correction'")->toInt64(), 300);
  EXPECT_EQ(c().scalar("SELECT amount FROM payment_allocation_reversals WHERE reason = 'typed twice'")->toInt64(), 200);
  expectLedgerConsistent();
}

// 500 - 250 - 150 leaves a credit of 100, and refunding exactly that is allowed, so the limit
// includes the full amount.
TEST_F(PaymentRepositoryImplTest, ARefundOfTheWholeCreditLeavesNone) {
  addLessonDue("d1", 300);
  addLessonDue("d2", 200);
  const QString paid = *repository->recordPayment(request(500, {{"d1", 250}, {"d2", 150}}));
  ASSERT_TRUE(repository->refundCredit(100, paid, QStringLiteral("cash back")).has_value());
  EXPECT_EQ(billing().availableCreditForPayment(paid), 0);
  expectLedgerConsistent();
}

TEST_F(PaymentRepositoryImplTest, SettlementCorrectionAndRefundRepeatedUnderOneOperationIdWriteOnce) {
  addLessonDue("d1", 300);
  addLessonDue("d2", 200);
  const QString paid = *repository->recordPayment(request(500, {{"d1", 100}}));
  effects.events.clear();
  // The second round would fit the ledger if it ran: d2 could take another 100 and the credit
  // would cover all three writes. A repeated write would therefore show in the totals, as 200 on
  // d2 and 140 reversed instead of 100 and 50 + 20 = 70.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(repository->settleCreditToObligations({{"d2", 100}}, paid, QStringLiteral("op-s")).has_value());
    ASSERT_TRUE(repository->refundCredit(50, paid, std::nullopt, QStringLiteral("op-r")).has_value());
    ASSERT_TRUE(repository->correctPayment(20, paid, "error", QStringLiteral("op-c")).has_value());
  }
  EXPECT_EQ(billing().allocatedAmount("d2"), 100);
  EXPECT_EQ(billing().reversedAmountForPayment(paid), 70);
  EXPECT_EQ(effects.events.size(), 9);
  // The id was used for a refund of 50, so asking for 60 under it is a conflict, even though the
  // credit would allow it.
  EXPECT_EQ(repository->refundCredit(60, paid, std::nullopt, QStringLiteral("op-r")).error().kind(),
            FailureKind::IdempotencyConflict);
  expectLedgerConsistent();
}

// The amounts of 10 fit both the due and the credit, so the permission is the only thing in the
// way. The credit read at the end shows that nothing moved.
TEST_F(PaymentRepositoryImplTest, MovingMoneyNeedsTheEditPermission) {
  addLessonDue("d1", 300);
  const QString paid = *repository->recordPayment(request(500));
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::addPayments}));
  EXPECT_EQ(repository->settleCreditToObligations({{"d1", 10}}, paid).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(repository->refundCredit(10, paid, std::nullopt).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(repository->correctPayment(10, paid, "x").error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(billing().availableCreditForPayment(paid), 500);
}

TEST_F(PaymentRepositoryImplTest, BalanceAdjustmentsWaiveSetAmountsAndNeedTheFinancePermission) {
  // The adjustment service gets no clock, so the dues are placed in the machine's current month
  // and the one after. addMonths also carries December into January of the next year, which is why
  // month and year are both taken from its result.
  const QDateTime now = QDateTime::currentDateTime();
  addDue(Due{.id = "cur", .amount = 300, .billingMode = QStringLiteral("monthly"),
             .month = now.date().month(), .year = now.date().year()});
  const QDate next = now.date().addMonths(1);
  addDue(Due{.id = "next", .amount = 300, .billingMode = QStringLiteral("monthly"), .month = next.month(),
             .year = next.year()});
  ASSERT_TRUE(repository->recordPayment(request(100, {{"cur", 100}})).has_value());
  effects.events.clear();
  StudentBalanceAdjustmentService adjustments({.database = &c(), .session = &session, .revisions = &feed,
                                               .cloudBackup = &effects});
  // The current month owes 300 - 100 = 200. Next month's due is left out, or the figure would be
  // 500. The preview changes nothing: settleBalance still finds the same 200 to waive.
  EXPECT_EQ(adjustments.previewSettlement("s1"), (std::map<QString, qint64>{{"EGP", 200}}));
  EXPECT_EQ(adjustments.settleBalance("s1"), (std::map<QString, qint64>{{"EGP", 200}}));
  // The due comes down to what was already paid, 300 - 200 = 100, and the waived 200 is kept as a
  // manual discount.
  EXPECT_EQ(testing::rowsOf(c(), "SELECT adjusted_amount, discount_type_snapshot, discount_value_snapshot FROM "
                                 "billing_obligations WHERE id = 'cur'"),
            QStringList{"100|manual|200"});
  // There is no portal entry between the two, since this service is not given a parent portal.
  EXPECT_EQ(effects.events, (QStringList{"backup", "publish:s1:-"}));
  // With nothing left to waive, the call succeeds with an empty map and sets off no follow-up.
  EXPECT_EQ(adjustments.settleBalance("s1"), (std::map<QString, qint64>{}));
  EXPECT_EQ(effects.events.size(), 2);

  // Both calls answer true, but the log grows by the two entries of a single write, from 2 to 4.
  EXPECT_EQ(adjustments.setDueAmount(120, "next", "s1", QStringLiteral("op-a")), true);
  EXPECT_EQ(adjustments.setDueAmount(120, "next", "s1", QStringLiteral("op-a")), true);
  EXPECT_EQ(effects.events.size(), 4);
  EXPECT_EQ(adjustments.setDueAmount(130, "next", "s1", QStringLiteral("op-a")).error().kind(),
            FailureKind::IdempotencyConflict);

  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::editPayments}));
  // editPayments is not enough to waive a balance or set a due's amount, although it is a right
  // over payments.
  EXPECT_EQ(adjustments.settleBalance("s1").error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(adjustments.setDueAmount(0, "next", "s1").error(), WorkspacePermissionFailure::instance());
  expectLedgerConsistent();
}


// The sheet's request for the fixture's cycle c1 of s1 in g1.
SessionCyclePaymentRequest cyclePaymentRequest(qint64 amount, const QString& operationId = QStringLiteral("cycle-op")) {
  // The identity fields match what quote() asks for. Calls that pass no operation id share the
  // default one, so a test that records two payments has to give each its own, or the second
  // counts as a retry or a conflict.
  SessionCyclePaymentRequest r;
  r.operationId = operationId;
  r.obligationId = QStringLiteral("c1");
  r.studentId = QStringLiteral("s1");
  r.sourceId = QStringLiteral("group:g1");
  r.groupId = QStringLiteral("g1");
  r.billingCycleIndex = 1;
  r.amount = amount;
  r.currency = QStringLiteral("EGP");
  r.paidAt = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
  return r;
}


// Pays a cycle of 400 in two parts. After 150 the quote shows 250 remaining, and the second
// payment takes exactly that.
TEST_F(PaymentRepositoryImplTest, CycleQuoteThenPayTheRestAndNotACoinMore) {
  addCycle({.id = "c1", .amount = 400});
  const auto first = repository->recordCyclePayment(cyclePaymentRequest(150, "op-150"));
  ASSERT_TRUE(first.has_value()) << first.error().message().toStdString();
  EXPECT_EQ(ledgerViolations(), QStringList{});

  EXPECT_EQ(quote(), (SessionCyclePaymentQuote{.obligationId = "c1", .studentId = "s1", .sourceId = "group:g1",
                                               .groupId = "g1", .billingCycleIndex = 1, .amount = 400,
                                               .paidAmount = 150, .remainingAmount = 250, .currency = "EGP",
                                               .lifecycle = BillingObligationLifecycle::due}));

  // One more than the 250 left. An ordinary payment may keep a surplus as credit, but a cycle
  // payment is refused as a whole.
  EXPECT_EQ(repository->recordCyclePayment(cyclePaymentRequest(251, "op-251")).error(),
            ledgerRefusal(PaymentRefusal::cycleBalanceExceeded, "Payment exceeds the session cycle balance."));
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(ledgerViolations(), QStringList{});

  const auto rest = repository->recordCyclePayment(cyclePaymentRequest(250, "op-250"));
  ASSERT_TRUE(rest.has_value());
  EXPECT_EQ(billing().allocatedAmount("c1"), 400);
  EXPECT_EQ(billing().availableCreditForPayment(*rest), 0);  // a cycle payment never leaves credit
  EXPECT_EQ(quote().error(), ledgerRefusal(PaymentRefusal::cycleAlreadyPaid, "The session cycle is already paid."));
  EXPECT_EQ(ledgerViolations(), QStringList{});
  // Six entries for two payments: the refused 251 added none. The feed entries name g1, the group
  // the cycle belongs to.
  EXPECT_EQ(effects.events, (QStringList{"backup", "portal:s1", "publish:s1:g1", "backup", "portal:s1",
                                         "publish:s1:g1"}));

  // The stored row: tuition, no method, no notes, ledger version 1, the
  // base amount and rate as for any payment, no lesson or month.
  EXPECT_EQ(paymentColumns(*rest, "payment_operation_id, group_id, billing_cycle_index, amount, currency, category, "
                                  "COALESCE(method, '-'), COALESCE(notes, '-'), finance_ledger_version, "
                                  "amount_in_base_currency, exchange_rate_used, exchange_rate_source, "
                                  "COALESCE(session_id, '-'), COALESCE(target_month, '-'), COALESCE(target_year, '-')"),
            "op-250|g1|1|250|EGP|tuition|-|-|1|250|1|api|-|-|-");
  EXPECT_EQ(testing::rowsOf(c(), QStringLiteral("SELECT obligation_id, amount, currency FROM payment_allocations "
                                                "WHERE payment_id = '%1'").arg(*rest)),
            QStringList{"c1|250|EGP"});
}

TEST_F(PaymentRepositoryImplTest, CycleQuoteRefusalsNameTheRuleBroken) {
  addCycle({.id = "c1", .amount = 400});
  addCycle({.id = "cancelled", .index = 2, .lifecycle = "cancelled"});
  addCycle({.id = "ahead", .index = 3, .lifecycle = "upcoming"});
  addCycle({.id = "exempt", .index = 4, .exempt = true});
  addLessonDue("monthly", 300, "g1");
  addCycle({.id = "closed", .index = 5, .lifecycle = "closed"});
  using R = PaymentRefusal;
  struct Case {
    QString obligation;
    qint64 index;
    std::optional<QString> group;
    const char* expected;
    PaymentRefusal code;
  };
  // The first four cases fail on identity: an unknown id, another group, no group, and index 2 for
  // a cycle stored with 1. The last three give the stored group and index, so they get past that
  // check and are refused for the state of the cycle.
  const Case cases[] = {
      {"missing", 1, "g1", "Session cycle obligation does not exist.", R::cycleGone},
      {"c1", 1, "g2", "Session cycle identity does not match.", R::cycleIdentityMismatch},
      {"c1", 1, std::nullopt, "Session cycle identity does not match.", R::cycleIdentityMismatch},
      {"c1", 2, "g1", "Session cycle identity does not match.", R::cycleIdentityMismatch},
      {"cancelled", 2, "g1", "Cancelled session cycles cannot be paid.", R::cycleCancelled},
      {"exempt", 4, "g1", "Session cycle has no payable balance.", R::cycleNoPayableBalance},
      {"closed", 5, "g1", "Session cycle is not payable.", R::cycleNotPayable},
  };
  for (const auto& k : cases) {
    const auto result = repository->getPaymentQuote(k.index, k.group, k.obligation, "group:g1", "s1");
    ASSERT_FALSE(result.has_value()) << k.expected;
    EXPECT_EQ(result.error(), ledgerRefusal(k.code, k.expected));
    EXPECT_EQ(result.error().kind(), FailureKind::Validation) << k.expected;
  }
  // Gives the monthly due the source and index of a cycle, so the identity check passes and the
  // refusal rests on the kind of due alone.
  c().execute("UPDATE billing_obligations SET source_id = 'group:g1', billing_cycle_index = 1 WHERE id = 'monthly'");
  EXPECT_EQ(quote("monthly").error(), ledgerRefusal(R::notASessionCycle, "Obligation is not a session cycle."));
  // A cycle that has not fallen due yet is quoted and paid in advance.
  const auto early = repository->getPaymentQuote(3, "g1", "ahead", "group:g1", "s1");
  ASSERT_TRUE(early.has_value());
  EXPECT_EQ(early->lifecycle, BillingObligationLifecycle::upcoming);
  // No amount was given for this cycle and nothing is paid on it, so 300 is the amount addCycle
  // uses by default.
  EXPECT_EQ(early->remainingAmount, 300);
}

// All the field rules share one refusal, so the caller learns that the request is invalid but not
// which field broke it. recordPayment, in contrast, has a message for each rule.
TEST_F(PaymentRepositoryImplTest, CycleARequestBreakingAFieldRuleWritesNothing) {
  addCycle({.id = "c1", .amount = 400});
  addCycle({.id = "usd", .index = 2, .currency = "USD"});
  const std::function<void(SessionCyclePaymentRequest&)> changes[] = {
      [](auto& r) { r.operationId = "  "; },       [](auto& r) { r.obligationId = ""; },
      [](auto& r) { r.studentId = " "; },          [](auto& r) { r.sourceId = ""; },
      [](auto& r) { r.billingCycleIndex = 0; },    [](auto& r) { r.amount = 0; },
      [](auto& r) { r.currency = "usd"; },         [](auto& r) { r.currency = "EGPT"; },
  };
  for (const auto& change : changes) {
    SessionCyclePaymentRequest r = cyclePaymentRequest(100);
    change(r);
    EXPECT_EQ(repository->recordCyclePayment(r).error(),
              ledgerRefusal(PaymentRefusal::invalidCyclePayment, "Invalid session cycle payment."));
  }
  // With a rate set, a missing rate cannot be the reason for the refusal. The cycle c1 is in EGP,
  // and a payment in USD is not converted to fit it.
  rates->setManualRate("USD", "EGP", 50);
  SessionCyclePaymentRequest dollars = cyclePaymentRequest(100);
  dollars.currency = "USD";
  EXPECT_EQ(repository->recordCyclePayment(dollars).error(),
            ledgerRefusal(PaymentRefusal::currencyMismatch, "Payment and session cycle currencies must match."));
  EXPECT_EQ(paymentCount(), 0);
  EXPECT_TRUE(effects.events.isEmpty());
}

// A cycle payment follows the same rule for operation ids as an ordinary one. The allocation is
// counted too, because a cycle payment writes it together with the payment.
TEST_F(PaymentRepositoryImplTest, CycleARetryAnswersTheFirstPaymentAndAnotherRequestConflicts) {
  addCycle({.id = "c1", .amount = 400});
  const SessionCyclePaymentRequest r = cyclePaymentRequest(100, "sheet-7");
  const auto first = repository->recordCyclePayment(r);
  const auto again = repository->recordCyclePayment(r);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(again, first);
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(allocationCount(), 1);
  EXPECT_EQ(feed.revision(), 1);
  EXPECT_EQ(effects.events.size(), 3);
  EXPECT_EQ(ledgerViolations(), QStringList{});

  // 120 would fit the 300 still open on the cycle, so only the reused id stands in the way.
  SessionCyclePaymentRequest other = r;
  other.amount = 120;
  EXPECT_EQ(repository->recordCyclePayment(other).error(), IdempotencyConflictFailure());
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(feed.revision(), 1);
  EXPECT_EQ(ledgerViolations(), QStringList{});
}

TEST_F(PaymentRepositoryImplTest, CycleWithoutTheAddPaymentsPermissionNothingIsWritten) {
  addCycle({.id = "c1", .amount = 400});
  // The right to edit payments does not include the right to add them, so this assistant is
  // refused although editPayments is listed.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::viewStudents,
                                                      WorkspacePermission::editPayments}));
  EXPECT_EQ(repository->recordCyclePayment(cyclePaymentRequest(100)).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(paymentCount(), 0);
  EXPECT_TRUE(effects.events.isEmpty());
  EXPECT_TRUE(quote().has_value());  // the quote is a read

  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::addPayments}));
  EXPECT_TRUE(repository->recordCyclePayment(cyclePaymentRequest(100)).has_value());
  EXPECT_EQ(paymentCount(), 1);

  // No session service at all refuses too.
  PaymentRepositoryImpl ungated(PaymentRepositoryImpl::Dependencies{.database = &c(), .rates = rates.get()});
  // "other-op" is a new id and 50 fits the 300 still open, so neither a retry nor the balance
  // explains the refusal: without a session there is nobody to hold the permission.
  EXPECT_EQ(ungated.recordCyclePayment(cyclePaymentRequest(50, "other-op")).error(),
            WorkspacePermissionFailure::instance());
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(ledgerViolations(), QStringList{});
}

}  // namespace
}  // namespace quorvi
