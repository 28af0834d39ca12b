// The local backup card over the real backup service: restore, undo, their
// confirmations and what follows only while the card is shown.
#include "features/settings/presentation/data_backup/local_backup_card.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/settings/presentation/data_backup/backup_action_row.h"

#include "data_backup_test_support.h"

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Drives the card through mouse clicks and reads the results from the database file's marker, the
// window's dialogs and counters filled by callbacks. A test lays down backup files, opens the
// card, taps a row, answers the question and waits for the restore to settle. The card's second
// constructor argument counts a status change and refreshes the card, so that count also tells
// whether the follow-up ran. The service, the cloud and the exit recorder come from the base
// fixture.
class LocalBackupCardTest : public testing::DataBackupTest {
public:
  // The callbacks capture this rather than the card, because card gets its value only when place()
  // returns; each one reads the members when it runs. withCloud is read the same way, at the time
  // the card asks.
  LocalBackupCard* open() {
    LocalBackupCard::Dependencies deps;
    deps.service = service;
    deps.cloud = [this] { return withCloud ? cloud : nullptr; };
    deps.openBackupManagement = [this](std::function<void()> closed) {
      ++managementOpened;
      managementClosed = std::move(closed);
    };
    deps.exit = exit;
    card = place(new LocalBackupCard(std::move(deps),
                                     [this] {
                                       ++statusChanges;
                                       card->refresh();
                                     },
                                     window));
    window->resize(720, 800);
    settle();
    return card;
  }

  // Taps a row, then answers its question with the confirm or cancel button.
  void tapAndAnswer(BackupActionRow* row, bool confirm) {
    QTest::mouseClick(row, Qt::LeftButton);
    auto* ask = shown<ConfirmationDialog>();
    ASSERT_NE(ask, nullptr);
    QTest::mouseClick(confirm ? ask->confirmButton() : ask->cancelButton(), Qt::LeftButton);
    // Waits up to 2 seconds to see the restore start. Without this, restoreSettled() could take
    // the idle card before the start for one that had finished. The wait stands left of ||, so it
    // runs even when ran is already true, and a start seen once is never lost.
    ran = uikit::waitUntil([this] { return card->isRestoring(); }, 2000) || ran;
    testing::processEvents();
  }

  // Waits until a restore has run to its follow-up.
  bool restoreSettled() {
    // If the restore was never seen running, ran stays false and this fails after 8 seconds.
    return uikit::waitUntil([this] { return ran && !card->isRestoring(); }, 8000);
  }

  [[nodiscard]] bool baselineForgotten() const {
    return cloud->isDirty() && !settings.contains(cloud->baselineTimeKey());
  }

  LocalBackupCard* card = nullptr;
  bool withCloud = true;
  int managementOpened = 0;
  std::function<void()> managementClosed;
  int statusChanges = 0;
  bool ran = false;
};

TEST_F(LocalBackupCardTest, ManageBackupsOpensThePageAndRefreshesOnceItCloses) {
  open();
  EXPECT_EQ(card->manageAction()->title(), u"إدارة النسخ المحفوظة"_s);
  QTest::mouseClick(card->manageAction(), Qt::LeftButton);
  ASSERT_EQ(managementOpened, 1);
  EXPECT_EQ(statusChanges, 0);
  managementClosed();
  EXPECT_EQ(statusChanges, 1);
}

TEST_F(LocalBackupCardTest, CancelOrTapOutsideRestoresNothing) {
  addRawBackup(u"ManualBackup_2026-03-09_09-00-00.sqlite"_s, u"backup"_s, now.addDays(-1));
  open();
  // The first round presses cancel, the second taps outside; the dialog must be gone before the
  // second round can ask again.
  for (const bool outside : {false, true}) {
    QTest::mouseClick(card->restoreAction(), Qt::LeftButton);
    ASSERT_NE(shown<ConfirmationDialog>(), nullptr);
    if (outside) {
      tapOutside();
    } else {
      QTest::mouseClick(shown<ConfirmationDialog>()->cancelButton(), Qt::LeftButton);
    }
    testing::processEvents(10);
    EXPECT_FALSE(isOpen(u"ConfirmationDialog"_s)) << outside;
  }
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(testing::backupDbMarker(dbFile), u"current"_s);
  EXPECT_FALSE(card->undoAction()->isVisibleTo(card));
}

TEST_F(LocalBackupCardTest, RestoreTakesTheNewestBackupThenOffersUndoAndTheRestartDialog) {
  addRawBackup(u"ManualBackup_2026-03-08_09-00-00.sqlite"_s, u"older"_s, now.addDays(-2));
  // The date in the name and the time passed both make this the newer of the two; the marker text
  // tells which one was restored.
  addRawBackup(u"ManualBackup_2026-03-09_09-00-00.sqlite"_s, u"newest"_s, now.addDays(-1));
  open();
  EXPECT_FALSE(card->undoAction()->isVisibleTo(card)) << "no pre-restore copy yet: two actions only";
  uikit::useTheme(true, false);
  tapAndAnswer(card->restoreAction(), true);
  ASSERT_TRUE(restoreSettled());
  // The follow-up runs once the cloud baseline is forgotten.
  EXPECT_TRUE(uikit::waitUntil([&] { return statusChanges > 0; }, 4000));

  EXPECT_EQ(testing::backupDbMarker(dbFile), u"newest"_s);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(baselineForgotten());
  // The wait above accepts one or more; here exactly one is required, so a repeated follow-up
  // fails.
  EXPECT_EQ(statusChanges, 1);
  EXPECT_TRUE(card->undoAction()->isVisibleTo(card)) << "the rebuild finds the copy the restore kept";
  ASSERT_NE(shown<QWidget>(u"RestoreRestartDialog"_s), nullptr);
  auto* text = window->findChild<StyledText*>(u"RestoreRestartMessage"_s);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), u"Data restored successfully. Please restart the app to apply changes."_s);

  // Only "Close App" closes it: a tap outside leaves it up.
  tapOutside();
  EXPECT_TRUE(isOpen(u"RestoreRestartDialog"_s));
  QTest::mouseClick(window->findChild<AppButton*>(u"RestoreRestartClose"_s), Qt::LeftButton);
  EXPECT_EQ(exit->codes, QList<int>{0});
}

TEST_F(LocalBackupCardTest, UndoPutsThePreviousDataBackAndKeepsACopyOfTheRestoredOne) {
  addRawBackup(u"ManualBackup_2026-03-09_09-00-00.sqlite"_s, u"backup"_s, now.addDays(-1));
  // The card now gets a null cloud, so both the restore and the undo have to finish without one.
  withCloud = false;
  open();
  tapAndAnswer(card->restoreAction(), true);
  ASSERT_TRUE(restoreSettled());
  ASSERT_EQ(testing::backupDbMarker(dbFile), u"backup"_s);
  ASSERT_NE(shown<QWidget>(u"RestoreRestartDialog"_s), nullptr);
  // Removes the restart dialog without its close button, which would ask the app to exit, and
  // uncovers the card for the next click.
  delete window->findChild<AppDialogOverlay*>();
  const int copiesBefore = QDir(service->preRestoreDirectoryPath()).entryList({u"PreRestore_*.sqlite"_s}).size();

  ASSERT_TRUE(card->undoAction()->isVisibleTo(card));
  uikit::useTheme(true, false);
  QTest::mouseClick(card->undoAction(), Qt::LeftButton);
  auto* ask = shown<ConfirmationDialog>();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->titleText()->text(), u"Undo last restore"_s);
  EXPECT_EQ(ask->confirmButton()->label(), u"Continue"_s);
  QTest::mouseClick(ask->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(restoreSettled());

  EXPECT_EQ(testing::backupDbMarker(dbFile), u"current"_s);
  // An undo is itself a restore, so the data it replaces is kept too: one copy before gives two
  // after.
  EXPECT_EQ(QDir(service->preRestoreDirectoryPath()).entryList({u"PreRestore_*.sqlite"_s}).size(), copiesBefore + 1);
  EXPECT_EQ(statusChanges, 2);
  EXPECT_NE(shown<QWidget>(u"RestoreRestartDialog"_s), nullptr);
}

TEST_F(LocalBackupCardTest, EveryFailureShowsTheSameMessageAndNoRestartDialog) {
  struct Case {
    const char* name;
    std::function<void(LocalBackupCardTest&)> arrange;
  };
  const Case cases[] = {
      {"no backup in the folder", [](LocalBackupCardTest&) {}},
      {"a backup that fails verification",
       [](LocalBackupCardTest& t) {
         QDir().mkpath(t.backups());
         QFile f(QDir(t.backups()).filePath(u"ManualBackup_2026-03-09_09-00-00.sqlite"_s));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("not a database");
       }},
  };
  uikit::useTheme(true, false);
  for (const Case& c : cases) {
    // Starts each case without a backup folder, which is all the first case needs; the second
    // creates it again.
    QDir(backups()).removeRecursively();
    c.arrange(*this);
    open();
    tapAndAnswer(card->restoreAction(), true);
    // A refused restore may be over before tapAndAnswer() sees it run, so the message is awaited,
    // not restoreSettled().
    ASSERT_TRUE(uikit::waitUntil([this] { return !snackMessage().isEmpty(); }, 8000)) << c.name;
    EXPECT_EQ(snackMessage(), u"Failed to restore backup."_s) << c.name;
    EXPECT_FALSE(isOpen(u"RestoreRestartDialog"_s)) << c.name;
    EXPECT_EQ(testing::backupDbMarker(dbFile), u"current"_s) << c.name;
    EXPECT_FALSE(cloud->isDirty()) << c.name;
    EXPECT_EQ(statusChanges, 0) << c.name;
    delete card;
    // Otherwise the next case would find this message at once and pass its wait before its own
    // restore ended.
    AppSnackBarHost::of(window).hideCurrent();
  }
}

// The database is swapped whether or not the page is still there when the
// restore ends: leaving it meanwhile still ends in the restart dialog, over
// the window, and the cloud baseline is forgotten as after any restore.
TEST_F(LocalBackupCardTest, LeavingThePageWhileARestoreRunsStillEndsInTheRestartDialog) {
  addRawBackup(u"ManualBackup_2026-03-09_09-00-00.sqlite"_s, u"backup"_s, now.addDays(-1));
  uikit::useTheme(true, false);
  open();
  QPointer<LocalBackupCard> page(card);
  // The page goes while the service closes the database for the swap.
  onClose = [this] {
    // deleteLater() lets the hook return before the card is destroyed; hiding it takes it out of
    // sight at once.
    card->hide();
    card->deleteLater();
    card = nullptr;
  };
  // The steps of tapAndAnswer() are spelled out here, since that helper polls card->isRestoring()
  // and the hook sets card to null.
  QTest::mouseClick(card->restoreAction(), Qt::LeftButton);
  auto* ask = shown<ConfirmationDialog>();
  ASSERT_NE(ask, nullptr);
  QTest::mouseClick(ask->confirmButton(), Qt::LeftButton);
  auto* close = shown<AppButton>(u"RestoreRestartClose"_s, 8000);
  ASSERT_NE(close, nullptr) << "the restart dialog belongs to the window";
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(page.isNull()) << "the card was gone before the restore ended";
  EXPECT_EQ(testing::backupDbMarker(dbFile), u"backup"_s);
  EXPECT_TRUE(baselineForgotten()) << "the cloud baseline is updated as after any restore";
  EXPECT_TRUE(snackMessage().isEmpty());
  EXPECT_EQ(statusChanges, 0) << "the page it would refresh is gone";
  tapOutside();
  EXPECT_TRUE(isOpen(u"RestoreRestartDialog"_s));
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(exit->codes, QList<int>{0});
}

}  // namespace
}  // namespace quorvi
