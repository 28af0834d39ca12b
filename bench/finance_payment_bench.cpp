// The payment road over an account of 100 students, each with 60 monthly
// dues and 80 payments recorded through the repository itself. Measured:
// recording one subscription payment through PaymentRepositoryImpl (checks,
// dues read, allocation, a stored rate to the base currency, the ledger
// write with its commit and the side effects), and the allocation resolver
// spreading one payment over 500 open per-lesson dues. Prints the medians
// against their targets (4 ms and 0.2 ms).
#include "core/database/app_database.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/services/finance_revision_service.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"
#include "features/finance/data/repositories/payment_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"
#include "features/finance/domain/services/payment_allocation_resolver.h"
#include "core/access/workspace_session_service.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>
#include <stdexcept>

namespace {

using namespace quorvi;

// The test run fills two students: the measured one's ledger is the same.
const int kFinanceStudents = quorvi::bench::sized(100, 2);
// The 60 months run from January 2021 to December 2025. The 80 payments settle the first 40, up to
// April 2024, and leave 20 dues of 500 open for each student.
constexpr int kFinanceMonths = 60;
constexpr int kFinancePayments = 80;
constexpr qint64 kFinanceMonthly = 500;

// Pads to three digits, so student 0 is "fs000".
QString financeStudentId(int s) { return QStringLiteral("fs%1").arg(s, 3, 10, QChar(u'0')); }
// Counts months from January 2021: 13 gives February 2022 and 58 gives November 2025.
QDate financeMonth(int m) { return QDate(2021, 1, 1).addMonths(m); }

// Builds a request aimed at one month's due through targetMonth and targetYear. The fill and the
// measured benchmark share it, so both send the same kind of payment.
RecordPaymentRequest subscriptionPayment(const QString& student, int month, qint64 amount) {
  RecordPaymentRequest r;
  r.studentId = student;
  r.amount = amount;
  r.currency = QStringLiteral("EGP");
  // Four days after the first is the 5th, one day before the due date that fillStudent sets.
  r.paidAt = financeMonth(month).startOfDay().addDays(4);
  r.method = QStringLiteral("cash");
  r.category = PaymentCategory::subscription;
  r.targetMonth = financeMonth(month).month();
  r.targetYear = financeMonth(month).year();
  return r;
}

/// The account, filled once through the repository for every benchmark.
class FinanceAccount {
public:
  // The first benchmark to call this pays for the fill. The call stands before its timed loop, so
  // the fill stays out of the result.
  static FinanceAccount& instance() {
    static FinanceAccount account;
    return account;
  }
  DatabaseConnection& db() { return app_->connection(); }
  PaymentRepositoryImpl& repository() { return *repository_; }

private:
  // The body can already use repository_, because the field initializers run before it. Currency
  // and rate must be stored before the first student is filled, since the payments of the fill
  // need them too.
  FinanceAccount() {
    (void)db().query("SELECT 1");
    // Base currency USD with a stored hand-set rate: every payment reads it.
    db().execute("UPDATE teachers SET currency = 'USD'");
    // At 0.02 the measured payment of 100 EGP comes to 2 USD.
    db().dao<ExchangeRatesDao>().storeManualRate(QStringLiteral("EGP"), QStringLiteral("USD"), 0.02);
    std::fprintf(stderr, "Filling the finance account...\n");
    for (int s = 0; s < kFinanceStudents; ++s) fillStudent(s);
    db().execute("ANALYZE");
  }

  // The dues go in before the payments, because the repository allocates a payment against dues it
  // reads from the database.
  void fillStudent(int s) {
    const QString student = financeStudentId(s);
    db().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)",
                 {student, QStringLiteral("طالب %1").arg(s)});
    std::vector<BillingObligationsCompanion> dues;
    for (int m = 0; m < kFinanceMonths; ++m) {
      BillingObligation due;
      // Gives ids such as "fs000:m0", unique across students and months.
      due.id = student + QStringLiteral(":m") + QString::number(m);
      due.studentId = student;
      due.category = FinanceCategory::tuition;
      due.billingMode = BillingMode::monthly;
      due.sourceType = BillingSourceType::monthlyPeriod;
      due.description = obligation_description_key::monthlyTuition;
      // Both amounts are the same, so no due carries an adjustment.
      due.originalAmount = due.adjustedAmount = kFinanceMonthly;
      due.targetMonth = financeMonth(m).month();
      due.targetYear = financeMonth(m).year();
      due.dueDate = financeMonth(m).startOfDay().addDays(5);
      due.createdAt = due.updatedAt = financeMonth(m).startOfDay();
      dues.push_back(BillingObligationDomainMapper::toCompanion(due));
    }
    // The dues skip the repository and go in as one batch; only the payments take the measured
    // road. Payments p and p + 1, for an even p, bring 250 each to month p / 2, so payments 78 and
    // 79 settle month 39.
    db().dao<BillingDao>().insertObligationsBulk(dues);
    // 80 payments over the first 40 months, two halves each.
    for (int p = 0; p < kFinancePayments; ++p)
      if (!repository_->recordPayment(subscriptionPayment(student, p / 2, kFinanceMonthly / 2)))
        throw std::runtime_error("filling the finance account failed");
  }

  // Keep this order: the directory, then the path, then the database inside it. rates_ already
  // asks the open database for its DAO, and repository_ holds pointers to the fields above it, so
  // it comes last and is destroyed first.
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("financebench"));
  FinanceRevisionService feed_;
  WorkspaceSessionService session_;
  ExchangeRateService rates_{db().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{}};
  std::unique_ptr<PaymentRepositoryImpl> repository_ = std::make_unique<PaymentRepositoryImpl>(
      PaymentRepositoryImpl::Dependencies{.database = &db(), .rates = &rates_, .session = &session_,
                                          .revisions = &feed_});
};

// Month 58 lies beyond the 40 settled months, so its due of 500 is still open and the payment of
// 100 covers part of it.
void BM_RecordPaymentThroughTheRepository(benchmark::State& state) {
  auto& a = FinanceAccount::instance();
  const QString student = financeStudentId(0);
  for (auto _ : state) {
    const auto id = a.repository().recordPayment(subscriptionPayment(student, 58, 100));
    if (!id) state.SkipWithError("recording failed");
    benchmark::DoNotOptimize(id);
    // Keep the student's ledger as filled, so every iteration sees the same state.
    state.PauseTiming();
    // The allocations go first because they refer to the payment, and one transaction removes both
    // together. Without this the due would be full after five iterations and later ones would
    // measure another case.
    a.db().transaction([&] {
      a.db().execute("DELETE FROM payment_allocations WHERE payment_id = ?", {*id});
      a.db().execute("DELETE FROM payments WHERE id = ?", {*id});
    });
    state.ResumeTiming();
  }
}

// Needs no database: the dues, the held amounts and the request are built once before the loop, so
// only the resolver is timed.
void BM_ResolveOverFiveHundredDues(benchmark::State& state) {
  std::vector<BillingObligation> dues;
  QHash<QString, qint64> held;
  for (int i = 0; i < 500; ++i) {
    BillingObligation due;
    due.id = QStringLiteral("l%1").arg(i);
    due.studentId = QStringLiteral("s");
    due.category = FinanceCategory::tuition;
    due.billingMode = BillingMode::perSession;
    due.sourceType = BillingSourceType::session;
    due.adjustedAmount = due.originalAmount = 100;
    // Since 37 and 500 share no factor, the offsets take each value from 0 to 499 once, but out of
    // order: dues 13 and 14 fall on days 481 and 18. The resolver thus gets dues that are not
    // sorted by date.
    due.dueDate = QDate(2026, 1, 1).startOfDay().addDays((i * 37) % 500);
    due.createdAt = due.dueDate->addDays(-1);
    dues.push_back(due);
    // Puts 40 against dues 0, 3, 6 and so on, 167 of them, so full and partly held dues are mixed.
    if (i % 3 == 0) held.insert(due.id, 40);
  }
  RecordPaymentRequest request;
  request.studentId = QStringLiteral("s");
  // More than the 500 * 100 = 50,000 that the dues add up to, so the money cannot run out before
  // the last due.
  request.amount = 100'000;
  request.currency = QStringLiteral("EGP");
  request.category = PaymentCategory::session;
  for (auto _ : state) {
    auto allocations = PaymentAllocationResolver::resolve(held, dues, request);
    benchmark::DoNotOptimize(allocations);
  }
}

// Drops Qt's messages, so logging neither mixes with the results nor adds output time to the
// loops.
void quietFinanceBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

// The time zone lookups are pinned before any benchmark runs, because the account, built inside
// the first one that needs it, works with local day starts.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  quorvi::pinLocalTimeZoneLookups();
  qInstallMessageHandler(quietFinanceBench);
  struct Target {
    const char* name;
    void (*run)(benchmark::State&);
    double ms;
  };
  const Target targets[] = {{"BM_RecordPaymentThroughTheRepository", BM_RecordPaymentThroughTheRepository, 4.0},
                            {"BM_ResolveOverFiveHundredDues", BM_ResolveOverFiveHundredDues, 0.2}};
  // Registered in milliseconds because the medians are compared with targets in that unit.
  for (const auto& t : targets)
    benchmark::RegisterBenchmark(t.name, t.run)->Unit(benchmark::kMillisecond)->Repetitions(quorvi::bench::repetitions(9))->ReportAggregatesOnly(true);
  benchmark::Initialize(&argc, argv);
  // Collects the median of each benchmark under its registered name, which is how the table below
  // finds it.
  quorvi::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nPayment road, %d students with 60 dues and 80 payments each, median of 9 runs:\n", kFinanceStudents);
  for (const auto& t : targets) {
    // A filter on the command line can leave a benchmark out; it then has no median and gets no
    // row.
    const auto it = reporter.medians.find(t.name);
    if (it == reporter.medians.end()) continue;
    std::printf("  %-40s %8.4f ms  (target under %.1f ms)  %s\n", t.name, it->second, t.ms,
                it->second < t.ms ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  // The verdicts are only printed: a missed target does not change the exit code.
  return 0;
}
