/*
 * Builds real SQLite files in a temporary folder and hands them to DatabaseSnapshotService, which
 * verifies a file or copies a database into a snapshot and reports on it. verifyFile() returns a
 * bad file as a problem value, while createSnapshot() throws DatabaseSnapshotException, so the two
 * are tested differently. The calls return futures, and result() blocks until the work is done.
 * Expected row counts rest on what makeSnapshotFixture() inserts.
 */
#include "core/services/database_snapshot_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace quorvi {
namespace {

// A small database of the given schema with the required tables, minus `omit`.
void makeSnapshotFixture(const QString& path, int version, const QStringList& omit = {}) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const char* table : {"students", "sessions", "payments", "billing_obligations", "payment_allocations"}) {
    if (omit.contains(QString::fromLatin1(table))) continue;
    db.exec(std::string("CREATE TABLE ") + table + " (id INTEGER PRIMARY KEY, v TEXT)");
  }
  // Two students and no other rows give the "students: 2, sessions: 0, payments: 0" expected
  // below. The insert is skipped with its table, because exec() would throw on a table that does
  // not exist.
  if (!omit.contains(QStringLiteral("students"))) db.exec("INSERT INTO students (v) VALUES ('a'), ('b')");
  db.exec("PRAGMA user_version = " + std::to_string(version));
}

class DatabaseSnapshotServiceTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(DatabaseSnapshotServiceTest, VerifyFileCases) {
  // `make` prepares the file at the path it is given, or leaves it absent, and `text` is the
  // complete expected toString().
  struct Case {
    const char* name;
    std::function<void(const QString&)> make;
    QString text;
  };
  // The versions sit on the edges of the rules. Schema 68 is one above the app's 67 and is
  // refused. With the same two billing tables left out, schema 37 passes with three row counts,
  // while schema 38 is reported as missing both.
  const std::vector<Case> cases = {
      {"missing", [](const QString&) {}, QStringLiteral("DatabaseVerification(DatabaseFileProblem.missing)")},
      {"empty", [](const QString& p) { QFile f(p); f.open(QIODevice::WriteOnly); },
       QStringLiteral("DatabaseVerification(DatabaseFileProblem.empty)")},
      {"too new", [](const QString& p) { makeSnapshotFixture(p, 68); },
       QStringLiteral("DatabaseVerification(DatabaseFileProblem.schemaTooNew: backup schema v68 > app schema v67)")},
      {"no version", [](const QString& p) { makeSnapshotFixture(p, 0); },
       QStringLiteral("DatabaseVerification(DatabaseFileProblem.schemaVersionMissing: PRAGMA user_version is 0)")},
      {"v37 without billing", [](const QString& p) {
         makeSnapshotFixture(p, 37, {QStringLiteral("billing_obligations"), QStringLiteral("payment_allocations")});
       },
       QStringLiteral("DatabaseVerification(ok, schema=37, rows={students: 2, sessions: 0, payments: 0})")},
      {"v38 without billing", [](const QString& p) {
         makeSnapshotFixture(p, 38, {QStringLiteral("billing_obligations"), QStringLiteral("payment_allocations")});
       },
       QStringLiteral("DatabaseVerification(DatabaseFileProblem.missingTables: billing_obligations, payment_allocations)")},
      {"valid", [](const QString& p) { makeSnapshotFixture(p, 67); },
       QStringLiteral("DatabaseVerification(ok, schema=67, rows={students: 2, sessions: 0, payments: 0, "
                      "billing_obligations: 0, payment_allocations: 0})")},
  };
  for (const Case& c : cases) {
    // The case name gives a file of its own, so "too new" becomes too_new.sqlite and no case meets
    // another's file.
    const QString file = path(QString::fromLatin1(c.name).replace(' ', '_') + QStringLiteral(".sqlite"));
    c.make(file);
    // The second argument is the folder for work files, and the same folder is searched for
    // leftovers after the loop.
    const DatabaseVerification v = DatabaseSnapshotService::verifyFile(file, dir.path()).result();
    EXPECT_EQ(v.toString(), c.text) << c.name;
  }
  // Work folders are gone afterwards.
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("quorvi_db_verify_*")}, QDir::Dirs).isEmpty());
}

TEST_F(DatabaseSnapshotServiceTest, TextFileIsNotADatabase) {
  QFile f(path(QStringLiteral("notes.sqlite")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // 52 characters repeated 40 times make 2080 bytes, well past SQLite's 100-byte header, so the
  // content and not a short length is what rules the file out.
  f.write(QByteArray("just some text, long enough to be a header of sorts ").repeated(40));
  f.close();
  const auto v = DatabaseSnapshotService::verifyFile(f.fileName(), dir.path()).result();
  EXPECT_EQ(v.problem, DatabaseFileProblem::notADatabase);
  EXPECT_TRUE(v.rows.empty());
}

TEST_F(DatabaseSnapshotServiceTest, IntegrityFailureJoinsFirstFiveRows) {
  const QString file = path(QStringLiteral("broken.sqlite"));
  {
    // The inner scope closes this connection, so the damaged file is complete on disk before
    // verifyFile() looks at it.
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA user_version = 67");
    db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
    db.exec("CREATE INDEX t_v ON t(v)");
    // An index on a table without rows is a well-formed but empty tree, which makes it a usable
    // wrong target.
    db.exec("CREATE TABLE spare (x TEXT)");
    db.exec("CREATE INDEX spare_x ON spare(x)");
    // Seven rows, each lacking its index entry, give more faults than the five that are kept, so
    // the cut is exercised.
    for (int i = 0; i < 7; ++i) db.exec("INSERT INTO t (v) VALUES ('x" + std::to_string(i) + "')");
    // Point t's index at spare's empty index tree: every row of t misses its entry.
    const int spareRoot = db.execAndGet("SELECT rootpage FROM sqlite_master WHERE name = 'spare_x'").getInt();
    // SQLite refuses direct changes to sqlite_master unless this is switched on.
    db.exec("PRAGMA writable_schema = ON");
    db.exec("UPDATE sqlite_master SET rootpage = " + std::to_string(spareRoot) + " WHERE name = 't_v'");
  }
  const auto v = DatabaseSnapshotService::verifyFile(file, dir.path()).result();
  ASSERT_EQ(v.problem, DatabaseFileProblem::integrityCheckFailed) << v.toString().toStdString();
  ASSERT_TRUE(v.message.has_value());
  // Five joined rows have four separators between them; all seven would have at least six.
  EXPECT_EQ(v.message->count(QStringLiteral("; ")), 4) << v.message->toStdString();
  // The schema number is still reported when the integrity check fails.
  EXPECT_EQ(v.schema, 67);
}

TEST_F(DatabaseSnapshotServiceTest, SnapshotOfPathWithQuote) {
  const QString source = path(QStringLiteral("live.sqlite"));
  makeSnapshotFixture(source, 67);
  // An apostrophe would end an SQL string literal early if the path were put into a statement
  // unescaped.
  const QString target = path(QStringLiteral("o'brien's snap.sqlite"));
  const auto v = DatabaseSnapshotService::createSnapshot(67, source, target).result();
  EXPECT_TRUE(v.isValid());
  EXPECT_TRUE(QFile::exists(target));
  // The snapshot has to stand alone as one file, with no write-ahead log beside it.
  EXPECT_FALSE(QFile::exists(target + QStringLiteral("-wal")));
}

TEST_F(DatabaseSnapshotServiceTest, InvalidSnapshotThrowsAndLeavesNoFile) {
  const QString source = path(QStringLiteral("new.sqlite"));
  // The source is a sound database whose schema, 68, is above the 67 passed as the limit, so the
  // refusal comes from the version alone.
  makeSnapshotFixture(source, 68);
  const QString target = path(QStringLiteral("snap.sqlite"));
  // A try block is used because the exception's problem and text are both checked, and FAIL()
  // covers a call that returns normally.
  try {
    (void)DatabaseSnapshotService::createSnapshot(67, source, target).result();
    FAIL() << "no exception";
  } catch (const DatabaseSnapshotException& e) {
    EXPECT_EQ(e.problem(), DatabaseFileProblem::schemaTooNew);
    EXPECT_STREQ(e.what(),
                 "DatabaseSnapshotException(DatabaseFileProblem.schemaTooNew: backup schema v68 > app schema v67)");
  }
  // The calls below reuse this target, so a leftover file would also disturb them.
  EXPECT_FALSE(QFile::exists(target));
  try {
    (void)DatabaseSnapshotService::createSnapshot(67, path(QStringLiteral("absent.sqlite")), target).result();
    FAIL() << "no exception";
  } catch (const DatabaseSnapshotException& e) {
    EXPECT_EQ(e.problem(), DatabaseFileProblem::missing);
  }
  // Any schema passes for the pre-restore copy.
  EXPECT_TRUE(DatabaseSnapshotService::createSnapshot(DatabaseSnapshotService::kAnySchemaVersion, source, target)
                  .result()
                  .isValid());
}

TEST_F(DatabaseSnapshotServiceTest, SnapshotDuringWritesIsConsistent) {
  const QString source = path(QStringLiteral("busy.sqlite"));
  makeSnapshotFixture(source, 67);
  {
    SQLite::Database db(source.toStdString(), SQLite::OPEN_READWRITE);
    // WAL mode is stored in the database file, so the writer's own connection uses it too. Readers
    // and a writer can then work at the same time.
    db.exec("PRAGMA journal_mode = WAL");
  }
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    SQLite::Database db(source.toStdString(), SQLite::OPEN_READWRITE);
    // Waits up to five seconds for a lock. Without it a busy database would throw, and an
    // exception leaving the thread function ends the whole program.
    db.exec("PRAGMA busy_timeout = 5000");
    while (!stop) {
      // Both inserts become visible together at commit(), which is the property the snapshots are
      // tested for.
      SQLite::Transaction tx(db);
      db.exec("INSERT INTO students (v) VALUES ('w')");
      db.exec("INSERT INTO payments (v) VALUES ('w')");
      tx.commit();
    }
  });
  for (int i = 0; i < 5; ++i) {
    const QString target = path(QStringLiteral("snap%1.sqlite").arg(i));
    // Counts are listed as students, sessions, payments. The fixture starts with two students and
    // no payments, so a copy taken after 30 commits holds 32 and 30, and 32 - 2 equals 30. A copy
    // that caught half a transaction would break the equality.
    const auto v = DatabaseSnapshotService::createSnapshot(67, source, target).result();
    ASSERT_TRUE(v.isValid()) << v.toString().toStdString();
    // Each transaction adds one student and one payment together.
    EXPECT_EQ(v.rows[0].second - 2, v.rows[2].second);
  }
  stop = true;
  // The flag must be set before joining, since the writer loops until it sees it.
  writer.join();
}

}  // namespace
}  // namespace quorvi
