// The ledger's two hot paths over an account of 100 students, each with five
// years of monthly dues and payments: 60 dues, 80 payments with their
// allocations, a few allocation reversals and refunds. Measured: recording a
// payment that allocates to three dues (the protected path the payment
// sheet uses, commit included), and reading one student's balance as the
// finance screens build it (payable dues with their net paid amounts, live
// payments with their net allocated and reversed amounts). After the run it
// prints the median of each against the 2 ms target.
#include "core/database/app_database.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace quorvi;

// Builds a payment ledger in a temporary database once, then times one write path and one read
// path on its first student. Both benchmarks share the LedgerAccount instance, so the first to run
// triggers the fill, and the write benchmark deletes what it recorded to leave the same ledger for
// the other. Ids of students, dues and payments are computed from numbers, which lets the
// benchmarks name rows without querying for them. main registers both under names that it later
// uses to find their medians.
constexpr int kStudents = 100;
constexpr int kMonths = 60;
// Months 0 to 56 are paid, which leaves dues 57, 58 and 59 for the recording benchmark to allocate
// to.
constexpr int kPaidMonths = 57;   // the last three stay open
constexpr int kSplitMonths = 23;  // paid by two payments: 23 * 2 + 34 = 80 payments
constexpr qint64 kMonthly = 500;
// Must equal studentId(0), because the recording benchmark pairs this student with dues built by
// dueId(0, ...).
const QString kStudent = QStringLiteral("st000");

QString studentId(int s) { return QStringLiteral("st%1").arg(s, 3, 10, QChar(u'0')); }
// Month 57 of the first student gives st000:due:57.
QString dueId(int s, int m) { return studentId(s) + QStringLiteral(":due:") + QString::number(m); }

// Month 0 is January 2021 and month 59 is December 2025; addMonths carries over the year ends.
QDateTime monthStart(int m) { return QDate(2021, 1, 1).addMonths(m).startOfDay(); }

// Builds a complete cash payment row, used by both the fill and the timed recording. The base
// currency amount repeats the amount, as no exchange is applied, and the creation and update times
// follow the payment time.
PaymentsCompanion paymentRow(const QString& id, const QString& student, qint64 amount, const QDateTime& paidAt,
                             const QString& operationId) {
  auto p = PaymentsCompanion::insert(student, amount, paidAt);
  p.id = id;
  p.paymentOperationId = std::optional<QString>(operationId);
  p.currency = QStringLiteral("EGP");
  p.amountInBaseCurrency = amount;
  p.financeLedgerVersion = std::optional<qint64>(1);
  p.category = QStringLiteral("tuition");
  p.method = std::optional<QString>(QStringLiteral("cash"));
  p.createdAt = paidAt;
  p.updatedAt = paidAt;
  return p;
}

/// The account, filled once for every benchmark of the run.
class LedgerAccount {
public:
  // The local static is built on the first call, so the fill happens once, before that benchmark's
  // timed loop starts, and after main has pinned the time zone lookups.
  static LedgerAccount& instance() {
    static LedgerAccount account;
    return account;
  }
  DatabaseConnection& db() { return app_->connection(); }
  BillingDao& billing() { return db().dao<BillingDao>(); }
  PaymentDao& payments() { return db().dao<PaymentDao>(); }

private:
  LedgerAccount() {
    (void)db().query("SELECT 1");
    std::fprintf(stderr, "Filling the ledger...\n");
    // One transaction encloses the fill of all students: 100 times 60 dues and 100 times 80
    // payments.
    db().transaction([&] {
      for (int s = 0; s < kStudents; ++s) fillStudent(s);
    });
    db().execute("ANALYZE");
    std::fprintf(stderr, "Filled: %lld dues, %lld payments, %lld allocations, %lld reversals\n",
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64()),
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM payments")->toInt64()),
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM payment_allocations")->toInt64()),
                 static_cast<long long>(
                     db().scalar("SELECT (SELECT COUNT(*) FROM payment_reversals) + "
                                 "(SELECT COUNT(*) FROM payment_allocation_reversals)")
                         ->toInt64()));
  }

  void fillStudent(int s) {
    const QString student = studentId(s);
    db().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)",
                 {student, QStringLiteral("طالب %1").arg(s)});
    // All dues are written before any payment, since each payment below allocates to a due by its
    // id.
    for (int m = 0; m < kMonths; ++m) {
      auto due = BillingObligationsCompanion::insert(student, QStringLiteral("tuition"),
                                                     QStringLiteral("monthly_period"),
                                                     QStringLiteral("finance.monthlyTuition"), kMonthly, kMonthly);
      due.id = dueId(s, m);
      due.billingMode = std::optional<QString>(QStringLiteral("monthly"));
      due.targetMonth = std::optional<qint64>(monthStart(m).date().month());
      due.targetYear = std::optional<qint64>(monthStart(m).date().year());
      due.dueDate = std::optional<QDateTime>(monthStart(m).addDays(5));
      due.createdAt = monthStart(m);
      db().insert(BillingObligationsTable::instance(), due);
    }
    int n = 0;
    // Records one payment for month m through the same call that is timed later, and returns its
    // id so that a refund can refer to it. Whatever part of amount exceeds allocated stays as
    // credit on the payment.
    auto pay = [&](int m, qint64 amount, qint64 allocated) {
      const QString id = student + QStringLiteral(":pay:") + QString::number(n++);
      // n was already raised on the line above, so payment 0 falls four days after the month
      // start. The offset runs from 3 to 9 days, and the two halves of a split month get different
      // days.
      const QDateTime at = monthStart(m).addDays(3 + n % 7);
      billing().recordPaymentWithAllocations(student, id, paymentRow(id, student, amount, at, id), amount,
                                             QStringLiteral("EGP"), id, {{dueId(s, m), allocated}});
      return id;
    };
    // Months 0 to 22 take two payments of 250. Of the rest, 34 and 51 are multiples of 17 and take
    // 600 against a due of 500; refunding 60 leaves 40 of credit on each. The others are paid
    // exactly.
    for (int m = 0; m < kPaidMonths; ++m) {
      if (m < kSplitMonths) {
        pay(m, kMonthly / 2, kMonthly / 2);
        pay(m, kMonthly / 2, kMonthly / 2);
      } else if (m % 17 == 0) {
        // An overpayment, part of it refunded.
        const QString id = pay(m, kMonthly + 100, kMonthly);
        billing().reversePaymentCredit(60, QStringLiteral("EGP"), QStringLiteral("refund"), id);
      } else {
        pay(m, kMonthly, kMonthly);
      }
    }
    // A few released allocations.
    for (int m : {5, 30, 44}) {
      // pay returns the payment's id, not the allocation's, so the allocation is looked up by its
      // due. Months 5, 30 and 44 are all paid, so a row exists; month 5 is split and has two, of
      // which one is taken.
      const QString allocation =
          db().scalar("SELECT id FROM payment_allocations WHERE obligation_id = ? LIMIT 1", {dueId(s, m)})->toText();
      // Releases 50, less than the smallest allocation of 250, so part of each allocation stays in
      // force.
      auto r = PaymentAllocationReversalsCompanion::insert(allocation, 50);
      r.currency = QStringLiteral("EGP");
      r.reason = std::optional<QString>(QStringLiteral("manual_adjustment"));
      db().insert(PaymentAllocationReversalsTable::instance(), r);
    }
  }

  // Declaration order matters: the directory supplies the path, the path scope is set before the
  // database opens, and destruction runs the other way, closing the database before its directory
  // is removed.
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
};

/// The student's balance as the finance reads compose it: open amount of
/// the payable dues, and free credit of the live payments.
struct Balance {
  qint64 open = 0;
  qint64 credit = 0;
};
// Collects the ids first and asks for the amounts of all dues or payments in one call each, then
// combines them in memory.
Balance studentBalance(LedgerAccount& a, const QString& student) {
  Balance b;
  const auto dues = a.billing().getObligationsByStudent(student);
  QStringList dueIds;
  for (const auto& d : dues) dueIds << d.id;
  const LedgerAmounts paid = a.billing().allocatedAmountsForObligations(dueIds);
  // A due with no entry counts as unpaid. With 450 of 500 allocated it adds 50; the floor of zero
  // keeps an overpaid due from lowering what the others owe.
  for (const auto& d : dues) b.open += std::max<qint64>(0, d.adjustedAmount - paid.value(d.id, 0));
  const auto payments = a.payments().getPaymentsByStudent(student);
  QStringList paymentIds;
  for (const auto& p : payments) paymentIds << p.id;
  const LedgerAmounts spent = a.billing().allocatedAmountsForPayments(paymentIds);
  const LedgerAmounts reversed = a.billing().reversedAmountsForPayments(paymentIds);
  // A payment of 600 with 500 allocated and 60 reversed adds 40. std::clamp needs its upper bound
  // to be at least the lower one, so payment amounts must not be negative.
  for (const auto& p : payments)
    b.credit += std::clamp<qint64>(p.amount - spent.value(p.id, 0) - reversed.value(p.id, 0), 0, p.amount);
  return b;
}

void BM_StudentBalance(benchmark::State& state) {
  auto& a = LedgerAccount::instance();
  Balance b;
  for (auto _ : state) {
    b = studentBalance(a, kStudent);
    benchmark::DoNotOptimize(b);
  }
  // Reports the last computed balance beside the timings, so a changed fill or calculation shows
  // up in the output.
  state.counters["open"] = double(b.open);
  state.counters["credit"] = double(b.credit);
}

void BM_RecordPaymentToThreeDues(benchmark::State& state) {
  auto& a = LedgerAccount::instance();
  // Restarts at 0 each time the benchmark function is called, so the ids repeat between runs; the
  // rows of one run must be gone before the next.
  qint64 n = 0;
  for (auto _ : state) {
    const QString id = uuidV5InUrlNamespace(QStringLiteral("bench.payment:") + QString::number(n++));
    // Splits 30 evenly over the three open dues, 10 each, leaving no credit.
    const auto result = a.billing().recordPaymentWithAllocations(
        kStudent, id, paymentRow(id, kStudent, 30, monthStart(59).addDays(10), id), 30, QStringLiteral("EGP"), id,
        {{dueId(0, 57), 10}, {dueId(0, 58), 10}, {dueId(0, 59), 10}});
    benchmark::DoNotOptimize(result);
    // Keep the student's ledger as filled, so every iteration sees the same state.
    state.PauseTiming();
    // Undoes the recording outside the measured time. Allocations go first because they refer to
    // the payment, and the transaction removes both or neither.
    a.db().transaction([&] {
      a.db().execute("DELETE FROM payment_allocations WHERE payment_id = ?", {id});
      a.db().execute("DELETE FROM payments WHERE id = ?", {id});
    });
    state.ResumeTiming();
  }
}

// Drops Qt's log messages; the progress and result lines use stdio and still appear.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // As the application does at start: local-time conversions stay cheap.
  quorvi::pinLocalTimeZoneLookups();
  qInstallMessageHandler(quiet);
  // These strings are both the registered names and the keys for the medians, so each index must
  // stay paired with its function below.
  const char* names[] = {"BM_RecordPaymentToThreeDues", "BM_StudentBalance"};
  benchmark::RegisterBenchmark(names[0], BM_RecordPaymentToThreeDues)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(quorvi::bench::repetitions(9))
      ->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark(names[1], BM_StudentBalance)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(quorvi::bench::repetitions(9))
      ->ReportAggregatesOnly(true);
  benchmark::Initialize(&argc, argv);
  quorvi::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nLedger, one student of five years (60 dues, 80 payments), median of 9 runs (target: under 2 ms):\n");
  for (const char* name : names) {
    const auto it = reporter.medians.find(name);
    // A benchmark that did not run, for example one left out by a command-line filter, has no
    // median and is passed over.
    if (it == reporter.medians.end()) continue;
    std::printf("  %-30s %8.3f ms   %s\n", name, it->second, it->second < 2.0 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  // The exit code stays 0 even when a target is missed; the verdict is only in the printed text.
  return 0;
}
