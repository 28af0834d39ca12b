// BackupRestoreService::restoreFromBackup over any file handed to it as a
// backup. A restore either completes with a database that passes the app's
// own verification, or it is refused and the account's live database file
// (and its side files) stays byte for byte as it was, the documents folder
// unchanged. Nothing is written outside the scratch folder, and the restore's
// work folders are gone once it has answered.
#include "core/database/app_database.h"
#include "core/services/backup_restore_service.h"
#include "core/services/database_snapshot_service.h"
#include "fuzz_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QSettings>

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>

namespace {

using namespace quorvi;

// Feeds each input to a real restore inside one sandbox that is built on the first call and reused
// afterwards. The input is written as the backup file, the folders are listed, the restore runs
// while this thread pumps events, and the outcome is compared with those listings and with the
// saved bytes of the live database. The sandbox is put back last, so every input starts from the
// same account. That order matters: listings taken before the input is written could count it as a
// change.
constexpr auto kUid = "fuzz-uid";

// liveBytes is the reference copy of the live database, used both to check a refused restore and
// to undo a completed one. The service keeps a raw pointer to settings, so settings is declared
// first and would be destroyed last.
struct Sandbox {
  QString root;
  QString docs;
  QString temp;
  QString exports;
  QString input;
  QString live;
  QByteArray liveBytes;
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<BackupRestoreService> service;
};

// A file that cannot be opened reads as empty, so a live database that has vanished differs from
// liveBytes and fails the comparison.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  // Truncating matters because the same input file is reused: a short input must not keep the tail
  // of a longer one before it. A partial write counts as a failure too.
  QFile f(path);
  fuzz::require(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(),
                "the sandbox can be written");
}

// Every file and folder under `folder`, relative to it, sorted.
QStringList listing(const QString& folder) {
  QStringList names;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) names << QDir(folder).relativeFilePath(it.next());
  // QDirIterator promises no order, so two listings are comparable only once sorted. They hold
  // names, not contents.
  names.sort();
  return names;
}

// A small account database of the current schema, kept in rollback-journal
// mode so reading it leaves no side files behind.
void makeLiveDatabase(const QString& path) {
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const char* table : {"students", "sessions", "payments", "billing_obligations", "payment_allocations"}) {
    db.exec(std::string("CREATE TABLE ") + table + " (id TEXT PRIMARY KEY, v TEXT)");
  }
  db.exec("CREATE TABLE teachers (id TEXT PRIMARY KEY, name TEXT NOT NULL)");
  db.exec("INSERT INTO teachers VALUES ('1', 'Live')");
  db.exec("INSERT INTO students VALUES ('s1', 'live student')");
  db.exec("PRAGMA user_version = " + std::to_string(AppDatabase::schemaVersion));
}

Sandbox& sandbox() {
  // Built once and deliberately kept through a static pointer, because the service's callbacks
  // hold b and are used for every later input.
  static Sandbox* box = [] {
    fuzz::ensureApplication();
    auto* b = new Sandbox;
    b->root = QDir(fuzz::scratchFolder()).filePath(QStringLiteral("backup"));
    b->docs = b->root + QStringLiteral("/docs");
    b->temp = b->root + QStringLiteral("/tmp");
    b->exports = b->root + QStringLiteral("/exports");
    b->input = b->root + QStringLiteral("/in/input.kvbackup");
    // The file name carries the same uid that currentUser reports below, so the signed-in account
    // and its database belong together.
    b->live = b->docs + QStringLiteral("/tavrin_") + QLatin1String(kUid) + QStringLiteral(".sqlite");
    for (const QString& dir : {b->docs, b->temp, b->exports, b->root + QStringLiteral("/in")}) QDir().mkpath(dir);
    makeLiveDatabase(b->live);
    // Read only after makeLiveDatabase has returned and its connection is closed, so the copy is
    // the finished file.
    b->liveBytes = readAll(b->live);
    b->settings = std::make_unique<QSettings>(b->root + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    BackupRestoreService::Dependencies deps;
    deps.settings = b->settings.get();
    deps.databaseFile = [b] { return b->live; };
    deps.documentsFolder = [b] { return b->docs; };
    deps.exportsFolder = [b] { return b->exports; };
    deps.temporaryFolder = [b] { return b->temp; };
    // Nothing to close: no connection to the live file stays open between inputs.
    deps.closeDatabase = [] {};
    deps.currentUser = [] { return std::optional<IdentityUser>(IdentityUser{QLatin1String(kUid), {}, false, {}, {}}); };
    deps.schemaVersion = AppDatabase::schemaVersion;
    // A fixed time keeps a run repeatable for the same input.
    deps.clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 30, 15)); };
    b->service = std::make_unique<BackupRestoreService>(std::move(deps));
    return b;
  }();
  return *box;
}

// Puts the sandbox back as it was before the first input.
void resetSandbox(Sandbox& b) {
  // Side files go before the database is rewritten, since SQLite could apply a leftover journal or
  // WAL to the restored bytes at the next open.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(b.live + QLatin1String(suffix));
  writeAll(b.live, b.liveBytes);
  QDir(b.docs + QStringLiteral("/certificate_assets")).removeRecursively();
  QDir(b.exports).removeRecursively();
  // removeRecursively deletes the folder itself, so it has to be made again for the next input.
  QDir().mkpath(b.exports);
  b.settings->clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sandbox& b = sandbox();
  writeAll(b.input, fuzz::bytes(data, size));
  const QStringList docsBefore = listing(b.docs);
  const QStringList scratchBefore = QDir(fuzz::scratchFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

  QFuture<RestoreResult> restoring = b.service->restoreFromBackup(b.input);
  // Work that answers through this thread's event loop can finish only while events are processed.
  // The deadline turns a restore that hangs into a reported failure.
  const QDeadlineTimer deadline(30000);
  while (!restoring.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  fuzz::require(restoring.isFinished(), "a restore answers within 30 s");
  // result() would block on an unfinished future, so completion is checked first.
  const RestoreResult result = restoring.result();

  if (result.succeeded()) {
    // Success is judged by the file on disk, not by the service's answer. The documents folder may
    // change here, so it is compared only after a refusal.
    const DatabaseVerification restored = DatabaseSnapshotService::verifyFileSync(b.live, b.temp, AppDatabase::schemaVersion);
    fuzz::require(restored.isValid(), "a completed restore leaves a database that passes verification");
  } else {
    fuzz::require(readAll(b.live) == b.liveBytes, "a refused restore leaves the live database byte-identical");
    fuzz::require(listing(b.docs) == docsBefore, "a refused restore leaves the documents folder as it was");
  }
  // Holds for both outcomes, and after a success it also covers what the verification above may
  // have left in the same folder.
  fuzz::require(listing(b.temp).isEmpty(), "the restore's work folders are removed once it has answered");
  fuzz::require(QDir(fuzz::scratchFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) == scratchBefore,
                "nothing is written beside the sandbox");
  // Looks at the top level of the sandbox only: a name other than these five fails, while contents
  // are covered by the checks above.
  for (const QString& name : QDir(b.root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    fuzz::require(QStringList({QStringLiteral("docs"), QStringLiteral("tmp"), QStringLiteral("exports"),
                               QStringLiteral("in"), QStringLiteral("settings.ini")})
                      .contains(name),
                  "nothing is written outside the documents, exports and temporary folders");
  }
  resetSandbox(b);
  return 0;
}
