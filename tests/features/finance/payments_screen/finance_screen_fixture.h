/*
 * Replaces the clock, rates and theme around the real finance repositories with fixed ones, so
 * that a March 2026 month gives repeatable figures. Dues and payments go straight into the tables.
 * A test inserts its rows first and then calls overview(), which builds a FinanceCubit on the
 * shared repositories, loads the month and waits for it to arrive. displayRates() makes a separate
 * cubit for converting figures on screen and leaves the stored base amounts untouched.
 */
#pragma once

// A teacher's account database with students, groups, dues and payments
// written straight into the tables, and the finance state holders of the
// payments screens built over the real repositories under a fixed clock.
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/repositories/finance_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/presentation/bloc/exchange_rate_cubit.h"
#include "features/finance/presentation/bloc/finance_cubit.h"

#include "../../../core/database/daos/ledger_fixture.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <map>

namespace quorvi::testing {

// Midday in the middle of March keeps the current month clear of both month ends. The read
// repository and both cubits take this same instant.
inline const QDateTime kFinanceScreenNow(QDate(2026, 3, 15), QTime(12, 0));

class FinanceScreenFixture : public LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    // Makes EGP the base currency, matching the default currency of student(), marchDue() and
    // marchPayment().
    c().execute("UPDATE teachers SET currency = 'EGP'");
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    reads = std::make_shared<FinanceReadRepositoryImpl>(FinanceReadRepositoryImpl::Dependencies{
        .database = &c(), .rates = rates.get(), .clock = [] { return kFinanceScreenNow; }});
    finance = std::make_shared<FinanceRepositoryImpl>(
        FinanceRepositoryImpl::Dependencies{.database = &c(), .rates = rates.get(), .revisions = &revisions});
  }
  void TearDown() override {
    // A test that never calls overview() has no cubit here. Otherwise it is closed and destroyed
    // before the base fixture tears down, because the repositories it reads through point at that
    // database.
    if (financeCubit) financeCubit->close();
    financeCubit.reset();
    // Theme, language and motion are settings shared by the whole test process, so they go back to
    // Arabic light with motion on for the next test.
    uikit::useTheme(false, false);
    ReduceMotion::setEnabled(false);
    LedgerFixture::TearDown();
  }

  // The students the overview names.
  class FixedStudents final : public UseCase<std::vector<Student>, NoParams> {
  public:
    explicit FixedStudents(std::vector<Student> s) : students_(std::move(s)) {}
    // Hands out a copy, so loading the month again gets the same list.
    Result<std::vector<Student>> call(const NoParams&) override { return students_; }

  private:
    std::vector<Student> students_;
  };

  static Student student(const QString& id, const QString& name, const QString& currency = QStringLiteral("EGP")) {
    Student s;
    s.id = id;
    s.name = name;
    s.currency = currency;
    return s;
  }

  // Calling this again replaces the cubit, and a reference returned earlier then dangles. A test
  // that loops over languages closes the old cubit before the next call.
  FinanceCubit& overview(std::vector<Student> students) {
    FinanceCubit::Dependencies deps;
    deps.getAllStudents = std::make_shared<FixedStudents>(std::move(students));
    deps.reads = reads;
    deps.finance = finance;
    deps.revisions = &revisions;
    deps.clock = [] { return kFinanceScreenNow; };
    financeCubit = std::make_unique<FinanceCubit>(std::move(deps));
    financeCubit->loadCurrentMonth();
    // financeLoadedOf() gives null until the month has loaded, so callers may dereference it after
    // this wait.
    uikit::waitUntil([&] { return financeLoadedOf(financeCubit->state()) != nullptr; });
    return *financeCubit;
  }

  /// Display rates into EGP; a missing code has no known rate.
  std::unique_ptr<ExchangeRateCubit> displayRates(std::map<QString, double> table) {
    ExchangeRateCubit::Dependencies deps;
    // The table is captured by value because the cubit outlives this call. The target currency is
    // ignored, so the quotes hold for EGP alone. An entry of 0.0 comes back as a quote of 0, which
    // is a different case from a missing code.
    deps.rateDetails = [table](const QString& from, const QString&) -> std::optional<ExchangeRateQuote> {
      const auto it = table.find(from);
      if (it == table.end()) return std::nullopt;
      return ExchangeRateQuote{it->second, QStringLiteral("test")};
    };
    deps.clock = [] { return kFinanceScreenNow; };
    return std::make_unique<ExchangeRateCubit>(std::move(deps));
  }

  /// A March tuition due of `student`.
  void marchDue(const QString& id, const QString& studentId, qint64 amount,
                const QString& currency = QStringLiteral("EGP"), const QString& groupId = QStringLiteral("g1")) {
    auto row = BillingObligationsCompanion::insert(studentId, QStringLiteral("tuition"), QStringLiteral("monthly_period"),
                                                   QStringLiteral("Fee"), amount, amount);
    row.id = id;
    row.currency = currency;
    row.groupId = groupId;
    row.billingMode = std::optional<QString>(QStringLiteral("monthly"));
    // The target month, not the creation date alone, is set to March 2026 to agree with
    // kFinanceScreenNow.
    row.targetMonth = std::optional<qint64>(3);
    row.targetYear = std::optional<qint64>(2026);
    row.createdAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    c().insert(BillingObligationsTable::instance(), row);
  }

  /// A ledger payment of March, optionally allocated to one due.
  void marchPayment(const QString& id, const QString& studentId, qint64 amount, const QString& dueId = {},
                    const QString& currency = QStringLiteral("EGP"), double rate = 1.0) {
    auto row = PaymentsCompanion::insert(studentId, amount, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    row.id = id;
    row.currency = currency;
    row.exchangeRateUsed = rate;
    // The base amount is rounded to a whole number: 20 USD at 50.0 is stored as 1000.
    row.amountInBaseCurrency = qint64(std::llround(double(amount) * rate));
    row.financeLedgerVersion = std::optional<qint64>(1);
    row.groupId = std::optional<QString>(QStringLiteral("g1"));
    row.category = QStringLiteral("subscription");
    c().insert(PaymentsTable::instance(), row);
    // The whole payment goes to the one due, in the payment's currency. The allocation id comes
    // from the payment id (p1 gives p1-a), so a second allocation of the same payment needs
    // another id.
    if (!dueId.isEmpty()) {
      auto allocation = PaymentAllocationsCompanion::insert(id, dueId, amount);
      allocation.id = id + QStringLiteral("-a");
      allocation.currency = currency;
      c().insert(PaymentAllocationsTable::instance(), allocation);
    }
  }

  static const char* lookName(bool english, bool dark) {
    if (english) return dark ? "en_dark" : "en_light";
    return dark ? "ar_dark" : "ar_light";
  }

  // Declared first and so destroyed last: the repositories and the cubit below hold plain pointers
  // to the rates and the revisions.
  std::unique_ptr<ExchangeRateService> rates;
  FinanceRevisionService revisions;
  std::shared_ptr<FinanceReadRepositoryImpl> reads;
  std::shared_ptr<FinanceRepositoryImpl> finance;
  std::unique_ptr<FinanceCubit> financeCubit;
};

}  // namespace quorvi::testing
