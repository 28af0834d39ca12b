// The backup reminder over the real backup service: when it is due, what
// each way of closing it does, and the home page asking for it.
#include "features/settings/presentation/data_backup/backup_reminder_dialog.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/dashboard/presentation/pages/dashboard_screen.h"

#include "data_backup_test_support.h"
#include "manual_delays.h"

#include <QPromise>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// The pause before the dialog runs on delays, a clock moved by hand, so the two seconds cost no
// real time. The settings, the service and the window come from the base fixture; page is the
// widget the reminder is asked for and can be deleted by a test.
class BackupReminderDialogTest : public testing::DataBackupTest {
public:
  void SetUp() override {
    DataBackupTest::SetUp();
    page = place(new QWidget(window));
  }

  // Installed three days ago and never reminded: a reminder is due.
  void makeDue() {
    settings.setValue(u"app_install_date"_s, now.addDays(-3).toString(Qt::ISODate));
    // AFailedBackupIsReportedInWords calls this twice without clearing the settings, so a record
    // left by the first round has to go here or the second round would not be due.
    settings.remove(u"last_backup_reminder_date"_s);
  }

  // Hands back the future untouched, so a test can look at it before, during and after the wait.
  QFuture<void> ask() {
    BackupReminderDialog::Dependencies deps;
    deps.service = service;
    deps.delay = delays.scheduler();
    return BackupReminderDialog::showIfNeeded(page, std::move(deps));
  }

  // Asks, lets the two seconds pass and answers the dialog that appears.
  AppDialog* askAndWait(QFuture<void>& done) {
    // The future goes to the caller through the parameter because it is still needed once the
    // dialog has been closed.
    done = ask();
    EXPECT_FALSE(done.isFinished());
    // The list must hold this one request and nothing older. A test that asks in a loop therefore
    // empties delays.requested first: otherwise round two would compare {2000, 2000} with {2000}.
    EXPECT_EQ(delays.requested, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(2000)});
    delays.advance(2000);
    return shown<AppDialog>(u"BackupReminderDialog"_s);
  }

  // Looks only at whether the key exists, not at the date in it.
  [[nodiscard]] bool reminded() const { return settings.contains(u"last_backup_reminder_date"_s); }

  QWidget* page = nullptr;
  testing::ManualDelays delays;
};

TEST_F(BackupReminderDialogTest, NotDueCompletesAtOnceWithoutTheWait) {
  struct Case {
    const char* name;
    std::function<void(BackupReminderDialogTest&)> arrange;
  };
  const Case cases[] = {
      {"interval 0", [](BackupReminderDialogTest& t) {
         // Made due first, so that the interval of 0 is the only thing left to hold the reminder
         // back.
         t.makeDue();
         t.service->setReminderInterval(0);
       }},
      {"fresh installation", [](BackupReminderDialogTest& t) { t.settings.remove(u"app_install_date"_s); }},
      {"reminded today", [](BackupReminderDialogTest& t) {
         t.makeDue();
         t.service->markReminderShown();
       }},
  };
  for (const Case& c : cases) {
    // Clearing also drops the interval of 0 stored by the first case, which would otherwise keep
    // the later ones quiet for the wrong reason.
    settings.clear();
    delays.requested.clear();
    c.arrange(*this);
    QFuture<void> done = ask();
    // Checked with no event handled in between: the future has to come back already finished, and
    // the empty request list shows that no delay was started.
    EXPECT_TRUE(done.isFinished()) << c.name;
    EXPECT_TRUE(delays.requested.empty()) << c.name;
    EXPECT_FALSE(isOpen(u"BackupReminderDialog"_s)) << c.name;
  }
}

TEST_F(BackupReminderDialogTest, EveryWayOfClosingRecordsTheReminder) {
  struct Case {
    const char* name;
    std::function<void(BackupReminderDialogTest&, AppDialog&)> close;
    // The reminder interval read back from the service after closing: 1 where reminders go on, 0
    // where they were stopped.
    int intervalAfter;
  };
  const Case cases[] = {
      {"remind me later",
       [](auto&, AppDialog& d) { QTest::mouseClick(d.findChild<AppButton*>(u"BackupReminderLater"_s), Qt::LeftButton); },
       1},
      {"tap outside", [](BackupReminderDialogTest& t, auto&) { t.tapOutside(); }, 1},
      {"stop reminders",
       [](auto&, AppDialog& d) { QTest::mouseClick(d.findChild<AppButton*>(u"BackupReminderStop"_s), Qt::LeftButton); },
       0},
  };
  for (const Case& c : cases) {
    settings.clear();
    delays.requested.clear();
    makeDue();
    QFuture<void> done;
    AppDialog* dialog = askAndWait(done);
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_FALSE(reminded()) << c.name << ": recorded only once closed";
    c.close(*this, *dialog);
    // The dialog's closing may need events to run, so the future is waited for rather than read
    // straight after the click.
    ASSERT_TRUE(uikit::waitUntil([&] { return done.isFinished(); })) << c.name;
    EXPECT_FALSE(isOpen(u"BackupReminderDialog"_s)) << c.name;
    EXPECT_TRUE(reminded()) << c.name;
    EXPECT_EQ(service->reminderInterval(), c.intervalAfter) << c.name;
    // Holds for both outcomes: with interval 1 the record just made keeps it quiet, with interval
    // 0 reminders are off.
    EXPECT_FALSE(service->shouldShowReminder()) << c.name;
  }
}

TEST_F(BackupReminderDialogTest, TheMessageFollowsTheLastBackup) {
  uikit::useTheme(true, false);
  const struct {
    // An empty optional leaves the date key absent, which is the case of no backup so far.
    std::optional<QString> lastBackup;
    QString message;
  } cases[] = {
      {std::nullopt, u"You haven't created any backup yet. Would you like to create one now?"_s},
      {u"2026-03-10T09:05:00"_s, u"Your last backup was on 2026/03/10 - 09:05. Would you like to create a new one?"_s},
  };
  for (const auto& c : cases) {
    settings.clear();
    delays.requested.clear();
    makeDue();
    if (c.lastBackup) settings.setValue(u"last_auto_backup_date"_s, *c.lastBackup);
    QFuture<void> done;
    AppDialog* dialog = askAndWait(done);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText()->text(), u"Time for a Backup"_s);
    // Direction marks are taken out before comparing, so the expected text can be written plainly:
    // 2026-03-10T09:05:00 reads 2026/03/10 - 09:05.
    EXPECT_EQ(testing::withoutDirectionMarks(dialog->findChild<StyledText*>(u"BackupReminderMessage"_s)->text()),
              c.message);
    QTest::mouseClick(dialog->findChild<AppButton*>(u"BackupReminderLater"_s), Qt::LeftButton);
    ASSERT_TRUE(uikit::waitUntil([&] { return done.isFinished(); }));
  }
}

TEST_F(BackupReminderDialogTest, CreateBackupNowClosesFirstThenReportsTheNewFile) {
  uikit::useTheme(true, false);
  makeDue();
  QFuture<void> done;
  AppDialog* dialog = askAndWait(done);
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->findChild<AppButton*>(u"BackupReminderCreate"_s), Qt::LeftButton);
  // Read right after the click, before any waiting: the dialog is gone while the result of the
  // backup is still to come.
  EXPECT_FALSE(isOpen(u"BackupReminderDialog"_s));
  ASSERT_TRUE(uikit::waitUntil([this] { return !snackMessage().isEmpty(); }, 8000));
  EXPECT_EQ(snackMessage(), u"Backup created successfully"_s);
  const QStringList files = QDir(backups()).entryList({u"ManualBackup_*.kvbackup"_s}, QDir::Files);
  EXPECT_EQ(files.size(), 1);
  EXPECT_TRUE(done.isFinished());
  EXPECT_TRUE(reminded());
}

// A backup that could not be written says so in the page's language.
TEST_F(BackupReminderDialogTest, AFailedBackupIsReportedInWords) {
  const struct {
    bool english;
    QString message;
  } cases[] = {{true, u"Couldn't create the backup. Try again."_s}, {false, u"تعذر إنشاء النسخة الاحتياطية، حاول مرة أخرى"_s}};
  // With the database file gone there is nothing to back up, so both rounds fail. Removing it once
  // before the loop is enough, as nothing here puts it back.
  QFile::remove(dbFile);
  for (const auto& c : cases) {
    uikit::useTheme(c.english, false);
    makeDue();
    delays.requested.clear();
    QFuture<void> done;
    AppDialog* dialog = askAndWait(done);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<AppButton*>(u"BackupReminderCreate"_s), Qt::LeftButton);
    ASSERT_TRUE(uikit::waitUntil([&] { return done.isFinished(); }));
    ASSERT_TRUE(uikit::waitUntil([this] { return !snackMessage().isEmpty(); }, 8000)) << c.english;
    EXPECT_EQ(snackMessage(), c.message);
    EXPECT_EQ(AppSnackBarHost::of(window).current()->type(), SnackBarType::error);
    // The shot shows the notice once it has faded in (its effect gone).
    EXPECT_TRUE(uikit::waitUntil([this] { return AppSnackBarHost::of(window).current()->graphicsEffect() == nullptr; }))
        << "the notice never finished fading in";
    shot(c.english ? u"backup_reminder_failed_en"_s : u"backup_reminder_failed_ar"_s);
    // A failed attempt must not leave a partial backup file behind.
    EXPECT_TRUE(QDir(backups()).entryList({u"*.kvbackup"_s}, QDir::Files).isEmpty());
    // The next round waits for any message that is not empty, so this notice is dismissed before
    // that round begins.
    AppSnackBarHost::of(window).hideCurrent();
  }
}

TEST_F(BackupReminderDialogTest, APageGoneDuringTheWaitGetsNoDialogAndNoRecord) {
  makeDue();
  QFuture<void> done = ask();
  // The page goes after the delay was requested and before it runs out, so the continuation finds
  // its page gone. The future must still finish, or a caller waiting on it would hang.
  delete page;
  page = nullptr;
  delays.advance(2000);
  EXPECT_TRUE(done.isFinished());
  EXPECT_FALSE(isOpen(u"BackupReminderDialog"_s));
  EXPECT_FALSE(reminded());
}

TEST_F(BackupReminderDialogTest, TheHomePageAsksOnceAfterItIsFirstShownAndWaits) {
  std::vector<QWidget*> askedBy;
  // Left unfinished until the end of the test, so the home page is still waiting for its answer
  // when it is hidden and shown again.
  auto pending = std::make_shared<QPromise<void>>();
  DashboardScreen::Dependencies deps;
  deps.backupReminder = [&](QWidget* home) {
    askedBy.push_back(home);
    pending->start();
    return pending->future();
  };
  auto* home = place(new DashboardScreen(std::move(deps), window));
  testing::processEvents(6);
  EXPECT_EQ(askedBy, std::vector<QWidget*>{home});
  EXPECT_TRUE(home->startPromptsRan());
  // A second show must not ask again, even though the first question is still open.
  home->hide();
  home->show();
  testing::processEvents(6);
  EXPECT_EQ(askedBy.size(), 1u) << "once per page";
  // Finishes the promise while the page still exists, and the events after it let the page react
  // before the test ends.
  pending->finish();
  testing::processEvents();
}

}  // namespace
}  // namespace quorvi
