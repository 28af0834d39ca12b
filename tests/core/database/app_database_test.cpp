// The account file: naming, lazy opening, the schema version, the legacy
// adoption and the opening's trace.
#include "core/database/app_database.h"
#include "core/database/migration/migration_trace.h"
#include "core/database/tables/core_tables.h"
#include "core/platform/app_directories.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <thread>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Mixes upper and lower case, digits, an underscore and a hyphen, which is each kind of character
// a uid may hold.
const QString kUid = u"uidA1_b-2"_s;

/// Only what the engine itself needs of a strategy: the declared tables on
/// creation and foreign keys on. Keeps these tests about the file and the
/// opening, whatever the schema's own steps do.
MigrationStrategy engineStrategy() {
  MigrationStrategy s;
  s.onCreate = [](Migrator& m) { m.createAll(); };
  s.onUpgrade = [](Migrator&, int from, int to) { MigrationTrace::upgrade(from, to); };
  s.beforeOpen = [](DatabaseConnection& db, const OpeningDetails&) { db.execute("PRAGMA foreign_keys = ON"); };
  // SQLite keeps foreign_keys per connection and not in the file, so each new connection has to
  // turn it on for itself.
  s.onConnection = [](DatabaseConnection& db) { db.execute("PRAGMA foreign_keys = ON"); };
  return s;
}

/// Records the labels the opening steps record, failing at one of them.
MigrationStrategy recordingStrategy(const QString& failAt = {}) {
  MigrationStrategy s = engineStrategy();
  // Replaces the upgrade of engineStrategy() but keeps its trace call. From 42 to 67 it records
  // v43 up to v67, one label for each version reached.
  s.onUpgrade = [failAt](Migrator&, int from, int to) {
    MigrationTrace::upgrade(from, to);
    for (int v = from + 1; v <= to; ++v) {
      const QString label = u"v"_s + QString::number(v);
      // Recorded before the throw, so the trace can name this step as the failed one and the label
      // before it as the last completed.
      MigrationTrace::step(label);
      if (label == failAt) throw std::runtime_error("upgrade step failed");
    }
  };
  s.beforeOpen = [failAt](DatabaseConnection& db, const OpeningDetails&) {
    for (const char* step : {"foreign keys", "indexes", "null repair", "follow-up fields", "finance change capture",
                             "default teacher"}) {
      const QString label = u"beforeOpen: "_s + QString::fromLatin1(step);
      MigrationTrace::step(label);
      if (label == failAt) throw std::runtime_error("opening step failed");
    }
    // Comes after the loop, so a strategy that fails at a step never gets here.
    db.execute("PRAGMA foreign_keys = ON");
  };
  return s;
}

/// A plain SQLite file with a marker row and the given user_version.
void writeDatabase(const QString& path, int userVersion, const char* marker) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE IF NOT EXISTS marker (v TEXT)");
  db.exec(std::string("INSERT INTO marker VALUES ('") + marker + "')");
  db.exec("PRAGMA user_version = " + std::to_string(userVersion));
}

// Reads the version through a connection of its own, so the answer is what the file holds and not
// what an AppDatabase believes. Opened read-only without the create flag, it throws when the file
// is missing.
int storedVersion(const QString& path) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
  return db.execAndGet("PRAGMA user_version").getInt();
}

// Each test gets its own folder as the documents path, so the files listed are the ones the test
// itself made. The migration trace is shared by the whole process and is reset before each test,
// or it would still describe an earlier opening.
class AppDatabaseTest : public ::testing::Test {
protected:
  void SetUp() override { MigrationTrace::reset(); }
  [[nodiscard]] QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
  [[nodiscard]] QString accountFile() const { return path(u"tavrin_"_s + kUid + u".sqlite"_s); }
  [[nodiscard]] QStringList files() const {
    QStringList names = QDir(dir.path()).entryList(QDir::Files);
    // Sorted so that tests can compare the whole list with a fixed one.
    names.sort();
    return names;
  }
  std::unique_ptr<AppDatabase> open(AppDatabaseOptions options = {engineStrategy(), {}}) {
    return std::make_unique<AppDatabase>(kUid, std::move(options));
  }

  // Declared before documents, which is built from its path.
  testing::TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
};

TEST_F(AppDatabaseTest, UidsThatCannotNameAFileAreRefused) {
  const QString empty = u"Firebase UID must not be empty"_s;
  const QString characters = u"Firebase UID may contain only ASCII letters, digits, '-' and '_'"_s;
  const QString length = u"Firebase UID must be at most 128 characters long"_s;
  struct Case {
    QString uid;
    QString refusal;  // empty: accepted
  };
  // Only blanks count as empty, yet a uid is not trimmed: three spaces get the empty message,
  // while " abc " is refused for its characters. The length limit is tried on both sides, 128
  // accepted and 129 refused.
  const Case cases[] = {
      {u""_s, empty},          {u"   "_s, empty},        {u" abc "_s, characters}, {u"abc\n"_s, characters},
      {u"a/b"_s, characters},  {u"../x"_s, characters},  {u"../evil"_s, characters}, {u"a.b"_s, characters},
      {u"a\\b"_s, characters}, {u"سارة"_s, characters}, {QString(129, u'a'), length}, {u"abc-DEF_123"_s, {}},
      {QString(128, u'z'), {}}, {u"x"_s, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uid.toStdString());
    if (c.refusal.isEmpty()) {
      EXPECT_NO_THROW((void)AppDatabase::forUser(c.uid));
      EXPECT_EQ(userDatabaseFileName(c.uid), u"tavrin_"_s + c.uid + u".sqlite"_s);
      continue;
    }
    try {
      (void)AppDatabase::forUser(c.uid);
      ADD_FAILURE() << "accepted";
    } catch (const InvalidArgumentException& e) {
      EXPECT_EQ(e.name(), u"uid"_s);
      EXPECT_EQ(e.message(), c.refusal);
      // The error carries the uid exactly as it was given, blanks and line break included.
      EXPECT_EQ(e.invalidValue(), c.uid);
    }
    EXPECT_THROW((void)resolveUserDbFile(c.uid), InvalidArgumentException);
  }
  // Accepted uids leave no file either, since making the object does not open the database.
  EXPECT_TRUE(files().isEmpty());
}

TEST_F(AppDatabaseTest, NothingTouchesTheDiskUntilTheFirstStatement) {
  auto db = AppDatabase::forUser(kUid);
  EXPECT_EQ(db->uid(), kUid);
  EXPECT_FALSE(userDatabaseExists(kUid));
  // Resolving gives the path the file will have, without creating it.
  EXPECT_EQ(resolveUserDbFile(kUid), accountFile());
  EXPECT_TRUE(files().isEmpty());

  (void)db->connection().query("SELECT 1");
  EXPECT_TRUE(userDatabaseExists(kUid));
  // The query above opened the file, and by the time it returned creation was finished and the
  // version written.
  EXPECT_EQ(db->connection().userVersion(), AppDatabase::schemaVersion);
  EXPECT_EQ(db->connection().scalar("PRAGMA journal_mode")->toText(), u"wal"_s);
  EXPECT_EQ(db->connection().scalar("PRAGMA busy_timeout")->toInt64(), 5000);
  EXPECT_EQ(db->connection().scalar("PRAGMA foreign_keys")->toInt64(), 1);
  EXPECT_TRUE(db->connection().scalar("SELECT name FROM sqlite_master WHERE name = 'teachers'"));
  EXPECT_TRUE(db->connection().scalar("SELECT name FROM sqlite_master WHERE name = 'currencies'"));
}

TEST_F(AppDatabaseTest, TheVersionIsWrittenOnlyAfterEveryOpeningStepSucceeded) {
  {
    // Fails at the second opening step, so one step is completed and the tables were already
    // created.
    auto db = open({recordingStrategy(u"beforeOpen: indexes"_s), {}});
    std::string first;
    try {
      (void)db->connection().query("SELECT 1");
    } catch (const std::exception& e) {
      first = e.what();
    }
    EXPECT_EQ(first, "opening step failed");
    // Every later statement fails with the same error.
    EXPECT_THROW((void)db->connection().query("SELECT 1"), std::runtime_error);
    EXPECT_EQ(MigrationTrace::describe(),
              u"upgrade=none->none failedAt=beforeOpen: indexes lastCompleted=beforeOpen: foreign keys"_s);
  }
  // The file exists but still has version 0, SQLite's default, so the next opening treats it as
  // new.
  EXPECT_EQ(storedVersion(accountFile()), 0);
  {
    // A new object is needed to try again, because the failed one keeps answering with its first
    // error.
    auto db = open({recordingStrategy(), {}});
    (void)db->connection().query("SELECT 1");
  }
  // The second opening runs creation again over what the first left and succeeds. Creation is not
  // an upgrade, so the trace says none->none.
  EXPECT_EQ(storedVersion(accountFile()), 67);
  EXPECT_EQ(MigrationTrace::describe(),
            u"upgrade=none->none failedAt=none lastCompleted=beforeOpen: default teacher"_s);
}

TEST_F(AppDatabaseTest, TraceOfUpgradesAndFailures) {
  struct Case {
    int stored;
    QString failAt;
    QString trace;
  };
  const Case cases[] = {
      {64, {}, u"upgrade=64->67 failedAt=none lastCompleted=beforeOpen: default teacher"_s},
      {42, u"v43"_s, u"upgrade=42->67 failedAt=v43 lastCompleted=upgrade 42->67"_s},
      {67, {}, u"upgrade=none->none failedAt=none lastCompleted=beforeOpen: default teacher"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Starts each case from a fresh file; writeDatabase() would otherwise add its row to the
    // previous one.
    QFile::remove(accountFile());
    writeDatabase(accountFile(), c.stored, "kept");
    {
      auto db = open({recordingStrategy(c.failAt), {}});
      if (c.failAt.isEmpty()) {
        EXPECT_NO_THROW((void)db->connection().query("SELECT 1"));
      } else {
        EXPECT_THROW((void)db->connection().query("SELECT 1"), std::runtime_error);
      }
    }
    EXPECT_EQ(MigrationTrace::describe(), c.trace);
    // A failed upgrade must leave the stored number as it was: 42 stays 42 after the stop at v43,
    // so the next start upgrades from there again.
    EXPECT_EQ(storedVersion(accountFile()), c.failAt.isEmpty() ? 67 : c.stored);
  }
  // A failure during creation records no step.
  QFile::remove(accountFile());
  MigrationStrategy failingCreation = recordingStrategy();
  // Throws before any label is recorded, so the trace can only say that the failure came before
  // the migrations.
  failingCreation.onCreate = [](Migrator&) { throw std::runtime_error("creation failed"); };
  auto db = open({failingCreation, {}});
  EXPECT_THROW((void)db->connection().query("SELECT 1"), std::runtime_error);
  EXPECT_EQ(MigrationTrace::describe(), u"upgrade=none->none failedAt=before migrations lastCompleted=none"_s);
}

// The legacy single file of older installations, in its variants.
class LegacyAdoptionTest : public AppDatabaseTest {
protected:
  /// Writes a legacy file whose last row sits only in its write-ahead log,
  /// copying the log (and, if asked, the shared-memory file) as an app that
  /// stopped without a checkpoint would leave them.
  void writeLegacyWithLog(bool withShm) {
    // Built under another name so that the legacy name receives only the copies made below, in the
    // state they had while the connection was open.
    const QString live = path(u"live.sqlite"_s);
    {
      SQLite::Database db(live.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      db.exec("PRAGMA journal_mode = WAL");
      db.exec("PRAGMA wal_autocheckpoint = 0");
      db.exec("CREATE TABLE marker (v TEXT); PRAGMA user_version = 67;");
      // Moves the table and the version into the main file. The row inserted next is in the log
      // alone, so a copy of the main file without its log would hold an empty table.
      db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
      db.exec("INSERT INTO marker VALUES ('in the log')");
      ASSERT_TRUE(QFile::copy(live, legacy()));
      ASSERT_TRUE(QFile::copy(live + u"-wal"_s, legacy() + u"-wal"_s));
      if (withShm) {
        ASSERT_TRUE(QFile::copy(live + u"-shm"_s, legacy() + u"-shm"_s));
      }
    }
    QFile::remove(live);
  }
  [[nodiscard]] QString legacy() const { return path(u"tavrin.sqlite"_s); }
  // The query is the first statement on a new database, so calling this also triggers the opening
  // and with it the adoption.
  [[nodiscard]] QStringList markers(AppDatabase& db) {
    QStringList out;
    for (const auto& r : db.connection().query("SELECT v FROM marker")) out << r.at(0).toText();
    return out;
  }
};

TEST_F(LegacyAdoptionTest, AnExistingAccountFileLeavesTheLegacyFileAlone) {
  // The two markers differ, so the row read back tells which file was opened.
  writeDatabase(accountFile(), 67, "account");
  writeDatabase(legacy(), 67, "legacy");
  {
    auto db = open();
    EXPECT_EQ(markers(*db), QStringList{u"account"_s});
  }
  EXPECT_TRUE(QFileInfo::exists(legacy()));
  EXPECT_FALSE(QFileInfo::exists(legacy() + u".bak"_s));
}

TEST_F(LegacyAdoptionTest, ALegacyFileAloneIsCopiedAndRetired) {
  writeDatabase(legacy(), 67, "legacy");
  {
    // The block closes the database before the files are listed; while it is open, its log and
    // shared memory would be in the list too.
    auto db = open();
    EXPECT_EQ(markers(*db), QStringList{u"legacy"_s});
  }
  // In sorted order the dot comes before the underscore, so the retired file is first.
  EXPECT_EQ(files(), (QStringList{u"tavrin.sqlite.bak"_s, u"tavrin_"_s + kUid + u".sqlite"_s}));
}

TEST_F(LegacyAdoptionTest, WhatTheLegacyLogHoldsIsAdopted) {
  for (const bool withShm : {false, true}) {
    SCOPED_TRACE(withShm ? "log and shared memory" : "log only");
    // The account file adopted in the first round would win over a new legacy file, so the folder
    // is emptied.
    for (const QString& f : files()) QFile::remove(path(f));
    writeLegacyWithLog(withShm);
    {
      auto db = open();
      EXPECT_EQ(markers(*db), QStringList{u"in the log"_s});
    }
    // Copying through SQLite folded the log in; no companion was carried
    // over, and none of the legacy names is left.
    const QStringList left = files();
    EXPECT_TRUE(left.contains(u"tavrin.sqlite.bak"_s));
    EXPECT_FALSE(left.contains(u"tavrin.sqlite"_s));
    EXPECT_FALSE(left.contains(u"tavrin.sqlite-wal"_s));
    EXPECT_FALSE(left.contains(u"tavrin.sqlite-shm"_s));
    EXPECT_FALSE(left.contains(u"tavrin_"_s + kUid + u".sqlite-wal"_s));
    // The retired file still holds everything.
    SQLite::Database bak((legacy() + u".bak"_s).toStdString(), SQLite::OPEN_READONLY);
    // The log was folded into the legacy file before it was renamed, since the row is found here
    // with no log beside it.
    EXPECT_EQ(bak.execAndGet("SELECT count(*) FROM marker").getInt(), 1);
  }
}

TEST_F(LegacyAdoptionTest, NoFilesGiveANewDatabase) {
  {
    auto db = open();
    (void)db->connection().query("SELECT 1");
  }
  EXPECT_EQ(files(), QStringList{u"tavrin_"_s + kUid + u".sqlite"_s});
  EXPECT_EQ(storedVersion(accountFile()), 67);
}

TEST_F(LegacyAdoptionTest, AFailedAdoptionLeavesNoAccountFileAndIsTriedAgain) {
  // Fails once before the copy and once when the copy is to be put under the account's name, where
  // a finished copy already exists and has to be cleaned up.
  for (const AdoptionStep failing : {AdoptionStep::copy, AdoptionStep::placeAccountFile}) {
    SCOPED_TRACE(static_cast<int>(failing));
    for (const QString& f : files()) QFile::remove(path(f));
    writeDatabase(legacy(), 67, "legacy");
    {
      AppDatabaseOptions options{engineStrategy(), {}};
      options.beforeAdoptionStep = [failing](AdoptionStep s) {
        if (s == failing) throw std::runtime_error("disk trouble");
      };
      auto db = open(std::move(options));
      EXPECT_THROW((void)db->connection().query("SELECT 1"), std::runtime_error);
    }
    // The legacy file still has its own name and no partial copy is left, which is what lets the
    // next opening adopt it.
    EXPECT_EQ(files(), QStringList{u"tavrin.sqlite"_s});
    // Opened without the failing hook. It closes at the end of the round, before the next one
    // removes the files.
    auto db = open();
    EXPECT_EQ(markers(*db), QStringList{u"legacy"_s});
  }
  // A copy that SQLite refuses (not a database) fails the same way.
  for (const QString& f : files()) QFile::remove(path(f));
  QFile junk(legacy());
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(8192, 'x'));
  junk.close();
  auto db = open();
  // The error here comes from SQLite and not from the hook, hence the narrower type.
  EXPECT_THROW((void)db->connection().query("SELECT 1"), SqliteException);
  EXPECT_EQ(files(), QStringList{u"tavrin.sqlite"_s});
}

TEST_F(AppDatabaseTest, AWorkerConnectionSharesTheFileAndItsRules) {
  auto db = AppDatabase::forUser(kUid);
  // Opened before the insert, so the count below shows that the worker sees rows another
  // connection wrote later.
  auto worker = db->openWorkerConnection();
  db->connection().insert(db->teachers(), TeachersCompanion{.id = u"worker-test"_s, .name = u"Sara"_s});
  // Compared with the main connection's count and not with 1, because the table may hold other
  // rows besides this one.
  const qint64 expected = db->connection().scalar("SELECT count(*) FROM teachers")->toInt64();
  qint64 teachers = 0;
  qint64 foreignKeys = 0;
  std::thread job([&] {
    teachers = worker->scalar("SELECT count(*) FROM teachers")->toInt64();
    foreignKeys = worker->scalar("PRAGMA foreign_keys")->toInt64();
    // Closed on the thread that used it, before the thread ends.
    worker->close();
  });
  // The job writes the two plain variables by reference, so they may be read only after the join.
  job.join();
  EXPECT_EQ(teachers, expected);
  EXPECT_EQ(foreignKeys, 1);
  EXPECT_EQ(db->allTables(), db->allSchemaEntities());
  // Compares addresses: the first table in the list has to be the very object teachers() returns.
  EXPECT_EQ(&db->teachers(), db->allTables().front());
}

}  // namespace
}  // namespace quorvi
