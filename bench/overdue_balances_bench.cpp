// The dashboard's overdue balances read, timed on a copy of a grown account:
//   QUORVI_OVERDUE_DB=/tmp/me/account.sqlite build/bench/bench_overdue_balances
// The file must be a copy: WAL opening writes, and a file from before the
// kept due remainders gets them filled first, as the app's opening does.
// "LoadingTheLedger" is the earlier form of the read (every overdue due and
// its paid amount loaded, then grouped in the program), kept for comparison.
#include "core/database/app_database.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/database_connection.h"
#include "core/database/migration/kept_due_balances.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"
#include "features/finance/domain/services/finance_balance_rules.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace quorvi {
namespace {

std::unique_ptr<DatabaseConnection> openCopy(benchmark::State& state) {
  const QString file = qEnvironmentVariable("QUORVI_OVERDUE_DB");
  if (file.isEmpty()) {
    // Nothing to time without an account (the test run of every benchmark).
    state.SetLabel("QUORVI_OVERDUE_DB is not set");
    for (auto _ : state) {
    }
    return nullptr;
  }
  DatabaseConnection::Setup setup;
  setup.resolveFile = [file] { return file; };
  setup.configure = configureAppDatabaseConnection;
  auto db = std::make_unique<DatabaseConnection>(std::move(setup));
  // As the app's opening does: a file from before the kept remainders gets them.
  KeptDueBalances::ensure(*db);
  return db;
}

void BM_OverdueStudents(benchmark::State& state) {
  auto db = openCopy(state);
  if (!db) return;
  FinanceReadRepositoryImpl reads(FinanceReadRepositoryImpl::Dependencies{.database = db.get(), .rates = nullptr});
  size_t count = 0;
  for (auto _ : state) {
    auto read = reads.getOverdueStudents(QDateTime::currentDateTime());
    if (!read) {
      state.SkipWithError("the read failed");
      return;
    }
    count = read->size();
  }
  state.counters["balances"] = double(count);
  // The kept remainders against the ledger's sums (0 when they agree).
  state.counters["kept_differences"] = double(KeptDueBalances::differences(*db).size());
}

void BM_OverdueStudentsLoadingTheLedger(benchmark::State& state) {
  auto db = openCopy(state);
  if (!db) return;
  BillingDao& billing = db->dao<BillingDao>();
  size_t count = 0;
  for (auto _ : state) {
    std::vector<BillingObligationRow> dues;
    for (BillingObligationRow& row : billing.getOverdueObligations(QDateTime::currentDateTime()))
      if (CurrentLessonObligationPolicy::includes(BillingObligationRowMapper::toDomain(row))) dues.push_back(row);
    QStringList ids;
    for (const auto& row : dues) ids << row.id;
    LedgerAmounts paid;
    for (qsizetype at = 0; at < ids.size(); at += 5000)
      paid.insert(billing.allocatedAmountsForObligations(ids.mid(at, 5000)));
    QHash<QString, qint64> owed;
    for (const auto& row : dues)
      owed[row.studentId + row.currency] += BillingEngine::remainingFor(row.adjustedAmount, paid.value(row.id, 0));
    count = size_t(std::ranges::count_if(owed, [](qint64 v) { return v > 0; }));
  }
  state.counters["balances"] = double(count);
}

BENCHMARK(BM_OverdueStudents)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OverdueStudentsLoadingTheLedger)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quorvi

BENCHMARK_MAIN();
