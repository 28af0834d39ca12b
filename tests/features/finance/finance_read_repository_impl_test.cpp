/*
 * Checks the finance reads against rows inserted straight into the ledger tables: balances,
 * credit, group and period reports, the workspace, overdue students and payment history. A test
 * writes dues, payments, allocations and reversals with the small helpers, then asks the
 * repository and compares with sums worked out by hand. Some answers are also held against each
 * other: the student indicators must add up to the period report, and the overdue list must equal
 * one computed from the loaded ledger. The repository's clock stands at noon on 15 March 2026, and
 * rates come from stored rows or the built-in table.
 */
#include "features/finance/data/repositories/finance_read_repository_impl.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"
#include "features/finance/domain/usecases/get_current_student_finance_indicator.h"
#include "features/finance/domain/services/finance_balance_rules.h"
#include "features/finance/domain/usecases/get_student_finance.h"

#include "../../core/database/daos/ledger_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The current moment for the repository and the use cases. The tests lean on March 2026 being the
// current month and count payment ages back from here, so moving it changes many expected values.
const QDateTime kNow(QDate(2026, 3, 15), QTime(12, 0));

// Ten in the morning, two hours before the time of day in kNow; two calls for the same day give
// equal instants, which the tests of exact due dates use.
QDateTime onDay(int month, int day, int year = 2026) { return QDateTime(QDate(year, month, day), QTime(10, 0)); }

/// One account with students s1..s4, groups g1 and g2, and rows written
/// straight into the ledger tables so each edge case is exactly what the
/// test says.
class FinanceReadRepositoryImplTest : public testing::LedgerFixture {
protected:
  // The base SetUp has to run first, since the statements below build on the teacher and students
  // it creates. The rate service gets no network manager, so a rate can come just from a stored
  // row or the built-in table.
  void SetUp() override {
    LedgerFixture::SetUp();
    c().execute("UPDATE teachers SET currency = 'EGP'");
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s3', '1', 'carim'), ('s4', '1', 'Dina')");
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    repository = std::make_unique<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &c(), .rates = rates.get(), .clock = [] { return kNow; }});
  }

  // The defaults describe an ordinary due: 100 EGP of monthly tuition for March 2026, student s1,
  // group g1, no due date. A test names what differs. Setting month to nullopt leaves the year
  // unset too, so the due has no target period.
  struct TuitionDue {
    QString id;
    QString student = QStringLiteral("s1");
    qint64 amount = 100;
    QString currency = QStringLiteral("EGP");
    std::optional<QString> group = QStringLiteral("g1");
    std::optional<int> month = 3;
    std::optional<QDateTime> dueDate;
    std::optional<QString> mode = QStringLiteral("monthly");
    QString sourceType = QStringLiteral("monthly_period");
    QString category = QStringLiteral("tuition");
    bool exempt = false;
    bool deleted = false;
    QDateTime createdAt = onDay(1, 1);
  };
  void due(const TuitionDue& d) {
    // An exempt due keeps its original amount and gets an adjusted amount of 0, so it adds nothing
    // to what is owed.
    auto row = BillingObligationsCompanion::insert(d.student, d.category, d.sourceType, QStringLiteral("Fee"),
                                                   d.amount, d.exempt ? 0 : d.amount);
    row.id = d.id;
    row.currency = d.currency;
    row.groupId = d.group;
    row.billingMode = d.mode;
    if (d.month) {
      row.targetMonth = std::optional<qint64>(*d.month);
      row.targetYear = std::optional<qint64>(2026);
    }
    row.dueDate = d.dueDate;
    row.exemptionSnapshot = d.exempt;
    row.isDeleted = d.deleted;
    row.createdAt = d.createdAt;
    c().insert(BillingObligationsTable::instance(), row);
  }

  // An ordinary payment of 100 EGP made on 5 March. With ledger set to false it becomes a legacy
  // payment, which the reads report apart from credit.
  struct Pay {
    QString id;
    QString student = QStringLiteral("s1");
    qint64 amount = 100;
    QString currency = QStringLiteral("EGP");
    QDateTime paidAt = onDay(3, 5);
    double rate = 1.0;
    bool ledger = true;
    bool deleted = false;
    std::optional<QString> group = QStringLiteral("g1");
  };
  void payment(const Pay& p) {
    auto row = PaymentsCompanion::insert(p.student, p.amount, p.paidAt);
    row.id = p.id;
    row.currency = p.currency;
    row.exchangeRateUsed = p.rate;
    // The base amount is fixed by the payment's own rate when the row is written: 60 USD at 48
    // gives 2880, whatever rate is stored later.
    row.amountInBaseCurrency = qint64(std::llround(double(p.amount) * p.rate));
    // A legacy payment is one whose ledger version is null.
    row.financeLedgerVersion = p.ledger ? std::optional<qint64>(1) : std::nullopt;
    row.isDeleted = p.deleted;
    row.groupId = p.group;
    row.category = QStringLiteral("subscription");
    c().insert(PaymentsTable::instance(), row);
  }
  // The row is written as given, with no check against the payment's amount or the due's, which
  // lets tests allocate too much or to a deleted due.
  void allocate(const QString& id, const QString& paymentId, const QString& dueId, qint64 amount,
                const QString& currency = QStringLiteral("EGP")) {
    auto row = PaymentAllocationsCompanion::insert(paymentId, dueId, amount);
    row.id = id;
    row.currency = currency;
    c().insert(PaymentAllocationsTable::instance(), row);
  }
  // Takes money back from the payment as a whole, as a refund or a correction. It leaves the
  // allocations alone, unlike reverseAllocation, which takes back part of one of them.
  void reversal(const QString& paymentId, const QString& kind, qint64 amount) {
    auto row = PaymentReversalsCompanion::insert(paymentId, kind, amount);
    c().insert(PaymentReversalsTable::instance(), row);
  }

  FinancePeriodReport march() {
    // The range ends on the last millisecond of 31 March, one before April begins, so both ends
    // belong to the month.
    auto report = repository->getPeriodReport(QDate(2026, 3, 1).startOfDay(),
                                              QDate(2026, 4, 1).startOfDay().addMSecs(-1), kNow);
    // ASSERT_TRUE can't be used in a function that returns a value, so a failed read is recorded
    // here and an empty report goes back to the caller.
    EXPECT_TRUE(report.has_value());
    return report.value_or(FinancePeriodReport{});
  }

  // The repository is handed a plain pointer to this service. Members are destroyed in reverse
  // order, so declaring the service first keeps it alive until the repository is gone.
  std::unique_ptr<ExchangeRateService> rates;
  std::unique_ptr<FinanceReadRepositoryImpl> repository;
};

TEST_F(FinanceReadRepositoryImplTest, BalanceKeepsLegacyApartAndCountsCreditOfLedgerPaymentsOnly) {
  due({.id = "d1", .amount = 400});
  // An additional due isn't part of the tuition balance: totalDue stays 400 and there is one
  // balance line.
  due({.id = "extra", .amount = 100, .mode = "monthly", .sourceType = "additional_due", .category = "other"});
  payment({.id = "legacy", .amount = 300, .ledger = false});
  // Credit is 600 - 400 - 100 - 50 = 50. The legacy 300 is listed separately, and the deleted
  // payment adds neither credit nor a further 100 to what d1 has been paid.
  payment({.id = "p1", .amount = 600});
  allocate("a1", "p1", "d1", 400);
  allocate("a2", "p1", "extra", 100);  // not tuition, still spent
  reversal("p1", "refund", 50);
  payment({.id = "gone", .amount = 100, .deleted = true});
  allocate("a3", "gone", "d1", 100);

  const auto balance = repository->getStudentBalance("s1");
  ASSERT_TRUE(balance.has_value());
  EXPECT_EQ(balance->legacyUnallocated, 300);
  EXPECT_EQ(balance->credit, 50);
  EXPECT_EQ(balance->totalDue, 400);
  EXPECT_EQ(balance->totalPaid, 400);
  ASSERT_EQ(balance->balances.size(), 1u);
  EXPECT_EQ(balance->creditByCurrency, (std::map<QString, qint64>{{"EGP", 50}}));
  EXPECT_EQ(balance->legacyByCurrency, (std::map<QString, qint64>{{"EGP", 300}}));
  // The map holds an entry just for payments with a reversal, so callers must treat a missing id
  // as 0.
  EXPECT_EQ(repository->getReversedAmountsForPayments({"p1", "legacy"}).value(), (QHash<QString, qint64>{{"p1", 50}}));
  EXPECT_TRUE(repository->getReversedAmountsForPayments({"legacy"}).value().isEmpty());
}

TEST_F(FinanceReadRepositoryImplTest, BalanceCreditOfTwoCurrenciesStaysPerCurrency) {
  due({.id = "d1", .amount = 100});
  payment({.id = "egp", .amount = 150});
  allocate("a1", "egp", "d1", 100);
  // The rate of 49 plays no part here: the credit stays 20 USD and isn't turned into EGP.
  payment({.id = "usd", .amount = 20, .currency = "USD", .rate = 49.0});
  const auto balance = repository->getStudentBalance("s1");
  ASSERT_TRUE(balance.has_value());
  EXPECT_EQ(balance->creditByCurrency, (std::map<QString, qint64>{{"EGP", 50}, {"USD", 20}}));
}

TEST_F(FinanceReadRepositoryImplTest, StudentFinanceDropsOrKeepsEarlierArrearsAndEnsuresThisMonth) {
  due({.id = "feb", .amount = 100, .month = 2, .dueDate = onDay(2, 1)});
  due({.id = "mar", .amount = 100, .month = 3, .dueDate = onDay(3, 1)});
  // With neither a month nor a due date this due belongs to no period, so it appears in every view
  // below and adds nothing to the available periods.
  due({.id = "nomonth", .amount = 50, .month = std::nullopt, .mode = "per_session", .sourceType = "session"});
  BillingRepositoryImpl billingReads(c());
  QStringList ensured;
  GetStudentFinance useCase({.reads = repository.get(),
                             .billing = &billingReads,
                             .ensureGroupMonthlyDues =
                                 [&](int y, int m, const QString& s) {
                                   ensured << QStringLiteral("group %1/%2 %3").arg(m).arg(y).arg(s);
                                   throw std::runtime_error("ignored");
                                 },
                             .ensurePrivateMonthlyDues =
                                 [&](int y, int m, const QString& s) {
                                   ensured << QStringLiteral("private %1/%2 %3").arg(m).arg(y).arg(s);
                                 },
                             .clock = [] { return kNow; }});
  // The ids are sorted because the test is about which dues are kept, not about their order.
  const auto idsOf = [](const StudentFinanceSnapshot& s) {
    QStringList ids;
    for (const auto& d : s.obligations) ids << d.id;
    ids.sort();
    return ids;
  };
  // Periods are expected newest first, and they are the same in every case: narrowing the view to
  // a month doesn't shorten the list to choose from.
  const std::vector<FinancePeriod> periods{{2026, 3}, {2026, 2}};
  struct Case {
    GetStudentFinance::Options options;
    QStringList expected;
  };
  // Viewing March drops February's unpaid due unless arrears are asked for. The last case looks at
  // February with allMonths set and still gets all three dues.
  const Case cases[] = {
      {{.referenceDate = onDay(3, 10)}, {"mar", "nomonth"}},
      {{.referenceDate = onDay(3, 10), .includeUnpaidArrears = true}, {"feb", "mar", "nomonth"}},
      {{.referenceDate = onDay(2, 10), .allMonths = true}, {"feb", "mar", "nomonth"}},
  };
  for (const auto& k : cases) {
    const auto snapshot = useCase.call("s1", k.options);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(idsOf(*snapshot), k.expected);
    EXPECT_EQ(snapshot->availablePeriods, periods);
  }
  // This month every time, whatever month was viewed; a failing step is no failure.
  EXPECT_EQ(ensured.count(QStringLiteral("group 3/2026 s1")), 3);
  EXPECT_EQ(ensured.count(QStringLiteral("private 3/2026 s1")), 3);
}

TEST_F(FinanceReadRepositoryImplTest, CreditLedgerTracesPaymentsAndNarrowsToOneCurrency) {
  due({.id = "d1", .amount = 300});
  due({.id = "dgone", .amount = 100, .deleted = true});
  due({.id = "u1", .amount = 10, .currency = "USD"});
  payment({.id = "p500", .amount = 500, .paidAt = onDay(3, 2)});
  // Of the 300 allocated, 100 is reversed, so 200 counts. The refund of 50 comes off the payment
  // itself, which leaves 500 - 200 - 50 = 250.
  allocate("a1", "p500", "d1", 300);
  reverseAllocation("a1", 100, "ar1");
  reversal("p500", "refund", 50);
  payment({.id = "pgone", .amount = 100, .paidAt = onDay(3, 3)});
  // Money allocated to a deleted due counts as unspent: the trace stays, marked deleted with an
  // effective amount of 0, and the full 100 remains as credit.
  allocate("a2", "pgone", "dgone", 100);
  payment({.id = "deleted", .amount = 70, .paidAt = onDay(3, 4), .deleted = true});
  payment({.id = "usd", .amount = 30, .currency = "USD", .paidAt = onDay(3, 1), .rate = 49.0});
  allocate("a3", "usd", "u1", 10, "USD");
  payment({.id = "legacy", .amount = 300, .ledger = false});
  payment({.id = "legacyUsd", .amount = 5, .currency = "USD", .ledger = false});

  const auto ledger = repository->getStudentCreditLedger("s1");
  ASSERT_TRUE(ledger.has_value());
  QStringList order;
  for (const auto& t : ledger->payments) order << t.id;
  // Newest first. The deleted payment is still listed, with nothing remaining, while legacy
  // payments aren't listed and appear in the legacy sums.
  EXPECT_EQ(order, (QStringList{"deleted", "pgone", "p500", "usd"}));
  const CreditPaymentTrace& p500 = ledger->payments[2];
  EXPECT_EQ(p500.allocatedAmount, 200);
  EXPECT_EQ(p500.reversedAmount, 50);
  EXPECT_EQ(p500.remainingAmount(), 250);
  EXPECT_EQ(p500.allocations.at(0).effectiveAmount(), 200);
  const CreditAllocationTrace& onDeletedDue = ledger->payments[1].allocations.at(0);
  EXPECT_TRUE(onDeletedDue.isDeleted);
  EXPECT_EQ(onDeletedDue.effectiveAmount(), 0);
  EXPECT_EQ(ledger->payments[1].remainingAmount(), 100);
  EXPECT_EQ(ledger->payments[0].remainingAmount(), 0);
  EXPECT_EQ(ledger->legacyByCurrency, (std::map<QString, qint64>{{"EGP", 300}, {"USD", 5}}));
  // Two currencies: no single sum of money, the figures stand per currency.
  EXPECT_EQ(ledger->currency, std::nullopt);
  // Paid is 500 + 100 and leaves out the deleted 70. From that, 600 - 200 - 50 = 350 remains.
  EXPECT_EQ(ledger->totalsByCurrency.at("EGP"),
            (CreditCurrencyTotals{.paid = 600, .allocated = 200, .reversed = 50, .remainingCredit = 350, .legacy = 300}));
  EXPECT_EQ(ledger->totalsByCurrency.at("USD"),
            (CreditCurrencyTotals{.paid = 30, .allocated = 10, .reversed = 0, .remainingCredit = 20, .legacy = 5}));

  // Narrowing to one currency filters the payments and fills the single totals, which the mixed
  // ledger can't give.
  const StudentCreditLedger usd = ledger->forCurrency("USD");
  ASSERT_EQ(usd.payments.size(), 1u);
  EXPECT_EQ(usd.payments[0].id, "usd");
  EXPECT_EQ(usd.totalPaid, 30);
  EXPECT_EQ(usd.remainingCredit, 20);
  EXPECT_EQ(usd.legacyUnallocated, 5);
  EXPECT_EQ(usd.legacyByCurrency, (std::map<QString, qint64>{{"USD", 5}}));
  EXPECT_EQ(usd.currency, std::optional<QString>("USD"));
  const StudentCreditLedger egp = ledger->forCurrency("EGP");
  // The three EGP payments include the deleted one; the two contributing ones are those with money
  // left, p500 and pgone.
  EXPECT_EQ(egp.payments.size(), 3u);
  EXPECT_EQ(egp.remainingCredit, 350);
  EXPECT_EQ(egp.contributingPayments().size(), 2u);
}

TEST_F(FinanceReadRepositoryImplTest, CreditAuditClassifiesByAllocationAndAge) {
  // s1: paid 7 days ago, s2: 8 days, s3: 31 days, s4: money allocated.
  payment({.id = "p7", .student = "s1", .amount = 100, .paidAt = kNow.addDays(-7)});
  payment({.id = "p8", .student = "s2", .amount = 100, .paidAt = kNow.addDays(-8)});
  payment({.id = "p31", .student = "s3", .amount = 100, .paidAt = kNow.addDays(-31)});
  due({.id = "d4", .student = "s4", .amount = 300});
  payment({.id = "q1", .student = "s4", .amount = 100, .paidAt = kNow.addDays(-40)});
  payment({.id = "q2", .student = "s4", .amount = 100, .paidAt = kNow.addDays(-39)});
  payment({.id = "q3", .student = "s4", .amount = 200, .paidAt = kNow.addDays(-38)});
  // Student s4 pays 400 against a due of 300, so 100 of q3 is left over. Because money was
  // allocated this is a legitimate overpayment, although the payments are older than 31 days, and
  // q3 is the one payment named.
  allocate("b1", "q1", "d4", 100);
  allocate("b2", "q2", "d4", 100);
  allocate("b3", "q3", "d4", 100);

  const auto audit = repository->getCreditAudit();
  ASSERT_TRUE(audit.has_value());
  std::map<QString, std::pair<CreditClassification, QStringList>> byStudent;
  for (const auto& row : *audit) byStudent[row.studentId] = {row.classification, row.contributingPaymentIds};
  EXPECT_EQ(byStudent.at("s1").first, CreditClassification::advancePayment);
  EXPECT_EQ(byStudent.at("s2").first, CreditClassification::incorrectPaymentEntry);
  EXPECT_EQ(byStudent.at("s3").first, CreditClassification::unallocatedHistoricalPayment);
  EXPECT_EQ(byStudent.at("s4").first, CreditClassification::legitimateOverpayment);
  EXPECT_EQ(byStudent.at("s4").second, QStringList{"q3"});

  const auto credit = repository->getStudentsWithAvailableCredit();
  ASSERT_TRUE(credit.has_value());
  QStringList order;
  for (const auto& s : *credit) order << s.studentId + ":" + QString::number(s.availableCredit);
  // Equal credits by name ignoring case: Ali, Badr, carim, Dina.
  EXPECT_EQ(order, (QStringList{"s1:100", "s2:100", "s3:100", "s4:100"}));
  // This count covers all three of s4's payments, the used-up ones included, while the audit above
  // names only q3.
  EXPECT_EQ(credit->back().contributingPaymentCount, 3);
}

TEST_F(FinanceReadRepositoryImplTest, CreditAuditWithoutLedgerPaymentsIsEmpty) {
  // Legacy money isn't credit, so a student with nothing else has no audit row.
  payment({.id = "legacy", .amount = 300, .ledger = false});
  EXPECT_TRUE(repository->getCreditAudit().value().empty());
}

TEST_F(FinanceReadRepositoryImplTest, GroupFinanceStatusesAndCurrencyOrder) {
  // s1: March paid, February open -> overdue. s2: March half paid -> pending.
  // s3: no due, money left -> credit. s4: exempt March due -> exempt.
  due({.id = "s1mar", .student = "s1", .amount = 100, .month = 3});
  due({.id = "s1feb", .student = "s1", .amount = 80, .month = 2});
  due({.id = "s2mar", .student = "s2", .amount = 100, .month = 3, .dueDate = onDay(3, 1)});
  // The exempt due has an adjusted amount of 0, so totalDue is the 100 of s1 plus the 100 of s2.
  due({.id = "s4mar", .student = "s4", .amount = 100, .month = 3, .exempt = true});
  due({.id = "s2usdjan", .student = "s2", .amount = 10, .currency = "USD", .month = 1});
  // An additional due in the same group and month; if it counted, totalDue would be 300.
  due({.id = "other", .student = "s1", .amount = 100, .month = 3, .sourceType = "additional_due",
       .category = "other"});
  payment({.id = "p1", .student = "s1", .amount = 100, .group = std::nullopt});
  allocate("a1", "p1", "s1mar", 100);
  payment({.id = "p2", .student = "s2", .amount = 50});
  allocate("a2", "p2", "s2mar", 50);
  payment({.id = "p3", .student = "s3", .amount = 40});
  payment({.id = "sar", .student = "s3", .amount = 7, .currency = "SAR"});
  // If this deleted payment counted, s2's March due would be settled instead of half paid.
  payment({.id = "gone", .student = "s2", .amount = 50, .deleted = true});
  allocate("a3", "gone", "s2mar", 50);

  const auto finance = repository->getGroupFinance("g1", 3, 2026);
  ASSERT_TRUE(finance.has_value());
  QStringList currencies;
  for (const auto& s : *finance) currencies << s.currency;
  // SAR is known from a payment alone and comes after the currencies that have dues, so the list
  // isn't alphabetical.
  EXPECT_EQ(currencies, (QStringList{"EGP", "USD", "SAR"}));
  const GroupFinanceSnapshot& egp = finance->at(0);
  std::map<QString, PaymentStatus> statuses;
  for (const auto& line : egp.students) statuses[line.studentId] = line.status;
  EXPECT_EQ(statuses, (std::map<QString, PaymentStatus>{{"s1", PaymentStatus::overdue},
                                                         {"s2", PaymentStatus::pending},
                                                         {"s3", PaymentStatus::credit},
                                                         {"s4", PaymentStatus::exempt}}));
  // Paid is 100 + 50, which leaves 50 of March open. February's unpaid 80 stands apart as
  // previousArrears and isn't part of totalOutstanding, although it is what makes s1 overdue.
  EXPECT_EQ(egp.totalDue, 200);
  EXPECT_EQ(egp.totalPaid, 150);
  EXPECT_EQ(egp.totalOutstanding, 50);
  EXPECT_EQ(egp.totalCredit, 40);
  EXPECT_EQ(egp.previousArrears, 80);
  EXPECT_EQ(egp.students.front().previousObligationIds, QStringList{"s1feb"});
  QStringList transactions;
  for (const auto& t : egp.transactions) transactions << t.paymentId;
  // p1 has no group of its own but paid this group's due.
  EXPECT_EQ(transactions, (QStringList{"p1", "p2", "p3"}));
  // The USD snapshot consists of s2's unpaid January due; seen from March, an earlier month makes
  // it overdue without a due date.
  EXPECT_EQ(finance->at(1).students.at(0).status, PaymentStatus::overdue);
  EXPECT_TRUE(repository->getGroupFinance("g2", 3, 2026).value().empty());
}

TEST_F(FinanceReadRepositoryImplTest, PeriodReportConvertsToBaseAndKeepsRatelessCurrenciesApart) {
  // USD can be converted. GBP has neither a stored row nor a built-in rate, so its dues have to
  // end up in unconvertedByCurrency.
  c().dao<ExchangeRatesDao>().upsertRate("USD", "EGP", 49.0);
  due({.id = "usd", .student = "s1", .amount = 100, .currency = "USD", .month = 3});
  due({.id = "gbp", .student = "s1", .amount = 30, .currency = "GBP", .month = 3});
  due({.id = "gbpfeb", .student = "s1", .amount = 20, .currency = "GBP", .month = 2});
  // A payment made in March for February: cash, not collected.
  due({.id = "feb", .student = "s2", .amount = 200, .month = 2, .dueDate = onDay(2, 1)});
  payment({.id = "late", .student = "s2", .amount = 150, .paidAt = onDay(3, 3)});
  allocate("a1", "late", "feb", 150);
  // A payment made in February for March: collected, not cash.
  due({.id = "mar", .student = "s2", .amount = 100, .month = 3});
  payment({.id = "early", .student = "s2", .amount = 100, .paidAt = onDay(2, 20)});
  allocate("a2", "early", "mar", 100);
  // Credit at the payment's own rate (48), not today's 49.
  payment({.id = "usdpay", .student = "s1", .amount = 60, .currency = "USD", .paidAt = onDay(3, 6), .rate = 48.0});
  allocate("a3", "usdpay", "usd", 40, "USD");
  reversal("usdpay", "refund", 5);
  reversal("usdpay", "correction", 5);

  const FinancePeriodReport report = march();
  EXPECT_EQ(report.baseCurrency, "EGP");
  std::map<QString, qint64> rowAmounts;
  for (const auto& row : report.rows) rowAmounts[row.currency] += row.amount;
  EXPECT_EQ(rowAmounts, (std::map<QString, qint64>{{"EGP", 100}, {"GBP", 30}, {"USD", 100}}));
  // Dues are converted at the stored rate: 100 USD at 49 plus the 100 EGP due for March.
  // February's dues aren't expected in March.
  EXPECT_EQ(report.expectedTotal, 4900 + 100);
  // Collected follows the month of the due, not the day of payment, so the payment from February
  // counts: 40 USD at 49 is 1960, plus 100.
  EXPECT_EQ(report.collectedTotal, 40 * 49 + 100);
  EXPECT_EQ(report.outstandingTotal, 60 * 49);
  // Cash follows the day of payment and uses the payment's own rate: 150 plus 60 USD at 48, which
  // is 2880. The payment made in February is left out.
  EXPECT_EQ(report.cash.total, 150 + 60 * 48);
  EXPECT_EQ(report.cash.byStudent.at("s2"), 150);
  // February lacks 200 - 150 = 50. The 20 GBP of February has no rate and is reported beside it.
  EXPECT_EQ(report.previousArrears, 50);
  EXPECT_EQ(report.previousArrearsByStudent, (std::map<QString, qint64>{{"s2", 50}}));
  // Of 60 USD, 40 is allocated, 5 refunded and 5 corrected. The 10 left at 48 make 480, and each
  // reversal of 5 makes 240.
  EXPECT_EQ(report.creditTotal, 10 * 48);
  EXPECT_EQ(report.creditByStudent, (std::map<QString, qint64>{{"s1", 480}}));
  EXPECT_EQ(report.refundTotal, 240);
  EXPECT_EQ(report.correctionTotal, 240);
  // No stored or built-in rate: never counted at 1.0, reported beside.
  EXPECT_EQ(report.unconvertedByCurrency,
            (std::map<QString, FinanceUnconvertedTotals>{
                {"GBP", {.expected = 30, .collected = 0, .outstanding = 30, .previousArrears = 20}}}));

  // The indicator is the month report's figures of that student.
  GetCurrentStudentFinanceIndicator current(*repository, [] { return kNow; });
  const auto s1 = current.call("s1");
  ASSERT_TRUE(s1.has_value() && s1->has_value());
  EXPECT_EQ((*s1)->amount, 4900);
  EXPECT_EQ((*s1)->paid, 40 * 49);
  EXPECT_EQ((*s1)->remaining, 60 * 49);
  EXPECT_EQ((*s1)->credit, report.creditByStudent.at("s1"));
  EXPECT_EQ((*s1)->unconvertedCurrencies, QStringList{"GBP"});
  EXPECT_EQ((*s1)->totalsByCurrency.at("GBP"), (CurrencyTotals{.due = 30, .paid = 0, .remaining = 30}));
  // Added up over the students, the indicators must match the report, so the two can't drift
  // apart. Student s3 has no dues and still gets an entry with zeros; an empty list of ids gives
  // an empty map.
  const auto all = repository->getStudentIndicators(3, {"s1", "s2", "s3"}, 2026, kNow);
  ASSERT_TRUE(all.has_value());
  qint64 amount = 0, paid = 0, remaining = 0, credit = 0;
  for (const auto& [id, f] : *all) {
    amount += f.amount;
    paid += f.paid;
    remaining += f.remaining;
    credit += f.credit;
  }
  EXPECT_EQ(amount, report.expectedTotal);
  EXPECT_EQ(paid, report.collectedTotal);
  EXPECT_EQ(remaining, report.outstandingTotal);
  EXPECT_EQ(credit, report.creditTotal);
  EXPECT_EQ(all->at("s1"), **s1);
  EXPECT_EQ(all->at("s3").amount, 0);
  EXPECT_TRUE(repository->getStudentIndicators(3, {}, 2026).value().empty());
}

TEST_F(FinanceReadRepositoryImplTest, PeriodReportRowsAndRangeRules) {
  // Two dues of one key: one paid, one unpaid past due -> one overdue row.
  due({.id = "a", .amount = 100, .month = 3, .dueDate = onDay(3, 2)});
  due({.id = "b", .amount = 100, .month = 3, .dueDate = onDay(3, 3)});
  // The allocation of a legacy payment settles due a, yet the payment isn't counted as cash, so
  // the row shows 100 paid while cash.total is 0.
  payment({.id = "p", .amount = 100, .ledger = false});
  allocate("x", "p", "a", 100);
  // By due date, by creation, and a target month winning over an April due date.
  due({.id = "lesson", .student = "s2", .amount = 30, .month = std::nullopt, .dueDate = onDay(3, 20),
       .mode = "per_session", .sourceType = "session"});
  due({.id = "created", .student = "s3", .amount = 20, .month = std::nullopt, .mode = "per_session",
       .sourceType = "session", .createdAt = onDay(3, 4)});
  due({.id = "target", .student = "s4", .amount = 10, .month = 3, .dueDate = onDay(4, 2)});
  due({.id = "april", .student = "s4", .amount = 999, .month = 4});
  // An older spelling of tuition counts; an additional due never does.
  due({.id = "older", .student = "s3", .amount = 5, .month = 3, .category = "monthly_fee"});
  due({.id = "extra", .student = "s4", .amount = 70, .month = 3, .sourceType = "additional_due", .category = "other"});

  const FinancePeriodReport report = march();
  // Six dues count and give four rows: a and b merge, and so do s3's created and older, although
  // their billing modes differ.
  ASSERT_EQ(report.rows.size(), 4u);
  EXPECT_EQ(report.rows[0].amount, 200);
  EXPECT_EQ(report.rows[0].paid, 100);  // a legacy payment's allocation still pays
  EXPECT_EQ(report.rows[0].status, PaymentStatus::overdue);
  EXPECT_EQ(report.overdueCount(), 1);
  // 200 + 30 + 20 + 10 + 5. April's 999 and the additional 70 are left out.
  EXPECT_EQ(report.expectedTotal, 265);
  EXPECT_EQ(report.cash.total, 0);

  c().execute("DELETE FROM payment_allocations");
  c().execute("DELETE FROM payments");
  c().execute("DELETE FROM billing_obligations");
  // Without a teacher there is no currency to read, and the report falls back to EGP. Apart from
  // its range it must equal a default report, so none of its maps may hold leftover entries.
  c().execute("DELETE FROM teachers");
  const FinancePeriodReport empty = march();
  EXPECT_EQ(empty.baseCurrency, "EGP");
  EXPECT_EQ(empty, (FinancePeriodReport{.from = empty.from, .to = empty.to}));
}

TEST_F(FinanceReadRepositoryImplTest, WorkspaceMonthAndOverdueStudents) {
  due({.id = "partial", .student = "s1", .amount = 100, .month = 3, .dueDate = onDay(3, 1)});
  due({.id = "unpaid", .student = "s2", .amount = 100, .month = 3, .dueDate = onDay(3, 1)});
  due({.id = "nodate", .student = "s3", .amount = 100, .month = 3});
  due({.id = "paid", .student = "s4", .amount = 100, .month = 3, .dueDate = onDay(3, 1)});
  due({.id = "janpaid", .student = "s2", .amount = 50, .month = 1, .dueDate = onDay(1, 5)});
  due({.id = "usd", .student = "s2", .amount = 10, .currency = "USD", .month = 2, .dueDate = onDay(2, 5)});
  payment({.id = "p1", .student = "s1", .amount = 40});
  allocate("a1", "p1", "partial", 40);
  // Of this 150, 100 is allocated, which leaves the one credit expected below. p2 is used up, the
  // refunded payment has 30 - 30 = 0 left, and legacy money is no credit.
  payment({.id = "p4", .student = "s4", .amount = 150});
  allocate("a4", "p4", "paid", 100);
  payment({.id = "p2", .student = "s2", .amount = 50});
  allocate("a2", "p2", "janpaid", 50);
  payment({.id = "refunded", .student = "s3", .amount = 30});
  reversal("refunded", "refund", 30);
  payment({.id = "legacy", .student = "s3", .amount = 30, .ledger = false});

  const auto workspace = repository->getWorkspace(3, 2026);
  ASSERT_TRUE(workspace.has_value());
  QStringList outstanding, overdue, credits;
  for (const auto& w : workspace->outstanding) outstanding << w.obligation.id + ":" + QString::number(int(w.balance.status));
  for (const auto& w : workspace->overdue) overdue << w.obligation.id;
  for (const auto& w : workspace->credits) credits << w.paymentId + ":" + QString::number(w.credit);
  // The partly paid due is outstanding but isn't listed as overdue, although its date has passed.
  // The paid due is gone, and the USD due of February doesn't belong to this month.
  EXPECT_EQ(outstanding, (QStringList{"partial:" + QString::number(int(PaymentStatus::partial)),
                                      "unpaid:" + QString::number(int(PaymentStatus::overdue)),
                                      "nodate:" + QString::number(int(PaymentStatus::pending))}));
  EXPECT_EQ(overdue, QStringList{"unpaid"});
  EXPECT_EQ(credits, QStringList{"p4:50"});

  const auto late = repository->getOverdueStudents(onDay(3, 1));  // a due date equal to asOf is not overdue
  ASSERT_TRUE(late.has_value());
  QStringList lines;
  for (const auto& o : *late) lines << QStringLiteral("%1 %2 %3 %4").arg(o.studentId, QString::number(o.amount), o.currency, o.oldestDueDate.date().toString(Qt::ISODate));
  // Three March dues fall on exactly this instant and don't count yet. January's EGP due is
  // settled, which leaves the USD due of February.
  EXPECT_EQ(lines, (QStringList{"s2 10 USD 2026-02-05"}));
  const auto later = repository->getOverdueStudents(onDay(3, 2)).value();
  QStringList laterLines;
  for (const auto& o : later) laterLines << o.studentId + " " + o.currency + " " + o.oldestDueDate.date().toString(Qt::ISODate);
  // A day later s2 owes the March due, yet the oldest date shown is that of the settled January
  // due: settled dues still give the group its date.
  EXPECT_TRUE(laterLines.contains("s2 EGP 2026-01-05"));
  EXPECT_TRUE(laterLines.contains("s1 EGP 2026-03-01"));
  EXPECT_FALSE(laterLines.contains("s4 EGP 2026-03-01"));
}

TEST_F(FinanceReadRepositoryImplTest, PaymentHistoryListsEveryPaymentWithTotalsPerCurrency) {
  due({.id = "mon", .amount = 500, .month = 3});
  due({.id = "extra", .amount = 100, .mode = "monthly", .sourceType = "additional_due", .category = "other"});
  due({.id = "usd", .amount = 40, .currency = "USD", .month = 3});
  due({.id = "gone", .amount = 100, .deleted = true});
  payment({.id = "p600", .amount = 600, .paidAt = onDay(3, 5)});
  // 500 less the 200 reversed leaves 300 in effect. With the refund of 100, the payment keeps 600
  // - 300 - 100 = 200 as credit.
  allocate("a1", "p600", "mon", 500);
  reverseAllocation("a1", 200, "ar1");
  reversal("p600", "refund", 100);
  payment({.id = "both", .amount = 150, .paidAt = onDay(3, 6)});
  allocate("a2", "both", "mon", 50);
  allocate("a3", "both", "extra", 100);
  payment({.id = "ongone", .amount = 100, .paidAt = onDay(3, 7)});
  // The due is deleted, so the allocation is listed as deleted and the full 100 stays credit.
  allocate("a4", "ongone", "gone", 100);
  payment({.id = "legacy", .amount = 300, .paidAt = onDay(3, 1), .ledger = false});
  payment({.id = "deleted", .amount = 70, .paidAt = onDay(3, 8), .deleted = true});

  const auto history = repository->getStudentPaymentHistory("s1");
  ASSERT_TRUE(history.has_value());
  QStringList order;
  for (const auto& e : history->entries) order << e.id;
  EXPECT_EQ(order, (QStringList{"deleted", "ongone", "both", "p600", "legacy"}));
  const auto& p600 = history->entries[3];
  EXPECT_EQ(p600.allocations.at(0).effectiveAmount(), 300);
  EXPECT_EQ(p600.reversedAmount, 100);
  EXPECT_EQ(p600.credit, 200);
  // This looks at the due across payments: 300 from p600 and 50 from both make 350, which leaves
  // 150 of the 500.
  EXPECT_EQ(p600.allocations.at(0).allocatedOnObligation, 350);
  EXPECT_EQ(p600.allocations.at(0).remainingOnObligation(), 150);
  EXPECT_TRUE(history->entries[1].allocations.at(0).isDeleted);
  EXPECT_EQ(history->entries[1].credit, 100);
  EXPECT_TRUE(history->entries[4].isLegacy);
  EXPECT_EQ(history->entries[4].credit, 0);
  EXPECT_EQ(history->entries[0].credit, 0);
  const auto& both = history->entries[2];
  // A payment fits a filter if one of its allocations does, so this one shows up under two of
  // them. The legacy payment has no allocation and isn't monthly.
  EXPECT_TRUE(both.matches(StudentPaymentHistoryFilter::monthly));
  EXPECT_TRUE(both.matches(StudentPaymentHistoryFilter::additional));
  EXPECT_FALSE(both.matches(StudentPaymentHistoryFilter::sessions));
  EXPECT_FALSE(history->entries[4].matches(StudentPaymentHistoryFilter::monthly));
  // Paid is 600 + 150 + 100 + 300: legacy money counts here, the deleted 70 doesn't. Credit is the
  // 200 of p600 plus the 100 on the deleted due.
  EXPECT_EQ(history->totalsFor("EGP"), (StudentPaymentHistoryTotals{.paid = 1150, .remaining = 150, .credit = 300}));
  // A currency with dues but no payment still has totals, and one that doesn't occur gives zeros.
  EXPECT_EQ(history->totalsFor("USD"), (StudentPaymentHistoryTotals{.paid = 0, .remaining = 40, .credit = 0}));
  EXPECT_EQ(history->totalsFor("SAR"), StudentPaymentHistoryTotals{});
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

/// The overdue balances as they were computed before the sums moved into
/// the database: every overdue due and its paid amount loaded, then grouped
/// here in reading order.
std::vector<OverdueStudentBalance> overdueStudentsByLoadingTheLedger(BillingDao& billing, const QDateTime& asOf) {
  std::vector<BillingObligationRow> dues;
  // Rows are filtered through their domain form, so the spellings stored in the table are folded
  // before the pairing is judged.
  for (BillingObligationRow& row : billing.getOverdueObligations(asOf))
    if (CurrentLessonObligationPolicy::includes(BillingObligationRowMapper::toDomain(row))) dues.push_back(row);
  QStringList ids;
  for (const auto& row : dues) ids << row.id;
  // Paid amounts are read once for all the dues; a due without an entry counts as unpaid through
  // the default of 0 below.
  const LedgerAmounts paid = billing.allocatedAmountsForObligations(ids);
  std::vector<OverdueStudentBalance> groups;
  for (const auto& row : dues) {
    // Groups are searched in a list and new ones are appended, which keeps the order in which they
    // were first seen. The tests compare that order, so a sorted map would not do.
    auto it = std::ranges::find_if(groups, [&](const OverdueStudentBalance& g) {
      return g.studentId == row.studentId && g.currency == row.currency;
    });
    if (it == groups.end()) it = groups.insert(groups.end(), {row.studentId, 0, row.currency, *row.dueDate});
    // What is left is taken per due and doesn't go below zero, so a due that was paid too much
    // doesn't reduce another due in its group.
    it->amount += BillingEngine::remainingFor(row.adjustedAmount, paid.value(row.id, 0));
    it->oldestDueDate = std::min(it->oldestDueDate, *row.dueDate);
  }
  // Settled groups are removed after the loop, not skipped inside it, because a settled due may
  // still give its group the oldest date.
  std::erase_if(groups, [](const OverdueStudentBalance& g) { return g.amount <= 0; });
  return groups;
}

TEST_F(FinanceReadRepositoryImplTest, OverdueStudentsSummedInTheDatabaseMatchTheLoadedLedger) {
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s5', '1', 'Emad'), ('gone', '1', 'Old')");
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 'gone'");
  // s1: a partial payment, a payment reversed in part, a due over-allocated.
  due({.id = "s1-feb", .student = "s1", .amount = 300, .month = 2, .dueDate = onDay(2, 1)});
  due({.id = "s1-jan", .student = "s1", .amount = 300, .month = 1, .dueDate = onDay(1, 1)});
  due({.id = "s1-over", .student = "s1", .amount = 100, .month = 3, .dueDate = onDay(3, 1)});
  payment({.id = "s1-p", .student = "s1", .amount = 900});
  allocate("s1-a1", "s1-p", "s1-feb", 120);
  allocate("s1-a2", "s1-p", "s1-jan", 300);
  reverseAllocation("s1-a2", 100, "s1-r");
  // For s1, 300 - 120 = 180 and 300 - (300 - 100) = 100 are left. This due got 250 for its 100 and
  // leaves 0, not -150, so the total is 280.
  allocate("s1-a3", "s1-p", "s1-over", 250);
  // s2: three currencies, one without a period, plus a refunded
  // payment whose allocation still stands, and a deleted payment's.
  due({.id = "s2-usd", .student = "s2", .amount = 40, .currency = "USD", .month = 1, .dueDate = onDay(1, 9)});
  due({.id = "s2-egp", .student = "s2", .amount = 40, .month = 2, .dueDate = onDay(1, 3)});
  due({.id = "s2-eur", .student = "s2", .amount = 40, .currency = "EUR", .month = std::nullopt,
       .dueDate = onDay(2, 20)});
  payment({.id = "s2-refunded", .student = "s2", .amount = 40});
  allocate("s2-a1", "s2-refunded", "s2-egp", 15);
  // Refunding the payment leaves its allocation standing, so s2 owes 40 - 15 = 25 in EGP. The
  // deleted payment below pays nothing, and the 40 USD stay open.
  reversal("s2-refunded", "refund", 25);
  payment({.id = "s2-gone", .student = "s2", .amount = 40, .currency = "USD", .deleted = true});
  allocate("s2-a2", "s2-gone", "s2-usd", 40, "USD");
  // s3: paid in full with credit left, one due not yet due, one due today.
  due({.id = "s3-paid", .student = "s3", .amount = 100, .month = 1, .dueDate = onDay(1, 2)});
  due({.id = "s3-later", .student = "s3", .amount = 100, .month = 4, .dueDate = onDay(4, 1)});
  due({.id = "s3-today", .student = "s3", .amount = 100, .month = 3, .dueDate = kNow});
  payment({.id = "s3-p", .student = "s3", .amount = 500});
  allocate("s3-a", "s3-p", "s3-paid", 100);
  // s4: kinds that count under other spellings, and ones that do not.
  due({.id = "s4-sub", .student = "s4", .amount = 70, .month = 1, .dueDate = onDay(1, 4), .category = "subscription"});
  due({.id = "s4-cycle", .student = "s4", .amount = 70, .month = 1, .dueDate = onDay(1, 5),
       .mode = "specific_sessions", .sourceType = "cycle"});
  // "private_lessons" is no known mode and reads as perSession, which pairs with a session source,
  // so this due counts. With the subscription and the cycle it makes s4's 210.
  due({.id = "s4-session", .student = "s4", .amount = 70, .month = 1, .dueDate = onDay(1, 6),
       .mode = "private_lessons", .sourceType = "session"});
  due({.id = "s4-package", .student = "s4", .amount = 70, .month = 1, .dueDate = onDay(1, 7), .mode = "package",
       .sourceType = "package"});
  due({.id = "s4-other", .student = "s4", .amount = 70, .month = 1, .dueDate = onDay(1, 8),
       .sourceType = "additional_due", .category = "other"});
  // A due stored without a billing mode.
  due({.id = "s4-no-mode", .student = "s4", .amount = 30, .month = 1, .dueDate = onDay(1, 9), .mode = std::nullopt});
  // s5: the same total as s1's so their order rests on the read; and dues
  // that never count (exempt, deleted, of a deleted student).
  due({.id = "s5-a", .student = "s5", .amount = 280, .month = 2, .dueDate = onDay(2, 1)});
  due({.id = "s5-exempt", .student = "s5", .amount = 90, .month = 1, .dueDate = onDay(1, 1), .exempt = true});
  due({.id = "s5-deleted", .student = "s5", .amount = 90, .month = 1, .dueDate = onDay(1, 1), .deleted = true});
  due({.id = "gone-due", .student = "gone", .amount = 90, .month = 1, .dueDate = onDay(1, 1)});

  BillingDao& billing = c().dao<BillingDao>();
  // Besides kNow, the instants are one that equals the due date of s4-cycle, one later than every
  // due date, and one equal to the earliest due date, where nothing is overdue yet.
  for (const QDateTime& asOf : {kNow, onDay(1, 5), onDay(5, 1), onDay(1, 1)}) {
    const auto read = repository->getOverdueStudents(asOf);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, overdueStudentsByLoadingTheLedger(billing, asOf)) << asOf.toString(Qt::ISODate).toStdString();
  }
  const auto now = repository->getOverdueStudents(kNow).value();
  QStringList lines;
  for (const auto& o : now)
    lines << QStringLiteral("%1 %2 %3 %4").arg(o.studentId, QString::number(o.amount), o.currency,
                                              o.oldestDueDate.date().toString(Qt::ISODate));
  // The list is written out as well, since two computations could agree on a wrong answer. For s2,
  // USD comes before EGP although the EGP due is older: currencies aren't sorted by oldest date.
  EXPECT_EQ(lines, (QStringList{"s1 280 EGP 2026-01-01", "s2 40 USD 2026-01-09", "s2 25 EGP 2026-01-03",
                                "s2 40 EUR 2026-02-20", "s4 210 EGP 2026-01-04", "s5 280 EGP 2026-02-01"}));
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

// Only the unsettled dues say who owes; the settled ones still give the
// oldest date and the order of a student's currencies, as the loaded ledger
// does, and stay out once the last unsettled due is paid.
TEST_F(FinanceReadRepositoryImplTest, OverdueStudentsKeepTheirSettledDuesDateAndOrder) {
  // Each currency has a settled due in January and an open one in February. USD starts first and
  // its open due is the later one, so ignoring the settled dues would change both the dates and
  // the order.
  due({.id = "usd-paid", .student = "s1", .amount = 50, .currency = "USD", .month = 1, .dueDate = onDay(1, 2)});
  due({.id = "egp-paid", .student = "s1", .amount = 100, .month = 1, .dueDate = onDay(1, 3)});
  due({.id = "egp-open", .student = "s1", .amount = 100, .month = 2, .dueDate = onDay(2, 3)});
  due({.id = "usd-open", .student = "s1", .amount = 30, .currency = "USD", .month = 2, .dueDate = onDay(2, 4)});
  payment({.id = "p-egp", .student = "s1", .amount = 100});
  allocate("a-egp", "p-egp", "egp-paid", 100);
  payment({.id = "p-usd", .student = "s1", .amount = 50, .currency = "USD"});
  allocate("a-usd", "p-usd", "usd-paid", 50, "USD");

  BillingDao& billing = c().dao<BillingDao>();
  // The list is read anew at each call, so the same check works before and after the last payment.
  const auto lines = [&] {
    QStringList out;
    const auto read = repository->getOverdueStudents(kNow);
    EXPECT_TRUE(read.has_value());
    for (const auto& o : read.value_or(std::vector<OverdueStudentBalance>{}))
      out << QStringLiteral("%1 %2 %3 %4").arg(o.studentId, QString::number(o.amount), o.currency,
                                                o.oldestDueDate.date().toString(Qt::ISODate));
    return out;
  };
  EXPECT_EQ(lines(), (QStringList{"s1 30 USD 2026-01-02", "s1 100 EGP 2026-01-03"}));
  EXPECT_EQ(repository->getOverdueStudents(kNow).value(), overdueStudentsByLoadingTheLedger(billing, kNow));

  // This settles the last open USD due. The USD line then disappears altogether, although its dues
  // are still past their dates, and EGP is unchanged.
  payment({.id = "p-last", .student = "s1", .amount = 30, .currency = "USD"});
  allocate("a-last", "p-last", "usd-open", 30, "USD");
  EXPECT_EQ(lines(), QStringList{"s1 100 EGP 2026-01-03"});
  EXPECT_EQ(repository->getOverdueStudents(kNow).value(), overdueStudentsByLoadingTheLedger(billing, kNow));
}

}  // namespace
}  // namespace quorvi
