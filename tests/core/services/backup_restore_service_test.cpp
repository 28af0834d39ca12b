/*
 * Runs backup and restore of an SQLite account database on real files, mostly in a temporary
 * folder, and checks what stays on disk after success, refusal, an injected fault or a kill. The
 * fixture hands the service lambdas that read fixture members when called, so a test steers the
 * clock, the user, the database path and the faults by assigning to those members after the
 * service exists. Small generated databases carry a student count and a teacher name, and these
 * tell old data from restored data. Service calls return futures, which are awaited while the
 * event loop keeps turning. The kill tests run the service in a child process and judge the files
 * from the parent.
 */
#include "core/services/backup_restore_service.h"

#include "core/services/backup_asset_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "backup_test_zip.h"
#include "crash_harness.h"
#include <zip.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include <unistd.h>

namespace quorvi {
namespace {

// Pumps the event loop instead of blocking, so that work posted back to this thread can still run;
// a plain wait would hang on such work. For a void future the final wait returns at once, but like
// result() it rethrows an exception stored in the future. There is no time limit: a future that
// never finishes hangs the test.
template <class T>
T awaitRestoreTest(QFuture<T> future) {
  while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if constexpr (!std::is_void_v<T>) return future.result();
  else future.waitForFinished();
}

// An account database of the given schema holding `students` rows and a teacher.
void makeRestoreTestDb(const QString& path, int version, int students, const QString& teacher = QStringLiteral("Mona")) {
  // An older file must go first, since CREATE TABLE fails on tables that already exist. Removing
  // an absent file just returns false, which is ignored here.
  QFile::remove(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const char* table : {"students", "sessions", "payments", "billing_obligations", "payment_allocations"}) {
    db.exec(std::string("CREATE TABLE ") + table + " (id INTEGER PRIMARY KEY, v TEXT)");
  }
  db.exec("CREATE TABLE teachers (id TEXT PRIMARY KEY, name TEXT NOT NULL)");
  // Bound rather than pasted into the SQL, so a teacher name with a quote in it works too.
  SQLite::Statement insertTeacher(db, "INSERT INTO teachers VALUES ('1', ?)");
  insertTeacher.bind(1, teacher.toStdString());
  insertTeacher.exec();
  for (int i = 0; i < students; ++i) db.exec("INSERT INTO students (v) VALUES ('s')");
  db.exec("PRAGMA user_version = " + std::to_string(version));
}

// Opened read-only, so a missing file throws instead of being created empty and counted.
int restoreTestStudentCount(const QString& path) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
  return db.execAndGet("SELECT COUNT(*) FROM students").getInt();
}

// Gives an empty array for a file that is missing or can't be opened. Two missing files therefore
// compare equal, so a comparison proves something only if one side is known to exist.
QByteArray restoreTestBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


// Members are initialised in the order they are declared: `root` must stay first, because the
// folders and the settings file are built from it, and `dbFile` must follow `docs`.
class BackupRestoreServiceTest : public ::testing::Test {
protected:
  QTemporaryDir root;
  QString docs = root.filePath(QStringLiteral("docs"));
  QString temp = root.filePath(QStringLiteral("tmp"));
  QString dbFile = docs + QStringLiteral("/tavrin_uid-1.sqlite");
  QSettings settings{root.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
  // A fixed local time, so file names can be predicted: the copy kept by a restore starts with
  // PreRestore_2026-03-10_09-30-15. It moves only when a test changes it.
  QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(9, 30, 15));
  // Counts the service's requests to close the live database; a refused restore must leave it at
  // 0.
  int closes = 0;
  QString uid = QStringLiteral("uid-1");
  // Called with the name of the step about to run. Empty means no fault, a throw makes the step
  // fail, and raising SIGKILL ends the process there.
  std::function<void(const QString&)> faultAt;
  // Replaces the file move when set; returning false plays a move that the system refuses. Empty
  // means QFile::rename.
  std::function<bool(const QString&, const QString&)> rename;
  // Replaces file deletion when set; returning false plays a file that can't be deleted.
  std::function<bool(const QString&)> remove;
  std::unique_ptr<BackupRestoreService> service;

  void SetUp() override {
    QDir().mkpath(docs);
    QDir().mkpath(temp);
    // The live account has 3 students and the teacher "Live". Incoming files use other counts, so
    // a count of 3 after a restore means the old data is in place.
    makeRestoreTestDb(dbFile, 67, 3, QStringLiteral("Live"));
    BackupRestoreService::Dependencies deps;
    deps.settings = &settings;
    deps.databaseFile = [this] { return dbFile; };
    deps.documentsFolder = [this] { return docs; };
    deps.temporaryFolder = [this] { return temp; };
    deps.closeDatabase = [this] { ++closes; };
    // Builds the user anew on each call, so assigning `uid` in a test acts as another account
    // signing in.
    deps.currentUser = [this] { return std::optional<IdentityUser>(IdentityUser{uid, {}, false, {}, {}}); };
    deps.clock = [this] { return now; };
    // The check is needed because calling an empty std::function throws std::bad_function_call,
    // which would look like a fault in the step.
    deps.beforeSwapStep = [this](const QString& step) {
      if (faultAt) faultAt(step);
    };
    deps.renameFile = [this](const QString& from, const QString& to) { return rename ? rename(from, to) : QFile::rename(from, to); };
    deps.removeFile = [this](const QString& path) { return remove ? remove(path) : QFile::remove(path); };
    service = std::make_unique<BackupRestoreService>(std::move(deps));
  }

  // For a death test: the child is this program run again, and both work in
  // one folder named by the parent's id.
  QString useKillFolder(const QString& prefix) {
    // In this style the child starts the program again and replays the test up to its death
    // statement. A plain fork would carry over only the calling thread, and a restore that needs a
    // worker thread could not run in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // GoogleTest sets this internal flag only in the child process of a death test.
    const bool inChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    // The parent's own id and the child's parent id are the same number, so both arrive at one
    // folder. `root` can't serve for this, as QTemporaryDir gives each process a different one.
    const QString shared = QDir::temp().filePath(prefix + QString::number(inChild ? ::getppid() : ::getpid()));
    // Reassigning the members is enough to redirect the service built in SetUp, because its
    // lambdas read them on each call. The database is not created here; the caller makes it after
    // this returns.
    docs = shared + QStringLiteral("/docs");
    temp = shared + QStringLiteral("/tmp");
    dbFile = docs + QStringLiteral("/tavrin_uid-1.sqlite");
    QDir().mkpath(docs);
    QDir().mkpath(temp);
    return shared;
  }

  // Leaves the source database behind as src_<students>.sqlite, and other code in these tests
  // reads it: backupOf(5, uid) also provides src_5.sqlite. A second call with the same count
  // replaces that source, whatever account or version it is given.
  QString backupOf(int students, const QString& accountUid, int version = 67) {
    const QString source = root.filePath(QStringLiteral("src_%1.sqlite").arg(students));
    makeRestoreTestDb(source, version, students, QStringLiteral("Restored"));
    const QString out = root.filePath(QStringLiteral("b_%1_%2.kvbackup").arg(students).arg(accountUid));
    BackupAssetArchive::writeBundleFileSync(source, docs, out, accountUid);
    return out;
  }
};

// Each file must be refused before anything is touched: the live bytes stay equal, the database is
// not closed, no pre-restore copy is made and no working folder remains in `temp`.
TEST_F(BackupRestoreServiceTest, BadInputChangesNothing) {
  const QString good = backupOf(5, uid);
  const QString truncated = root.filePath(QStringLiteral("truncated.kvbackup"));
  {
    QFile f(truncated);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A zip keeps its directory at the end, so the first 300 bytes no longer open as an archive.
    // The expected message shows the file being turned down as not a database.
    f.write(restoreTestBytes(good).left(300));
  }
  // A readable archive with nothing of a backup in it. It is reported as not a database, unlike
  // the assets-only bundle below, which is reported as lacking its database entry.
  const QString texts = root.filePath(QStringLiteral("texts.zip"));
  testing::writeBackupTestZip(texts, {{QStringLiteral("a.txt"), "hello"}, {QStringLiteral("b.txt"), "world"}});
  // The database entry is sound, so only the second entry can cause the refusal. Its backslashes
  // check that parent-folder steps are caught in that spelling as well as with slashes.
  // src_5.sqlite exists because of the backupOf(5) call above.
  const QString unsafe = root.filePath(QStringLiteral("unsafe.kvbackup"));
  testing::writeBackupTestZip(unsafe, {{QStringLiteral("tavrin.sqlite"), restoreTestBytes(root.filePath(QStringLiteral("src_5.sqlite")))},
                               {QStringLiteral("certificate_assets\\..\\..\\evil.png"), "x"}});
  const QString assetsOnly = root.filePath(QStringLiteral("assets.kvbackup"));
  testing::writeBackupTestZip(assetsOnly, {{QStringLiteral("certificate_assets/a.png"), "x"}});
  // One version above the app's 67, the smallest step that counts as too new.
  const QString newer = backupOf(6, uid, 68);
  const QString foreign = backupOf(7, QStringLiteral("uid-2"));

  // An empty `messageStart` demands that the result has no message at all; it does not mean the
  // message goes unchecked.
  struct Case {
    QString file;
    RestoreFailure failure;
    QString messageStart;
  };
  const std::vector<Case> cases = {
      {root.filePath(QStringLiteral("absent.kvbackup")), RestoreFailure::invalidBackup, {}},
      {truncated, RestoreFailure::invalidBackup, QStringLiteral("DatabaseVerification(DatabaseFileProblem.notADatabase")},
      {texts, RestoreFailure::invalidBackup, QStringLiteral("DatabaseVerification(DatabaseFileProblem.notADatabase")},
      {unsafe, RestoreFailure::invalidBackup,
       QStringLiteral("Backup archive contains an unsafe entry: certificate_assets\\..\\..\\evil.png")},
      {assetsOnly, RestoreFailure::invalidBackup, QStringLiteral("Backup archive contains no database entry.")},
      {newer, RestoreFailure::newerSchema,
       QStringLiteral("DatabaseVerification(DatabaseFileProblem.schemaTooNew: backup schema v68 > app schema v67)")},
      {foreign, RestoreFailure::invalidBackup, QStringLiteral("Backup belongs to another account.")},
  };
  // Read once before the loop, so a change made by one case would also show in all the later ones.
  const QByteArray before = restoreTestBytes(dbFile);
  for (const Case& c : cases) {
    const RestoreResult result = awaitRestoreTest(service->restoreFromBackup(c.file));
    EXPECT_EQ(result.failure, c.failure) << c.file.toStdString();
    if (c.messageStart.isEmpty()) {
      EXPECT_FALSE(result.message.has_value());
    } else {
      EXPECT_TRUE(result.message.value_or(QString()).startsWith(c.messageStart))
          << c.file.toStdString() << ": " << result.message.value_or(QString()).toStdString();
    }
    EXPECT_EQ(restoreTestBytes(dbFile), before) << c.file.toStdString();
  }
  EXPECT_EQ(closes, 0);  // the live database stayed open
  EXPECT_FALSE(QFile::exists(docs + QStringLiteral("/../evil.png")));
  // The folder for kept copies is absent, which shows that the checks on the incoming file come
  // before the current database is copied.
  EXPECT_FALSE(QFile::exists(QDir(docs).filePath(QStringLiteral("backups/pre_restore"))));
  EXPECT_TRUE(QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(BackupRestoreServiceTest, RestoresBundleAndRawDatabase) {
  QDir().mkpath(root.filePath(QStringLiteral("assets_src")));
  const QString bundle = backupOf(5, uid);
  RestoreResult result = awaitRestoreTest(service->restoreFromBackup(bundle));
  ASSERT_TRUE(result.succeeded()) << result.message.value_or(QString()).toStdString();
  // Exactly one close: the live file has to be released before it is replaced.
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(restoreTestStudentCount(dbFile), 5);
  ASSERT_TRUE(result.preRestorePath.has_value());
  EXPECT_TRUE(result.preRestorePath->startsWith(docs + QStringLiteral("/backups/pre_restore/uid-1/PreRestore_2026-03-10_09-30-15")));
  // The kept copy holds the 3 old students while the live file now has 5, so it was taken before
  // the swap.
  EXPECT_EQ(restoreTestStudentCount(*result.preRestorePath), 3);
  // The name comes from the teachers table of the restored database, so the settings follow the
  // restored data and not the account as it was before.
  EXPECT_EQ(settings.value(QStringLiteral("teacher_name")).toString(), QStringLiteral("Restored"));
  EXPECT_TRUE(settings.value(QStringLiteral("is_setup_complete")).toBool());
  EXPECT_FALSE(QFile::exists(dbFile + QStringLiteral(".restore-tmp")));

  // A raw database file, with no current database: no copy is kept.
  QFile::remove(dbFile);
  // This is the source that backupOf(5, uid) left behind, so it has the same 5 students as the
  // bundle.
  const QString raw = root.filePath(QStringLiteral("src_5.sqlite"));
  result = awaitRestoreTest(service->restoreFromBackup(raw));
  ASSERT_TRUE(result.succeeded());
  EXPECT_FALSE(result.preRestorePath.has_value());
  EXPECT_EQ(restoreTestBytes(dbFile), restoreTestBytes(raw));
}

TEST_F(BackupRestoreServiceTest, FaultAtEachSwapStepRollsBack) {
  const QString raw = root.filePath(QStringLiteral("incoming.sqlite"));
  makeRestoreTestDb(raw, 67, 9);
  struct Case {
    QString step;
    RestoreFailure failure;
  };
  // The kind of failure depends on whether the swap was done: a fault up to the rename counts as
  // replaceFailed, and one in the check of the swapped file as verificationFailed.
  const std::vector<Case> cases = {
      {QStringLiteral("stage"), RestoreFailure::replaceFailed},
      {QStringLiteral("checkStaged"), RestoreFailure::replaceFailed},
      {QStringLiteral("deleteSideCars"), RestoreFailure::replaceFailed},
      {QStringLiteral("rename"), RestoreFailure::replaceFailed},
      {QStringLiteral("verifySwapped"), RestoreFailure::verificationFailed},
  };
  for (const Case& c : cases) {
    // Captures the loop's case by reference, which is valid only within this pass; the next pass
    // assigns a new function before it calls the service.
    faultAt = [&](const QString& step) {
      if (step == c.step) throw std::runtime_error("injected fault");
    };
    const RestoreResult result = awaitRestoreTest(service->restoreFromBackup(raw));
    EXPECT_EQ(result.failure, c.failure) << c.step.toStdString();
    // The text of the exception reaches the caller unchanged as the result's message.
    EXPECT_EQ(result.message, QStringLiteral("injected fault"));
    ASSERT_TRUE(result.preRestorePath.has_value());
    // Put back exactly from the kept copy.
    EXPECT_EQ(restoreTestBytes(dbFile), restoreTestBytes(*result.preRestorePath)) << c.step.toStdString();
    EXPECT_EQ(restoreTestStudentCount(dbFile), 3);
    EXPECT_FALSE(QFile::exists(dbFile + QStringLiteral(".restore-tmp")));
    // The names of kept copies carry seconds, so moving from 09:30:15 to 09:30:16 gives the next
    // pass a name of its own.
    now = now.addSecs(1);
  }
}

TEST_F(BackupRestoreServiceTest, FailedRenameFallsBackToCopy) {
  const QString raw = root.filePath(QStringLiteral("incoming.sqlite"));
  makeRestoreTestDb(raw, 67, 4);
  // Refuses every move, so the restore can succeed only by its other way, copying into the live
  // file.
  rename = [](const QString&, const QString&) { return false; };
  const RestoreResult result = awaitRestoreTest(service->restoreFromBackup(raw));
  ASSERT_TRUE(result.succeeded());
  // Copied through SQLite (so a copy cut short rolls back): the same data,
  // not the same bytes.
  EXPECT_EQ(restoreTestStudentCount(dbFile), 4);
  {
    SQLite::Database db(dbFile.toStdString(), SQLite::OPEN_READONLY);
    // The bytes may differ from the incoming file, so the copy is judged by its structure, its
    // contents and its schema version instead.
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    EXPECT_EQ(db.execAndGet("SELECT name FROM teachers").getString(), "Mona");
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 67);
  }
  EXPECT_FALSE(QFile::exists(dbFile + QStringLiteral(".restore-tmp")));
}

TEST_F(BackupRestoreServiceTest, UndoRestoresTheCopyAndKeepsANewOne) {
  // Nothing has been restored yet, so there is no kept copy to go back to.
  EXPECT_EQ(awaitRestoreTest(service->undoLastRestore()).failure, RestoreFailure::noBackupFound);
  ASSERT_TRUE(awaitRestoreTest(service->restoreFromBackup(backupOf(5, uid))).succeeded());
  // Gives the copy that the undo itself keeps a later name than the one it restores from.
  now = now.addSecs(5);
  const RestoreResult undo = awaitRestoreTest(service->undoLastRestore());
  ASSERT_TRUE(undo.succeeded());
  EXPECT_EQ(restoreTestStudentCount(dbFile), 3);
  ASSERT_TRUE(undo.preRestorePath.has_value());
  // The students go from 3 to 5 by the restore and back to 3 by the undo. The undo keeps the 5 it
  // replaced, so it can be reversed in turn.
  EXPECT_EQ(restoreTestStudentCount(*undo.preRestorePath), 5);
  // Another account on this computer finds nothing to undo.
  uid = QStringLiteral("uid-2");
  EXPECT_EQ(awaitRestoreTest(service->undoLastRestore()).failure, RestoreFailure::noBackupFound);
}

TEST_F(BackupRestoreServiceTest, ManualAndAutomaticBackups) {
  const auto path = awaitRestoreTest(service->exportDatabase());
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(QFileInfo(*path).fileName(), QStringLiteral("ManualBackup_2026-03-10_09-30-15.kvbackup"));
  EXPECT_EQ(BackupAssetArchive::inspect(*path).accountUid, uid);
  EXPECT_EQ(service->lastBackupFormattedDate(), QStringLiteral("2026/03/10 - 09:30"));
  EXPECT_EQ(service->newestBackupFile(), *path);

  // Another account's bundle in the same folder is never the newest for this one.
  const QString foreign = docs + QStringLiteral("/backups/ManualBackup_2026-03-11_00-00-00.kvbackup");
  QFile::copy(backupOf(7, QStringLiteral("uid-2")), foreign);
  // The foreign bundle is dated a day later in its name, yet is passed over because the account id
  // stored inside it is uid-2.
  EXPECT_EQ(service->newestBackupFile(), *path);

  // Missing database: no file, and the date does not move.
  settings.clear();
  // The clear above also dropped the date written by the manual export, so a date found from here
  // on must come from an automatic backup. The interval has to be set after the clear or it would
  // be lost.
  settings.setValue(QStringLiteral("auto_backup_interval"), 1);
  const QString live = dbFile;
  dbFile = root.filePath(QStringLiteral("none.sqlite"));
  awaitRestoreTest(service->checkAndRunAutoBackup());
  EXPECT_FALSE(service->lastBackupDate().has_value());
  dbFile = live;
  // The failed attempt stored no date, so the backup is still due with the clock unmoved. Its name
  // stops at minutes, where a manual one has seconds.
  awaitRestoreTest(service->checkAndRunAutoBackup());
  EXPECT_TRUE(QFile::exists(docs + QStringLiteral("/backups/AutoBackup_2026-03-10_09-30.kvbackup")));
  EXPECT_TRUE(service->lastBackupDate().has_value());

  // A failed backup is recorded and leaves no file.
  makeRestoreTestDb(dbFile, 68, 1);
  // Two days are more than the interval of 1, so a backup is due and is really attempted. The
  // database now has schema 68, above the app's 67, which makes that attempt fail.
  now = now.addDays(2);
  awaitRestoreTest(service->checkAndRunAutoBackup());
  EXPECT_TRUE(settings.value(QStringLiteral("last_backup_failure")).toString().startsWith(QStringLiteral("DatabaseSnapshotException(")));
  // The unfinished file must be cleaned up on failure, since it would otherwise stay in the
  // teacher's backup folder.
  EXPECT_TRUE(QDir(docs + QStringLiteral("/backups")).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
}

// The account's file lives in the app's own folder; its backups stay where
// the teacher finds them, in the exports folder.
TEST_F(BackupRestoreServiceTest, BackupsAndThePreRestoreCopyGoToTheExportsFolderNotBesideTheDatabase) {
  const QString exports = root.filePath(QStringLiteral("Documents/Quorvi"));
  // A second service that differs in having an exports folder; without one, the fixture's service
  // puts its backups under `docs`. The step hook and the rename and remove functions are left
  // unset, so this also shows that a restore works without them.
  BackupRestoreService::Dependencies deps;
  deps.settings = &settings;
  deps.databaseFile = [this] { return dbFile; };
  deps.documentsFolder = [this] { return docs; };
  deps.exportsFolder = [exports] { return exports; };
  deps.temporaryFolder = [this] { return temp; };
  deps.closeDatabase = [this] { ++closes; };
  deps.currentUser = [this] { return std::optional<IdentityUser>(IdentityUser{uid, {}, false, {}, {}}); };
  deps.clock = [this] { return now; };
  BackupRestoreService placed(std::move(deps));
  EXPECT_EQ(placed.getBackupsDirectoryPath(), exports + QStringLiteral("/backups"));
  const auto manual = awaitRestoreTest(placed.exportDatabase());
  ASSERT_TRUE(manual.has_value());
  EXPECT_EQ(QFileInfo(*manual).absolutePath(), exports + QStringLiteral("/backups"));
  EXPECT_EQ(placed.newestBackupFile(), *manual);
  const RestoreResult restored = awaitRestoreTest(placed.restoreFromBackup(backupOf(5, uid)));
  ASSERT_TRUE(restored.succeeded()) << restored.message.value_or(QString()).toStdString();
  EXPECT_EQ(restoreTestStudentCount(dbFile), 5);
  ASSERT_TRUE(restored.preRestorePath.has_value());
  EXPECT_TRUE(restored.preRestorePath->startsWith(exports + QStringLiteral("/backups/pre_restore/uid-1/")))
      << restored.preRestorePath->toStdString();
  // Holds only while nothing in this test makes a backup through the fixture's own service, which
  // would create this folder.
  EXPECT_FALSE(QFileInfo::exists(docs + QStringLiteral("/backups")));
}

TEST_F(BackupRestoreServiceTest, RotationKeepsFiveAndSurvivesALockedFile) {
  // The call has to create the folder too, because the files below are opened in it directly.
  const QString folder = service->getBackupsDirectoryPath();
  QStringList names;
  for (int i = 0; i < 8; ++i) {
    const QString name = folder + QStringLiteral("/AutoBackup_2026-01-0%1_10-00.kvbackup").arg(i + 1);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // Reopened after the close because setFileTime needs an open file, and a time set before the
    // buffered byte was written out would be replaced by that write.
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime(QDate(2026, 1, i + 1), QTime(10, 0)), QFileDevice::FileModificationTime);
    names << name;
  }
  QFile::copy(names[0], folder + QStringLiteral("/ManualBackup_old.kvbackup"));
  // Plays a locked second file: its deletion reports false and it stays, while the others are
  // really deleted.
  remove = [&](const QString& path) { return path != names[1] && QFile::remove(path); };
  service->pruneAutoBackups(names[0]);  // the just-written one is the oldest here
  QStringList left = QDir(folder).entryList({QStringLiteral("AutoBackup_*")}, QDir::Files, QDir::Name);
  // Three of the eight must go. The first is protected as just written and the second can't be
  // deleted, so deleting goes on with the next oldest: the third, fourth and fifth go, and 1, 2,
  // 6, 7 and 8 January stay. A locked file thus takes one of the five places instead of making a
  // sixth.
  EXPECT_EQ(left.size(), 5);
  EXPECT_TRUE(left.contains(QFileInfo(names[0]).fileName()));
  EXPECT_TRUE(left.contains(QFileInfo(names[1]).fileName()));  // locked
  EXPECT_FALSE(left.contains(QFileInfo(names[2]).fileName()));
  EXPECT_FALSE(left.contains(QFileInfo(names[4]).fileName()));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/ManualBackup_old.kvbackup")));
  // The five automatic backups left plus the manual one, which rotation neither counts nor
  // deletes.
  EXPECT_EQ(service->getBackupsList().size(), 6u);
}

TEST_F(BackupRestoreServiceTest, AutoBackupDueAcrossCairoDstDay) {
  const QByteArray oldTz = qgetenv("TZ");
  qputenv("TZ", "Africa/Cairo");
  // The C library reads TZ again only when told to, so this must follow the change and come before
  // any local time is worked out.
  tzset();
  settings.setValue(QStringLiteral("auto_backup_interval"), 1);
  // Clocks move from 00:00 to 01:00 on 24 April 2026.
  settings.setValue(QStringLiteral("last_auto_backup_date"), QStringLiteral("2026-04-23T12:00:00.000"));
  now = QDateTime(QDate(2026, 4, 24), QTime(12, 0));  // 23 hours later
  awaitRestoreTest(service->checkAndRunAutoBackup());
  // From noon to noon the wall clock shows 24 hours, but one of them was skipped, so only 23 have
  // passed. The backup is not due and the stored date must stay as it was.
  EXPECT_EQ(settings.value(QStringLiteral("last_auto_backup_date")).toString(), QStringLiteral("2026-04-23T12:00:00.000"));
  now = QDateTime(QDate(2026, 4, 24), QTime(13, 0));  // 24 hours later
  awaitRestoreTest(service->checkAndRunAutoBackup());
  EXPECT_EQ(settings.value(QStringLiteral("last_auto_backup_date")).toString(), QStringLiteral("2026-04-24T13:00:00.000"));
  // The zone belongs to the whole process, so later tests would inherit it. The checks above are
  // EXPECT, which let the test go on after a failure, so this still runs.
  if (oldTz.isEmpty()) qunsetenv("TZ");
  else qputenv("TZ", oldTz);
  tzset();
}

// A restore killed at any step leaves a database that opens whole, with the
// old or the new data, and a kept copy once the live file was touched.
TEST_F(BackupRestoreServiceTest, KilledAtEachStepLeavesAWholeDatabase) {
  const bool inChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
  const QString shared = useKillFolder(QStringLiteral("quorvi_restore_kill_"));
  const QString raw = root.filePath(QStringLiteral("incoming.sqlite"));
  // Lies in `root`, so parent and child each write their own incoming file with the same contents;
  // only the live folder is shared.
  makeRestoreTestDb(raw, 67, 9);
  const QStringList steps = {QStringLiteral("stage"), QStringLiteral("checkStaged"), QStringLiteral("deleteSideCars"),
                             QStringLiteral("rename"), QStringLiteral("verifySwapped")};
  for (const QString& killAt : steps) {
    // The child replays the loop from its first pass until it reaches its own death statement,
    // rebuilding the shared database on the way while the parent waits. Both processes must
    // therefore prepare a pass in the same way.
    makeRestoreTestDb(dbFile, 67, 3, QStringLiteral("Live"));
    // Drops the copy kept by the previous pass, so the check for a kept copy below can only find
    // one from this pass.
    QDir(docs + QStringLiteral("/backups")).removeRecursively();
    faultAt = [killAt](const QString& step) {
      if (step == killAt) std::raise(SIGKILL);
    };
    // SIGKILL can't be caught, so no destructor, handler or rollback runs in the child. What lies
    // on disk is all that the next start would have.
    EXPECT_EXIT((void)awaitRestoreTest(service->restoreFromBackup(raw)), ::testing::KilledBySignal(SIGKILL), "")
        << killAt.toStdString();
    {
      // Opened for writing because SQLite may have to roll back a journal left by the killed
      // process, which a read-only connection can't do.
      SQLite::Database db(dbFile.toStdString(), SQLite::OPEN_READWRITE);
      EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << killAt.toStdString();
    }
    // Old data up to the swap's move, the new data whole after it.
    EXPECT_EQ(restoreTestStudentCount(dbFile), killAt == QStringLiteral("verifySwapped") ? 9 : 3) << killAt.toStdString();
    // Holds even for a kill at "stage", the first step, so the copy is finished before the swap
    // begins.
    EXPECT_TRUE(service->latestPreRestoreCopy().has_value()) << killAt.toStdString();
    // Only the live file and unfinished files ending in "-tmp" may remain. A leftover -wal or
    // -journal could be applied to a database it doesn't belong to.
    for (const QString& name : QDir(docs).entryList(QDir::Files)) {
      EXPECT_TRUE(name == QFileInfo(dbFile).fileName() || name.endsWith(QStringLiteral("-tmp")))
          << killAt.toStdString() << ": " << name.toStdString();
    }
    // A kill before the move leaves the staged file behind; it is removed so that the next pass
    // starts without it.
    QFile::remove(dbFile + QStringLiteral(".restore-tmp"));
  }
  // Only the parent deletes the folder. A child that got this far would take it away while the
  // parent still has to examine it.
  if (!inChild) QDir(shared).removeRecursively();
}

// The same, killed at 50 random times instead of named steps: inside the
// copies, syncs, renames and checks as well as between them.
class BackupRestoreServiceCrashTest : public BackupRestoreServiceTest {
protected:
  // The restore's files in `folder`: the live account and the incoming file.
  void useCrashFolder(const QString& folder) {
    // The database, the incoming file and the marker file lie directly in one folder, so copying
    // that folder gives a run all it needs.
    docs = folder;
    temp = folder + QStringLiteral("/tmp");
    dbFile = docs + QStringLiteral("/tavrin_uid-1.sqlite");
    QDir().mkpath(temp);
  }
  static QString incomingIn(const QString& folder) { return folder + QStringLiteral("/incoming.sqlite"); }
  // A restore of some size, so that the kills spread over its copies.
  static void makeCrashTestDb(const QString& path, int students, const QString& teacher) {
    makeRestoreTestDb(path, 67, students, teacher);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    // The recursive query yields 1 to 1500, and each row holds 2000 times the letter x, about 3 MB
    // in all. The count of 1500 is checked again after a kill.
    db.exec("INSERT INTO sessions (v) SELECT printf('%.2000c', 'x') FROM "
            "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) SELECT i FROM n)");
  }
};

// The DISABLED_ prefix keeps this out of ordinary runs; the test below starts it by name in a
// process of its own. Started without a kill time, it skips.
TEST_F(BackupRestoreServiceCrashTest, DISABLED_CrashChild) {
  const std::optional<long long> killAt = testing::crashChildKillAt();
  if (!killAt) GTEST_SKIP() << "run by KilledAtRandomTimesLeavesTheOldOrTheRestoredData";
  useCrashFolder(testing::crashChildDir());
  // The move over the live file works, or it is refused (a file held open
  // elsewhere) and the restore copies in place.
  const bool moveRefused = QFile::exists(docs + QStringLiteral("/move-refused"));
  // On POSIX std::filesystem::rename replaces an existing target in one step, while QFile::rename
  // returns false if there is one. The error_code form reports failure as a value, so nothing is
  // thrown into the service.
  rename = [moveRefused](const QString& from, const QString& to) {
    if (moveRefused) return false;
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    return !error;
  };
  testing::runTimedCrashChild(*killAt, [&] { (void)awaitRestoreTest(service->restoreFromBackup(incomingIn(docs))); });
}

TEST_F(BackupRestoreServiceCrashTest, KilledAtRandomTimesLeavesTheOldOrTheRestoredData) {
  for (const bool moveRefused : {false, true}) {
    SCOPED_TRACE(moveRefused ? "the move over the live file refused" : "the live file replaced by a move");
    const QString run = root.filePath(moveRefused ? QStringLiteral("refused") : QStringLiteral("moved"));
    const QString pristine = run + QStringLiteral("/pristine");
    QDir().mkpath(pristine);
    makeCrashTestDb(pristine + QStringLiteral("/tavrin_uid-1.sqlite"), 3, QStringLiteral("Live"));
    makeCrashTestDb(incomingIn(pristine), 9, QStringLiteral("Restored"));
    // Parent and child are separate processes and share no variables, so an empty file in the
    // folder tells the child to refuse the move. The temporary QFile closes at the end of the
    // statement.
    if (moveRefused) QFile(pristine + QStringLiteral("/move-refused")).open(QIODevice::WriteOnly);
    const QString child = QStringLiteral("BackupRestoreServiceCrashTest.DISABLED_CrashChild");
    const long long micros = testing::measureCrashChild(child, pristine, run + QStringLiteral("/measure"));
    ASSERT_GT(micros, 0);
    {
      SQLite::Database measured((run + QStringLiteral("/measure/measure/tavrin_uid-1.sqlite")).toStdString(),
                                SQLite::OPEN_READONLY);
      // The measured time is useful only if that run really completed; 9 students instead of 3
      // shows that it did.
      ASSERT_EQ(measured.execAndGet("SELECT count(*) FROM students").getInt(), 9) << "the restore did not finish";
    }
    // The time passed is one and a half times the measured one, so 200000 us gives 300000. This
    // leaves room for runs slower than the measured one.
    const std::vector<testing::CrashChildRun> runs =
        testing::runCrashChildren(child, pristine, run + QStringLiteral("/kills"), micros + micros / 2, 50, 1073);
    int restored = 0;
    int old = 0;
    for (const testing::CrashChildRun& killed : runs) {
      SCOPED_TRACE("killed after " + std::to_string(killed.killAt) + " of " + std::to_string(micros) + " us");
      EXPECT_TRUE(killed.killed) << killed.output.toStdString();
      const QString file = killed.dir + QStringLiteral("/tavrin_uid-1.sqlite");
      // Gathered before the database is opened, because opening it may recover the file and delete
      // its journal, and the failure text would then no longer show what the kill left.
      const QString files = QDir(killed.dir).entryList(QDir::Files).join(QStringLiteral(", ")) + QStringLiteral("; ") +
                            QString::number(QFileInfo(file).size()) + QStringLiteral(" bytes");
      SCOPED_TRACE(files.toStdString());
      ASSERT_TRUE(QFile::exists(file));
      // An exception from SQLite is recorded as a failure of this run only, so the remaining runs
      // are still examined.
      try {
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        const int students = db.execAndGet("SELECT count(*) FROM students").getInt();
        const std::string teacher = db.execAndGet("SELECT name FROM teachers").getString();
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sessions").getInt(), 1500);
        // Count and teacher must come from the same side. 9 students with the teacher "Live" would
        // mean a mixture of both databases, which the integrity check alone would not reveal.
        EXPECT_TRUE((students == 3 && teacher == "Live") || (students == 9 && teacher == "Restored"))
            << students << " students, teacher " << teacher;
        (students == 9 ? restored : old) += 1;
      } catch (const std::exception& e) {
        ADD_FAILURE() << "the account does not open whole: " << e.what();
      }
    }
    std::cout << "restore (" << (moveRefused ? "copied in place" : "moved") << ") killed " << runs.size()
              << " times: " << old << " old, " << restored << " restored\n";
  }
}

// A backup killed at any step leaves the live database whole and no backup
// file under a final name.
TEST_F(BackupRestoreServiceTest, KilledWhileBackingUpLeavesNoPartialBackup) {
  const bool inChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
  const QString shared = useKillFolder(QStringLiteral("quorvi_backup_kill_"));
  makeRestoreTestDb(dbFile, 67, 3, QStringLiteral("Live"));
  // The child replays the line above and so writes the shared file again after the parent has read
  // it. The comparison below relies on the same statements producing the same bytes.
  const QByteArray before = restoreTestBytes(dbFile);
  for (const QString& killAt : {QStringLiteral("snapshot"), QStringLiteral("bundle"), QStringLiteral("publish")}) {
    faultAt = [killAt](const QString& step) {
      if (step == killAt) std::raise(SIGKILL);
    };
    EXPECT_EXIT((void)awaitRestoreTest(service->exportDatabase()), ::testing::KilledBySignal(SIGKILL), "")
        << killAt.toStdString();
    // The export after the loop runs in this process, so a hook left over from the last pass would
    // kill the test itself at "publish".
    faultAt = {};
    {
      SQLite::Database db(dbFile.toStdString(), SQLite::OPEN_READONLY);
      EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << killAt.toStdString();
    }
    EXPECT_EQ(restoreTestBytes(dbFile), before) << killAt.toStdString();
    EXPECT_TRUE(QDir(docs + QStringLiteral("/backups")).entryList({QStringLiteral("*.kvbackup")}, QDir::Files).isEmpty())
        << killAt.toStdString();
    EXPECT_FALSE(settings.contains(QStringLiteral("last_auto_backup_date"))) << killAt.toStdString();
  }
  // Shows that the remains of three killed backups don't stand in the way of a later one.
  const auto written = awaitRestoreTest(service->exportDatabase());
  ASSERT_TRUE(written.has_value());
  EXPECT_TRUE(BackupAssetArchive::inspect(*written).databaseIndex.has_value());
  if (!inChild) QDir(shared).removeRecursively();
}

TEST_F(BackupRestoreServiceTest, Reminder) {
  EXPECT_FALSE(service->shouldShowReminder());  // first run stores the install date
  EXPECT_TRUE(settings.contains(QStringLiteral("app_install_date")));
  // One day after the install date is too early, and two days are enough. Once marked as shown,
  // the reminder stays away for the rest of that day and is due again a day later. An interval of
  // 0 turns it off.
  now = now.addDays(1);
  EXPECT_FALSE(service->shouldShowReminder());  // fewer than 2 days installed
  now = now.addDays(1);
  EXPECT_TRUE(service->shouldShowReminder());
  service->markReminderShown();
  EXPECT_FALSE(service->shouldShowReminder());
  now = now.addDays(1);
  EXPECT_TRUE(service->shouldShowReminder());
  service->setReminderInterval(0);
  EXPECT_FALSE(service->shouldShowReminder());
  EXPECT_EQ(service->reminderInterval(), 0);
}

TEST(BackupInfoTest, FormattedSize) {
  // The unit is chosen before rounding: 1048575 bytes is one short of a megabyte, so it stays in
  // KB, and 1023.999 is shown as 1024.0. Below 1024 the count is shown whole, without a decimal.
  const std::vector<std::pair<qint64, QString>> cases = {
      {0, QStringLiteral("0 B")},           {1023, QStringLiteral("1023 B")},
      {1024, QStringLiteral("1.0 KB")},     {1536, QStringLiteral("1.5 KB")},
      {1048575, QStringLiteral("1024.0 KB")}, {1048576, QStringLiteral("1.0 MB")},
      {5 * 1048576 + 524288, QStringLiteral("5.5 MB")},
  };
  for (const auto& [size, text] : cases) {
    BackupInfo info;
    info.size = size;
    EXPECT_EQ(info.formattedSize(), text) << size;
  }
  BackupInfo dated;
  // Single digits check the zero padding: 3 February, 4:05 becomes 2026/02/03 - 04:05.
  dated.modified = QDateTime(QDate(2026, 2, 3), QTime(4, 5));
  EXPECT_EQ(dated.formattedDate(), QStringLiteral("2026/02/03 - 04:05"));
}

}  // namespace
}  // namespace quorvi
