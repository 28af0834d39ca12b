// The recovery page over the real reopen of a temporary account database.
#include "core/widgets/error_states/database_recovery_screen.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/error_states/app_error_state.h"

#include "../motion/ui_kit_test_support.h"
#include "recovery_test_database.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Runs the page with its default dependencies, so a retry really reopens the account database
// through the hooks that RecoveryTestDatabase installs. Navigation is the one part replaced:
// targets are collected in went.
class DatabaseRecoveryScreenTest : public uikit::UiKitTest {
protected:
  DatabaseRecoveryScreen* open(const QString& failure) {
    DatabaseRecoveryScreen::Dependencies deps = DatabaseRecoveryScreen::Dependencies::defaults(
        [this](const QString& to) { went << to; });
    screen = place(new DatabaseRecoveryScreen(failure, std::move(deps), window));
    return screen;
  }
  // A failed retry shows by isRetrying() turning false, a successful one by an entry in went;
  // waiting for either lets one helper serve both outcomes.
  void retryAndWait() {
    screen->retry();
    uikit::waitUntil([this] { return !screen->isRetrying() || !went.isEmpty(); });
    settle();
  }

  // As a fixture member it installs its hooks before the test body runs and gives every test a
  // temporary folder of its own.
  testing::RecoveryTestDatabase database;
  DatabaseRecoveryScreen* screen = nullptr;
  QStringList went;
};

TEST_F(DatabaseRecoveryScreenTest, KindIsTheClassifiedOneWithDatabaseForNoneAndUnknown) {
  // Text that fits no known cause, such as the empty one, falls back to database, because this
  // page is about a database that failed. A recognised cause keeps its kind, even network.
  const std::pair<const char16_t*, AppErrorKind> cases[] = {
      {u"", AppErrorKind::database},
      {u"disk I/O failure", AppErrorKind::database},
      {u"std::runtime_error: bad", AppErrorKind::database},
      {u"no such table: sessions", AppErrorKind::database},
      {u"database disk image is malformed", AppErrorKind::databaseCorrupt},
      {u"database is locked", AppErrorKind::databaseBusy},
      {u"No space left on device", AppErrorKind::storageFull},
      {u"Connection refused", AppErrorKind::network},
  };
  for (const auto& [text, kind] : cases) {
    EXPECT_EQ(DatabaseRecoveryScreen::kindFor(QString::fromUtf16(text)), kind) << QString::fromUtf16(text).toStdString();
  }
  uikit::useTheme(true, false);
  open(u"something odd"_s);
  EXPECT_EQ(screen->errorState()->effectiveKind(), AppErrorKind::database);
}

TEST_F(DatabaseRecoveryScreenTest, AFailedRetryKeepsTheOpeningTextOnlyWhenTheCauseChanged) {
  struct Case {
    const char16_t* opening;
    const char16_t* latest;
    const char16_t* shown;
  };
  // Texts are compared by their cause, the part before the blank line. In the first row both begin
  // with "disk I/O error", so the latest text replaces the opening one; in the second the causes
  // differ, so the opening text is kept behind the marker. An empty opening differs from any real
  // cause and leaves the marker with nothing after it.
  const Case cases[] = {
      {u"disk I/O error\n\napp=1 schema=66", u"disk I/O error\n\napp=1 schema=66\n#1 frame", u"disk I/O error\n\napp=1 schema=66\n#1 frame"},
      {u"disk I/O error\n\nold", u"file is not a database\n\nnew",
       u"file is not a database\n\nnew\n\n--- first failure ---\ndisk I/O error\n\nold"},
      {u"", u"file is not a database", u"file is not a database\n\n--- first failure ---\n"},
      {u"same", u"same", u"same"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DatabaseRecoveryScreen::afterFailedRetry(QString::fromUtf16(c.opening), QString::fromUtf16(c.latest)),
              QString::fromUtf16(c.shown));
  }
}

// A file that is no database fails the retry with its own text (behind the
// opening one, once); once the file is mended the retry goes home.
TEST_F(DatabaseRecoveryScreenTest, RetryOverARealDatabaseFailsThenGoesHome) {
  uikit::useTheme(true, false);
  // Spoils the file before the page opens, so the first retry already meets bytes that are no
  // database.
  database.spoil();
  const QString opening = u"disk I/O error\n\napp=1.0.0+1 schema=66"_s;
  open(opening);
  EXPECT_EQ(screen->shownError(), opening);
  EXPECT_EQ(screen->errorState()->effectiveKind(), AppErrorKind::database);
  EXPECT_EQ(screen->errorState()->retryButton()->label().isEmpty(), false);

  screen->retry();
  // retry() returns before the reopen has finished, and its result arrives through the event loop.
  // The busy state must therefore be checked here, before anything processes events.
  EXPECT_TRUE(screen->isRetrying());
  EXPECT_TRUE(screen->errorState()->retryButton()->isLoading());
  uikit::waitUntil([this] { return !screen->isRetrying(); });
  settle();
  const QString first = screen->shownError();
  EXPECT_TRUE(first.section(u'\n', 0, 0).contains(u"file is not a database"_s)) << first.toStdString();
  EXPECT_TRUE(first.endsWith(u"\n\n--- first failure ---\n"_s + opening)) << first.toStdString();
  // The kind follows the newest failure, which now leads the text, even though the opening error
  // is still quoted below it.
  EXPECT_EQ(screen->errorState()->effectiveKind(), AppErrorKind::databaseCorrupt);
  EXPECT_FALSE(screen->errorState()->retryButton()->isLoading());
  EXPECT_TRUE(went.isEmpty());

  retryAndWait();
  // The second failure is joined to the original opening text and not to the text on show. Joined
  // to the latter, the two equal causes would drop the marker and the count would be 0.
  EXPECT_EQ(screen->shownError().count(u"--- first failure ---"_s), 1);
  EXPECT_TRUE(went.isEmpty());

  // With the file removed, the next reopen creates a fresh database, so the same page can now
  // succeed.
  database.mend();
  retryAndWait();
  EXPECT_EQ(went, QStringList{u"/dashboard"_s});
}

TEST_F(DatabaseRecoveryScreenTest, NobodySignedInCountsAsAWorkingDatabase) {
  // The signedInUid hook reads this member at call time, so the retry finds no account to open.
  // That must count as success, or a signed-out user would be stuck on this page.
  database.signedIn.reset();
  open(u"disk I/O error"_s);
  retryAndWait();
  EXPECT_EQ(went, QStringList{u"/dashboard"_s});
}

TEST_F(DatabaseRecoveryScreenTest, ScreenshotsInBothLanguagesAndThemes) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      window->resize(800, 900);
      open(u"file is not a database\n\napp=1.0.0+1 schema=66\nv66 opened\n\n#0 openDatabase"_s);
      screen->errorState()->detailsSection()->setExpanded(true);
      settle();
      const QString tag = (english ? u"en_"_s : u"ar_"_s) + (dark ? u"dark"_s : u"light"_s);
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"db_recovery_"_s + tag + u".png"_s)));
      // open() overwrites the screen pointer, so the old page has to go first; otherwise it would
      // stay in the window and show up in the next picture.
      delete screen;
      testing::processEvents();
    }
  }
}

}  // namespace
}  // namespace quorvi
