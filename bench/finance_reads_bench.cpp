// The finance reads over an account of 3,000 students in 200 groups with a
// year of monthly dues (36,000) and 40,000 payments, most of them allocated,
// a tenth of the students billed in USD. Measured: a month's period report,
// the current indicator of one student (its own rows only) and the group
// finance of a 30-member group. Prints the medians against their targets
// (80 ms, 2 ms and 10 ms).
#include "core/database/app_database.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/usecases/get_current_student_finance_indicator.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>
#include <stdexcept>

namespace {

using namespace quorvi;

// The test run builds a tenth of the account, group 0 still of 30 members.
const int kReadsStudents = quorvi::bench::sized(3000, 300);
// Must stay above 1, because readsGroupId divides by the number of groups after group 0.
const int kReadsGroups = quorvi::bench::sized(200, 20);
constexpr int kReadsMonths = 12;
// Students times months gives 36,000 payments with a due to pay, so the last 4,000 are credit. The
// test run keeps the shape with 3,600 and 400.
const int kReadsPayments = quorvi::bench::sized(40000, 4000);
constexpr qint64 kReadsMonthly = 400;
// The report's month and the moment the reads run.
const QDateTime kReadsNow(QDate(2025, 12, 15), QTime(12, 0));

QString readsStudentId(int s) { return QStringLiteral("rs%1").arg(s, 4, 10, QChar(u'0')); }
/// The first 30 students share group 0; the others spread over the rest.
QString readsGroupId(int s) {
  // Student 29 is in "rg000", student 30 in "rg031" and student 199 in "rg001" when there are 200
  // groups. The fixed 30 keeps group 0 the same size in the test run.
  return QStringLiteral("rg%1").arg(s < 30 ? 0 : 1 + s % (kReadsGroups - 1), 3, 10, QChar(u'0'));
}
// Students 0, 10, 20 and so on are billed in USD, which puts three of them in group 0.
QString readsCurrency(int s) { return s % 10 == 0 ? QStringLiteral("USD") : QStringLiteral("EGP"); }
QDate readsMonth(int m) { return QDate(2025, 1, 1).addMonths(m); }
// The inserts below bind their dates as whole seconds since the epoch, so each date goes through
// this first.
qint64 readsSecs(const QDateTime& t) { return t.toSecsSinceEpoch(); }

// Fills the tables with plain SQL and leaves the repository to the reads that are measured. The
// rows must therefore agree with each other by construction: ids, currencies and amounts are
// derived from the same small functions.
class FinanceReadsAccount {
public:
  static FinanceReadsAccount& instance() {
    static FinanceReadsAccount account;
    return account;
  }
  DatabaseConnection& db() { return app_->connection(); }
  FinanceReadRepositoryImpl& reads() { return reads_; }

private:
  FinanceReadsAccount() {
    (void)db().query("SELECT 1");
    std::fprintf(stderr, "Filling the finance reads account...\n");
    // Groups come before students and dues before payments, since later rows name the ids of
    // earlier ones. A single transaction avoids a commit for each of more than 100,000 rows.
    db().transaction([&] {
      db().execute("UPDATE teachers SET currency = 'EGP'");
      for (int g = 0; g < kReadsGroups; ++g)
        db().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES (?, '1', ?)",
                     {QStringLiteral("rg%1").arg(g, 3, 10, QChar(u'0')), QStringLiteral("مجموعة %1").arg(g)});
      for (int s = 0; s < kReadsStudents; ++s) fillStudent(s);
      for (int p = 0; p < kReadsPayments; ++p) fillPayment(p);
    });
    // Gives SQLite's planner statistics on the filled tables before the first read is timed.
    db().execute("ANALYZE");
  }

  void fillStudent(int s) {
    const QString student = readsStudentId(s);
    db().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)",
                 {student, QStringLiteral("طالب %1").arg(s)});
    // A USD student owes 10 a month and an EGP student 400; fillPayment repeats this choice, so
    // change both together.
    const qint64 amount = readsCurrency(s) == u"USD" ? 10 : kReadsMonthly;
    for (int m = 0; m < kReadsMonths; ++m) {
      const QDate month = readsMonth(m);
      // The due id, such as "rs0010:m2", is built again in fillPayment to allocate a payment, so
      // its form must match there.
      db().execute(
          "INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type,"
          " description, original_amount, adjusted_amount, currency, target_month, target_year, due_date,"
          " created_at, updated_at) VALUES (?, ?, ?, 'tuition', 'monthly', 'monthly_period', 'finance.monthlyTuition',"
          " ?, ?, ?, ?, ?, ?, ?, ?)",
          {student + QStringLiteral(":m") + QString::number(m), student, readsGroupId(s), amount, amount,
           readsCurrency(s), month.month(), month.year(), readsSecs(month.startOfDay().addDays(5)),
           readsSecs(month.startOfDay()), readsSecs(month.startOfDay())});
    }
  }

  // Payments 0..35,999 each pay one month of one student (every seventh
  // only half); the rest are unallocated credit paid in December. Every 50th
  // payment has a refund of 1.
  void fillPayment(int p) {
    // Payments walk through the students once per month. Payment 7,000 belongs to student 1,000
    // and month 2, which is March; payment 36,000 is student 0 again with month 12, past the last
    // due.
    const int s = p % kReadsStudents;
    const int m = p / kReadsStudents;
    const QString student = readsStudentId(s);
    const QString currency = readsCurrency(s);
    const qint64 full = currency == u"USD" ? 10 : kReadsMonthly;
    const bool allocated = m < kReadsMonths;
    // Payment 7 brings 200 of 400 EGP and payment 70, by a USD student, 5 of 10. Both halves are
    // whole numbers, so nothing is lost in the division.
    const qint64 amount = allocated ? (p % 7 == 0 ? full / 2 : full) : full;
    // The base currency is EGP, so 10 USD are stored with 490 as their base amount and EGP amounts
    // keep their value.
    const double rate = currency == u"USD" ? 49.0 : 1.0;
    // Allocated payments fall on the 4th to the 23rd, which fits February too. Credits fall on 2
    // to 26 December, so some are dated after kReadsNow but still inside the reported month.
    const QDateTime paidAt = allocated ? readsMonth(m).startOfDay().addDays(3 + p % 20)
                                       : readsMonth(11).startOfDay().addDays(1 + p % 25);
    const QString id = QStringLiteral("rp%1").arg(p, 5, 10, QChar(u'0'));
    db().execute(
        "INSERT INTO payments (id, student_id, group_id, amount, currency, amount_in_base_currency,"
        " exchange_rate_used, finance_ledger_version, category, paid_at, method, created_at, updated_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, 1, 'subscription', ?, 'cash', ?, ?)",
        {id, student, readsGroupId(s), amount, currency, qint64(amount * rate), rate, readsSecs(paidAt),
         readsSecs(paidAt), readsSecs(paidAt)});
    // The allocation takes the whole payment, so a halved payment leaves the other half of its due
    // open.
    if (allocated)
      db().execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
                   " VALUES (?, ?, ?, ?, ?, ?)",
                   {id + QStringLiteral(":a"), id, student + QStringLiteral(":m") + QString::number(m), amount,
                    currency, readsSecs(paidAt)});
    // Only credits get a refund: payments 36,000, 36,050 and so on up to 39,950, which makes 80 in
    // the full run.
    if (p % 50 == 0 && !allocated)
      db().execute("INSERT INTO payment_reversals (id, payment_id, kind, amount, currency, created_at)"
                   " VALUES (?, ?, 'refund', 1, ?, ?)",
                   {id + QStringLiteral(":r"), id, currency, readsSecs(paidAt)});
  }

  // Each field depends on those above it: the path on the directory, the database on the path, the
  // rates on the database and the reads on both. The fixed clock keeps the results independent of
  // the day the bench runs.
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("financereadsbench"));
  ExchangeRateService rates_{db().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{}};
  FinanceReadRepositoryImpl reads_{
      FinanceReadRepositoryImpl::Dependencies{.database = &db(), .rates = &rates_, .clock = [] { return kReadsNow; }}};
};

void BM_MonthPeriodReport(benchmark::State& state) {
  auto& a = FinanceReadsAccount::instance();
  // Goes back 14 days from 15 December to the 1st.
  const QDate first = kReadsNow.date().addDays(1 - kReadsNow.date().day());
  for (auto _ : state) {
    // The end is one millisecond before 1 January, so the range covers all of December and nothing
    // of the next month.
    auto report = a.reads().getPeriodReport(first.startOfDay(), first.addMonths(1).startOfDay().addMSecs(-1));
    // Expects one row per student, including those without a credit.
    if (!report || report->rows.size() != std::size_t(kReadsStudents)) state.SkipWithError("wrong report");
    benchmark::DoNotOptimize(report);
  }
}

// Moves on to another student with each iteration and wraps after the last, so the median does not
// rest on one student's rows. The check tells apart a failed read, an absent indicator and an
// amount that is not positive, in that order.
void BM_CurrentStudentIndicator(benchmark::State& state) {
  auto& a = FinanceReadsAccount::instance();
  GetCurrentStudentFinanceIndicator indicator(a.reads(), [] { return kReadsNow; });
  int i = 0;
  for (auto _ : state) {
    auto figures = indicator.call(readsStudentId(i++ % kReadsStudents));
    if (!figures || !*figures || (*figures)->amount <= 0) state.SkipWithError("no figures");
    benchmark::DoNotOptimize(figures);
  }
}

// The result has one entry per currency. The size is checked first, so both entries exist when
// their students are added up to 30.
void BM_GroupFinanceOfThirtyMembers(benchmark::State& state) {
  auto& a = FinanceReadsAccount::instance();
  for (auto _ : state) {
    auto finance = a.reads().getGroupFinance(QStringLiteral("rg000"), 12, 2025);
    // 27 members billed in EGP and 3 in USD.
    if (!finance || finance->size() != 2 || finance->at(0).students.size() + finance->at(1).students.size() != 30)
      state.SkipWithError("wrong group");
    benchmark::DoNotOptimize(finance);
  }
}

void quietFinanceReadsBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

// The account is not built here but by the first benchmark that runs, before its timed loop. The
// title follows the run's size, so a test run is not reported under the full figures.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  quorvi::pinLocalTimeZoneLookups();
  qInstallMessageHandler(quietFinanceReadsBench);
  return quorvi::bench::runAgainstTarget(
      argc, argv,
      quorvi::bench::smallRun() ? "Finance reads, a tenth of the account"
                                : "Finance reads, 3,000 students, 36,000 dues, 40,000 payments",
      {{"BM_MonthPeriodReport", BM_MonthPeriodReport, 80.0},
       {"BM_CurrentStudentIndicator", BM_CurrentStudentIndicator, 2.0},
       {"BM_GroupFinanceOfThirtyMembers", BM_GroupFinanceOfThirtyMembers, 10.0}},
      80.0);
}
