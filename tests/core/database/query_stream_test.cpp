// Query streams: one emission per commit that touches a watched table,
// from this connection or another of the same file, cascades included.
#include "core/database/database_connection.h"
#include "core/database/migration/migrator.h"
#include "core/database/tables/core_tables.h"
#include "core/database/tables/finance_tables.h"

#include "test_support.h"

#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

DatabaseConnection::Setup fileSetup(const QString& file) {
  return {[file] { return file; },
          [](DatabaseConnection& db) {
            // Lets a connection wait up to 5 seconds for a lock held by another one instead of
            // failing at once with a busy error.
            db.execute("PRAGMA busy_timeout = 5000");
            (void)db.query("PRAGMA journal_mode = WAL");
            // SQLite needs this on each connection. Without it the ON DELETE CASCADE of notes
            // would do nothing, and deleting a teacher would leave the notes in place.
            db.execute("PRAGMA foreign_keys = ON");
          },
          {}};
}

class QueryStreamTest : public ::testing::Test {
protected:
  void SetUp() override {
    Migrator m(db);
    m.createTable(TeachersTable::instance());
    m.createTable(CurrenciesTable::instance());
    db.execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, teacher_id TEXT NOT NULL "
               "REFERENCES teachers (id) ON DELETE CASCADE, body TEXT)");
    // Foreign keys are enforced, so addNote, which writes teacher_id '1', works only once this row
    // exists.
    db.insert(TeachersTable::instance(), TeachersCompanion{.id = u"1"_s, .name = u"Sara"_s});
  }

  /// Watches the notes' bodies and records every emission.
  Subscription watchNotes(std::vector<std::vector<QString>>& emitted) {
    return db
        .watch([this] {
          // Runs anew for every emission on the fixture's own connection. The order by id keeps
          // rows in the order they were added, so tests can compare whole vectors.
          std::vector<QString> bodies;
          for (const auto& r : db.query("SELECT body FROM notes ORDER BY id")) bodies.push_back(r.at(0).toText());
          return bodies;
        })
        .listen([&emitted](const std::vector<QString>& rows) { emitted.push_back(rows); });
  }
  // Outside a transaction each call is its own commit and causes one emission; inside
  // db.transaction it joins the surrounding commit.
  void addNote(const QString& body) { db.execute("INSERT INTO notes (teacher_id, body) VALUES ('1', ?)", {body}); }

  // The order of these members matters: file is built from dir and db from file, and destruction
  // runs backwards, so the connection goes first.
  testing::TempDir dir;
  QString file = dir.filePath(u"stream.sqlite"_s);
  DatabaseConnection db{fileSetup(file)};
};

TEST_F(QueryStreamTest, EmitsAtOnceThenOncePerCommitThatTouchesItsTables) {
  std::vector<std::vector<QString>> emitted;
  const Subscription sub = watchNotes(emitted);
  EXPECT_TRUE(emitted.empty());  // delivered through the event loop
  testing::processEvents();
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_TRUE(emitted[0].empty());

  addNote(u"a"_s);
  testing::processEvents();
  ASSERT_EQ(emitted.size(), 2u);
  EXPECT_EQ(emitted[1], std::vector<QString>{u"a"_s});

  // Another table: nothing.
  db.insert(CurrenciesTable::instance(), CurrenciesCompanion::insert(u"EGP"_s, u"n"_s, u"s"_s, u"f"_s));
  // notes refers to teachers, but changing a parent's bio writes no notes row, so the stream stays
  // quiet.
  db.execute("UPDATE teachers SET bio = 'x'");
  testing::processEvents();
  EXPECT_EQ(emitted.size(), 2u);

  // Three writes in one transaction: one emission, after the commit.
  db.transaction([&] {
    addNote(u"b"_s);
    // The end of the nested transaction is not a commit of the outer one, so c must not be
    // announced by itself.
    db.transaction([&] { addNote(u"c"_s); });
    addNote(u"d"_s);
    // Pumping inside the open transaction proves that nothing was queued by the three writes so
    // far.
    testing::processEvents();
    EXPECT_EQ(emitted.size(), 2u);
  });
  testing::processEvents();
  ASSERT_EQ(emitted.size(), 3u);
  // The single emission holds a, b, c and d.
  EXPECT_EQ(emitted[2].size(), 4u);

  // A rolled-back transaction and an update that matches nothing: nothing.
  EXPECT_THROW(db.transaction([&] {
    addNote(u"e"_s);
    throw std::runtime_error("no");
  }),
               std::runtime_error);
  // Ids are assigned from 1 upwards here, so -1 matches no row and the statement succeeds without
  // a change.
  db.execute("UPDATE notes SET body = 'z' WHERE id = -1");
  testing::processEvents();
  EXPECT_EQ(emitted.size(), 3u);
}

TEST_F(QueryStreamTest, HearsAnotherConnectionOfTheSameFile) {
  std::vector<std::vector<QString>> emitted;
  const Subscription sub = watchNotes(emitted);
  testing::processEvents();
  ASSERT_EQ(emitted.size(), 1u);

  QThread* deliveredOn = nullptr;
  // A second watch on the same table, there to record which thread runs the listener.
  const Subscription threadProbe =
      db.watch([this] { return db.scalar("SELECT count(*) FROM notes")->toInt64(); }).listen([&](qint64) {
        deliveredOn = QThread::currentThread();
      });
  testing::processEvents();

  std::thread worker([this] {
    DatabaseConnection other(fileSetup(file));
    // One transaction around both inserts makes them one commit, so the watcher gains one emission
    // with two rows, not two emissions.
    other.transaction([&] {
      other.execute("INSERT INTO notes (teacher_id, body) VALUES ('1', 'from worker')");
      other.execute("INSERT INTO notes (teacher_id, body) VALUES ('1', 'again')");
    });
  });
  worker.join();
  // The first delivery already set this pointer. Clearing it makes the check below depend on the
  // delivery caused by the worker's commit.
  deliveredOn = nullptr;
  testing::processEvents();
  ASSERT_EQ(emitted.size(), 2u);
  EXPECT_EQ(emitted[1], (std::vector<QString>{u"from worker"_s, u"again"_s}));
  EXPECT_EQ(deliveredOn, QThread::currentThread());
}

TEST_F(QueryStreamTest, CascadedDeletesAndTableWipesNotify) {
  std::vector<std::vector<QString>> emitted;
  addNote(u"a"_s);
  const Subscription sub = watchNotes(emitted);
  testing::processEvents();
  ASSERT_EQ(emitted.size(), 1u);  // a commit before the listening is only seen by the first run

  db.execute("DELETE FROM teachers WHERE id = '1'");  // cascades to notes
  testing::processEvents();
  ASSERT_EQ(emitted.size(), 2u);
  EXPECT_TRUE(emitted[1].empty());

  // A DELETE without WHERE on a table nothing refers to empties it without
  // SQLite's row hook; it still reaches the stream.
  std::vector<qint64> counts;
  // The fixture creates this table without seeds, so the counts run 0 at the start, 1 after the
  // insert and 0 after the wipe.
  const Subscription currencies =
      db.watch([this] { return db.scalar("SELECT count(*) FROM currencies")->toInt64(); })
          .listen([&](qint64 n) { counts.push_back(n); });
  testing::processEvents();
  db.insert(CurrenciesTable::instance(), CurrenciesCompanion::insert(u"EGP"_s, u"n"_s, u"s"_s, u"f"_s));
  testing::processEvents();
  db.execute("DELETE FROM currencies");
  testing::processEvents();
  EXPECT_EQ(counts, (std::vector<qint64>{0, 1, 0}));
}

TEST_F(QueryStreamTest, EndsWithItsSubscriptionItsOwnerOrTheConnection) {
  std::vector<std::vector<QString>> a;
  std::vector<QString> mapped;
  Subscription subA = watchNotes(a);
  auto owner = std::make_unique<QObject>();
  // No subscription is kept here: the listener is tied to owner and ends when owner is destroyed.
  db.watch([this] { return db.query("SELECT body FROM notes"); })
      .map([](const std::vector<SqlRow>& rows) { return QString::number(rows.size()); })
      .listen(owner.get(), [&](const QString& n) { mapped.push_back(n); });
  testing::processEvents();
  addNote(u"a"_s);
  testing::processEvents();
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(mapped, (std::vector<QString>{u"0"_s, u"1"_s}));

  // One stream ends by cancel and the other by the loss of its owner, both before the next commit,
  // so note b reaches neither.
  subA.cancel();
  owner.reset();
  addNote(u"b"_s);
  testing::processEvents();
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(mapped.size(), 2u);

  // Cancelled before its first delivery: never called.
  std::vector<std::vector<QString>> never;
  // The first delivery is still waiting for the event loop at this point, so cancelling has to
  // drop it.
  watchNotes(never).cancel();
  // Closing the connection ends the rest; their subscriptions stay safe.
  std::vector<std::vector<QString>> c;
  Subscription subC = watchNotes(c);
  // Closing before the loop runs means subC never gets even its first result. subC itself is
  // destroyed later, after the connection has closed.
  db.close();
  testing::processEvents();
  EXPECT_TRUE(never.empty());
  EXPECT_TRUE(c.empty());
}

TEST_F(QueryStreamTest, AFailingRunGoesToOnErrorAndTheStreamStaysLive) {
  db.execute("CREATE TABLE flaky (v INTEGER)");
  int errors = 0;
  std::vector<qint64> values;
  const Subscription sub =
      db.watch([this] {
          // With no rows the run yields 0, with one row it throws, and with two it yields 2. The
          // values are therefore 0 and 2 with one error between them, which shows that a failed
          // run does not end the watch.
          const qint64 n = db.scalar("SELECT count(*) FROM flaky")->toInt64();
          if (n == 1) throw std::runtime_error("odd");
          return n;
        })
          .listen([&](qint64 n) { values.push_back(n); }, [&](std::exception_ptr) { ++errors; });
  testing::processEvents();
  db.execute("INSERT INTO flaky VALUES (1)");
  testing::processEvents();
  db.execute("INSERT INTO flaky VALUES (2)");
  testing::processEvents();
  EXPECT_EQ(values, (std::vector<qint64>{0, 2}));
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace quorvi
