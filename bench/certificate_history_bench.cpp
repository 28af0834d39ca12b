// The certificate history's read, timed on a copy of a grown account:
//   QUORVI_CERTIFICATES_DB=/tmp/me/account.sqlite build/bench/bench_certificate_history
// The file must be a copy: a WAL opening writes. Each step of the read is
// timed alone: the rows from SQLite, their records, and the list the page
// keeps (copied and compared as a state change is).
#include "core/database/app_database.h"
#include "core/database/daos/certificates_dao.h"
#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "features/certificates/data/models/certificate_mappers.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/presentation/bloc/certificates_home_cubit.h"

#include <benchmark/benchmark.h>

namespace quorvi {
namespace {

// Returns the connection shared by all benchmarks here, opened for the path found on the first
// successful call. On null the benchmark loop has already been run, so the caller must return at
// once and not loop over the state again.
DatabaseConnection* openCopy(benchmark::State& state) {
  static std::unique_ptr<DatabaseConnection> db;
  const QString file = qEnvironmentVariable("QUORVI_CERTIFICATES_DB");
  if (file.isEmpty()) {
    // Nothing to time without an account (the test run of every benchmark).
    state.SetLabel("QUORVI_CERTIFICATES_DB is not set");
    // The library expects a benchmark to go through its iterations before it returns, so the empty
    // loop uses them up.
    for (auto _ : state) {
    }
    return nullptr;
  }
  if (!db) {
    DatabaseConnection::Setup setup;
    setup.resolveFile = [file] { return file; };
    setup.configure = configureAppDatabaseConnection;
    db = std::make_unique<DatabaseConnection>(std::move(setup));
  }
  return db.get();
}

void BM_HistoryRows(benchmark::State& state) {
  DatabaseConnection* db = openCopy(state);
  if (!db) return;
  size_t count = 0;
  for (auto _ : state) count = db->dao<CertificatesDao>().getCertificates({}).size();
  state.counters["rows"] = double(count);
}

// Times the mapping alone. The mapper takes the rows by move, so a fresh set is read for each
// iteration with the clock stopped.
void BM_HistoryRecords(benchmark::State& state) {
  DatabaseConnection* db = openCopy(state);
  if (!db) return;
  size_t count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = db->dao<CertificatesDao>().getCertificates({});
    state.ResumeTiming();
    count = CertificateRecordMapper::toEntities(std::move(rows)).size();
  }
  state.counters["rows"] = double(count);
}

// Times the read and the mapping together, through the repository. An error ends the benchmark,
// while an account with no certificates is a valid result and reports 0 rows.
void BM_HistoryWholeRead(benchmark::State& state) {
  DatabaseConnection* db = openCopy(state);
  if (!db) return;
  size_t count = 0;
  for (auto _ : state) {
    auto read = CertificatesRepositoryImpl::readCertificates(db->dao<CertificatesDao>(), {});
    if (!read) {
      state.SkipWithError("the read failed");
      return;
    }
    count = read->size();
  }
  state.counters["rows"] = double(count);
}

// The list is read once before the loop. The copy is equal to the original, so the comparison
// finds no difference at which it could stop early.
void BM_HistoryStateCopyAndCompare(benchmark::State& state) {
  DatabaseConnection* db = openCopy(state);
  if (!db) return;
  auto read = CertificatesRepositoryImpl::readCertificates(db->dao<CertificatesDao>(), {});
  if (!read) {
    state.SkipWithError("the read failed");
    return;
  }
  CertificatesHomeState kept;
  kept.certificates = *read;
  for (auto _ : state) {
    CertificatesHomeState next = kept;
    benchmark::DoNotOptimize(next == kept);
  }
}

// Shared body of the three SQL benchmarks. Column 0 must be the id, and with dates set, column 1
// must hold a date. The statements filter and sort alike, so they differ in the columns selected
// and in whether the date is converted.
void narrow(benchmark::State& state, const char* sql, bool dates) {
  DatabaseConnection* db = openCopy(state);
  if (!db) return;
  size_t count = 0;
  for (auto _ : state) {
    // Reset per pass, so the counter shows the rows of one pass and not the sum of nine.
    count = 0;
    db->forEachRow(sql, {}, [&](const RowReader& r) {
      benchmark::DoNotOptimize(r.get<QString>(0));
      if (dates) benchmark::DoNotOptimize(r.get<QDateTime>(1));
      ++count;
    });
  }
  state.counters["rows"] = double(count);
}
// The leading id puts it at index 0 whatever the table's column order. The other columns are
// selected but not read.
void BM_SqlAllColumnsText(benchmark::State& s) { narrow(s, "SELECT id, * FROM certificates WHERE is_deleted = 0 ORDER BY issue_date DESC, created_at DESC", false); }
void BM_SqlIdsOnly(benchmark::State& s) { narrow(s, "SELECT id FROM certificates WHERE is_deleted = 0 ORDER BY issue_date DESC, created_at DESC", false); }
void BM_SqlIdAndDate(benchmark::State& s) { narrow(s, "SELECT id, issue_date FROM certificates WHERE is_deleted = 0 ORDER BY issue_date DESC, created_at DESC", true); }
// A fixed count keeps the library from choosing its own number of passes by speed.
BENCHMARK(BM_SqlAllColumnsText)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_SqlIdsOnly)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_SqlIdAndDate)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_HistoryRows)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_HistoryRecords)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_HistoryWholeRead)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_HistoryStateCopyAndCompare)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
}  // namespace quorvi

// Stays outside the namespaces because it defines main().
BENCHMARK_MAIN();
