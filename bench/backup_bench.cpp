// Backup and restore of a 200 MB account database of the real schema with 50
// certificate images: the backup (snapshot, bundle, SHA-256 of the bundle),
// the verified restore (extraction, checks, pre-restore copy, swap), and the
// restore's peak memory above its start. Prints the medians against their
// targets: backup under 8 s, restore under 15 s, restore peak under 64 MB.
#include "core/database/app_database.h"
#include "core/database/app_database_file.h"
#include "core/database/tables/core_tables.h"
#include "core/platform/app_directories.h"
#include "core/services/backup_asset_archive.h"
#include "core/services/backup_restore_service.h"
#include "core/services/database_snapshot_service.h"

#include "median_reporter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace quorvi;

// The test run backs up an 8 MB account with 5 images, filled in smaller
// batches to stay near its size.
const qint64 kBackupBenchFileBytes = quorvi::bench::sized(200, 8) * 1024LL * 1024;
// Rows per transaction. The size is checked only between batches, so the file can pass its target
// by up to one batch: 5,000 rows with about 2 KB of text each are some 10 MB, 500 rows about 1 MB.
const int kBackupBenchBatch = quorvi::bench::sized(5000, 500);
const int kBackupBenchImages = quorvi::bench::sized(50, 5);

// Peak resident memory of the process in kB, from /proc.
qint64 backupBenchPeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The line reads like "VmHWM:   51200 kB". Cutting six characters removes the label; stoll
    // then skips the blanks and stops at the unit, giving 51200.
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
  }
  return 0;
}

// Starts a new peak from the current resident size.
void backupBenchResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  // On Linux, writing 5 here resets the peak to the current resident size. The stream is flushed
  // when it closes at the end of the function, so a peak read afterwards already starts anew.
  clear << "5";
}

// The account's files all lie under `dir`, which is declared first: the documents path needs it,
// and it is removed only after that path override has ended.
struct BackupBenchAccount {
  QTemporaryDir dir;
  ScopedDocumentsPath documents{dir.path()};
  QString uid = QStringLiteral("bench_backup");
  QString dbFile;
  QString bundle;

  BackupBenchAccount() {
    {
      // The inner block ends the database object's life before the file is used as a plain file
      // below.
      auto app = AppDatabase::forUser(uid);
      DatabaseConnection& db = app->connection();
      const QString bio = QString(1000, QChar(0x0628));
      int n = 0;
      const auto bytes = [&] {
        // Pages times page size gives the database's size as SQLite sees it, including pages still
        // in the write-ahead log, which the size of the main file would miss.
        return db.scalar("PRAGMA page_count")->toInt64() * db.scalar("PRAGMA page_size")->toInt64();
      };
      while (bytes() < kBackupBenchFileBytes) {
        db.transaction([&] {
          // `n` goes on counting across batches, so ids stay unique; `i` only limits the batch.
          for (int i = 0; i < kBackupBenchBatch; ++i, ++n) {
            TeachersCompanion c = TeachersCompanion::insert(QStringLiteral("المعلم %1").arg(n));
            c.id = QStringLiteral("bench-%1").arg(n);
            c.bio = bio + QString::number(n);
            db.insert(TeachersTable::instance(), c);
          }
        });
      }
      // Moves everything from the write-ahead log into the main file and empties the log, so the
      // main file is complete by itself.
      db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
      app->close();
    }
    dbFile = resolveUserDbFile(uid);
    const QString assets = QDir(dir.path()).filePath(QStringLiteral("certificate_assets"));
    QDir().mkpath(assets);
    for (int i = 0; i < kBackupBenchImages; ++i) {
      // 204,800 random bytes, filled as 51,200 four-byte numbers. Random data doesn't compress, so
      // 50 images add close to 10 MB to a bundle however it is packed.
      QByteArray image(200 * 1024, Qt::Uninitialized);
      QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(image.data()), image.size() / 4);
      // Each file is named after the SHA-256 of its content.
      QFile f(QDir(assets).filePath(QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()) +
                                    QStringLiteral(".png")));
      f.open(QIODevice::WriteOnly);
      f.write(image);
    }
    // Only the path is set here; the file appears with the first backup.
    bundle = QDir(dir.path()).filePath(QStringLiteral("bench.kvbackup"));
  }

  // The lambdas hold copies of the paths and the user id, so the service doesn't refer back to
  // this object.
  BackupRestoreService service() const {
    BackupRestoreService::Dependencies deps;
    deps.databaseFile = [f = dbFile] { return f; };
    deps.documentsFolder = [d = dir.path()] { return d; };
    deps.temporaryFolder = [d = dir.path()] { return d; };
    deps.currentUser = [u = uid] { return std::optional<IdentityUser>(IdentityUser{u, {}, false, {}, {}}); };
    return BackupRestoreService(std::move(deps));
  }
};

BackupBenchAccount& backupBenchAccount() {
  // Built once, on first use. Both benchmarks fetch it before their loops, so filling the database
  // isn't measured.
  static BackupBenchAccount account;
  return account;
}

// The work of every backup: snapshot, bundle, checksum of the bundle.
void writeBackupBenchBundle(BackupBenchAccount& account) {
  // The work folder lies inside the account's folder and is deleted with the snapshot on return,
  // so that deletion counts towards the backup's time.
  QTemporaryDir work(QDir(account.dir.path()).filePath(QStringLiteral("quorvi_backup_XXXXXX")));
  const QString snapshot = work.filePath(QStringLiteral("snapshot.sqlite"));
  (void)DatabaseSnapshotService::createSnapshotSync(DatabaseSnapshotService::kAppSchemaVersion, account.dbFile, snapshot);
  BackupAssetArchive::writeBundleFileSync(snapshot, account.dir.path(), account.bundle, account.uid);
  QFile zip(account.bundle);
  zip.open(QIODevice::ReadOnly);
  QCryptographicHash sha(QCryptographicHash::Sha256);
  // Reads the bundle from disk through the open file, so the checksum's time includes reading it
  // back.
  sha.addData(&zip);
  benchmark::DoNotOptimize(sha.result());
}

void BM_Backup200MB(benchmark::State& state) {
  BackupBenchAccount& account = backupBenchAccount();
  for (auto _ : state) writeBackupBenchBundle(account);
  state.counters["bundle_MB"] = double(QFileInfo(account.bundle).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Backup200MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(quorvi::bench::repetitions(3))->ReportAggregatesOnly(true);

// Kept outside the benchmark because each repetition calls the function afresh and main prints the
// figure at the end.
double gBackupBenchRestorePeakMb = 0;

void BM_Restore200MB(benchmark::State& state) {
  BackupBenchAccount& account = backupBenchAccount();
  // Lets the restore run alone through a filter: without a bundle from the backup benchmark it
  // writes one first, unmeasured.
  if (!QFileInfo::exists(account.bundle)) writeBackupBenchBundle(account);
  BackupRestoreService service = account.service();
  for (auto _ : state) {
    backupBenchResetPeak();
    // Read straight after the reset, so it is the memory in use before the restore, and the
    // difference below is what the restore added.
    const qint64 start = backupBenchPeakKb();
    // The restore closes the database on this thread between its parts: wait with events.
    const QFuture<RestoreResult> restoring = service.restoreFromBackup(account.bundle);
    while (!restoring.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const RestoreResult result = restoring.result();
    const double peak = double(backupBenchPeakKb() - start) / 1024.0;
    // Keeps the highest peak of all repetitions, while the times are medians. Growth of 40,960 kB
    // counts as 40 MB.
    if (peak > gBackupBenchRestorePeakMb) gBackupBenchRestorePeakMb = peak;
    if (!result.succeeded()) state.SkipWithError("restore failed");
  }
  state.counters["peak_MB"] = gBackupBenchRestorePeakMb;
}
BENCHMARK(BM_Restore200MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(quorvi::bench::repetitions(3))->ReportAggregatesOnly(true);

void backupBenchQuiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  qInstallMessageHandler(backupBenchQuiet);
  benchmark::Initialize(&argc, argv);
  quorvi::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto line = [&](const char* name, const char* what, double targetMs) {
    const auto it = reporter.medians.find(name);
    // A benchmark left out by a filter has no median and prints no line.
    if (it == reporter.medians.end()) return;
    // The comparison is strict: a backup median of exactly 8,000 ms is reported as missed.
    std::printf("  %-44s median %8.0f ms  (target < %.0f ms: %s)\n", what, it->second, targetMs,
                it->second < targetMs ? "met" : "MISSED");
  };
  std::printf("\nBackup and restore of a %lld MB account with %d images:\n",
              static_cast<long long>(kBackupBenchFileBytes / (1024 * 1024)), kBackupBenchImages);
  line("BM_Backup200MB", "backup (snapshot, bundle, SHA-256)", 8000);
  line("BM_Restore200MB", "verified restore", 15000);
  std::printf("  %-44s peak   %8.1f MB  (target < 64 MB: %s)\n", "restore memory above its start",
              gBackupBenchRestorePeakMb, gBackupBenchRestorePeakMb < 64 ? "met" : "MISSED");
  benchmark::Shutdown();
  return 0;
}
