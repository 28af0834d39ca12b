// The health probe, the reopen, getAppDbFile and the failure details.
#include "core/database/user_database_health.h"

#include "core/bloc/cubit.h"
#include "core/database/app_database.h"
#include "core/database/migration/migration_trace.h"
#include "core/error/app_error_kind.h"
#include "core/platform/app_directories.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

struct Reported {
  QString error;
  QString reason;
};

// Plays the part of the application around the health functions: the hooks read and change the
// members below, so a test sets up a situation by assigning signedIn, strategy or failInitialize,
// and reads the effects from calls and reports.
class UserDatabaseHealthTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The trace outlives a single test, and its text ends up in the failure details, so steps left
    // by an earlier test would show up in later expectations.
    MigrationTrace::reset();
    UserDatabaseHooks h;
    h.registeredDatabase = [this] { return registered.get(); };
    h.signedInUid = [this] { return signedIn; };
    h.disposeUserScope = [this] {
      calls << u"dispose"_s;
      registered.reset();
    };
    h.initializeUserScope = [this](const QString& uid) {
      calls << u"initialize "_s + uid;
      if (failInitialize) throw std::runtime_error("scope failed");
      // The strategy is read when the hook runs, not when it is installed. Assigning the member
      // therefore affects the next reopen and leaves an already built database alone.
      registered = std::make_unique<AppDatabase>(uid, AppDatabaseOptions{strategy, {}});
    };
    h.appVersion = [] { return u"1.1.14+37"_s; };
    h.recordNonFatalError = [this](const QString& error, const QString&, const QString& reason) {
      reports.push_back({error, reason});
    };
    installUserDatabaseHooks(std::move(h));
  }
  void TearDown() override {
    registered.reset();
    // The installed hooks capture this fixture, so they are replaced before it is destroyed.
    installUserDatabaseHooks({});
  }
  // Stands for an upgrade from 42 to 67 that breaks in step v43. The step is announced but never
  // completed, so the trace names v43 as failed and the start of the upgrade as the last thing
  // completed.
  static MigrationStrategy failingAt43() {
    MigrationStrategy s = buildMigrationStrategy();
    // The opening steps run at every opening, of a new file or not.
    s.beforeOpen = [](DatabaseConnection&, const OpeningDetails&) {
      MigrationTrace::upgrade(42, 67);
      MigrationTrace::step(u"v43"_s);
      throw SqliteException(1, u"no such table: sessions"_s);
    };
    return s;
  }

  // The order of these members counts: documents needs the path of dir, and destruction runs
  // backwards, so the database goes first and the directory last.
  testing::TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
  std::unique_ptr<AppDatabase> registered;
  std::optional<QString> signedIn;
  MigrationStrategy strategy = buildMigrationStrategy();
  bool failInitialize = false;
  QStringList calls;
  std::vector<Reported> reports;
};

TEST_F(UserDatabaseHealthTest, ProbeIsQuietWithoutADatabaseAndWhenItOpens) {
  EXPECT_EQ(checkUserDatabaseOpens(), std::nullopt);
  registered = AppDatabase::forUser(u"u1"_s);
  EXPECT_EQ(checkUserDatabaseOpens(), std::nullopt);
  EXPECT_TRUE(userDatabaseExists(u"u1"_s));
  EXPECT_TRUE(reports.empty());
}

// The details are laid out by line: the error, a blank, version and schema, the migration trace, a
// blank, and then any stack. The reason in the report carries the trace as well.
TEST_F(UserDatabaseHealthTest, AFailedOpeningGivesTheDetailsAndAReport) {
  registered = std::make_unique<AppDatabase>(u"u1"_s, AppDatabaseOptions{failingAt43(), {}});
  const auto details = checkUserDatabaseOpens();
  ASSERT_TRUE(details);
  const QStringList lines = details->split(u'\n');
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[0], u"SqliteException(1): no such table: sessions (code 1)"_s);
  EXPECT_EQ(lines[1], QString());
  EXPECT_EQ(lines[2], u"app=1.1.14+37 schema=67"_s);
  EXPECT_EQ(lines[3], u"upgrade=42->67 failedAt=v43 lastCompleted=upgrade 42->67"_s);
  EXPECT_EQ(lines[4], QString());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].reason, u"user database failed to open (upgrade=42->67 failedAt=v43 lastCompleted=upgrade 42->67)"_s);

  // A version that cannot be read, and a reporter that throws, change nothing else.
  UserDatabaseHooks h = userDatabaseHooks();
  h.appVersion = []() -> QString { throw std::runtime_error("no package info"); };
  h.recordNonFatalError = [](const QString&, const QString&, const QString&) { throw std::runtime_error("down"); };
  installUserDatabaseHooks(h);
  const auto again = checkUserDatabaseOpens();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->split(u'\n')[2], u"app=unknown schema=67"_s);
}

TEST_F(UserDatabaseHealthTest, ReopenWithNobodySignedInDoesNothingAndSaysSo) {
  registered = AppDatabase::forUser(u"u1"_s);
  const auto outcome = reopenUserDatabase();
  EXPECT_EQ(outcome.status, UserDatabaseReopenOutcome::Status::notSignedIn);
  // No dispose was recorded, so the database registered above was left in place.
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(UserDatabaseHealthTest, ReopenRebuildsTheScopeThenProbes) {
  signedIn = u"u2"_s;
  EXPECT_EQ(reopenUserDatabase(), (UserDatabaseReopenOutcome{UserDatabaseReopenOutcome::Status::healthy, {}}));
  EXPECT_EQ(calls, (QStringList{u"dispose"_s, u"initialize u2"_s}));
  EXPECT_TRUE(userDatabaseExists(u"u2"_s));

  // The file of u2 already exists by now; the failure still occurs because beforeOpen runs at
  // every opening.
  strategy = failingAt43();
  auto failedOpen = reopenUserDatabase();
  EXPECT_EQ(failedOpen.status, UserDatabaseReopenOutcome::Status::failed);
  EXPECT_TRUE(failedOpen.details.startsWith(u"SqliteException(1)"_s));

  // The scope now throws before a database is built, so the details begin with its error and not
  // with the one from the strategy.
  failInitialize = true;
  auto failedScope = reopenUserDatabase();
  EXPECT_EQ(failedScope.status, UserDatabaseReopenOutcome::Status::failed);
  EXPECT_TRUE(failedScope.details.startsWith(u"scope failed\n\napp=1.1.14+37 schema=67\n"_s));
  EXPECT_TRUE(reports.back().reason.startsWith(u"user database reopen failed ("_s));
}

QByteArray healthTestFileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the event loop while waiting, so work queued to this thread can proceed; blocking on the
// future would hold it up. The extra pass after the loop handles events posted as the future
// finished.
std::optional<QString> settledIntegrityCheck(QFuture<std::optional<QString>> future) {
  while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::processEvents();
  return future.result();
}

TEST_F(UserDatabaseHealthTest, ADamagedPageFailsTheQuickCheckAndLeavesTheFileAsItWas) {
  signedIn = u"u1"_s;
  {
    auto db = AppDatabase::forUser(u"u1"_s);
    DatabaseConnection& c = db->connection();
    c.execute("CREATE TABLE filler (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    // One transaction spares 2000 separate commits. The rows hold at least 400,000 bytes of text,
    // which gives the table many pages of its own.
    c.transaction([&] {
      for (int i = 0; i < 2000; ++i) c.execute("INSERT INTO filler (body) VALUES (?)", {QString(200, u'x')});
    });
    registered = std::move(db);
    EXPECT_EQ(settledIntegrityCheck(checkUserDatabaseIntegrity()), std::nullopt);
    // Closes the database before its file is read and rewritten directly.
    registered.reset();
  }
  EXPECT_TRUE(reports.empty());

  // The last page is a leaf of the filler table; an invalid page type there
  // is read by nothing the opening does.
  const QString file = resolveUserDbFile(u"u1"_s);
  QByteArray bytes = healthTestFileBytes(file);
  // The SQLite header stores the page size at offset 16 with the high byte first: 0x10 0x00 is
  // 4096. The casts keep a byte of 0x80 or more from turning negative where char is signed.
  const int pageSize = (static_cast<uchar>(bytes[16]) << 8) | static_cast<uchar>(bytes[17]);
  ASSERT_GT(bytes.size(), 10 * pageSize);
  // Subtracting one page from the size gives the start of the last page, whose first byte is its
  // type.
  bytes[bytes.size() - pageSize] = '\x07';
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  registered = AppDatabase::forUser(u"u1"_s);
  EXPECT_EQ(checkUserDatabaseOpens(), std::nullopt) << "the damage is out of the opening's way";
  const auto details = settledIntegrityCheck(checkUserDatabaseIntegrity());
  ASSERT_TRUE(details);
  // Either the check's own report or the error of a page it cannot read.
  const QString error = details->section(u'\n', 0, 0);
  EXPECT_TRUE(error.contains(u"database disk image is malformed"_s)) << error.toStdString();
  EXPECT_EQ(AppErrorClassifier::classify(error), AppErrorKind::databaseCorrupt);
  // Exactly one report: the successful opening check added none.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].reason.startsWith(u"user database failed its integrity check ("_s));

  // The recovery screen's reopen does not call the file healthy either.
  const auto reopened = reopenUserDatabase();
  EXPECT_EQ(reopened.status, UserDatabaseReopenOutcome::Status::failed);
  EXPECT_EQ(AppErrorClassifier::classify(reopened.details.section(u'\n', 0, 0)), AppErrorKind::databaseCorrupt);
  registered.reset();
  // Compared after closing, so neither the check nor the failed reopen may have repaired, replaced
  // or rewritten the file.
  EXPECT_EQ(healthTestFileBytes(file), bytes);
}

TEST_F(UserDatabaseHealthTest, GetAppDbFileNeedsASignedInUser) {
  try {
    (void)getAppDbFile();
    FAIL();
  } catch (const StateError& e) {
    EXPECT_STREQ(e.what(),
                 "getAppDbFile() was called with no authenticated Firebase user. The local database must never be "
                 "opened without a real UID.");
  }
  signedIn = u"u3"_s;
  EXPECT_EQ(getAppDbFile(), resolveUserDbFile(u"u3"_s));
  EXPECT_TRUE(getAppDbFile().endsWith(u"/tavrin_u3.sqlite"_s));
}

// The input has 40 frames with a line of spaces after every fifth, 48 lines in all. Blank lines
// are dropped before counting, so the result ends at frame 30; if they counted, it would end at
// frame 25.
TEST(DatabaseFailureDetailsTest, KeepsTheFirstThirtyNonBlankStackLines) {
  QStringList stack;
  for (int i = 1; i <= 40; ++i) {
    stack << u"#%1 frame"_s.arg(i);
    if (i % 5 == 0) stack << u"   "_s;
  }
  const QString text = databaseFailureDetails(u"2.0+1"_s, u"boom"_s, stack.join(u'\n'), u"trace"_s);
  const QStringList lines = text.split(u'\n');
  ASSERT_EQ(lines.size(), 5 + 30);
  EXPECT_EQ(lines.mid(0, 5), (QStringList{u"boom"_s, QString(), u"app=2.0+1 schema=67"_s, u"trace"_s, QString()}));
  EXPECT_EQ(lines[5], u"#1 frame"_s);
  EXPECT_EQ(lines.last(), u"#30 frame"_s);
  // Without a stack, the text still ends with the line break that follows the trace.
  EXPECT_EQ(databaseFailureDetails(u"v"_s, u"e"_s, {}, u"t"_s), u"e\n\napp=v schema=67\nt\n"_s);
}

}  // namespace
}  // namespace quorvi
