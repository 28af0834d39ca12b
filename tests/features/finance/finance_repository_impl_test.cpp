/*
 * Runs the finance repository against a ledger database, with a real rate service and a real
 * revision feed, and checks what it stores, refuses and announces. Each successful expense write
 * is expected to leave a backup mark and then one published change, collected in one shared list,
 * while a refused or failed write must leave that list empty. The workspace session starts without
 * a context, which lets writes through; the permission test then sets contexts to limit them.
 * Payments are only read, by two month queries that treat a missing period differently.
 */
#include "features/finance/data/repositories/finance_repository_impl.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "../../core/utils/tz_guard.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <algorithm>

namespace quorvi {
namespace {

// The backup marks and finance changes, in the order they arrive.
struct ExpenseSideEffects final : MaintenanceCloudBackup {
  QStringList events;
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  // Kept in the same list as the published changes, so the tests can see that the backup mark
  // comes first.
  void markDirty() override { events << QStringLiteral("backup"); }
};

class FinanceRepositoryImplTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    // Missing ids are written as "-", so an expense change, which names neither student nor group,
    // reads "publish:-:-".
    subscription = feed.listen([this](const FinanceChange& change) {
      effects.events << QStringLiteral("publish:") + change.studentId.value_or("-") + u':' +
                            change.groupId.value_or("-");
    });
    repository = std::make_unique<FinanceRepositoryImpl>(FinanceRepositoryImpl::Dependencies{
        .database = &c(), .rates = rates.get(), .session = &session, .cloudBackup = &effects, .revisions = &feed});
  }

  // The default date is noon on 10 March 2026, far from any month boundary, so only tests that
  // pass their own date depend on the time zone.
  static ExpenseEntity expense(qint64 amount, const QString& currency = QStringLiteral("EGP"),
                               QDateTime date = QDateTime(QDate(2026, 3, 10), QTime(12, 0))) {
    ExpenseEntity e;
    e.category = ExpenseCategory::rent;
    e.description = QStringLiteral("إيجار القاعة");
    e.amount = amount;
    e.currency = currency;
    // The sheet's estimate, never stored.
    e.exchangeRate = 99.0;
    // Like the rate of 99, this must not reach the table: the expected rows show "api" or "manual"
    // as the source.
    e.exchangeRateSource = QStringLiteral("sheet");
    e.recurrence = ExpenseRecurrence::monthly;
    e.date = std::move(date);
    return e;
  }
  // The teacher is compared inside the query, so the first column reads 1 when the expense belongs
  // to the fixture's teacher, whatever that id is. The %g format prints the rate without trailing
  // zeros, giving "1" or "24.5".
  QStringList expenseRows() {
    return testing::rowsOf(c(), QStringLiteral("SELECT teacher_id = (SELECT id FROM teachers LIMIT 1), category, "
                                               "description, amount, currency, amount_in_base_currency, "
                                               "printf('%g', exchange_rate_used), exchange_rate_source, recurrence, month, year, "
                                               "is_deleted FROM expenses ORDER BY rowid"));
  }
  QString onlyExpenseId() { return c().scalar("SELECT id FROM expenses")->toText(); }
  static QStringList idsOf(const std::vector<Expense>& rows) {
    QStringList ids;
    for (const auto& r : rows) ids << r.id;
    return ids;
  }

  FinanceRevisionService feed;
  Subscription subscription;
  WorkspaceSessionService session;
  ExpenseSideEffects effects;
  std::unique_ptr<ExchangeRateService> rates;
  std::unique_ptr<FinanceRepositoryImpl> repository;
};

TEST_F(FinanceRepositoryImplTest, AnExpenseStoresItsBaseAmountAtTheRateTakenNowHalvesAwayFromZero) {
  struct Case {
    qint64 amount;
    const char* currency;
    double rate;  // the hand-set rate to EGP; unused for EGP
    const char* stored;
  };
  const Case cases[] = {
      {250, "EGP", 0, "1|rent|إيجار القاعة|250|EGP|250|1|api|monthly|3|2026|0"},
      {5, "USD", 24.5, "1|rent|إيجار القاعة|5|USD|123|24.5|manual|monthly|3|2026|0"},  // 122.5
      {5, "USD", 24.3, "1|rent|إيجار القاعة|5|USD|122|24.3|manual|monthly|3|2026|0"},  // 121.5
  };
  for (const Case& k : cases) {
    // The table is emptied each time, so every case is compared with exactly one row.
    c().execute("DELETE FROM expenses");
    // The second USD case replaces the rate set by the first. EGP is the base currency and needs
    // no rate.
    if (k.rate > 0) rates->setManualRate(k.currency, "EGP", k.rate);
    ASSERT_TRUE(repository->addExpense(expense(k.amount, k.currency)).has_value()) << k.stored;
    EXPECT_EQ(expenseRows(), QStringList{QString::fromUtf8(k.stored)});
  }
  EXPECT_EQ(effects.events,
            (QStringList{"backup", "publish:-:-", "backup", "publish:-:-", "backup", "publish:-:-"}));
}

TEST_F(FinanceRepositoryImplTest, LateOnTheMonthsLastDayStaysInThatMonthAndDeleteRestoreRoundTrips) {
  // Set before any date is built, because the month of an expense is taken in local time.
  testing::TzGuard cairo("Africa/Cairo");
  ASSERT_TRUE(repository->addExpense(expense(100, "EGP", QDateTime(QDate(2026, 1, 31), QTime(23, 30)))).has_value());
  // The same instant handed over in UTC files under the local month too.
  ASSERT_TRUE(repository
                  ->addExpense(expense(40, "EGP", QDateTime(QDate(2026, 1, 31), QTime(21, 30), QTimeZone::utc())))
                  .has_value());
  EXPECT_EQ(repository->getExpensesByMonth(1, 2026)->size(), 2u);
  EXPECT_TRUE(repository->getExpensesByMonth(2, 2026)->empty());

  const QString id = c().scalar("SELECT id FROM expenses WHERE amount = 100")->toText();
  ASSERT_TRUE(repository->deleteExpense(id).has_value());
  EXPECT_FALSE(idsOf(*repository->getExpensesByMonth(1, 2026)).contains(id));
  // Deleting keeps the row and only stamps it, which is what makes the restore below possible.
  EXPECT_EQ(c().scalar("SELECT deleted_at IS NOT NULL FROM expenses WHERE id = ?", {id})->toInt64(), 1);
  ASSERT_TRUE(repository->restoreExpense(id).has_value());
  EXPECT_TRUE(idsOf(*repository->getExpensesByMonth(1, 2026)).contains(id));
  EXPECT_EQ(c().scalar("SELECT deleted_at IS NULL FROM expenses WHERE id = ?", {id})->toInt64(), 1);
  // Two additions, one deletion and one restore give four changes.
  EXPECT_EQ(effects.events.count("publish:-:-"), 4);
}

TEST_F(FinanceRepositoryImplTest, DeletingOrRestoringAnUnknownExpenseFailsAndPublishesNothing) {
  // Both methods share one signature, so a single loop can call them through member pointers.
  for (const auto& write : {&FinanceRepositoryImpl::deleteExpense, &FinanceRepositoryImpl::restoreExpense}) {
    const auto result = ((*repository).*write)(QStringLiteral("no-such-expense"));
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().is<DatabaseFailure>());
    EXPECT_TRUE(result.error().message().contains(u"no-such-expense")) << result.error().message().toStdString();
  }
  EXPECT_TRUE(effects.events.isEmpty());
  // The revision is still at its starting value, so the failed writes did not move the feed
  // either.
  EXPECT_EQ(feed.revision(), 0);
}

TEST_F(FinanceRepositoryImplTest, ACurrencyWithoutAnyRateIsRefusedAndNothingIsWritten) {
  const auto result = repository->addExpense(expense(10, "JPY"));
  ASSERT_FALSE(result.has_value());
  // The message names both currencies. Saving with a made-up rate would put a wrong base amount
  // into the books, so the expense is refused before anything is written.
  EXPECT_EQ(result.error(), DatabaseFailure(QStringLiteral("No exchange rate is known for JPY to EGP.")));
  EXPECT_TRUE(expenseRows().isEmpty());
  EXPECT_TRUE(effects.events.isEmpty());
}

TEST_F(FinanceRepositoryImplTest, WritesNeedTheManageFinancePermissionAndARefusalWritesNothing) {
  ASSERT_TRUE(repository->addExpense(expense(100)).has_value());
  const QString id = onlyExpenseId();
  // Drops the events of the permitted addition above, so the later check sees only what the
  // refused calls cause.
  effects.events.clear();
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::viewStudents}));
  EXPECT_EQ(repository->addExpense(expense(7)).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(repository->deleteExpense(id).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(repository->restoreExpense(id).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(expenseRows().size(), 1);
  // The last column is is_deleted, so "|0" shows that the refused deletion did not touch the row.
  EXPECT_TRUE(expenseRows().front().endsWith(u"|0"));
  EXPECT_TRUE(effects.events.isEmpty());
  // Reading stays open to the assistant.
  EXPECT_EQ(repository->getExpensesByMonth(3, 2026)->size(), 1u);

  // Role and status are the same as before and only the permission differs, so it is the
  // permission that opens the write, not the role.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::manageFinance}));
  EXPECT_TRUE(repository->deleteExpense(id).has_value());
}

TEST_F(FinanceRepositoryImplTest, TheTwoMonthReadsOfPaymentsDifferOnPaymentsWithoutAPeriod) {
  // A payment with a target month also gets the target year 2026; without one, both stay empty and
  // only the payment date can place it in a month.
  const auto add = [this](const QString& id, QDateTime paidAt, std::optional<qint64> month, bool deleted = false) {
    auto p = paymentRow(id, "s1", 10);
    p.paidAt = std::move(paidAt);
    p.targetMonth = month;
    p.targetYear = month ? std::optional<qint64>(2026) : std::nullopt;
    p.isDeleted = deleted;
    c().insert(PaymentsTable::instance(), p);
  };
  add("paid-in-march", QDateTime(QDate(2026, 3, 31), QTime(23, 0)), std::nullopt);
  add("for-march-paid-april", QDateTime(QDate(2026, 4, 2), QTime(9, 0)), 3);
  // Paid half an hour into April and without a period, so it must stay out of March.
  add("paid-april", QDateTime(QDate(2026, 4, 1), QTime(0, 30)), std::nullopt);
  // Matches March by date and by period, so only its deleted flag keeps it out of both reads.
  add("deleted", QDateTime(QDate(2026, 3, 5), QTime(9, 0)), 3, true);
  const auto ids = [](const Result<std::vector<Payment>>& rows) {
    QStringList out;
    for (const auto& p : *rows) out << p.id;
    out.sort();
    return out;
  };
  // The workspace read falls back to the payment date when no period is set, so 31 March 23:00
  // counts as March. A set period wins over the date, which brings in the payment made on 2 April.
  EXPECT_EQ(ids(repository->getPaymentsForWorkspaceMonth(3, 2026)),
            (QStringList{"for-march-paid-april", "paid-in-march"}));
  // This read goes by the period alone, so the payment of 31 March is missing here.
  EXPECT_EQ(ids(repository->getPaymentsByMonth(3, 2026)), QStringList{"for-march-paid-april"});
}

TEST(ExpenseCategoryTest, StoredTextsReadExactlyAndAnythingElseIsOther) {
  const std::pair<const char16_t*, ExpenseCategory> cases[] = {
      {u"rent", ExpenseCategory::rent},
      {u"internet", ExpenseCategory::internet},
      {u"tools", ExpenseCategory::tools},
      {u"centerCommission", ExpenseCategory::centerCommission},
      {u"subscriptions", ExpenseCategory::subscriptions},
      {u"transport", ExpenseCategory::transport},
      {u"other", ExpenseCategory::other},
      {u"Rent", ExpenseCategory::other},
      {u"", ExpenseCategory::other},
      {u"center_commission", ExpenseCategory::other},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(expenseCategoryFromString(QStringView(text)), expected) << QString::fromUtf16(text).toStdString();
    // Only exact stored texts are written back unchanged. "Rent" reads as other and would come
    // back as "other", so such inputs are left out of the round trip.
    if (expected != ExpenseCategory::other || QStringView(text) == u"other") {
      EXPECT_EQ(toStorage(expected), QString::fromUtf16(text));
    }
  }
  // The flag picks the language of the label: true gives Arabic and false gives English.
  EXPECT_EQ(expenseCategoryLabel(ExpenseCategory::centerCommission, true), QStringLiteral("نسبة السنتر"));
  EXPECT_EQ(expenseCategoryLabel(ExpenseCategory::tools, false), QStringLiteral("Tools and supplies"));
  EXPECT_EQ(toStorage(ExpenseRecurrence::yearly), QStringLiteral("yearly"));
}

}  // namespace
}  // namespace quorvi
