// The ladder's helpers and single steps, over small hand-made schemas.
#include "core/database/database_connection.h"
#include "core/database/identity/exam_child_identity.h"
#include "core/database/identity/session_child_identity.h"
#include "core/database/migration/migration_trace.h"
#include "core/database/migration/migrator.h"
#include "core/database/migration/upgrade_ladder.h"
#include "core/database/tables/exam_tables.h"

#include "../schema_fixture.h"
#include "../../utils/tz_guard.h"
#include "test_support.h"

#include <QFile>
#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::rowsOf;

// The moment the steps take as now. It comes back as the deletion time 1700000000 in the v62 cases
// and as the line between past and future lessons in the v29 test.
constexpr qint64 kUpgradeNow = 1'700'000'000;

// Pins the clock so that times written by a step can be compared exactly. Without an argument the
// factories are empty, and steps that would call a repair service have none to call.
UpgradeLadderOptions fixedOptions(ScheduleRepairServiceFactories repairs = {}) {
  return UpgradeLadderOptions{[] { return fromUnixSeconds(kUpgradeNow); }, std::move(repairs)};
}

QStringList columnsOf(DatabaseConnection& db, const QString& table) {
  QStringList names;
  for (const auto& row : db.query(u"PRAGMA table_info("_s + table + u')')) names << row.value(u"name").toText();
  return names;
}

// Opens a database on disk without any opening work. The rebuild test needs a real file, because
// the copy is written under a path derived from the file's own.
std::unique_ptr<DatabaseConnection> fileConnection(const QString& path) {
  return std::make_unique<DatabaseConnection>(DatabaseConnection::Setup{[path] { return path; }, {}, {}});
}

// Each test gets a new in-memory database, but the trace is static and shared by the whole
// process, so it is reset before the listener is set. The tests call steps directly, without an
// opening around them, and create just the tables that the step touches.
class UpgradeStepTest : public ::testing::Test {
protected:
  void SetUp() override {
    MigrationTrace::reset();
    MigrationTrace::setOnStep([this](const QString& label) { labels << label; });
  }
  // The listener captures this fixture. It has to go before the fixture does, or a step in a later
  // test would write to a destroyed list.
  void TearDown() override { MigrationTrace::setOnStep({}); }

  // Must stay declared before the migrator, whose initializer dereferences this pointer; members
  // are built in declaration order.
  std::unique_ptr<DatabaseConnection> db = DatabaseConnection::inMemory();
  Migrator migrator{*db};
  QStringList labels;
};

using AddColumnIfNotExistsTest = UpgradeStepTest;

TEST_F(AddColumnIfNotExistsTest, AddsOnceAndSkipsWhenTheColumnExists) {
  db->execute("CREATE TABLE t (a TEXT)");
  // The result tells whether the column was added: true the first time, false when it was already
  // there. The row inserted later leaves b out and reads 1, so the declaration's default was taken
  // over too.
  EXPECT_TRUE(addColumnIfNotExists(*db, u"t", u"b", u"INTEGER NOT NULL DEFAULT 1"));
  EXPECT_FALSE(addColumnIfNotExists(*db, u"t", u"b", u"INTEGER NOT NULL DEFAULT 1"));
  EXPECT_EQ(columnsOf(*db, u"t"_s), (QStringList{u"a"_s, u"b"_s}));
  db->execute("INSERT INTO t (a) VALUES ('x')");
  EXPECT_EQ(rowsOf(*db, u"SELECT a, b FROM t"_s), QStringList{u"x|1"_s});
}

TEST_F(AddColumnIfNotExistsTest, ARepeatedStepSkipsItsColumns) {
  // A step that ran before (a file whose version was not stored) runs again
  // without "duplicate column".
  db->executeScript("CREATE TABLE students (id TEXT PRIMARY KEY); CREATE TABLE student_groups (id TEXT PRIMARY KEY);"
                    "CREATE TABLE sessions (id TEXT PRIMARY KEY)");
  runUpgradeStep(migrator, 65, fixedOptions());
  const QStringList once = columnsOf(*db, u"students"_s);
  // Puts the number back to 64 while the columns of v65 stay, which is the state of a file whose
  // step ran but whose version was not stored.
  db->setUserVersion(64);
  EXPECT_NO_THROW(runUpgradeStep(migrator, 65, fixedOptions()));
  EXPECT_EQ(columnsOf(*db, u"students"_s), once);
  EXPECT_EQ(columnsOf(*db, u"sessions"_s), (QStringList{u"id"_s, u"paused_by_cycle_round"_s}));
  EXPECT_EQ(db->userVersion(), 65);
}

using CreateTableIfNotExistsTest = UpgradeStepTest;

TEST_F(CreateTableIfNotExistsTest, CreatesFromTheDeclarationOnlyWhenMissing) {
  EXPECT_TRUE(createTableIfNotExists(*db, migrator, ExamsTable::instance()));
  // This row is a marker: if the second call dropped and created the table again, it would be
  // gone.
  db->execute("INSERT INTO exams (id, name, max_score) VALUES ('e', 'n', 10)");
  EXPECT_FALSE(createTableIfNotExists(*db, migrator, ExamsTable::instance()));
  EXPECT_EQ(rowsOf(*db, u"SELECT id FROM exams"_s), QStringList{u"e"_s});
}

using RemapToDeterministicIdsTest = UpgradeStepTest;

TEST_F(RemapToDeterministicIdsTest, RekeysRowsToTheirSessionAndStudentIds) {
  db->execute("CREATE TABLE rows (id TEXT PRIMARY KEY, session_id TEXT, student_id TEXT)");
  // Row a already carries its derived id and row b does not. The function returns the number of
  // rows it changed, so the expected result is 1 and not 2.
  const QString done = SessionChildIdentity::rosterId(u"s1"_s, u"a"_s);
  db->execute("INSERT INTO rows VALUES (?, 's1', 'a'), ('random', 's1', 'b')", {done});
  EXPECT_EQ(remapToDeterministicIds(*db, u"rows", &SessionChildIdentity::rosterId), 1);
  EXPECT_EQ(rowsOf(*db, u"SELECT id FROM rows ORDER BY student_id"_s),
            (QStringList{done, SessionChildIdentity::rosterId(u"s1"_s, u"b"_s)}));
}

TEST_F(RemapToDeterministicIdsTest, V61RekeysTheThreeChildTablesUnderTheirLabels) {
  // These two tables get no rows and are here because v61 touches them as well; sessions is
  // checked for its new workspace_id below.
  db->executeScript("CREATE TABLE recurring_schedules (id TEXT); CREATE TABLE sessions (id TEXT);");
  for (const char* table : {"group_session_attendance", "group_session_roster", "daily_follow_ups"}) {
    db->execute(std::string("CREATE TABLE ") + table + " (id TEXT PRIMARY KEY, session_id TEXT, student_id TEXT)");
    db->execute(std::string("INSERT INTO ") + table + " VALUES ('old', 's', 'p')");
  }
  // The same pair, s and p, sits in all three tables, so each expectation has to go through the id
  // function of its own table.
  runUpgradeStep(migrator, 61, fixedOptions());
  EXPECT_EQ(rowsOf(*db, u"SELECT id FROM group_session_attendance"_s),
            QStringList{SessionChildIdentity::attendanceId(u"s"_s, u"p"_s)});
  EXPECT_EQ(rowsOf(*db, u"SELECT id FROM group_session_roster"_s),
            QStringList{SessionChildIdentity::rosterId(u"s"_s, u"p"_s)});
  EXPECT_EQ(rowsOf(*db, u"SELECT id FROM daily_follow_ups"_s),
            QStringList{SessionChildIdentity::followUpId(u"s"_s, u"p"_s)});
  EXPECT_EQ(labels, (QStringList{u"v61"_s, u"v61: attendance ids"_s, u"v61: roster ids"_s, u"v61: follow-up ids"_s}));
  EXPECT_TRUE(columnsOf(*db, u"sessions"_s).contains(u"workspace_id"_s));
  EXPECT_EQ(db->userVersion(), 61);
}

// ---- v62: exams and scores take their deterministic ids ----

/// Replaces "{exam:S}" with the exam id of lesson S, "{score:E:P}" with the
/// score id of exam E (or "@S": the exam id of lesson S) and student P.
QString resolveIds(QString text) {
  static const QRegularExpression exam(uR"(\{exam:([^}]*)\})"_s);
  // The exam part stops at a colon, so an exam placeholder cannot be nested inside a score
  // placeholder. That is why "@S" exists: "{score:@S2:P}" first becomes the exam id of lesson S2,
  // and the score id is then built from that id and P.
  static const QRegularExpression score(uR"(\{score:([^:}]*):([^}]*)\})"_s);
  // Each replacement changes the length of the text and makes the old offsets useless, so the
  // search starts again from the front until nothing matches.
  for (auto m = score.match(text); m.hasMatch(); m = score.match(text)) {
    QString examId = m.captured(1);
    if (examId.startsWith(u'@')) examId = ExamChildIdentity::examId(examId.mid(1));
    text.replace(m.capturedStart(), m.capturedLength(), ExamChildIdentity::examScoreId(examId, m.captured(2)));
  }
  for (auto m = exam.match(text); m.hasMatch(); m = exam.match(text)) {
    text.replace(m.capturedStart(), m.capturedLength(), ExamChildIdentity::examId(m.captured(1)));
  }
  return text;
}

/// Expected rows where "{random}" stands for a new random version-4 id.
void expectRows(const QStringList& actual, const QStringList& expected) {
  // Guards the indexing of expected below. A fatal assertion leaves just this helper, so the
  // calling test goes on to its next check.
  ASSERT_EQ(actual.size(), expected.size()) << actual.join(u'\n').toStdString();
  for (qsizetype i = 0; i < actual.size(); ++i) {
    // The order matters: placeholders become ids first, then the text is escaped so that
    // characters such as "|" are taken literally. By then the braces of "{random}" are escaped as
    // well, so the search text has to be escaped in the same way before the id pattern can take
    // its place.
    QString pattern = QRegularExpression::escape(resolveIds(expected[i]));
    pattern.replace(QRegularExpression::escape(u"{random}"_s),
                    u"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"_s);
    // Anchored, so the whole row has to match and not just a part of it.
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(actual[i]).hasMatch())
        << "row " << i << ": " << actual[i].toStdString() << "\n expected: " << resolveIds(expected[i]).toStdString();
  }
}

struct RekeyCase {
  // Also becomes the last part of the test's name, so it must be unique within the suite and hold
  // only letters, digits and underscores.
  const char* name;
  /// Exams as "name|id|session_id|is_deleted|updated_at" (session "-" for none).
  QStringList exams;
  /// Scores as "notes|id|exam_id|student_id|is_deleted|updated_at".
  QStringList scores;
  /// After v62: "name|id|session_id|is_deleted" ordered by name.
  QStringList examsAfter;
  /// After v62: "notes|id|exam_id|is_deleted|deleted_at" ordered by notes.
  QStringList scoresAfter;
};

// GoogleTest finds this through the argument's namespace and prints the case name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const RekeyCase& c, std::ostream* os) { *os << c.name; }

class RunUpgradeStepRekeyingTest : public UpgradeStepTest, public ::testing::WithParamInterface<RekeyCase> {};

TEST_P(RunUpgradeStepRekeyingTest, V62LeavesOneLiveExamPerLessonAndOneLiveScorePerPair) {
  const RekeyCase& c = GetParam();
  migrator.createTable(ExamsTable::instance());
  migrator.createTable(ExamScoresTable::instance());
  for (const QString& line : c.exams) {
    // The fields are taken by position and must follow the order given at the struct. A session of
    // "-" is stored as null, which makes an exam that belongs to no lesson.
    const QStringList f = resolveIds(line).split(u'|');
    db->execute("INSERT INTO exams (name, id, session_id, is_deleted, updated_at, max_score, is_synced) "
                "VALUES (?, ?, ?, ?, ?, 20, 1)",
                {f[0], f[1], f[2] == u"-" ? SqlValue() : SqlValue(f[2]), f[3].toInt(), f[4].toLongLong()});
  }
  for (const QString& line : c.scores) {
    const QStringList f = resolveIds(line).split(u'|');
    // Scores that start out deleted get the deletion time 500. Afterwards 500 means the step left
    // the deletion alone, and 1700000000 means the step itself deleted the row.
    db->execute("INSERT INTO exam_scores (notes, id, exam_id, student_id, is_deleted, deleted_at, updated_at) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {f[0], f[1], f[2], f[3], f[4].toInt(), f[4] == u"1" ? SqlValue(500) : SqlValue(), f[5].toLongLong()});
  }

  runUpgradeStep(migrator, 62, fixedOptions());

  // Names and notes are not touched by the step while ids are, so sorting by them keeps the rows
  // in a known order, even where an id is random.
  expectRows(rowsOf(*db, u"SELECT name, id, session_id, is_deleted FROM exams ORDER BY name"_s), c.examsAfter);
  expectRows(rowsOf(*db, u"SELECT notes, id, exam_id, is_deleted, deleted_at FROM exam_scores ORDER BY notes"_s),
             c.scoresAfter);
  // Exams come before scores because a score id is derived from its exam's id. In
  // DeletedExamHoldsTheId, e3 first becomes the exam id of S2, and score m3 then gets an id built
  // from that new value.
  EXPECT_EQ(labels, (QStringList{u"v62"_s, u"v62: exam ids"_s, u"v62: score ids"_s}));
}

// The cases settle who gets the derived id. A live row beats a deleted one even if that was
// updated later: score b at 200 wins over deleted c at 300. Among live rows the newest wins,
// except that a live exam already holding the id keeps it, as holder at 100 does against e6 at
// 200. Scores have no such exception: there the older holder moves to a random id and is
// soft-deleted. With deleted scores alone, the newest of them takes the id and stays deleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunUpgradeStepRekeyingTest,
    ::testing::Values(
        RekeyCase{"TwoLiveExamsOfOneLesson",
                  {u"newer|e2|S1|0|200"_s, u"older|e1|S1|0|100"_s},
                  {u"mark|m1|e1|P|0|100"_s},
                  // The newer takes the lesson's id; the older keeps its id
                  // and its scores but leaves the lesson.
                  {u"newer|{exam:S1}|S1|0"_s, u"older|e1|∅|0"_s},
                  {u"mark|{score:e1:P}|e1|0|∅"_s}},
        RekeyCase{"OlderLiveExamAlreadyHoldsTheId",
                  {u"holder|{exam:S6}|S6|0|100"_s, u"newer|e6|S6|0|200"_s},
                  {},
                  {u"holder|{exam:S6}|S6|0"_s, u"newer|e6|∅|0"_s},
                  {}},
        RekeyCase{"DeletedExamHoldsTheId",
                  {u"holder|{exam:S2}|S2|1|300"_s, u"live|e3|S2|0|100"_s},
                  {u"mark|m3|e3|P|0|100"_s},
                  {u"holder|{random}|S2|1"_s, u"live|{exam:S2}|S2|0"_s},
                  {u"mark|{score:@S2:P}|{exam:S2}|0|∅"_s}},
        RekeyCase{"DuplicateScoresLiveAndDeleted",
                  {u"solo|e4|-|0|100"_s},
                  {u"a old live|m1|e4|P|0|100"_s, u"b new live|m2|e4|P|0|200"_s,
                   u"c newest deleted|m3|e4|P|1|300"_s, u"d other student|m4|e4|Q|0|100"_s},
                  {u"solo|e4|∅|0"_s},
                  // The live newest keeps the pair's id, the older live one is
                  // soft-deleted now, the deleted one stays as it was.
                  {u"a old live|m1|e4|1|1700000000"_s, u"b new live|{score:e4:P}|e4|0|∅"_s,
                   u"c newest deleted|m3|e4|1|500"_s, u"d other student|{score:e4:Q}|e4|0|∅"_s}},
        RekeyCase{"OlderLiveScoreHoldsTheId",
                  {u"solo|e5|-|0|100"_s},
                  {u"a holder|{score:e5:P}|e5|P|0|100"_s, u"b newer|m2|e5|P|0|200"_s},
                  {u"solo|e5|∅|0"_s},
                  {u"a holder|{random}|e5|1|1700000000"_s, u"b newer|{score:e5:P}|e5|0|∅"_s}},
        RekeyCase{"OnlyDeletedScores",
                  {u"solo|e7|-|1|100"_s},
                  {u"a older|m1|e7|P|1|100"_s, u"b newer|m2|e7|P|1|200"_s},
                  {u"solo|e7|∅|1"_s},
                  {u"a older|m1|e7|1|500"_s, u"b newer|{score:e7:P}|e7|1|500"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- single steps ----

using RunUpgradeStepTest = UpgradeStepTest;

TEST_F(RunUpgradeStepTest, MonthsOfPaymentsAndGroupStartDaysAreLocal) {
  // Has to be in force before the time below is built, because a QDateTime without a zone is read
  // as local time, and the steps convert in the same zone.
  testing::TzGuard zone("Africa/Cairo");  // UTC+2 in April
  // 2025-03-31 22:30 UTC is 2025-04-01 00:30 in Cairo.
  const qint64 paid = QDateTime(QDate(2025, 4, 1), QTime(0, 30)).toSecsSinceEpoch();
  db->executeScript("CREATE TABLE payments (id TEXT PRIMARY KEY, paid_at INTEGER);"
                    "CREATE TABLE student_groups (id TEXT PRIMARY KEY, created_at INTEGER)");
  db->execute("INSERT INTO payments VALUES ('p', ?)", {paid});
  db->execute("INSERT INTO student_groups VALUES ('g', ?)", {paid});
  runUpgradeStep(migrator, 14, fixedOptions());
  runUpgradeStep(migrator, 35, fixedOptions());
  // Taken in UTC, the same moment would give month 3.
  EXPECT_EQ(rowsOf(*db, u"SELECT target_month, target_year FROM payments"_s), QStringList{u"4|2025"_s});
  // The group was created at 00:30 local time and its start day is that day's midnight, 1800
  // seconds earlier.
  EXPECT_EQ(rowsOf(*db, u"SELECT group_start_date FROM student_groups"_s),
            QStringList{QString::number(QDate(2025, 4, 1).startOfDay().toSecsSinceEpoch())});
}

TEST_F(RunUpgradeStepTest, V14IgnoresAFailingRewriteButKeepsItsColumns) {
  db->execute("CREATE TABLE payments (id TEXT PRIMARY KEY)");  // no paid_at: the rewrite fails
  // The step swallows the error of its rewrite, so the two new columns stay and version 14 is
  // still stored.
  EXPECT_NO_THROW(runUpgradeStep(migrator, 14, fixedOptions()));
  EXPECT_EQ(columnsOf(*db, u"payments"_s), (QStringList{u"id"_s, u"target_month"_s, u"target_year"_s}));
  EXPECT_EQ(db->userVersion(), 14);
}

TEST_F(RunUpgradeStepTest, V67KeepsTheMissedPaymentMarksAndAddsTheSetAsideStore) {
  db->executeScript(
      "CREATE TABLE missed_payments (id INTEGER PRIMARY KEY AUTOINCREMENT, student_id TEXT NOT NULL, "
      "amount_due REAL NOT NULL, due_date INTEGER NOT NULL, days_overdue INTEGER NOT NULL, "
      "notified INTEGER NOT NULL DEFAULT 0);"
      "INSERT INTO missed_payments (student_id, amount_due, due_date, days_overdue, notified) "
      "VALUES ('s1', 300, 1700000000, 12, 1)");
  // The old table has no currency column and one mark that was already notified. The mark must
  // come through both runs once, with a null currency.
  runUpgradeStep(migrator, 67, fixedOptions());
  runUpgradeStep(migrator, 67, fixedOptions());  // a repeated step changes nothing
  EXPECT_EQ(db->userVersion(), 67);
  // A column added to an existing table goes to its end, so the new one is looked for in last
  // place.
  EXPECT_EQ(columnsOf(*db, u"missed_payments"_s).last(), u"currency"_s);
  // An old mark stands for every currency of its day.
  EXPECT_EQ(rowsOf(*db, u"SELECT student_id, due_date, currency FROM missed_payments"_s),
            QStringList{u"s1|1700000000|∅"_s});
  EXPECT_EQ(columnsOf(*db, u"sync_pull_set_aside"_s),
            (QStringList{u"target_table"_s, u"workspace_id"_s, u"record_id"_s, u"remote_updated_at"_s, u"row"_s,
                         u"state"_s, u"failures"_s, u"last_error"_s, u"updated_at"_s}));
}

// Both entry points count into the same number, so a count of 1 means one call in all, whichever
// of the two the step uses.
class CountingBoundaryRepair : public GroupSessionBoundaryRepairService {
public:
  explicit CountingBoundaryRepair(int& calls) : calls_(calls) {}
  GroupSessionBoundaryRepairResult repairGroup(const QString&, const QDate&) override {
    ++calls_;
    return {1, 0};
  }
  GroupSessionBoundaryRepairResult repairAllGroups() override {
    ++calls_;
    return {1, 0};
  }

private:
  int& calls_;
};

TEST_F(RunUpgradeStepTest, RepairStepsUseTheGivenServicesOrSkipWithoutThem) {
  // Neither the installed set nor the options offer a factory here. The steps must then pass
  // without repairing and still store their versions, which is why 47 is expected below.
  ScopedScheduleRepairServices none{ScheduleRepairServiceFactories{}};
  EXPECT_NO_THROW(runUpgradeStep(migrator, 42, fixedOptions()));
  EXPECT_NO_THROW(runUpgradeStep(migrator, 47, fixedOptions()));
  EXPECT_EQ(db->userVersion(), 47);

  int calls = 0;
  // Keeps the address of the connection handed to the factory. The service has to work on the very
  // connection being upgraded; on another one its writes would not belong to the step.
  DatabaseConnection* builtOver = nullptr;
  ScheduleRepairServiceFactories repairs;
  repairs.groupSessionBoundary = [&](DatabaseConnection& over) {
    builtOver = &over;
    return std::make_unique<CountingBoundaryRepair>(calls);
  };
  // The database already stores 47 at this point. A single step does not compare its number with
  // the stored one, so v42 runs again and calls the service.
  runUpgradeStep(migrator, 42, fixedOptions(repairs));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(builtOver, db.get());
}

TEST_F(RunUpgradeStepTest, UnknownVersionIsRefused) {
  // 4 lies inside the ladder's range and is refused all the same. From 2 to 67 there are 66
  // numbers but the list has 61 entries, so some versions have no step of their own.
  EXPECT_THROW(runUpgradeStep(migrator, 4, fixedOptions()), InvalidArgumentException);
  EXPECT_THROW(runUpgradeStep(migrator, 68, fixedOptions()), InvalidArgumentException);
  EXPECT_EQ(upgradeStepVersions().front(), 2);
  EXPECT_EQ(upgradeStepVersions().back(), 67);
  EXPECT_EQ(upgradeStepVersions().size(), 61u);
}

TEST_F(RunUpgradeStepTest, V29RetiresSlotsAndFutureLessonsOfMissingGroups) {
  db->executeScript(
      "CREATE TABLE student_groups (id TEXT, is_deleted INTEGER);"
      "CREATE TABLE recurring_schedules (id TEXT, group_id TEXT, is_active INTEGER);"
      "CREATE TABLE sessions (id TEXT, group_id TEXT, status TEXT, scheduled_at INTEGER);"
      "INSERT INTO student_groups VALUES ('live', 0), ('gone', 1);"
      "INSERT INTO recurring_schedules VALUES ('r-live', 'live', 1), ('r-gone', 'gone', 1);");
  // Each row after the first differs from it in one condition: past is 60 seconds before now, done
  // has another status, and kept belongs to a live group. Only future meets all three conditions
  // and is removed.
  db->execute("INSERT INTO sessions VALUES ('future', 'gone', 'scheduled', ?), ('past', 'gone', 'scheduled', ?), "
              "('done', 'gone', 'attended', ?), ('kept', 'live', 'scheduled', ?)",
              {kUpgradeNow + 60, kUpgradeNow - 60, kUpgradeNow + 60, kUpgradeNow + 60});
  runUpgradeStep(migrator, 29, fixedOptions());
  // A slot of a deleted group is switched off but keeps its row, unlike the lesson, which is
  // deleted.
  EXPECT_EQ(rowsOf(*db, u"SELECT id, is_active FROM recurring_schedules ORDER BY id"_s),
            (QStringList{u"r-gone|0"_s, u"r-live|1"_s}));
  EXPECT_EQ(rowsOf(*db, u"SELECT id FROM sessions ORDER BY id"_s),
            (QStringList{u"done"_s, u"kept"_s, u"past"_s}));
}

// Adds a directory for a database on disk. The connections to it are locals of the test, so they
// close before the directory is destroyed.
class RunUpgradeStepRebuildTest : public UpgradeStepTest {
protected:
  testing::TempDir dir;
};

TEST_F(RunUpgradeStepRebuildTest, V64GivesExamsItsStudentColumnKeepingRowsAndIndexes) {
  const QString file = dir.filePath(u"exams.sqlite"_s);
  auto conn = fileConnection(file);
  Migrator fileMigrator(*conn);
  // An exams table from before student_id. The row's values differ from column to column where
  // they can, so a rebuild that copied a value into its neighbour would show in the comparison
  // below.
  conn->executeScript(
      "CREATE TABLE sessions (id TEXT PRIMARY KEY);"
      "CREATE TABLE exams (id TEXT NOT NULL, group_id TEXT, session_id TEXT, name TEXT NOT NULL, date INTEGER, "
      "max_score INTEGER NOT NULL, created_at INTEGER, updated_at INTEGER, is_deleted INTEGER NOT NULL DEFAULT 0, "
      "deleted_at INTEGER, is_synced INTEGER NOT NULL DEFAULT 0, workspace_id TEXT, last_modified_by_user_id TEXT, "
      "PRIMARY KEY (id));"
      "CREATE INDEX idx_exams_group ON exams(group_id);"
      "INSERT INTO exams VALUES ('e1', 'g1', 's1', 'Quiz', 10, 20, 11, 12, 0, NULL, 1, 'w', 'u');");
  conn->setUserVersion(63);

  runUpgradeStep(fileMigrator, 64, fixedOptions());

  EXPECT_EQ(columnsOf(*conn, u"exams"_s).size(), ExamsTable::instance().columns().size());
  EXPECT_EQ(rowsOf(*conn, u"SELECT id, group_id, student_id, session_id, name, date, max_score, created_at, "
                          "updated_at, is_deleted, deleted_at, is_synced, workspace_id, last_modified_by_user_id "
                          "FROM exams"_s),
            QStringList{u"e1|g1|∅|s1|Quiz|10|20|11|12|0|∅|1|w|u"_s});
  // Dropping a table drops its indexes, so a rebuild has to create them again. The condition on
  // sql leaves out the index SQLite makes by itself for the primary key, which has no SQL text.
  EXPECT_EQ(rowsOf(*conn, u"SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'exams' AND sql IS NOT NULL"_s),
            QStringList{u"idx_exams_group"_s});
  EXPECT_TRUE(columnsOf(*conn, u"sessions"_s).contains(u"recitation_max_score"_s));
  EXPECT_EQ(labels, (QStringList{u"v64"_s, u"v64: lesson recitation"_s}));
  EXPECT_EQ(conn->userVersion(), 64);

  // The copy taken before holds the table as it was.
  ASSERT_TRUE(QFile::exists(upgradeBackupPath(file, 64)));
  EXPECT_FALSE(QFile::exists(upgradeBackupPath(file, 64) + u".partial"_s));
  auto copy = fileConnection(upgradeBackupPath(file, 64));
  // The copy still stores 63 and lacks the new column, so it was taken before the step changed
  // anything.
  EXPECT_EQ(copy->userVersion(), 63);
  EXPECT_FALSE(columnsOf(*copy, u"exams"_s).contains(u"student_id"_s));
  EXPECT_EQ(rowsOf(*copy, u"SELECT id FROM exams"_s), QStringList{u"e1"_s});

  // Run again (its version not stored): nothing is rebuilt and no new copy taken.
  QFile::remove(upgradeBackupPath(file, 64));
  runUpgradeStep(fileMigrator, 64, fixedOptions());
  // The first copy was removed above, so a file found here could come only from the second run.
  EXPECT_FALSE(QFile::exists(upgradeBackupPath(file, 64)));
}

}  // namespace
}  // namespace quorvi
