// Moving an account file of an earlier version out of the user's Documents
// into the application's own folder.
#include "core/database/app_database_file.h"
#include "core/platform/app_directories.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString kMovedUid = u"movedUid_7"_s;

// Both places lie in one temporary root, Documents for the old one and AppData for the new. The
// override of the old place and the remembered failure outlive a test, so SetUp and TearDown both
// deal with them; a failure left untaken would be told to the next test.
class AccountFileMoveTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppDirectories::setLegacyDocumentsPathOverride(oldPlace());
    QDir().mkpath(oldPlace());
    QDir().mkpath(newPlace());
    (void)takeAccountFileMoveFailure();
  }
  void TearDown() override {
    AppDirectories::setLegacyDocumentsPathOverride({});
    (void)takeAccountFileMoveFailure();
  }
  [[nodiscard]] QString oldPlace() const { return root.filePath(u"Documents"_s); }
  [[nodiscard]] QString newPlace() const { return root.filePath(u"AppData"_s); }
  [[nodiscard]] QString fileName() const { return u"tavrin_"_s + kMovedUid + u".sqlite"_s; }
  [[nodiscard]] QString oldFile() const { return QDir(oldPlace()).filePath(fileName()); }
  [[nodiscard]] QString newFile() const { return QDir(newPlace()).filePath(fileName()); }

  /// An account file whose last rows sit only in its write-ahead log, as an
  /// app that stopped without a checkpoint leaves it.
  void writeOldAccountWithLog() {
    const QString live = root.filePath(u"live.sqlite"_s);
    {
      SQLite::Database db(live.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      db.exec("PRAGMA journal_mode = WAL");
      // With automatic checkpoints off, the inserts below stay in the log however many pages they
      // fill.
      db.exec("PRAGMA wal_autocheckpoint = 0");
      db.exec("CREATE TABLE marker (v TEXT); INSERT INTO marker VALUES ('in the file'); PRAGMA user_version = 67;");
      // Puts the table, its first row and the version into the main file and empties the log. The
      // 200 rows that follow are then in the log alone: a move that ignored the log would give 1
      // row, a whole one 201.
      db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
      for (int i = 0; i < 200; ++i) db.exec("INSERT INTO marker VALUES ('in the log')");
      // Copied while the connection is still open, because SQLite folds the log into the file and
      // deletes it when the last connection closes.
      ASSERT_TRUE(QFile::copy(live, oldFile()));
      ASSERT_TRUE(QFile::copy(live + u"-wal"_s, oldFile() + u"-wal"_s));
      ASSERT_TRUE(QFile::copy(live + u"-shm"_s, oldFile() + u"-shm"_s));
    }
    // Closing the connection has already removed the live log and shared memory, so only the main
    // file is left.
    QFile::remove(live);
  }
  static int rows(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT count(*) FROM marker").getInt();
  }
  static QString integrity(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return QString::fromStdString(db.execAndGet("PRAGMA integrity_check").getString());
  }

  // Must stay declared before documents, whose initializer calls newPlace() and so reads root;
  // members are built in the order of declaration.
  testing::TempDir root;
  ScopedDocumentsPath documents{newPlace()};
};

TEST_F(AccountFileMoveTest, AnOldFileIsMovedWholeWithItsLogAndImagesAndTheOldPlaceIsCleared) {
  writeOldAccountWithLog();
  QDir().mkpath(QDir(oldPlace()).filePath(u"certificate_assets"_s));
  QFile asset(QDir(oldPlace()).filePath(u"certificate_assets/abc.png"_s));
  ASSERT_TRUE(asset.open(QIODevice::WriteOnly));
  asset.write("png");
  asset.close();
  // Before the move the account already names the file that holds its data.
  EXPECT_EQ(resolveUserDbFile(kMovedUid), oldFile());
  EXPECT_TRUE(userDatabaseExists(kMovedUid));

  const AccountFileMove moved = moveLegacyAccountFile(kMovedUid);

  EXPECT_EQ(moved.status, AccountFileMove::Status::moved);
  // One row from the file and 200 from the log.
  EXPECT_EQ(rows(newFile()), 201);
  EXPECT_EQ(integrity(newFile()), u"ok"_s);
  EXPECT_EQ(resolveUserDbFile(kMovedUid), newFile());
  // The pattern also matches the -wal and -shm names, so a companion left behind fails here too.
  EXPECT_EQ(QDir(oldPlace()).entryList({u"tavrin_*"_s}, QDir::Files), QStringList());
  EXPECT_TRUE(QFileInfo::exists(QDir(newPlace()).filePath(u"certificate_assets/abc.png"_s)));
  EXPECT_FALSE(QFileInfo::exists(newFile() + u".moving"_s));
  EXPECT_FALSE(takeAccountFileMoveFailure().has_value());
  // Once: a second start finds nothing to move.
  EXPECT_EQ(moveLegacyAccountFile(kMovedUid).status, AccountFileMove::Status::nothingToMove);
  EXPECT_EQ(rows(newFile()), 201);
}

// An old file as each way of closing leaves it: with its write-ahead log
// and shared memory beside it, in write-ahead mode with no companions, or in
// rollback mode.
TEST_F(AccountFileMoveTest, TheMoveLeavesNoFileOfTheAccountBesideTheOldOrTheTemporaryName) {
  enum class Old { withLogAndSharedMemory, walModeWithoutCompanions, rollbackMode };
  struct Case {
    Old old;
    // Rows expected after the move: 1 + 200 with the log, otherwise the three inserted below.
    int rows;
  } cases[] = {{Old::withLogAndSharedMemory, 201}, {Old::walModeWithoutCompanions, 3}, {Old::rollbackMode, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.old));
    // Both places start empty in each round. The account file moved in the round before would
    // otherwise win, and the move would answer nothingToMove.
    for (const QString& folder : {oldPlace(), newPlace()}) {
      ASSERT_TRUE(QDir(folder).removeRecursively());
      ASSERT_TRUE(QDir().mkpath(folder));
    }
    if (c.old == Old::withLogAndSharedMemory) {
      writeOldAccountWithLog();
      ASSERT_TRUE(QFileInfo::exists(oldFile() + u"-wal"_s));
    } else {
      // This connection closes at the end of the branch, which removes the log, while the file
      // itself stays marked as write-ahead mode. That gives the case without companions.
      SQLite::Database db(oldFile().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      if (c.old == Old::walModeWithoutCompanions) db.exec("PRAGMA journal_mode = WAL");
      db.exec("CREATE TABLE marker (v TEXT); INSERT INTO marker VALUES ('a'), ('b'), ('c');");
    }
    // Confirms the setup: only the first case may have a log beside the old file.
    ASSERT_FALSE(QFileInfo::exists(oldFile() + u"-wal"_s) && c.old != Old::withLogAndSharedMemory);

    ASSERT_EQ(moveLegacyAccountFile(kMovedUid).status, AccountFileMove::Status::moved);

    EXPECT_EQ(QDir(oldPlace()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The exact list, hidden files included, rules out a temporary file or a companion under any
    // name, not just the expected ones.
    EXPECT_EQ(QDir(newPlace()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName()});
    EXPECT_EQ(rows(newFile()), c.rows);
    EXPECT_EQ(integrity(newFile()), u"ok"_s);
  }
}

TEST_F(AccountFileMoveTest, AFailedMoveLeavesTheOldFileInUseAndSaysSo) {
  // Not a database: the copy cannot be made or checked.
  QFile junk(oldFile());
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // Bytes without the SQLite header, so SQLite refuses the file as not a database.
  junk.write(QByteArray(8192, 'x'));
  junk.close();

  const AccountFileMove moved = moveLegacyAccountFile(kMovedUid);

  EXPECT_EQ(moved.status, AccountFileMove::Status::failed);
  EXPECT_FALSE(moved.error.isEmpty());
  // The size shows that the failed attempt neither cut nor removed the old file.
  EXPECT_EQ(QFileInfo(oldFile()).size(), 8192);
  EXPECT_EQ(QDir(newPlace()).entryList(QDir::Files), QStringList());
  // The account keeps using the file where it is, and the failure is told once.
  EXPECT_EQ(resolveUserDbFile(kMovedUid), oldFile());
  // Taking the failure also clears it, so the second call below finds nothing.
  const std::optional<AccountFileMove> told = takeAccountFileMoveFailure();
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->legacyFile, oldFile());
  EXPECT_FALSE(takeAccountFileMoveFailure().has_value());
}

TEST_F(AccountFileMoveTest, AFileInTheNewPlaceWinsAndTheOldOneIsLeftAlone) {
  writeOldAccountWithLog();
  {
    // One row here against 201 in the old file: the count below tells which of them is in use, and
    // would show an overwrite.
    SQLite::Database db(newFile().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE marker (v TEXT); INSERT INTO marker VALUES ('new');");
  }
  EXPECT_EQ(moveLegacyAccountFile(kMovedUid).status, AccountFileMove::Status::nothingToMove);
  EXPECT_EQ(rows(newFile()), 1);
  EXPECT_TRUE(QFileInfo::exists(oldFile()));
  EXPECT_EQ(resolveUserDbFile(kMovedUid), newFile());
}

}  // namespace
}  // namespace quorvi
