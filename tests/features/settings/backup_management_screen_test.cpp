// The backups page over the real backup service in temporary folders.
#include "features/settings/presentation/backup_management/backup_management_screen.h"

#include "core/platform/share_service.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "features/settings/presentation/backup_management/backup_empty_state_view.h"
#include "features/settings/presentation/backup_management/backup_list_item.h"
#include "features/settings/presentation/backup_management/backup_path_card.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "recording_folder_picker.h"
#include "test_support.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// A small account database with the tables a backup checks.
void makeBackupScreenDb(const QString& path) {
  // Opened for this function alone and closed on return, so the file is complete and unlocked when
  // the service copies it. The folder must exist already: SQLite creates the file but not its
  // directory.
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const char* table : {"students", "sessions", "payments", "billing_obligations", "payment_allocations"}) {
    db.exec(std::string("CREATE TABLE ") + table + " (id INTEGER PRIMARY KEY, v TEXT)");
  }
  // Made apart from the loop because its id is text and its name is required.
  db.exec("CREATE TABLE teachers (id TEXT PRIMARY KEY, name TEXT NOT NULL)");
  db.exec("INSERT INTO teachers VALUES ('1', 'Mona')");
  db.exec("INSERT INTO students (v) VALUES ('s')");
  // user_version is stored in the database file's header, so it travels with every copy of the
  // file.
  db.exec("PRAGMA user_version = 67");
}

// A file that can't be opened reads as empty, the same as an empty file.
QByteArray backupScreenBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One call to the save-location seam. The path field holds the name that was suggested, not the
// place where the file is written.
struct SharedFile {
  QString path;
  QString text;
};

// Runs the page with the real backup service, so results can be checked on disk as well as on
// screen. The picker, the share dialogs, the clock and the signed-in user are the parts the test
// controls.
class BackupManagementScreenTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    // The folders come before the database, which lies in docs.
    QDir().mkpath(docs);
    QDir().mkpath(temp);
    QDir().mkpath(elsewhere);
    makeBackupScreenDb(dbFile);
    BackupRestoreService::Dependencies deps;
    deps.settings = &settings;
    // The callbacks read the members when called, so the service looks for the file anew each
    // time. One test relies on this by deleting the database after the page has opened.
    deps.databaseFile = [this] { return dbFile; };
    deps.documentsFolder = [this] { return docs; };
    deps.temporaryFolder = [this] { return temp; };
    // Nothing holds the test database open, so there is nothing to close before a copy.
    deps.closeDatabase = [] {};
    // The same id is part of the database file's name.
    deps.currentUser = [] { return std::optional<IdentityUser>(IdentityUser{u"uid-1"_s, {}, false, {}, {}}); };
    // Each backup a second later, so two never share a name.
    deps.clock = [this] { return now = now.addSecs(1); };
    service = std::make_shared<BackupRestoreService>(std::move(deps));
    picker = std::make_shared<testing::RecordingFolderPicker>();
    ShareService::Seams seams;
    // Stands in for the save dialog: it notes what was offered and gives the same target each
    // time, so a later share lands in the same file.
    seams.pickSaveLocation = [this](QWidget*, const QString& suggested, const QString& text) -> std::optional<QString> {
      shares.push_back({suggested, text});
      return QDir(elsewhere).filePath(u"shared.kvbackup"_s);
    };
    seams.askToOpen = [](QWidget*, const QString&) { return false; };
    // The seams are static and the first one captures this fixture, so they would outlive it with
    // a dangling pointer if TearDown() did not reset them.
    ShareService::setSeams(std::move(seams));
  }
  void TearDown() override {
    ShareService::resetSeams();
    UiKitTest::TearDown();
  }

  // SetUp() does not create this folder, so a test without backups starts with it absent.
  [[nodiscard]] QString backups() const { return docs + u"/backups"_s; }

  // A backup file of `size` bytes modified at `modified`.
  QString addBackup(const QString& name, qint64 size, const QDateTime& modified) {
    QDir().mkpath(backups());
    const QString path = QDir(backups()).filePath(name);
    QFile f(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The content is filler and no real database; the list is checked by name, size and time
    // alone.
    f.write(QByteArray(static_cast<qsizetype>(size), 'x'));
    // Written out before the time is set. Bytes still in the buffer would be written at close()
    // and move the modification time to the present.
    f.flush();
    f.setFileTime(modified, QFileDevice::FileModificationTime);
    f.close();
    return path;
  }

  BackupManagementScreen* open() {
    BackupManagementScreen::Dependencies deps;
    deps.tools.service = service;
    deps.tools.folderPicker = picker;
    deps.onBack = [this] { ++backs; };
    screen = place(new BackupManagementScreen(std::move(deps), window));
    window->resize(720, 900);
    // The list is loaded after construction; reading rows or views earlier could find the page
    // still loading.
    EXPECT_TRUE(uikit::waitUntil([this] { return !screen->isLoading(); }));
    settle();
    return screen;
  }

  // Presses the delete or export button of a list row.
  void pressRowButton(int row, bool deleteButton) {
    BackupListView* list = screen->listView();
    ASSERT_NE(list, nullptr);
    // The row's buttons are painted, not widgets, so there is nothing to find by name. The click
    // is aimed at the rectangle that the item computes from the row.
    const QRect item = list->visualRect(list->model()->index(row, 0));
    // The direction is passed along because the buttons change sides between the Arabic and the
    // English page.
    const QRect button = deleteButton ? BackupListItem::deleteButtonRect(item, list->layoutDirection())
                                      : BackupListItem::exportButtonRect(item, list->layoutDirection());
    // Sent to the viewport, since visualRect() gives viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    testing::processEvents();
  }

  template <class W>
  W* shown(const QString& name = {}) {
    W* found = nullptr;
    // Closed sheets and dialogs go first, so only what is open is found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The wait's own result is dropped: if nothing appears in time, found is still null and the
    // caller has to check it.
    uikit::waitUntil([&] {
      found = window->findChild<W*>(name);
      return found != nullptr;
    });
    return found;
  }

  // Taps a choice of the open sheet and lets what it started finish.
  void tapChoice(const QString& name) {
    auto* choice = shown<BackupSheetChoice>(name);
    ASSERT_NE(choice, nullptr) << name.toStdString();
    choice->click();
    testing::processEvents();
  }

  // The success dialog's two texts, as one: "Backup saved to:\n<path>".
  QString savedDialogText() {
    // Waits for the dialog first. Without one the text is empty, so a comparison fails cleanly
    // where the two labels below would be null.
    if (!shown<QWidget>(u"BackupSavedMessage"_s)) return {};
    auto* heading = window->findChild<StyledText*>(u"BackupSavedHeading"_s);
    auto* path = window->findChild<StyledText*>(u"BackupSavedPath"_s);
    return heading->text() + u"\n"_s + path->text();
  }

  [[nodiscard]] QString snackMessage() const {
    AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
    // An empty string means that no notice is showing.
    return notice ? notice->message() : QString();
  }

  QStringList listedNames() const {
    QStringList names;
    for (const BackupInfo& b : screen->backups()) names << b.name;
    return names;
  }

  // Declared first because the paths below are built from it in declaration order. Members are
  // destroyed in reverse, so the settings are closed before this folder object goes.
  testing::TempDir root;
  QString docs = root.filePath(u"docs"_s);
  QString temp = root.filePath(u"tmp"_s);
  QString elsewhere = root.filePath(u"elsewhere"_s);
  QString dbFile = docs + u"/tavrin_uid-1.sqlite"_s;
  QSettings settings{root.filePath(u"settings.ini"_s), QSettings::IniFormat};
  // The service's clock moves this on by a second per call, so the first answer is 09:30:01, and
  // tests that read it later see the advanced time.
  QDateTime now{QDate(2026, 3, 10), QTime(9, 30, 0)};
  std::shared_ptr<BackupRestoreService> service;
  std::shared_ptr<testing::RecordingFolderPicker> picker;
  std::vector<SharedFile> shares;
  BackupManagementScreen* screen = nullptr;
  int backs = 0;
};

TEST_F(BackupManagementScreenTest, EmptyFolderShowsThePathTheLabelAndTheEmptyState) {
  uikit::useTheme(true, false);
  open();
  ASSERT_NE(screen->pathCard(), nullptr);
  EXPECT_EQ(screen->pathCard()->path(), backups());
  // Shown isolated left to right; copied as it is.
  EXPECT_EQ(screen->pathCard()->pathLabel()->text(), u"\u2066"_s + backups() + u"\u2069"_s);
  // The empty state and the list exclude each other: one exists just when the other is null.
  ASSERT_NE(screen->emptyView(), nullptr);
  EXPECT_EQ(screen->emptyView()->emptyState()->titleText()->text(), u"No Backups Yet"_s);
  EXPECT_EQ(screen->listView(), nullptr);
  ASSERT_NE(screen->findChild<StyledText*>(u"BackupSectionLabel"_s), nullptr);
  EXPECT_EQ(screen->findChild<StyledText*>(u"BackupSectionLabel"_s)->text(), u"Manage Backups"_s);
  EXPECT_TRUE(screen->createButton()->isVisible());
  EXPECT_EQ(screen->createButton()->label(), u"Create Backup"_s);

  screen->pathCard()->copyButton()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), backups());
  EXPECT_EQ(snackMessage(), u"Path copied to clipboard"_s);
}

// On the Arabic page the folder reads as the path, its leading "/" first.
TEST_F(BackupManagementScreenTest, OnTheArabicPageTheBackupPathReadsLeftToRight) {
  uikit::useTheme(false, false);
  open();
  ASSERT_NE(screen->pathCard(), nullptr);
  QLabel* label = screen->pathCard()->pathLabel();
  EXPECT_EQ(label->layoutDirection(), Qt::RightToLeft);
  // U+2066 opens a left-to-right isolate and U+2069 closes it. In a right-to-left label the
  // leading "/" has no direction of its own and would otherwise move to the right end. The
  // clipboard check below shows that the marks are not copied.
  EXPECT_EQ(label->text(), u"\u2066"_s + backups() + u"\u2069"_s);
  screen->pathCard()->copyButton()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), backups());
  EXPECT_EQ(snackMessage(), u"تم نسخ المسار إلى الحافظة"_s);
}

// Newest first; the kind from the name's case-sensitive "Auto"; sizes in
// bytes, kilobytes and megabytes; the badge tinted with the kind's colour.
TEST_F(BackupManagementScreenTest, ListsBackupsNewestFirstWithTheirBadgesAndSizes) {
  struct Row {
    const char16_t* name;
    qint64 size;
    // Counted back from the base time; it sets both the row's place in the list and the date
    // shown.
    int minutesAgo;
    bool automatic;
    const char16_t* sizeText;
  };
  // Already in the expected order, so row i of the list is compared with entry i here. The sizes
  // sit on the borders: 1023 is still bytes, 1024 becomes 1.0 KB and 1048576 becomes 1.0 MB. The
  // last name has a lower-case "auto" and so counts as manual.
  const Row rows[] = {
      {u"ManualBackup_2026-03-10_09-00-00.kvbackup", 1024, 30, false, u"1.0 KB"},
      {u"AutoBackup_2026-03-09_09-00.kvbackup", 1023, 60, true, u"1023 B"},
      {u"autoBackup_lower.kvbackup", 1048576, 90, false, u"1.0 MB"},
  };
  const QDateTime base(QDate(2026, 3, 10), QTime(10, 0));
  // The first file is stamped 09:30 although its name says 09-00, so the subtitle proves that the
  // date comes from the file and not from the name.
  for (const Row& r : rows) addBackup(QString::fromUtf16(r.name), r.size, base.addSecs(-60 * r.minutesAgo));
  for (const bool english : {true, false}) {
    uikit::useTheme(english, false);
    open();
    BackupListView* list = screen->listView();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(screen->emptyView(), nullptr);
    // The viewport is drawn into an image so that the badge's colour can be read from a pixel.
    QImage shot(list->size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    list->viewport()->render(&shot);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    for (int i = 0; i < 3; ++i) {
      const Row& r = rows[i];
      const QModelIndex index = list->model()->index(i, 0);
      EXPECT_EQ(index.data().toString(), QString::fromUtf16(r.name));
      EXPECT_EQ(index.data(BackupListModel::automaticRole).toBool(), r.automatic) << i;
      const QString date = base.addSecs(-60 * r.minutesAgo).toString(u"yyyy/MM/dd - HH:mm"_s);
      // The first row reads "2026/03/10 - 09:30  •  1.0 KB". On the Arabic page the expected text
      // is this same string put through toArabic().
      const QString subtitle = date + u"  •  "_s + QString::fromUtf16(r.sizeText);
      EXPECT_EQ(index.data(BackupListModel::subtitleRole).toString(),
                english ? subtitle : ArabicNumerals::toArabic(subtitle)) << i;
      // The badge's corner holds only its tint over the card.
      const QRect badge = BackupListItem::badgeRect(list->visualRect(index), list->layoutDirection());
      const QColor accent = r.automatic ? scheme.tertiary : scheme.primary;
      // A tenth of the kind's colour laid over the card, worked out as the opaque colour that ends
      // up on screen.
      const QColor expected =
          themetext::flatten(AppColorScheme::withOpacity(accent, 0.10), QuorviSurfaces::card(scheme));
      const QColor got = shot.pixelColor(badge.left() + 12, badge.top() + 4);
      // Each channel may be off by 3, which allows for rounding when the colours are blended.
      EXPECT_NEAR(got.red(), expected.red(), 3) << i;
      EXPECT_NEAR(got.green(), expected.green(), 3) << i;
      EXPECT_NEAR(got.blue(), expected.blue(), 3) << i;
    }
    delete screen;
  }
}

// The snack bar says what deleteBackup answered; Cancel deletes nothing.
TEST_F(BackupManagementScreenTest, DeleteAsksThenReportsWhatHappened) {
  uikit::useTheme(true, false);
  struct Case {
    // True when the file disappears between the question and the answer.
    bool goneBefore;
    const char16_t* message;
    SnackBarType type;
  };
  const Case cases[] = {
      {false, u"Backup deleted", SnackBarType::info},
      {true, u"Couldn't delete the backup", SnackBarType::error},
  };
  for (const Case& c : cases) {
    // Written again for every case, since the round before leaves the folder without it.
    const QString path = addBackup(u"ManualBackup_2026-03-10_09-00-00.kvbackup"_s, 10, now);
    open();
    pressRowButton(0, true);
    auto* ask = shown<ConfirmationDialog>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->titleText()->text(), u"Delete"_s);
    ask->cancelButton()->click();
    testing::processEvents();
    EXPECT_TRUE(QFile::exists(path));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    pressRowButton(0, true);
    ask = shown<ConfirmationDialog>();
    ASSERT_NE(ask, nullptr);
    // Removed while the dialog is open: the row is still listed, so the confirmation reaches the
    // service with a file that is no longer there.
    if (c.goneBefore) QFile::remove(path);
    ask->confirmButton()->click();
    ASSERT_TRUE(uikit::waitUntil([this] { return !screen->isLoading(); }));
    EXPECT_FALSE(QFile::exists(path));
    // Holds for the failure too: the list is read again either way, so a file that vanished does
    // not stay as a dead row.
    EXPECT_TRUE(screen->backups().empty());
    ASSERT_NE(AppSnackBarHost::of(window).current(), nullptr);
    EXPECT_EQ(snackMessage(), QString::fromUtf16(c.message));
    EXPECT_EQ(AppSnackBarHost::of(window).current()->type(), c.type);
    delete screen;
    testing::processEvents();
  }
}

TEST_F(BackupManagementScreenTest, CreateBackupSavesToTheBackupsFolderOrAPickedOneOrShares) {
  uikit::useTheme(true, false);
  // Nine days older than the clock, so that each new backup sorts above it.
  addBackup(u"AutoBackup_2026-03-01_09-00.kvbackup"_s, 10, now.addDays(-9));
  open();
  // Reads the dialog before pressing OK, as pressing it closes the dialog. Flushing the deferred
  // deletes then makes sure a later search for the message does not find this closed one.
  const auto savedText = [this] {
    const QString text = savedDialogText();
    if (auto* ok = window->findChild<AppButton*>(u"BackupSavedOk"_s)) ok->click();
    testing::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return text;
  };

  // Default path: a new manual backup on top, and the dialog with its path.
  screen->createButton()->click();
  tapChoice(u"BackupExportDefault"_s);
  const QString saved = savedText();
  // Both conditions are needed: the page may be idle before the reload has begun, and the count
  // shows that the reload took in the new file.
  ASSERT_TRUE(uikit::waitUntil([this] { return !screen->isLoading() && screen->backups().size() == 2; }));
  EXPECT_TRUE(screen->backups().front().name.startsWith(u"ManualBackup_"_s));
  EXPECT_EQ(saved, u"Backup saved to:\n"_s + screen->backups().front().path);

  // A picker closed without a choice: nothing at all.
  picker->answer.reset();
  screen->createButton()->click();
  tapChoice(u"BackupExportCustom"_s);
  // One title recorded means the picker was really asked, so the absence of a dialog comes from
  // its empty answer.
  EXPECT_EQ(picker->titles.size(), 1);
  EXPECT_EQ(window->findChild<QWidget*>(u"BackupSavedMessage"_s), nullptr);
  EXPECT_TRUE(QDir(elsewhere).entryList(QDir::Files).isEmpty());

  // Another folder: written there, the list keeps its two.
  picker->answer = elsewhere;
  screen->createButton()->click();
  tapChoice(u"BackupExportCustom"_s);
  const QString custom = savedText();
  const QStringList written = QDir(elsewhere).entryList(QDir::Files);
  // The closed picker wrote nothing before this, so the single file is the one from this export.
  // Its name has another prefix than the backups in the default folder.
  ASSERT_EQ(written.size(), 1);
  EXPECT_TRUE(written.front().startsWith(u"Tavrin_Backup_"_s));
  EXPECT_EQ(custom, u"Backup saved to:\n"_s + QDir(elsewhere).filePath(written.front()));
  ASSERT_TRUE(uikit::waitUntil([this] { return !screen->isLoading(); }));
  EXPECT_EQ(screen->backups().size(), 2u);

  // Share: a new backup in the list, handed to the share sheet.
  screen->createButton()->click();
  tapChoice(u"BackupExportShare"_s);
  // The share and the reload are waited for separately, so the checks do not depend on which ends
  // first.
  ASSERT_TRUE(uikit::waitUntil([this] { return shares.size() == 1; }));
  ASSERT_TRUE(uikit::waitUntil([this] { return !screen->isLoading() && screen->backups().size() == 3; }));
  EXPECT_EQ(QFileInfo(shares[0].path).fileName(), screen->backups().front().name);
  EXPECT_EQ(shares[0].text, u"Backup from Quorvi App"_s);
  // The shared copy must hold the same bytes as the backup at the top of the list, not just carry
  // its name.
  EXPECT_EQ(backupScreenBytes(QDir(elsewhere).filePath(u"shared.kvbackup"_s)),
            backupScreenBytes(screen->backups().front().path));
}

// Without a database to back up the service answers none: no dialog, no
// share, no reload.
TEST_F(BackupManagementScreenTest, AFailedExportShowsNothingAndKeepsTheList) {
  uikit::useTheme(true, false);
  addBackup(u"AutoBackup_2026-03-01_09-00.kvbackup"_s, 10, now.addDays(-9));
  open();
  // Deleted after the page has loaded, so the list is intact and just the exports fail.
  ASSERT_TRUE(QFile::remove(dbFile));
  // A folder is given so that the custom export fails for want of a database and not because the
  // picker was closed.
  picker->answer = elsewhere;
  for (const QString& choice : {u"BackupExportDefault"_s, u"BackupExportCustom"_s, u"BackupExportShare"_s}) {
    screen->createButton()->click();
    tapChoice(choice);
    testing::processEvents(10);
    EXPECT_FALSE(screen->isLoading()) << choice.toStdString();
    EXPECT_EQ(window->findChild<QWidget*>(u"BackupSavedMessage"_s), nullptr) << choice.toStdString();
  }
  EXPECT_TRUE(shares.empty());
  EXPECT_EQ(AppSnackBarHost::of(window).current(), nullptr);
  // The old backup is still the one row after three failed exports.
  EXPECT_EQ(listedNames(), QStringList{u"AutoBackup_2026-03-01_09-00.kvbackup"_s});
}

TEST_F(BackupManagementScreenTest, OneBackupIsSharedOrCopiedIntoAPickedFolder) {
  uikit::useTheme(true, false);
  const QString name = u"ManualBackup_2026-03-10_09-00-00.kvbackup"_s;
  const QString path = addBackup(name, 3000, now);
  // Read before any action, as the reference for both copies below.
  const QByteArray bytes = backupScreenBytes(path);
  open();

  pressRowButton(0, false);
  EXPECT_EQ(shown<StyledText>(u"BackupSheetTitle"_s)->text(), name);
  tapChoice(u"BackupSingleShare"_s);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(QFileInfo(shares[0].path).fileName(), name);
  // Sharing an existing backup names the file in its text; sharing a new one uses a general
  // sentence.
  EXPECT_EQ(shares[0].text, u"Share: "_s + name);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Copied into a picked folder (the folder's text, "/", the name).
  picker->answer = elsewhere;
  pressRowButton(0, false);
  tapChoice(u"BackupSingleCustom"_s);
  EXPECT_EQ(savedDialogText(), u"Backup saved to:\n"_s + elsewhere + u"/"_s + name);
  EXPECT_EQ(backupScreenBytes(elsewhere + u"/"_s + name), bytes);
  window->findChild<AppButton*>(u"BackupSavedOk"_s)->click();
  testing::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A copy placed outside the backups folder does not become a row.
  EXPECT_EQ(listedNames(), QStringList{name});

  // Into its own folder: the file stays whole.
  picker->answer = backups();
  pressRowButton(0, false);
  tapChoice(u"BackupSingleCustom"_s);
  ASSERT_NE(shown<QWidget>(u"BackupSavedMessage"_s), nullptr);
  // Source and target are the same path here. A copy that first cleared its target would destroy
  // the backup, so the bytes are compared and the folder must still hold one file.
  EXPECT_EQ(backupScreenBytes(path), bytes);
  EXPECT_EQ(QDir(backups()).entryList(QDir::Files), QStringList{name});
}

TEST_F(BackupManagementScreenTest, ScreenshotsInBothLanguagesAndThemes) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      const QString tag = (english ? u"en_"_s : u"ar_"_s) + (dark ? u"dark"_s : u"light"_s);
      // Builds names such as backup_mgmt_empty_ar_light.png from the picture's subject and the
      // current look.
      const auto shot = [&](const QString& what) {
        testing::processEvents();
        EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"backup_mgmt_"_s + what + u"_"_s + tag + u".png"_s)));
      };
      // Clears the files of the look before, so that the empty state can be shown. In the first
      // round the folder does not exist yet, which does no harm.
      QDir(backups()).removeRecursively();
      open();
      shot(u"empty"_s);
      delete screen;
      // 204800 bytes are 200 KB, and the manual backup below is just over 2 MB, so the pictures
      // show two units and both kinds of badge.
      addBackup(u"AutoBackup_2026-03-09_09-00.kvbackup"_s, 204800, now.addDays(-1));
      addBackup(u"ManualBackup_2026-03-10_09-00-00.kvbackup"_s, 2 * 1048576 + 5000, now);
      open();
      shot(u"list"_s);
      // Each sheet shot with one of its choices, then closed untouched.
      const auto sheetShot = [&](const std::function<void()>& openSheet, const QString& choice, const QString& what) {
        openSheet();
        shown<BackupSheetChoice>(choice);
        shot(what);
        // The sheet is closed through a choice inside it and without a click, so no export starts
        // and the list stays the same for the next picture.
        AppBottomSheet::closeEnclosing(window->findChild<BackupSheetChoice*>(choice));
        testing::processEvents();
      };
      sheetShot([&] { screen->createButton()->click(); }, u"BackupExportDefault"_s, u"options"_s);
      sheetShot([&] { pressRowButton(0, false); }, u"BackupSingleShare"_s, u"single"_s);
      pressRowButton(0, true);
      shown<ConfirmationDialog>();
      shot(u"delete"_s);
      window->findChild<ConfirmationDialog*>()->cancelButton()->click();
      testing::processEvents();
      // Opened directly with an existing path, so the picture needs no real export and no third
      // file appears.
      showBackupSavedDialog(screen, screen->backups().front().path);
      shown<QWidget>(u"BackupSavedMessage"_s);
      shot(u"saved"_s);
      delete screen;
      testing::processEvents();
      // Finishes off the closed dialogs before the next look opens its page in the same window.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
}  // namespace quorvi
