// The data and backup page: its four cards in order, the status card's
// dates and the rebuild the cards ask for, and its screenshots with every
// dialog it opens.
#include "features/settings/presentation/data_backup/data_and_backup_screen.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/settings/presentation/data_backup/backup_action_row.h"
#include "features/settings/presentation/data_backup/backup_reminder_dialog.h"
#include "features/settings/presentation/restore_restart_dialog.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"

#include "data_backup_test_support.h"

#include <QLabel>
#include <QPromise>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens the real page over the fixture's backup services, with a plain widget in place of the
// cloud card. The callbacks the page hands out are kept in members, so a test can call them at the
// moment it chooses, as the cloud card or the backups page would.
class DataAndBackupScreenTest : public testing::DataBackupTest {
public:
  // Builds a page and lays it out in the window. It overwrites `screen` without deleting the page
  // before it, so a test that opens several deletes each one first; otherwise lookups by name in
  // the window could find the older page.
  DataAndBackupScreen* open(bool withCloudCard = true,
                            std::function<std::optional<QStringList>()> workspaceFailures = {},
                            std::function<QFuture<void>()> retryWorkspace = {}) {
    DataAndBackupScreen::Dependencies deps;
    deps.workspaceFailures = std::move(workspaceFailures);
    deps.retryWorkspace = std::move(retryWorkspace);
    // Dates are passed as functions, not texts, so the page can ask again when it rebuilds.
    deps.status.lastCloudBackup = [this] { return cloud->lastCloudBackupFormattedDate(); };
    deps.status.lastLocalBackup = [this] { return service->lastBackupFormattedDate(); };
    // Without this the factory stays empty, which is how the page is told to leave the cloud card
    // out.
    if (withCloudCard) {
      deps.cloudCard = [this](std::function<void()> onStatusChanged, QWidget* parent) -> QWidget* {
        // Keeps the page's own callback; calling it later stands for the card reporting a new
        // status.
        cloudStatusChanged = std::move(onStatusChanged);
        auto* stand = new QWidget(parent);
        stand->setObjectName(u"CloudCardStandIn"_s);
        stand->setFixedHeight(60);
        return stand;
      };
    }
    deps.local.service = service;
    deps.local.cloud = [this] { return cloud; };
    // Opens nothing and only keeps `closed`, so the test decides when the backups page counts as
    // closed.
    deps.local.openBackupManagement = [this](std::function<void()> closed) { managementClosed = std::move(closed); };
    deps.local.exit = exit;
    deps.data.clearAllUserData = [] {};
    deps.data.go = [](const QString&) {};
    deps.onBack = [this] { ++backs; };
    screen = place(new DataAndBackupScreen(std::move(deps), window));
    window->resize(720, 1100);
    settle();
    return screen;
  }

  // The shown text can hold invisible direction marks, which would make a comparison with a plain
  // date fail.
  [[nodiscard]] QString cloudValue() const { return testing::withoutDirectionMarks(screen->statusCard()->cloudValue()->text()); }
  [[nodiscard]] QString localValue() const { return testing::withoutDirectionMarks(screen->statusCard()->localValue()->text()); }

  // Writes the upload time straight into the settings, without an upload and without telling the
  // page.
  void uploadedAt(const QString& isoTime) { settings.setValue(cloud->lastSuccessfulUploadKey(), isoTime); }

  DataAndBackupScreen* screen = nullptr;
  std::function<void()> cloudStatusChanged;
  std::function<void()> managementClosed;
  int backs = 0;
};

TEST_F(DataAndBackupScreenTest, AFreshAccountHasNoBackupYetAndTheTitleStaysArabic) {
  const struct {
    bool english;
    QString none;
  } cases[] = {{false, u"لا توجد نسخة بعد"_s}, {true, u"No backup yet"_s}};
  for (const auto& c : cases) {
    uikit::useTheme(c.english, false);
    open();
    EXPECT_EQ(cloudValue(), c.none) << c.english;
    EXPECT_EQ(localValue(), c.none) << c.english;
    EXPECT_EQ(window->findChild<SettingsPageBar*>(u"DataBackupAppBar"_s)->title(), u"النسخ الاحتياطي والبيانات"_s);
    delete screen;
  }
  // With the last page deleted its labels must be gone from the window, so the lookups below can
  // only find those of the page opened next.
  EXPECT_EQ(window->findChild<StyledText*>(u"BackupStatusCloudLabel"_s), nullptr);
  uikit::useTheme(true, false);
  open();
  EXPECT_EQ(window->findChild<StyledText*>(u"BackupStatusCloudLabel"_s)->text(), u"Last Cloud Backup"_s);
  EXPECT_EQ(window->findChild<StyledText*>(u"BackupStatusLocalLabel"_s)->text(), u"Last Local Backup"_s);
  EXPECT_EQ(screen->layoutDirection(), Qt::LeftToRight);
}

TEST_F(DataAndBackupScreenTest, TheCardsStandInOrderAndTheCloudCardIsOptional) {
  open();
  QWidget* column = screen->statusCard()->parentWidget();
  auto* layout = qobject_cast<QVBoxLayout*>(column->layout());
  ASSERT_NE(layout, nullptr);
  // Comparing with the layout's order, not with positions on screen, keeps the check independent
  // of card heights.
  const QList<QWidget*> expected{screen->statusCard(), screen->cloudCard(), screen->localCard(), screen->dataCard()};
  QList<QWidget*> order;
  for (int i = 0; i < layout->count(); ++i) {
    // Spacers and nested layouts have no widget of their own and are skipped; only the cards
    // count.
    if (QWidget* w = layout->itemAt(i)->widget()) order << w;
  }
  EXPECT_EQ(order, expected);
  ASSERT_NE(screen->cloudCard(), nullptr);
  EXPECT_EQ(screen->cloudCard()->objectName(), u"CloudCardStandIn"_s);
  delete screen;

  open(/*withCloudCard=*/false);
  EXPECT_EQ(screen->cloudCard(), nullptr);
  // Escape on the page takes the same way out as its back action, and runs it once.
  QTest::keyClick(screen, Qt::Key_Escape);
  EXPECT_EQ(backs, 1);
}

// The page scrolls down to its last card and its margin, no further: the
// rows that wrap their texts at the narrowest do not hold it taller.
TEST_F(DataAndBackupScreenTest, ThePageScrollsNoFurtherThanItsLastCard) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    open();
    // Much lower than the 1100 that open() sets, so the end of the page has to be reached by
    // scrolling.
    window->resize(1018, 560);
    settle();
    auto* scroll = screen->findChild<QScrollArea*>(u"DataBackupScroll"_s);
    ASSERT_NE(scroll, nullptr);
    QWidget* content = scroll->widget();
    // The card's bottom edge in the content's coordinates. If it lies at 900, the content may be
    // at most 924 high; anything more would be empty space to scroll into.
    const int lastCardEnd = screen->dataCard()->mapTo(content, QPoint(0, screen->dataCard()->height())).y();
    EXPECT_LE(content->height() - lastCardEnd, 24) << content->height() << " for a last card ending at " << lastCardEnd;
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"data_backup_scrolled_to_the_end_%1.png"_s
                                                                          .arg(english ? u"en"_s : u"ar"_s))));
    delete screen;
  }
}

// Rows other devices sent that this one could not apply are named on the
// page; a failed read says so instead of showing nothing.
TEST_F(DataAndBackupScreenTest, WorkspaceRowsThatCouldNotBeAppliedAreNamed) {
  uikit::useTheme(true, false);
  // Three outcomes are kept apart: an empty list means all rows were applied and shows no notice,
  // a filled list is counted and quoted line by line, and no value at all means the read itself
  // failed.
  const struct {
    const char* name;
    std::optional<QStringList> failures;
    QString text;
  } cases[] = {
      {"none", QStringList{}, QString()},
      {"two", QStringList{u"students: NOT NULL constraint failed: students.name"_s, u"sessions: bad time"_s},
       u"2 workspace changes could not be applied on this device; they are tried again on refresh:\n"
       "students: NOT NULL constraint failed: students.name\nsessions: bad time"_s},
      {"unreadable", std::nullopt, u"The workspace sync state could not be read."_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The page holds a reference to this case, so it is deleted before the loop moves on.
    open(true, [&c] { return c.failures; });
    if (c.text.isEmpty()) {
      EXPECT_EQ(screen->workspaceNotice(), nullptr);
    } else {
      ASSERT_NE(screen->workspaceNotice(), nullptr);
      EXPECT_EQ(screen->workspaceNotice()->text(), c.text);
    }
    delete screen;
  }
}

// The notice offers the teacher's sync of every table; once it has run the
// notice reads the rows again (in Arabic with Arabic digits).
TEST_F(DataAndBackupScreenTest, TheWorkspaceNoticeRetriesAndReadsTheRowsAgain) {
  uikit::useTheme(false, false);
  // Captured by reference below, so changing this list changes what the page finds at its next
  // read.
  QStringList failures{u"exams: bad date"_s, u"group_session_attendance: a pulled row lacks a text id"_s};
  int retries = 0;
  // The test holds the promise and so decides when a retry ends. The pointer is captured by
  // reference too, which lets a later retry use a new promise.
  auto pending = std::make_shared<QPromise<void>>();
  open(true, [&] { return std::optional(failures); }, [&] {
    ++retries;
    pending->start();
    return pending->future();
  });
  ASSERT_NE(screen->workspaceNotice(), nullptr);
  EXPECT_TRUE(screen->workspaceNotice()->text().startsWith(u"تعذّر تطبيق ٢ من"_s))
      << screen->workspaceNotice()->text().toStdString();
  ASSERT_NE(screen->workspaceRetryButton(), nullptr);
  EXPECT_EQ(screen->workspaceRetryButton()->text(), u"أعد المحاولة الآن"_s);
  screen->workspaceRetryButton()->click();
  // The first retry's future is still unfinished, so this second click must start nothing.
  screen->workspaceRetryButton()->click();
  EXPECT_EQ(retries, 1) << "one retry at a time";
  // The row goes before the promise finishes, since the page reads the rows again once the retry
  // is over: two rows become one, and the digit changes from ٢ to ١.
  failures.removeFirst();
  pending->finish();
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->workspaceNotice()->text().startsWith(u"تعذّر تطبيق ١ من"_s); }));
  EXPECT_TRUE(screen->workspaceNotice()->text().endsWith(u"group_session_attendance: a pulled row lacks a text id"_s));
  failures.clear();
  // A finished promise cannot be used for another run, so the second retry gets its own.
  pending = std::make_shared<QPromise<void>>();
  screen->workspaceRetryButton()->click();
  pending->finish();
  // With no rows left, both the notice and its button are removed, not just emptied.
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->workspaceNotice() == nullptr; }));
  EXPECT_EQ(screen->workspaceRetryButton(), nullptr);
  delete screen;
  // As shown, in both languages.
  failures = {u"exams: bad date"_s};
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    // The button is never clicked here; the ready future only fills the dependency so that the
    // button is shown.
    open(true, [&] { return std::optional(failures); }, [] { return QtFuture::makeReadyFuture(); });
    const QString file = testing::screenshotPath(QStringLiteral("data_backup_workspace_retry_%1.png")
                                                     .arg(english ? u"en"_s : u"ar"_s));
    ASSERT_TRUE(testing::renderToPng(*window, file, QSize(720, 1100))) << file.toStdString();
    delete screen;
  }
  screen = nullptr;
  uikit::useTheme(true, false);
}

TEST_F(DataAndBackupScreenTest, DatesChangeOnlyWhenACardAsksForTheRebuild) {
  // Set before the page opens, because the page reads its dates while it is being built.
  uploadedAt(u"2026-03-10T08:00:00"_s);
  open();
  EXPECT_EQ(cloudValue(), u"2026/03/10 - 08:00"_s);
  // An upload that finished in the background is not shown yet.
  uploadedAt(u"2026-03-10T09:30:00"_s);
  EXPECT_EQ(cloudValue(), u"2026/03/10 - 08:00"_s);
  // Guards the call below: an empty std::function would throw instead of failing with a clear
  // message.
  ASSERT_TRUE(cloudStatusChanged);
  cloudStatusChanged();
  EXPECT_EQ(cloudValue(), u"2026/03/10 - 09:30"_s);

  // A backup made on the backups page shows once that page is closed.
  QTest::mouseClick(screen->localCard()->manageAction(), Qt::LeftButton);
  ASSERT_TRUE(managementClosed);
  // The export runs asynchronously; its result is an optional path, so a finished future alone
  // does not prove that a file was written.
  QFuture<std::optional<QString>> written = service->exportDatabase();
  ASSERT_TRUE(uikit::waitUntil([&] { return written.isFinished(); }, 8000));
  ASSERT_TRUE(written.result());
  // The backup exists by now, yet the page still shows the old text until the callback runs.
  EXPECT_EQ(localValue(), u"لا توجد نسخة بعد"_s);
  managementClosed();
  EXPECT_EQ(localValue(), *service->lastBackupFormattedDate());
  EXPECT_TRUE(localValue().startsWith(u"2026/03/10 - "_s)) << localValue().toStdString();
}

TEST_F(DataAndBackupScreenTest, ScreenshotsOfThePageAndEveryDialog) {
  const QString dir = u"/tmp/shots/i44data"_s;
  // The environment is shared by the whole process, so the variable is unset again at the end.
  qputenv("QUORVI_SCREENSHOT_DIR", dir.toUtf8());
  uploadedAt(u"2026-03-10T08:00:00"_s);
  settings.setValue(u"last_auto_backup_date"_s, u"2026-03-09T21:15:00"_s);
  // The file an undo would go back to is put in place before the page opens, ready for the undo
  // dialog below.
  QDir().mkpath(service->preRestoreDirectoryPath());
  testing::makeMarkedBackupDb(service->preRestoreDirectoryPath() + u"/PreRestore_2026-03-09_10-00-00.sqlite"_s, u"pre"_s);
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      const QString tag = (english ? u"_en"_s : u"_ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      open();
      shot(u"page"_s + tag);
      // Opens one dialog, takes its picture and removes it. A failed ASSERT leaves only this
      // lambda, so the remaining dialogs are still tried.
      const auto dialogShot = [&](const std::function<void()>& openIt, const QString& what) {
        openIt();
        ASSERT_NE(shown<AppDialogOverlay>(), nullptr) << what.toStdString();
        // The condition is never true, so this simply lets the event loop run for 120 ms before
        // the picture is taken.
        uikit::waitUntil([] { return false; }, 120);
        shot(what + tag);
        // Removed at once, so the next search for an overlay cannot find this one and no later
        // picture shows it.
        delete window->findChild<AppDialogOverlay*>();
        testing::processEvents();
      };
      dialogShot([&] { QTest::mouseClick(screen->localCard()->restoreAction(), Qt::LeftButton); }, u"restore_confirm"_s);
      dialogShot([&] { QTest::mouseClick(screen->localCard()->undoAction(), Qt::LeftButton); }, u"undo_confirm"_s);
      dialogShot([&] { showRestoreRestartDialog(screen, exit); }, u"restart"_s);
      // Called directly, since the second question normally follows an answer to the first; the
      // flag picks which of the two is shown.
      dialogShot([&] { (void)DataManagementCard::askClearAll(screen, false); }, u"clear_first"_s);
      dialogShot([&] { (void)DataManagementCard::askClearAll(screen, true); }, u"clear_final"_s);
      dialogShot([&] { AppDialog::show(screen, BackupReminderDialog::build(service, screen)); }, u"reminder"_s);
      // Set only after the dialogs, so the clicks above land on rows that are not busy.
      screen->dataCard()->clearAllAction()->setBusy(true);
      screen->localCard()->restoreAction()->setBusy(true);
      shot(u"page_busy"_s + tag);
      delete screen;
    }
  }
  qunsetenv("QUORVI_SCREENSHOT_DIR");
}

}  // namespace
}  // namespace quorvi
