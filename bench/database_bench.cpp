// The database engine against raw SQLite through its C API, side by side on
// the same machine and schema: opening a fresh account database, one insert
// per transaction, 10,000 inserts in one transaction, and a point read by id.
// After the run it prints rows per second and our time over raw SQLite's
// (target for bulk inserts: at most 3x), and what the health check's
// quick_check costs on a 200 MB account file.
#include "core/database/app_database.h"
#include "core/database/tables/core_tables.h"
#include "core/database/user_database_health.h"
#include "core/platform/app_directories.h"

#include "bench_repetitions.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace quorvi;

// The test run inserts and reads a tenth of the rows.
const int kBulkRows = quorvi::bench::sized(10'000, 1'000);

/// The rows both sides insert, built before any timing.
struct Rows {
  // The eight lists run in parallel: index i is the same teacher in each, once as QString for the
  // engine and once as UTF-8 for the C API. Converting up front keeps the raw side's timing free
  // of it.
  std::vector<QString> ids, names, phones, bios;
  std::vector<std::string> idsUtf8, namesUtf8, phonesUtf8, biosUtf8;
  explicit Rows(int n) {
    for (int i = 0; i < n; ++i) {
      // Random ids, so they differ between runs, but within one run both sides insert and look up
      // the same ones.
      ids.push_back(QUuid::createUuid().toString(QUuid::WithoutBraces));
      names.push_back(QStringLiteral("المعلم رقم %1").arg(i));
      // The number is padded to eight digits: i = 7 gives +201000000007.
      phones.push_back(QStringLiteral("+2010%1").arg(i, 8, 10, QChar(u'0')));
      bios.push_back(QStringLiteral("Mathematics and physics, secondary stage, group %1").arg(i % 40));
      idsUtf8.push_back(ids.back().toStdString());
      namesUtf8.push_back(names.back().toStdString());
      phonesUtf8.push_back(phones.back().toStdString());
      biosUtf8.push_back(bios.back().toStdString());
    }
  }
};

// Built on the first call and shared from then on. Both sides take their values from here, which
// is what makes their times comparable.
const Rows& rows() {
  static const Rows r(kBulkRows);
  return r;
}

const qint64 kCreatedAt = 1'700'000'000;

// Must stay in step with RawDatabase::insertRow, which binds the same eight values by hand. The
// price cycles from 150 to 199, so i = 73 gives 173. The index must be below kBulkRows; the id is
// separate so that the same values can be inserted again under a new one.
TeachersCompanion companionFor(int i, const QString& id) {
  const Rows& r = rows();
  TeachersCompanion c = TeachersCompanion::insert(r.names[size_t(i)]);
  c.id = id;
  c.phone = r.phones[size_t(i)];
  c.email = std::nullopt;
  c.defaultSessionPrice = 150 + i % 50;
  c.currency = QStringLiteral("EGP");
  c.createdAt = QDateTime::fromSecsSinceEpoch(kCreatedAt + i);
  c.bio = r.bios[size_t(i)];
  return c;
}

/// An account database of ours in a temporary documents folder.
struct OurDatabase {
  // Declaration order is the set-up order: the folder, the documents path pointing at it, the
  // database, then a reference to its connection. Reversing it would create the database before
  // the path is redirected.
  QTemporaryDir dir;
  ScopedDocumentsPath documents{dir.path()};
  std::unique_ptr<AppDatabase> app = AppDatabase::forUser(QStringLiteral("bench"));
  DatabaseConnection& db = app->connection();
  // The file opens on its first statement, so this one keeps the opening out of the benchmarks'
  // loops.
  OurDatabase() { (void)db.query("SELECT 1"); }
};

/// The same teachers table through the C API, with the same pragmas.
struct RawDatabase {
  QTemporaryDir dir;
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  RawDatabase() {
    sqlite3_open_v2(dir.filePath(QStringLiteral("raw.sqlite")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    exec("PRAGMA busy_timeout = 5000");
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA foreign_keys = ON");
    // The table comes from the engine's own definition, so a schema change reaches both sides. The
    // column list of the insert below does not follow by itself.
    exec(TeachersTable::instance().createTableSql().toStdString());
    // Prepared once, after the table exists, since preparing resolves table and column names. The
    // persistent flag tells SQLite that the statement will be kept and reused.
    sqlite3_prepare_v3(db,
                       "INSERT INTO teachers (id, name, phone, email, default_session_price, currency, created_at, "
                       "bio) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has
  // unfinalized statements. The folder is removed after this body, once the file is closed.
  ~RawDatabase() {
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
  void exec(const std::string& sql) const { sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
  void insertRow(int i, const std::string& id) const {
    const Rows& r = rows();
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string
    // need not outlive the call; the currency literal below lives for the whole program and is
    // bound without a copy.
    sqlite3_bind_text(insert, 1, id.c_str(), int(id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, r.namesUtf8[size_t(i)].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, r.phonesUtf8[size_t(i)].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_null(insert, 4);
    sqlite3_bind_int64(insert, 5, 150 + i % 50);
    sqlite3_bind_text(insert, 6, "EGP", 3, SQLITE_STATIC);
    sqlite3_bind_int64(insert, 7, kCreatedAt + i);
    sqlite3_bind_text(insert, 8, r.biosUtf8[size_t(i)].c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE) std::fprintf(stderr, "raw insert failed: %s\n", sqlite3_errmsg(db));
    // A statement that has been stepped must be reset before it can be bound again. Reset keeps
    // the old bindings, but all eight are overwritten on the next call.
    sqlite3_reset(insert);
  }
};

void BM_OpenFreshAccountDatabase(benchmark::State& state) {
  for (auto _ : state) {
    // A new empty folder for each iteration, made with the clock stopped, so every opening creates
    // its file from nothing.
    state.PauseTiming();
    QTemporaryDir dir;
    ScopedDocumentsPath documents(dir.path());
    state.ResumeTiming();
    auto app = AppDatabase::forUser(QStringLiteral("bench"));
    (void)app->connection().query("SELECT 1");
    app->close();
  }
}
BENCHMARK(BM_OpenFreshAccountDatabase)->Unit(benchmark::kMillisecond);

void BM_SingleInsertTransaction_Quorvi(benchmark::State& state) {
  OurDatabase d;
  int n = 0;
  for (auto _ : state) {
    // The values wrap round while the id keeps counting: with 10,000 rows, insert 10,000 reuses
    // row 0 under the id single-10000, so ids never repeat within one database.
    const int i = n % kBulkRows;
    const QString id = QStringLiteral("single-%1").arg(n++);
    d.db.transaction([&] { d.db.insert(TeachersTable::instance(), companionFor(i, id)); });
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SingleInsertTransaction_Quorvi)->Unit(benchmark::kMicrosecond);

void BM_SingleInsertTransaction_RawSqlite(benchmark::State& state) {
  RawDatabase d;
  int n = 0;
  for (auto _ : state) {
    const int i = n % kBulkRows;
    const std::string id = "single-" + std::to_string(n++);
    // Takes the write lock at the start of the transaction, not at the first insert.
    d.exec("BEGIN IMMEDIATE");
    d.insertRow(i, id);
    d.exec("COMMIT");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SingleInsertTransaction_RawSqlite)->Unit(benchmark::kMicrosecond);

void BM_BulkInsert10k_Quorvi(benchmark::State& state) {
  OurDatabase d;
  const Rows& r = rows();
  // Built before timing, as the raw side's UTF-8 texts are.
  std::vector<TeachersCompanion> companions;
  // Same order as the raw side inserts, so both meet the random ids in the same sequence.
  for (int i = 0; i < kBulkRows; ++i) companions.push_back(companionFor(i, r.ids[size_t(i)]));
  for (auto _ : state) {
    state.PauseTiming();
    // The same ids go in on every iteration, so the previous rows must be gone first. The delete
    // is not part of the timing.
    d.db.execute("DELETE FROM teachers");
    state.ResumeTiming();
    d.db.transaction([&] {
      for (const auto& c : companions) d.db.insert(TeachersTable::instance(), c);
    });
  }
  // One iteration inserts kBulkRows rows, so five iterations of 10,000 count as 50,000 items and
  // the reported rate is rows per second.
  state.SetItemsProcessed(state.iterations() * kBulkRows);
}
BENCHMARK(BM_BulkInsert10k_Quorvi)->Unit(benchmark::kMillisecond);

void BM_BulkInsert10k_RawSqlite(benchmark::State& state) {
  RawDatabase d;
  const Rows& r = rows();
  for (auto _ : state) {
    state.PauseTiming();
    d.exec("DELETE FROM teachers");
    state.ResumeTiming();
    d.exec("BEGIN IMMEDIATE");
    for (int i = 0; i < kBulkRows; ++i) d.insertRow(i, r.idsUtf8[size_t(i)]);
    d.exec("COMMIT");
  }
  state.SetItemsProcessed(state.iterations() * kBulkRows);
}
BENCHMARK(BM_BulkInsert10k_RawSqlite)->Unit(benchmark::kMillisecond);

void BM_PointReadById_Quorvi(benchmark::State& state) {
  OurDatabase d;
  const Rows& r = rows();
  d.db.transaction([&] {
    for (int i = 0; i < kBulkRows; ++i) d.db.insert(TeachersTable::instance(), companionFor(i, r.ids[size_t(i)]));
  });
  // Both point-read benchmarks use the same fixed seed, so they look up the same sequence of rows.
  std::mt19937 random(7);
  for (auto _ : state) {
    const QString& id = r.ids[random() % kBulkRows];
    auto row = d.db.selectFirst(TeachersTable::instance(), "SELECT * FROM teachers WHERE id = ?", {id});
    benchmark::DoNotOptimize(row);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointReadById_Quorvi)->Unit(benchmark::kMicrosecond);

void BM_PointReadById_RawSqlite(benchmark::State& state) {
  RawDatabase d;
  const Rows& r = rows();
  d.exec("BEGIN");
  for (int i = 0; i < kBulkRows; ++i) d.insertRow(i, r.idsUtf8[size_t(i)]);
  d.exec("COMMIT");
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v3(d.db, "SELECT * FROM teachers WHERE id = ?", -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
  std::mt19937 random(7);
  for (auto _ : state) {
    const std::string& id = r.idsUtf8[random() % kBulkRows];
    // No copy is needed here, as the id belongs to rows() and outlives the statement.
    sqlite3_bind_text(select, 1, id.c_str(), int(id.size()), SQLITE_STATIC);
    while (sqlite3_step(select) == SQLITE_ROW) {
      // Every column is fetched, because stepping alone would leave out the cost of reading the
      // values that the engine's side returns as a row.
      for (int c = 0; c < sqlite3_column_count(select); ++c) {
        if (sqlite3_column_type(select, c) == SQLITE_TEXT) benchmark::DoNotOptimize(sqlite3_column_text(select, c));
        else benchmark::DoNotOptimize(sqlite3_column_int64(select, c));
      }
    }
    sqlite3_reset(select);
  }
  // Must come before d is destroyed, whose destructor closes the connection.
  sqlite3_finalize(select);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointReadById_RawSqlite)->Unit(benchmark::kMicrosecond);

// The test run checks a 2 MB file, filled in smaller batches to stay near it.
const qint64 kLargeFileBytes = quorvi::bench::sized(200, 2) * 1024LL * 1024;
const int kLargeFileBatch = quorvi::bench::sized(5000, 500);

// Size as the connection sees it, including pages still in the write-ahead log, which the main
// file's size on disk would miss. For example, 51,200 pages of 4,096 bytes make 200 MB.
qint64 storedBytes(DatabaseConnection& db) {
  return db.scalar("PRAGMA page_count")->toInt64() * db.scalar("PRAGMA page_size")->toInt64();
}

/// The health check's quick_check as it runs after the first frame: a
/// worker connection to the file, opened, checked and closed.
void BM_HealthQuickCheck200MB(benchmark::State& state) {
  QTemporaryDir dir;
  ScopedDocumentsPath documents(dir.path());
  auto app = AppDatabase::forUser(QStringLiteral("bench_large"));
  DatabaseConnection& db = app->connection();
  // Teachers with long Arabic biographies, until the file holds 200 MB.
  const QString bio = QString(1000, QChar(0x0628));
  int n = 0;
  // The size is checked between batches, so the file can pass the target by up to one batch. A
  // biography is 1,000 letters of two bytes in UTF-8, so 5,000 rows add roughly 10 MB.
  while (storedBytes(db) < kLargeFileBytes) {
    db.transaction([&] {
      for (int i = 0; i < kLargeFileBatch; ++i, ++n) {
        auto c = companionFor(n % kBulkRows, QStringLiteral("large-%1").arg(n));
        // Replaces the short biography from companionFor; the number at the end makes each one
        // different.
        c.bio = bio + QString::number(n);
        db.insert(TeachersTable::instance(), c);
      }
    });
  }
  // Moves the log's pages into the main file and empties the log, so the check reads one complete
  // file.
  db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
  const double megabytes = double(storedBytes(db)) / (1024.0 * 1024.0);
  for (auto _ : state) {
    // Opening and closing the worker connection are timed along with the check, since each health
    // check pays for them too.
    auto worker = app->openWorkerConnection();
    auto problems = quickCheckProblems(*worker);
    if (problems) state.SkipWithError("quick_check reported problems");
    benchmark::DoNotOptimize(problems);
    worker->close();
  }
  state.counters["file_MB"] = megabytes;
  app->close();
}
// The fixed iteration count becomes part of the reported name, as the suffix /iterations:3.
// Changing it here means changing the key that main looks up.
BENCHMARK(BM_HealthQuickCheck200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Keeps each run's time per iteration so the pairs can be compared after.
class PairingReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      // Skips aggregates such as means and medians. When a benchmark is repeated, the last
      // repetition replaces the earlier ones.
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        // The time is in the benchmark's own unit, so the two halves of a pair must be registered
        // with the same one for their ratio to mean anything.
        perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        itemsPerIteration[run.benchmark_name()] = perItem(run);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  static double perItem(const Run& run) {
    // Present only where the benchmark called SetItemsProcessed; the others get 0.
    const auto it = run.counters.find("items_per_second");
    return it != run.counters.end() ? double(it->second) : 0.0;
  }
  std::map<std::string, double> perIteration;
  // Filled from the items_per_second counter, so the values are rates, printed by main as rows/s.
  std::map<std::string, double> itemsPerIteration;
};

// Drops every Qt message, warnings included. The raw side's insert errors go straight to stderr
// and still show.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  qInstallMessageHandler(quiet);  // the engine's open/close log lines
  benchmark::Initialize(&argc, argv);
  PairingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nQuorvi engine against raw SQLite (C API), same run:\n");
  for (const char* pair : {"BM_SingleInsertTransaction", "BM_BulkInsert10k", "BM_PointReadById"}) {
    const std::string ours = std::string(pair) + "_Quorvi";
    const std::string raw = std::string(pair) + "_RawSqlite";
    // A filtered run may lack either half. Without this test, operator[] would add a zero and the
    // ratio would divide by it.
    if (!reporter.perIteration.count(ours) || !reporter.perIteration.count(raw)) continue;
    // Both halves do the same work per iteration, so their times divide directly: 6 ms against 2
    // ms is 3.00x, which still meets the bulk target.
    const double ratio = reporter.perIteration[ours] / reporter.perIteration[raw];
    std::printf("  %-28s quorvi %12.0f rows/s   raw %12.0f rows/s   ratio %.2fx%s\n", pair,
                reporter.itemsPerIteration[ours], reporter.itemsPerIteration[raw], ratio,
                std::string(pair) == "BM_BulkInsert10k" ? (ratio <= 3.0 ? "  (target <= 3x: met)" : "  (target <= 3x: MISSED)")
                                                        : "");
  }
  if (reporter.perIteration.count("BM_HealthQuickCheck200MB/iterations:3")) {
    std::printf("\nHealth check quick_check on a %lld MB account file: %.0f ms per check"
                " (on a worker connection after the first frame)\n",
                static_cast<long long>(kLargeFileBytes / (1024 * 1024)),
                reporter.perIteration["BM_HealthQuickCheck200MB/iterations:3"]);
  }
  benchmark::Shutdown();
  // A missed target only shows in the printed line; the exit code does not change.
  return 0;
}
