// Creation of a new account file and the steps of every opening, through
// the real migration strategy: the resulting schema and seeds, a second
// opening, and openings that fail at each step and are retried.
#include "core/database/migration/database_indexes.h"
#include "core/database/migration/migration_trace.h"
#include "core/database/migration/seed_data.h"
#include "core/database/tables/table_registry.h"

#include "schema_fixture.h"

#include <SQLiteCpp/Database.h>

#include <thread>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::expectHealthy;
using testing::rowsOf;

// Opens account files through the schema fixture and checks what is left on disk: definitions,
// seeds, the stored version and the migration trace. An opening reports labelled steps to
// MigrationTrace in the order listed here, and a hook set there can record the labels or throw at
// one of them. Hook and trace are static state shared by successive openings, so a test that
// injects a failure clears the hook before it retries. Tests reopen a file by letting the handle
// from open() go out of scope, and some edit the file in between through a raw SQLite connection,
// which runs none of the opening steps.
const QStringList kOpeningSteps{
    u"beforeOpen: foreign keys"_s,        u"beforeOpen: indexes"_s,
    u"beforeOpen: null repair"_s,         u"beforeOpen: follow-up fields"_s,
    u"beforeOpen: finance change capture"_s, u"beforeOpen: default teacher"_s,
};

/// Throws when the trace records `label` (before that step's work).
void failAtStep(const QString& label) {
  // The hook outlives this call, so label is captured by value. Throwing at "beforeOpen: indexes",
  // for example, leaves foreign keys done and the index work not started.
  MigrationTrace::setOnStep([label](const QString& step) {
    if (step == label) throw std::runtime_error("injected failure at " + label.toStdString());
  });
}

class MigrationStrategyTest : public testing::SchemaFixture {};

TEST_F(MigrationStrategyTest, NewFileGetsTheWholeSchemaAndItsSeeds) {
  QStringList steps;
  // Set before open(), otherwise the first labels would be missed.
  MigrationTrace::setOnStep([&](const QString& s) { steps << s; });
  auto db = open();
  DatabaseConnection& c = db->connection();

  expectHealthy(c);
  // A new file holds the indexes in creation order.
  EXPECT_EQ(rowsOf(c, u"SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"_s),
            testing::expectedIndexSql() + QStringList{testing::keptCreditIndexSql()});
  EXPECT_EQ(steps, kOpeningSteps + QStringList{u"open complete"_s});
  // Creating a file does not count as an upgrade. The last completed step is the default teacher,
  // although the hook also heard "open complete" after it.
  EXPECT_EQ(MigrationTrace::describe(), u"upgrade=none->none failedAt=none lastCompleted=beforeOpen: default teacher"_s);

  // Each table is created from its declaration, in the fixed order.
  ASSERT_EQ(allTables().size(), 58u);
  // Ordering sqlite_master by rowid gives the order of creation in a new file. The six tables
  // named here are left out because accountTableOrder() does not list them.
  EXPECT_EQ(rowsOf(c, u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                      u"AND name NOT IN ('workspace_finance_sync_context', 'ledger_operation_requests', "
                      u"'student_credit_balances', 'due_balances', 'lesson_day_versions', 'lesson_day_counter') "
                      u"ORDER BY rowid"_s)
                .join(u' '),
            accountTableOrder().join(u' '));
  for (const TableInfo* t : allTables()) {
    QString declared = t->createTableSql();
    // SQLite stores the statement without IF NOT EXISTS, so the phrase is removed before the texts
    // are compared. Any other difference, even in spacing, fails the test.
    declared.replace(u"CREATE TABLE IF NOT EXISTS "_s, u"CREATE TABLE "_s);
    EXPECT_EQ(c.scalar("SELECT sql FROM sqlite_master WHERE name = ?", {t->sqlName()})->toText(), declared);
  }
  // The check on the primary key limits this table to a single row, so a file can hold one sync
  // context at most.
  EXPECT_EQ(c.scalar("SELECT sql FROM sqlite_master WHERE name = 'workspace_finance_sync_context'")->toText(),
            u"CREATE TABLE workspace_finance_sync_context (id INTEGER PRIMARY KEY CHECK (id = 1), "
            u"workspace_id TEXT NOT NULL, is_owner INTEGER NOT NULL, permissions TEXT NOT NULL)"_s);
  EXPECT_EQ(c.scalar("SELECT sql FROM sqlite_master WHERE name = 'ledger_operation_requests'")->toText(),
            u"CREATE TABLE ledger_operation_requests (operation_id TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, "
            u"target_id TEXT NOT NULL, amount INTEGER, answer INTEGER NOT NULL CHECK (answer IN (0, 1)), "
            u"created_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)))"_s);

  EXPECT_EQ(rowsOf(c, u"SELECT code, name, symbol, flag FROM currencies ORDER BY rowid"_s),
            (QStringList{u"EGP|جنيه مصري|ج|🇪🇬"_s, u"USD|دولار أمريكي|$|🇺🇸"_s, u"SAR|ريال سعودي|ر|🇸🇦"_s,
                         u"EUR|يورو|€|🇪🇺"_s, u"AED|درهم إماراتي|د|🇦🇪"_s, u"KWD|دينار كويتي|د.ك|🇰🇼"_s,
                         u"GBP|جنيه إسترليني|£|🇬🇧"_s}));
  // rowsOf gives one string per row with the columns joined by a bar, so this is one teacher with
  // currency EGP, language ar, a duration of 60 and is_deleted 0.
  EXPECT_EQ(rowsOf(c, u"SELECT id, name, currency, language, default_session_duration, is_deleted FROM teachers"_s),
            QStringList{u"1|المعلم|EGP|ar|60|0"_s});
  EXPECT_EQ(rowsOf(c, u"SELECT key, source, value_type, name, include_in_report, enabled, is_archived, options_json "
                      u"FROM follow_up_field_definitions ORDER BY sort_order"_s),
            (QStringList{u"attendance|canonicalAttendance|select|الحضور|1|1|0|∅"_s,
                         u"memorization|followUpColumn|select|الحفظ|1|1|0|∅"_s,
                         u"homework|followUpColumn|select|الواجب|1|1|0|∅"_s,
                         u"interaction|followUpColumn|select|التفاعل|1|1|0|∅"_s,
                         u"exams|canonicalExams|select|الامتحانات|1|1|0|∅"_s,
                         u"teacher_note|followUpColumn|text|ملاحظة المعلم|1|1|0|∅"_s,
                         u"monthly_dues|canonicalMonthlyDues|text|المستحقات الشهرية|0|1|0|∅"_s}));
}

TEST_F(MigrationStrategyTest, IndexListMatchesTheStoredDefinitions) {
  ASSERT_EQ(databaseIndexes().size(), 58u);
  QStringList made;
  for (const DatabaseIndex& i : databaseIndexes()) {
    QString sql = i.createSql();
    // The index step runs at every opening, so each statement has to tolerate an index that is
    // already there. The phrase is then cut out to match the text SQLite stores.
    EXPECT_TRUE(sql.contains(u" IF NOT EXISTS "_s)) << sql.toStdString();
    made << sql.replace(u" IF NOT EXISTS"_s, QString());
  }
  EXPECT_EQ(made, testing::expectedIndexSql());
}

// A file stored before the follow-up home's two indexes gains them at its
// next opening, and the home's lessons and their live attendance rows are
// then read from them alone.
TEST_F(MigrationStrategyTest, AStoredAccountGainsTheFollowUpHomeIndexesAtItsNextOpening) {
  {
    // The first opening created both indexes; dropping them gives the state of a file stored
    // without them. The block then closes the connection, so the next open() is a real second
    // opening.
    auto db = open();
    db->connection().execute("DROP INDEX idx_attendance_live_session");
    db->connection().execute("DROP INDEX idx_sessions_live_summary");
  }
  auto db = open();
  DatabaseConnection& c = db->connection();
  EXPECT_EQ(rowsOf(c, u"SELECT sql FROM sqlite_master WHERE name IN ('idx_attendance_live_session', "
                      u"'idx_sessions_live_summary') ORDER BY name"_s),
            (QStringList{u"CREATE INDEX idx_attendance_live_session ON group_session_attendance(session_id) "
                         u"WHERE is_deleted = 0"_s,
                         u"CREATE INDEX idx_sessions_live_summary ON sessions(scheduled_at, group_id, student_id, "
                         u"status, id) WHERE is_deleted = 0"_s}));
  // Both indexes are partial, and SQLite uses a partial index only when the query implies its
  // condition. That is why the lessons and the counting subquery each state is_deleted = 0. The
  // range on scheduled_at fits the leading column of the sessions index.
  const QString plan =
      rowsOf(c, u"EXPLAIN QUERY PLAN SELECT s.id, s.group_id, s.student_id, s.scheduled_at, s.status, "
                u"(SELECT COUNT(*) FROM group_session_attendance a WHERE a.session_id = s.id AND a.is_deleted = 0) "
                u"FROM sessions s WHERE s.is_deleted = 0 AND s.scheduled_at >= 1 AND s.scheduled_at < 2"_s)
          .join(u'\n');
  EXPECT_TRUE(plan.contains(u"USING INDEX idx_sessions_live_summary"_s)) << plan.toStdString();
  EXPECT_TRUE(plan.contains(u"USING INDEX idx_attendance_live_session"_s)) << plan.toStdString();
  expectHealthy(c);
}

TEST_F(MigrationStrategyTest, ASecondOpeningChangesNothing) {
  QStringList before;
  {
    auto db = open();
    before = testing::dumpDatabase(db->connection());
  }
  auto db = open();
  EXPECT_EQ(testing::dumpDatabase(db->connection()), before);
  // This reads the same as after a creation, because an existing file of the current version
  // passes through the same beforeOpen steps without an upgrade.
  EXPECT_EQ(MigrationTrace::describe(), u"upgrade=none->none failedAt=none lastCompleted=beforeOpen: default teacher"_s);
  expectHealthy(db->connection());
}

// Each step fails once, either before its work or right after it (at the
// next label); the stored version stays, and the next opening heals the file.
TEST_F(MigrationStrategyTest, AFailureAtAnyOpeningStepIsHealedByTheNextOpening) {
  const QStringList labels = kOpeningSteps + QStringList{u"open complete"_s};
  for (bool existingFile : {false, true}) {
    // Seven labels for a new and for an existing file make 14 runs. Failing at a label means that
    // the steps before it are done and its own work is not, so "open complete" stands for a
    // failure just after the default teacher step.
    for (const QString& label : labels) {
      SCOPED_TRACE((existingFile ? "existing file, " : "new file, ") + label.toStdString());
      // Each run gets its own documents directory, so no file healed in one run is found by the
      // next.
      testing::TempDir fresh;
      ScopedDocumentsPath documents(fresh.path());
      // The returned handle is dropped at once, which leaves a finished, closed file for the
      // failing opening to work on.
      if (existingFile) (void)open();
      MigrationTrace::reset();

      failAtStep(label);
      const QString error = openingError();
      // Without clearing the hook, the healing open() below would fail at the same label.
      MigrationTrace::setOnStep({});
      EXPECT_TRUE(error.contains(u"injected failure"_s)) << error.toStdString();
      // "open complete" is only the end marker and not a step that can be named as failed, so the
      // trace is not checked for it.
      if (label != u"open complete") {
        EXPECT_TRUE(MigrationTrace::describe().contains(u"failedAt="_s + label)) << MigrationTrace::describe().toStdString();
      }
      {
        // A raw read-only connection looks at the file as the failure left it, without running any
        // opening step that could repair it.
        SQLite::Database raw(fresh.filePath(u"tavrin_schemaUid.sqlite"_s).toStdString(), SQLite::OPEN_READONLY);
        // A new file still has version 0 even when the failure comes after the last step, so the
        // version is stored only by an opening that succeeds. An existing file keeps its 67.
        EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt(), existingFile ? 67 : 0);
      }

      auto db = open();
      expectHealthy(db->connection());
    }
  }
}

TEST_F(MigrationStrategyTest, FollowUpSeedingThatStopsHalfwayIsCompletedNextTime) {
  {
    // account() only prepares the database; ensureOpen() below starts the opening. That leaves
    // room to set a hook that needs the object itself.
    auto db = account();
    AppDatabase* raw = db.get();
    // A temporary trigger of the opening connection refuses the fifth field.
    MigrationTrace::setOnStep([raw](const QString& step) {
      if (step != u"beforeOpen: follow-up fields") return;
      // A temporary trigger exists only for the connection that made it, so it has to be created
      // from inside the opening, just before the fields are seeded. It disappears with that
      // connection and cannot disturb the retry.
      raw->connection().executeScript(
          "CREATE TEMP TRIGGER refuse_exams BEFORE INSERT ON follow_up_field_definitions WHEN NEW.key = 'exams' "
          "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    });
    EXPECT_THROW(db->connection().ensureOpen(), std::exception);
    MigrationTrace::setOnStep({});
    EXPECT_TRUE(MigrationTrace::describe().contains(u"failedAt=beforeOpen: follow-up fields"_s));
  }
  {
    SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READONLY);
    // attendance, memorization, homework and interaction come before exams in the seeds. ABORT
    // undoes only the refused insert, so these four stay stored, and the next opening has to add
    // the remaining three without repeating them.
    EXPECT_EQ(raw.execAndGet("SELECT count(*) FROM follow_up_field_definitions").getInt(), 4);
  }
  auto db = open();
  expectHealthy(db->connection());
}

TEST_F(MigrationStrategyTest, AFailedCreationLeavesNothingBehind) {
  {
    // A file at version 0 whose teachers table cannot take the teacher row.
    SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Tables are created with IF NOT EXISTS, so creation accepts this one as it is and fails only
    // later, on a column it lacks.
    raw.exec("CREATE TABLE teachers (id TEXT PRIMARY KEY)");
  }
  const QString error = openingError();
  EXPECT_FALSE(error.isEmpty());
  // The failure comes during creation, before the first beforeOpen label, so no step counts as
  // completed.
  EXPECT_EQ(MigrationTrace::describe(), u"upgrade=none->none failedAt=before migrations lastCompleted=none"_s);
  {
    SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE);
    // The filter hides SQLite's own entries, such as the automatic index behind the TEXT primary
    // key above.
    SQLite::Statement names(raw, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'");
    QStringList left;
    while (names.executeStep()) left << QString::fromStdString(names.getColumn(0).getString());
    // Only the table made by hand remains. The tables creation had added were rolled back with it,
    // and the version is still 0.
    EXPECT_EQ(left, QStringList{u"teachers"_s});
    EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt(), 0);
    // Removing the obstacle leaves an empty file at version 0, on which creation can run from the
    // start.
    raw.exec("DROP TABLE teachers");
  }
  auto db = open();
  expectHealthy(db->connection());
}

TEST_F(MigrationStrategyTest, DefaultTeacherReturnsOnlyToAnEmptyTable) {
  {
    auto db = open();
    // The default teacher step belongs to every opening, not just to creation, so the next one
    // finds an empty table and inserts the row again.
    db->connection().execute("DELETE FROM teachers");
  }
  {
    auto db = open();
    EXPECT_EQ(rowsOf(db->connection(), u"SELECT id, name FROM teachers"_s), QStringList{u"1|المعلم"_s});
    // After this no live teacher is left, yet the table is not empty. The step looks at rows and
    // not at is_deleted, so the next opening adds nothing and the single row "other" remains.
    db->connection().execute("UPDATE teachers SET id = 'other', is_deleted = 1, deleted_at = 5");
  }
  auto db = open();
  EXPECT_EQ(rowsOf(db->connection(), u"SELECT id, is_deleted FROM teachers"_s), QStringList{u"other|1"_s});
}

TEST_F(MigrationStrategyTest, AFileOfThisVersionWithoutTheRequestTableGetsIt) {
  {
    auto db = open();
    // The stored version stays current, so no upgrade will run; the table has to come back through
    // the steps of an ordinary opening.
    db->connection().execute("DROP TABLE ledger_operation_requests");
  }
  auto db = open();
  expectHealthy(db->connection());
  EXPECT_EQ(db->connection().scalar("SELECT count(*) FROM ledger_operation_requests")->toInt64(), 0);
}

TEST_F(MigrationStrategyTest, CreationCanRunAgainOverItsOwnResult) {
  auto db = open();
  DatabaseConnection& c = db->connection();
  c.execute("UPDATE currencies SET name = 'x', symbol = 'y', flag = 'z' WHERE code = 'USD'");
  c.execute("UPDATE teachers SET name = 'سارة'");
  // The two seeds treat existing rows differently. Currencies are written over by their code, so
  // USD gets its name and symbol back, while the teacher is inserted only into an empty table, so
  // the changed name survives.
  insertDefaultCurrencies(c);
  insertDefaultTeacher(c);
  EXPECT_EQ(rowsOf(c, u"SELECT name, symbol FROM currencies WHERE code = 'USD'"_s), QStringList{u"دولار أمريكي|$"_s});
  EXPECT_EQ(rowsOf(c, u"SELECT id, name FROM teachers"_s), QStringList{u"1|سارة"_s});
  // Still seven: running the seed again replaced rows and added none.
  EXPECT_EQ(c.scalar("SELECT count(*) FROM currencies")->toInt64(), 7);
}

TEST_F(MigrationStrategyTest, UniqueIndexesHoldAndDuplicatesStopTheOpeningUntilRemoved) {
  {
    auto db = open();
    DatabaseConnection& c = db->connection();
    c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
    c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at) VALUES ('l1', '1', 's1', 100)");
    c.execute(
        "INSERT INTO billing_obligations (id, student_id, category, source_type, description, original_amount, "
        "adjusted_amount) VALUES ('o1', 's1', 'monthly_fee', 'monthly_period', 'd', 10, 10)");
    // The last parameter is is_deleted, so the same statement makes live and deleted consumptions
    // of due o1 by session l1.
    const char* consumption =
        "INSERT INTO obligation_consumptions (id, obligation_id, session_id, consumed_at, is_deleted) "
        "VALUES (?, 'o1', 'l1', 100, ?)";
    c.execute(consumption, {u"c1"_s, 0});
    try {
      c.execute(consumption, {u"c2"_s, 0});
      ADD_FAILURE() << "a second live consumption of the same due and session was accepted";
    } catch (const SqliteException& e) {
      // This is SQLite's extended code for a violated UNIQUE constraint, 19 + 8 * 256. Checking it
      // keeps a failure of another kind, such as a missing parent row, from passing as the
      // expected one.
      EXPECT_EQ(e.extendedCode(), 2067);
    }
    c.execute(consumption, {u"c3"_s, 1});  // a deleted one does not count

    // A weekly slot is unique per owner even though the other owner column
    // is NULL; a retired slot does not count.
    const char* slot =
        "INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, starts_on, is_active) "
        "VALUES (?, '1', 's1', 2, '16:00', 0, ?)";
    c.execute(slot, {u"r1"_s, 1});
    // r0 repeats the day and start of r1 but is inactive, so it is accepted beside it.
    c.execute(slot, {u"r0"_s, 0});
    try {
      // SQLite treats NULLs as distinct in a unique index. A plain index over the nullable owner
      // columns would therefore let r2 in, and this insert guards against such a definition.
      c.execute(slot, {u"r2"_s, 1});
      ADD_FAILURE() << "a second active slot of the same owner, day, start and length was accepted";
    } catch (const SqliteException& e) {
      EXPECT_EQ(e.extendedCode(), 2067);
    }

    // An older file may already hold duplicates, from before the index.
    c.execute("DROP INDEX idx_consumptions_obligation_session");
    // With the index gone, c2 is accepted, and c1 and c2 are now both live for the same due and
    // session.
    c.execute(consumption, {u"c2"_s, 0});
  }
  // The index step tries to create the missing unique index again, and SQLite refuses to build one
  // over rows that already break it. The opening fails and does not pick a row to drop.
  EXPECT_FALSE(openingError().isEmpty());
  EXPECT_TRUE(MigrationTrace::describe().contains(u"failedAt=beforeOpen: indexes"_s));
  {
    SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE);
    // The account cannot be opened normally in this state, so the repair goes through a raw
    // connection. Marking c2 as deleted takes it out of the index and leaves c1 as the only live
    // row.
    raw.exec("UPDATE obligation_consumptions SET is_deleted = 1 WHERE id = 'c2'");
  }
  auto db = open();
  expectHealthy(db->connection());
}

// A file stored before the full allocation index gets it at its next
// opening, and a payment's allocation history (removed rows included) is
// then a search instead of a scan of every allocation.
TEST_F(MigrationStrategyTest, AStoredFileGetsTheAllocationHistoryIndexAtItsOpening) {
  (void)open();
  {
    SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE);
    // Dropped through a raw connection, so that the opening under test is the first to find the
    // index missing.
    raw.exec("DROP INDEX idx_allocations_payment_history");
  }
  auto db = open();
  DatabaseConnection& c = db->connection();
  EXPECT_EQ(c.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'idx_allocations_payment_history'")
                ->toInt64(),
            1);
  QStringList plan;
  // The query has no is_deleted condition, so an index limited to live allocations could not serve
  // it; it needs one that covers all rows.
  for (const SqlRow& row : c.query("EXPLAIN QUERY PLAN SELECT * FROM payment_allocations WHERE payment_id IN (?, ?)"
                                   " ORDER BY created_at ASC, rowid ASC",
                                   {u"p1"_s, u"p2"_s}))
    plan << row.value(u"detail").toText();
  EXPECT_TRUE(plan.join(u'\n').contains(u"USING INDEX idx_allocations_payment_history"_s)) << plan.join(u'\n').toStdString();
  expectHealthy(c);
}

TEST_F(MigrationStrategyTest, WorkerConnectionsGetForeignKeysAndTheCapture) {
  auto db = open();
  // Written after the opening, because an opening clears this table, and before the worker writes,
  // because the captured change takes its workspace from here.
  db->connection().execute(
      "INSERT INTO workspace_finance_sync_context (id, workspace_id, is_owner, permissions) VALUES (1, 'ws', 1, ',,')");
  auto worker = db->openWorkerConnection();
  // Starting at -1 keeps a count that was never read from looking like a real result.
  qint64 foreignKeys = -1;
  qint64 triggers = -1;
  std::string failure;
  // An exception that leaves a thread's function ends the whole process, so the message is caught
  // and handed to the test through failure.
  std::thread job([&] {
    try {
      foreignKeys = worker->scalar("PRAGMA foreign_keys")->toInt64();
      // Temporary triggers belong to a single connection, so this count shows that the capture was
      // installed on the worker's own connection and not just on the main one.
      triggers = worker->scalar("SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger'")->toInt64();
      worker->execute("INSERT INTO additional_due_types (id, name, default_amount) VALUES ('t1', 'Books', 50)");
      worker->close();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  });
  // The job writes plain variables, so they may be read only after the join.
  job.join();
  ASSERT_EQ(failure, "");
  EXPECT_EQ(foreignKeys, 1);
  EXPECT_EQ(triggers, 26);
  // The worker's insert fired its capture trigger, and the queued row is visible here because both
  // connections share the file. The payload carries "ws" from the context row above.
  EXPECT_EQ(rowsOf(db->connection(), u"SELECT target_table, record_id, payload FROM sync_queue"_s),
            QStringList{uR"(additional_due_types|t1|{"w":"ws","f":null})"_s});
  // The worker left the context alone; the next opening clears it.
  EXPECT_EQ(db->connection().scalar("SELECT count(*) FROM workspace_finance_sync_context")->toInt64(), 1);
  // The first handle must be gone before the file is opened again, so that the clearing seen below
  // comes from a full new opening.
  db.reset();
  auto reopened = open();
  EXPECT_EQ(reopened->connection().scalar("SELECT count(*) FROM workspace_finance_sync_context")->toInt64(), 0);
}

}  // namespace
}  // namespace quorvi
