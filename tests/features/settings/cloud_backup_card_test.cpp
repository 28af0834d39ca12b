// The cloud backup card over the real cloud service, its storage a local
// backend peer and its folders temporary.
#include "features/settings/presentation/cloud_backup/cloud_backup_card.h"

#include "core/platform/http_hosted_backend_client.h"
#include "core/services/cloud_backup_object_store.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/rive/quorvi_sync_loader.h"
#include "features/settings/presentation/cloud_backup/cloud_sync_error_text.h"
#include "core/utils/arabic_numerals.h"
#include "l10n/app_localizations.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "backend_peer.h"
#include "manual_delays.h"
#include "recording_app_exit.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTimeZone>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

// Tests look into the peer's storage and plant objects there directly under this name, so it has
// to be the bucket the store itself writes to.
const QString kCloudCardBucket = u"teacher-backups"_s;

// Builds the file from nothing each time, so a second call replaces the account's database. The
// number of students rows is the mark by which tests tell copies apart: upload with 4 rows,
// rebuild with 1, restore, and a count of 4 proves the cloud copy came back. The parent folder
// must exist already.
void makeCloudCardDb(const QString& path, int students) {
  QFile::remove(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // Of these five tables only students is given rows; the others exist but stay empty.
  for (const char* table : {"students", "sessions", "payments", "billing_obligations", "payment_allocations"}) {
    db.exec(std::string("CREATE TABLE ") + table + " (id INTEGER PRIMARY KEY, v TEXT)");
  }
  db.exec("CREATE TABLE teachers (id TEXT PRIMARY KEY, name TEXT NOT NULL)");
  db.exec("INSERT INTO teachers VALUES ('1', 'Mona')");
  for (int i = 0; i < students; ++i) db.exec("INSERT INTO students (v) VALUES ('s')");
  // SQLite leaves user_version at 0 unless it is set, so a fresh file has to be given its version
  // explicitly.
  db.exec("PRAGMA user_version = 67");
}

// Runs events for `ms` milliseconds: transfers on worker threads report back.
void cloudCardSpin(int ms) {
  // No condition ends this early, unlike waitUntil. That makes it fit for showing that something
  // does not happen, where there is no event to wait for.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Opens the file read-only, so looking at the result of a restore can neither create a missing
// database nor change the one under test.
int cloudCardStudents(const QString& path) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
  return db.execAndGet("SELECT COUNT(*) FROM students").getInt();
}

// Joins a real cloud service and a real local restore service over the same settings, database
// file and folders, with the peer standing in for the hosted storage. SetUp builds the services
// but no card: a test chooses theme, database and status first, then calls open(). Results are
// read from the snack bar, the dialogs in the window, the peer's objects and the row count in
// dbFile.
class CloudBackupCardTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    // The folders must exist before a test calls makeCloudCardDb, because SQLite creates a
    // database file but not its directory.
    QDir().mkpath(docs);
    QDir().mkpath(temp);
    BackupRestoreService::Dependencies local;
    local.settings = &settings;
    local.databaseFile = [this] { return dbFile; };
    local.documentsFolder = [this] { return docs; };
    local.temporaryFolder = [this] { return temp; };
    // Nothing to close here: the helpers above hold their SQLite connection in a local variable,
    // so it is closed again when they return.
    local.closeDatabase = [] {};
    // The same uid-1 appears in the peer's account, the database file name and currentUid below.
    // They have to agree for an upload and a later restore to concern one account.
    local.currentUser = [] { return std::optional<IdentityUser>(IdentityUser{u"uid-1"_s, {}, false, {}, {}}); };
    restorer = std::make_unique<BackupRestoreService>(std::move(local));
    CloudBackupService::Dependencies deps;
    deps.settings = &settings;
    deps.store = store;
    deps.currentUid = [] { return std::optional<QString>(u"uid-1"_s); };
    deps.databaseFile = [this] { return dbFile; };
    deps.documentsFolder = [this] { return docs; };
    deps.temporaryFolder = [this] { return temp; };
    deps.packageVersion = [] { return u"2.1.0+45"_s; };
    deps.deviceId = [] { return std::optional<QString>(u"device-a"_s); };
    // Hands the downloaded file to the real local restore, so a cloud restore really replaces
    // dbFile and tests can check it by counting rows.
    deps.restore = [this](const QString& file) { return restorer->restoreFromBackup(file); };
    deps.delay = delays.scheduler();
    // Reads the member at each call instead of copying it, so a test can set configured to false
    // after SetUp and still have it count.
    deps.backendConfigured = [this] { return configured; };
    // The callback is dropped and an empty subscription returned, so no lifecycle change reaches
    // the service during a test.
    deps.watchLifecycle = [](std::function<void(CloudLifecycleState)>) { return Subscription(); };
    service = std::make_shared<CloudBackupService>(std::move(deps));
    window->resize(640, 900);
    // The stretch takes the layout's spare height. open() inserts the card at index 0, which keeps
    // it above the stretch.
    layout->addStretch(1);
  }
  void TearDown() override {
    // The card goes before the base class tears down. Deleting a null pointer does nothing, which
    // covers tests that never opened a card or already deleted it and reset the pointer.
    delete card;
    UiKitTest::TearDown();
    // This value is not a member of the fixture, so an alert left behind by one test could still
    // be there for the next.
    cloudChangeAlert().setValue(std::nullopt);
  }

  // The account's database with `students` rows and the service ready to upload.
  void ready(int students = 3) {
    makeCloudCardDb(dbFile, students);
    // Without a resolved baseline an upload is skipped without a message, so tests that expect a
    // transfer have to come through here or call this themselves.
    service->markCloudBaselineResolved();
  }

  // Replaces the current card with a new one that has to take its state from the service, as if
  // the page had been left and entered again. Pointers to the old card's children are dead
  // afterwards, while statusChanges keeps counting across cards.
  CloudBackupCard* open() {
    delete card;
    // The callback is how the card tells its page that the backup status changed; here it just
    // counts, so tests can tell one notification from none.
    card = new CloudBackupCard([this] { ++statusChanges; }, {service, exit}, window);
    // As in the page's column: the card on top, spare height below it.
    layout->insertWidget(0, card);
    settle();
    return card;
  }

  // Runs events until the service has settled (no transfer running).
  void waitIdle() {
    // Any status other than uploading or restoring counts as settled, including failed, waiting
    // and conflict. A transfer that has not begun yet counts too, so call this after the click or
    // answer that starts it.
    uikit::waitUntil([this] {
      const SyncStatus s = service->syncStatus.value();
      return s != SyncStatus::uploading && s != SyncStatus::restoring;
    }, 20'000);
    // The status can settle before the card has handled the result, so one more round of events
    // lets its message or banner appear.
    testing::processEvents();
  }

  // Needs ready() first. An ASSERT leaves just this function, so a failed upload is recorded but
  // the calling test runs on.
  void uploadOnce() {
    ASSERT_EQ(waitFor(service->uploadBackup()), CloudUploadOutcome::uploaded);
  }

  // Keeps the event loop turning while it waits. Blocking this thread instead would hold up
  // whatever has to report back to it. For a void future there is no result to return, so it only
  // waits.
  template <class T>
  T waitFor(QFuture<T> future) {
    uikit::waitUntil([&] { return future.isFinished(); }, 20'000);
    if constexpr (!std::is_void_v<T>) return future.result();
  }

  // Waits up to 5 s for a visible child of the window and returns null if there is none of that
  // type and name. A widget that exists but stays hidden is still returned after the wait. With
  // the default null name Qt matches on type alone.
  template <class W>
  W* shown(const QString& name = {}) {
    W* found = nullptr;
    // Qt does not deliver deferred deletes from a plain processEvents call, so a closed dialog
    // could linger and be found in place of the new one. Sending them by hand removes it first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    uikit::waitUntil([&] {
      found = window->findChild<W*>(name);
      return found != nullptr && found->isVisible();
    }, 5000);
    return found;
  }

  // A snapshot with no waiting, unlike shown(). To prove that a dialog stays away, let events or
  // the transfer finish before asking.
  [[nodiscard]] bool isOpen(const QString& name) const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* w = window->findChild<QWidget*>(name);
    return w != nullptr && w->isVisible();
  }

  // The text of the confirmation that is open, then answers it.
  QString answerConfirmation(bool yes) {
    // If no confirmation appears, nothing is clicked and the returned text is empty, so a caller's
    // contains() check fails.
    auto* dialog = shown<ConfirmationDialog>();
    if (!dialog) return {};
    QString text;
    // The texts are collected before the click, since answering closes the dialog and its labels
    // may go with it. They are joined by line breaks, so callers search for a part instead of
    // comparing the whole.
    for (auto* t : dialog->findChildren<StyledText*>()) text += t->text() + u'\n';
    (yes ? dialog->confirmButton() : dialog->cancelButton())->click();
    testing::processEvents();
    return text;
  }

  // An empty string means no notice is on display, which is what tests compare with when nothing
  // should have been said.
  [[nodiscard]] QString snackMessage() const {
    AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
    return notice ? notice->message() : QString();
  }
  // The snack bar's message once it reads `expected` (the transfer reports
  // back from its worker), or what it reads after 20 s.
  QString snackOnceItReads(const QString& expected) {
    uikit::waitUntil([&] { return snackMessage() == expected; }, 20'000);
    return snackMessage();
  }
  // Needs a notice on display, as current() is used without a null check. Call it after a message
  // has been confirmed.
  [[nodiscard]] SnackBarType snackType() const { return AppSnackBarHost::of(window).current()->type(); }

  // Writes just the description of a version, with no database beside it. That is enough for a row
  // in the versions sheet, but not for restoring.
  void putVersionDescription(int slot, const CloudMetadata& m) {
    peer.putObject(kCloudCardBucket, u"uid-1/versions/slot-%1.json"_s.arg(slot),
                   QByteArray::fromStdString(m.toJson().dump()));
  }

  // The order of these members matters: each initializer uses earlier ones, from peer to token to
  // client to store, and from root to docs to dbFile. Destruction runs in reverse, so the peer and
  // the folders outlast the services that use them.
  testing::BackendPeer peer;
  QString token = peer.addAccount({u"uid-1"_s, u"one@example.com"_s, true});
  HttpHostedBackendClient client{peer.url(), peer.anonKey(), testing::peerTokenProvider(token), 15s};
  std::shared_ptr<CloudBackupObjectStore> store = std::make_shared<SupabaseCloudBackupObjectStore>(client);
  testing::TempDir root;
  QString docs = root.filePath(u"docs"_s);
  QString temp = root.filePath(u"tmp"_s);
  QString dbFile = docs + u"/tavrin_uid-1.sqlite"_s;
  QSettings settings{root.filePath(u"settings.ini"_s), QSettings::IniFormat};
  testing::ManualDelays delays;
  bool configured = true;
  std::unique_ptr<BackupRestoreService> restorer;
  std::shared_ptr<CloudBackupService> service;
  // Records the requested exit codes instead of ending the process, so a test can check both that
  // nothing asked to quit too early and which code was asked for.
  std::shared_ptr<testing::RecordingAppExit> exit = std::make_shared<testing::RecordingAppExit>();
  // Owned by the window as its child, but also deleted by open() and TearDown. A test that deletes
  // the card itself must set this to null, or TearDown would delete it twice.
  CloudBackupCard* card = nullptr;
  int statusChanges = 0;
};

// An absent error and CloudSyncError::unknown share one general text, so a failure without a known
// kind still says something.
TEST(CloudSyncErrorTextTest, EachKindHasItsTextInBothLanguages) {
  struct Case {
    std::optional<CloudSyncError> error;
    const char16_t* arabic;
    const char16_t* english;
  };
  const Case cases[] = {
      {CloudSyncError::network, u"تعذر الاتصال بالسحابة، تحقق من الإنترنت وحاول مرة أخرى",
       u"Couldn't reach the cloud. Check your internet connection and try again."},
      {CloudSyncError::accessDenied, u"تعذر الوصول إلى النسخة السحابية، سجّل الخروج ثم سجّل الدخول مرة أخرى",
       u"Couldn't access the cloud backup. Sign out and sign in again."},
      {CloudSyncError::noBackup, u"لا توجد نسخة سحابية لهذا الحساب بعد", u"This account has no cloud backup yet."},
      {CloudSyncError::newerSchema, u"هذه النسخة من إصدار أحدث من التطبيق، حدّث التطبيق أولًا ثم أعد المحاولة",
       u"This backup was made by a newer version of the app. Update the app first, then try again."},
      {CloudSyncError::changedDuringDownload, u"تغيرت النسخة السحابية أثناء التنزيل، حاول مرة أخرى",
       u"The cloud backup changed while downloading. Try again."},
      {CloudSyncError::invalidBackup, u"النسخة السحابية تالفة أو غير صالحة للاستعادة",
       u"The cloud backup is damaged or can't be restored."},
      {CloudSyncError::localDatabase, u"تعذر تجهيز بيانات هذا الجهاز، حاول مرة أخرى",
       u"Couldn't prepare this device's data. Try again."},
      {CloudSyncError::notConfigured, u"النسخ السحابي غير مُعَدّ على هذا الكمبيوتر.",
       u"Cloud backup is not set up on this computer."},
      {CloudSyncError::unknown, u"فشل المزامنة", u"Sync Failed"},
      {std::nullopt, u"فشل المزامنة", u"Sync Failed"},
  };
  // Both languages are looked up by locale, so the result does not depend on the language the
  // widgets use at the time.
  const AppLocalizations& arabic = **lookupAppLocalizations(QLocale(QLocale::Arabic));
  const AppLocalizations& english = **lookupAppLocalizations(QLocale(QLocale::English));
  for (const Case& c : cases) {
    EXPECT_EQ(cloudSyncErrorText(arabic, c.error), QString::fromUtf16(c.arabic));
    EXPECT_EQ(cloudSyncErrorText(english, c.error), QString::fromUtf16(c.english));
  }
}

// Whoever started it, a running transfer disables all three actions; only
// the one whose operation runs shows the busy sign.
TEST_F(CloudBackupCardTest, ARunningTransferDisablesTheActionsAndMarksItsOwn) {
  // The first argument selects English and the second the dark theme. English is set before the
  // card is built because the expected strings are English.
  uikit::useTheme(true, false);
  open();
  struct Case {
    SyncStatus status;
    bool busy;
    bool uploadSign;
    bool restoreSign;
  };
  const Case cases[] = {
      {SyncStatus::synced, false, false, false},    {SyncStatus::waiting, false, false, false},
      {SyncStatus::uploading, true, true, false},   {SyncStatus::restoring, true, false, true},
      {SyncStatus::failed, false, false, false},
  };
  // The status is set directly and no transfer runs, so this checks the card's reaction to the
  // service's state whatever started the operation.
  for (const Case& c : cases) {
    service->syncStatus.setValue(c.status);
    testing::processEvents();
    const QAbstractButton* rows[] = {card->uploadAction(), card->restoreAction(), card->versionsAction()};
    // The third sign stays false because the versions row opens a sheet and has no status of its
    // own; during a restore the sign belongs to the restore row.
    const bool signs[] = {c.uploadSign, c.restoreSign, false};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[i]->isEnabled(), !c.busy) << int(c.status) << " row " << i;
      EXPECT_EQ(rows[i]->findChild<QuorviSyncLoader*>() != nullptr, signs[i]) << int(c.status) << " row " << i;
      // The chevron and the loader take turns: a row shows one or the other, so an idle row must
      // have its chevron back.
      EXPECT_EQ(rows[i]->findChild<QWidget*>(u"CloudActionChevron"_s) != nullptr, !signs[i]) << int(c.status);
    }
    if (c.busy) {
      // Clicking a disabled button does nothing in Qt, so neither a confirmation nor the sheet may
      // appear.
      for (QAbstractButton* row : {card->uploadAction(), card->restoreAction(), card->versionsAction()}) row->click();
      testing::processEvents();
      EXPECT_EQ(window->findChild<ConfirmationDialog*>(), nullptr);
      EXPECT_EQ(window->findChild<AppBottomSheet*>(), nullptr);
    }
  }
}

// "Backup Now" through the real upload; each outcome its own message.
TEST_F(CloudBackupCardTest, EachUploadOutcomeEndsInItsMessage) {
  uikit::useTheme(true, false);
  // Skipped: uploads wait until the baseline is resolved.
  makeCloudCardDb(dbFile, 1);
  open();
  card->uploadAction()->click();
  waitIdle();
  EXPECT_EQ(snackMessage(), QString());
  EXPECT_EQ(statusChanges, 0);

  // Failed: no database file.
  QFile::remove(dbFile);
  // With the baseline resolved the next click gets past the skip, so the missing file is what
  // stops the upload.
  service->markCloudBaselineResolved();
  card->uploadAction()->click();
  EXPECT_EQ(snackOnceItReads(u"Couldn't prepare this device's data. Try again."_s),
            u"Couldn't prepare this device's data. Try again."_s);
  EXPECT_EQ(snackType(), SnackBarType::error);

  // Uploaded: the page is told, then the message.
  makeCloudCardDb(dbFile, 2);
  card->uploadAction()->click();
  EXPECT_EQ(snackOnceItReads(u"Synced Successfully!"_s), u"Synced Successfully!"_s);
  // The skipped and the failed upload before this did not notify the page, so the count is exactly
  // 1.
  EXPECT_EQ(statusChanges, 1);
  EXPECT_TRUE(service->lastCloudBackupFormattedDate().has_value());
}

// With the baseline forgotten, the cloud copy is another device's: the
// upload meets a conflict, the banner offers both copies, and keeping this
// device's copy overwrites the cloud.
TEST_F(CloudBackupCardTest, AConflictOffersBothCopiesAndKeepOverwritesTheCloud) {
  uikit::useTheme(true, false);
  ready();
  uploadOnce();
  waitFor(service->forgetCloudBaseline());
  open();
  card->uploadAction()->click();
  waitIdle();
  EXPECT_EQ(snackMessage(), u"This device and the cloud have different changes"_s);
  EXPECT_EQ(service->syncStatus.value(), SyncStatus::conflict);
  ASSERT_NE(card->banner(), nullptr);
  EXPECT_EQ(card->banner()->findChild<QAbstractButton*>(u"CloudBannerRestore"_s)->text(), u"Use the cloud copy"_s);
  auto* keep = card->banner()->findChild<QAbstractButton*>(u"CloudBannerKeep"_s);
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(keep->text(), u"Keep this device's copy"_s);
  // A refused upload leaves the backup as it was, so the page is not told until the overwrite
  // below succeeds.
  EXPECT_EQ(statusChanges, 0);

  // Cancel changes nothing.
  keep->click();
  answerConfirmation(false);
  testing::processEvents();
  EXPECT_EQ(service->syncStatus.value(), SyncStatus::conflict);

  keep->click();
  const QString asked = answerConfirmation(true);
  EXPECT_TRUE(asked.contains(u"Keep this device's copy"_s));
  EXPECT_TRUE(asked.contains(u"the other device's changes that did not reach this device will be lost"_s));
  waitIdle();
  EXPECT_EQ(service->syncStatus.value(), SyncStatus::synced);
  EXPECT_EQ(snackMessage(), u"Synced Successfully!"_s);
  EXPECT_EQ(statusChanges, 1);
  EXPECT_EQ(card->banner(), nullptr);
  // The head is read from the peer's storage, not from the service, so the check sees what was
  // really stored.
  const CloudMetadata head =
      CloudMetadata::fromJson(nlohmann::json::parse(peer.objects(kCloudCardBucket).value(u"uid-1/metadata.json"_s).toStdString()));
  // Two writes reached the cloud: uploadOnce made the first revision and the confirmed keep the
  // second. The refused upload and the cancelled question added none.
  EXPECT_EQ(head.revision, std::optional<qint64>(2));
}

TEST_F(CloudBackupCardTest, TheBannerNamesTheDeviceAndTheDate) {
  struct Case {
    SyncStatus status;
    std::optional<QString> label;
    bool english;
    const char16_t* title;
    QString text;
    bool keep;
  };
  // The time is fixed in UTC but the banner shows local time, so the expected date goes through
  // the same conversion. At UTC+2, for example, 08:05 reads 2026/03/01 - 10:05, and the test holds
  // in any time zone.
  CloudMetadata m;
  m.lastModifiedTime = QDateTime(QDate(2026, 3, 1), QTime(8, 5), QTimeZone::utc());
  const QString date = m.lastModifiedTime.toLocalTime().toString(u"yyyy/MM/dd - HH:mm"_s);
  // Between them the cases cover a missing label, which reads as "another device" in either
  // language, a named device, and the Arabic text, whose date has its digits converted. The keep
  // button belongs to the conflict alone.
  const Case cases[] = {
      {SyncStatus::conflict, std::nullopt, true, u"This device and the cloud have different changes",
       u"A backup was uploaded from another device (another device) on "_s + date +
           u", and this device has changes that were not uploaded yet. Choose which copy to keep."_s,
       true},
      {SyncStatus::cloudChanged, u"Windows"_s, true, u"A newer cloud backup is available",
       u"A newer backup was uploaded from another device (Windows) on "_s + date + u"."_s, false},
      {SyncStatus::cloudChanged, std::nullopt, false, u"توجد نسخة أحدث على السحابة",
       u"تم رفع نسخة أحدث من جهاز آخر (جهاز آخر) بتاريخ "_s + ArabicNumerals::toArabic(date) + u"."_s, false},
  };
  for (const Case& c : cases) {
    uikit::useTheme(c.english, false);
    m.deviceLabel = c.label;
    // The metadata is set while the status is still synced, and no banner may show yet. The later
    // status change then has to bring it up on a card that is already open, with the metadata in
    // place to fill its text.
    service->pendingCloudMetadata.setValue(m);
    service->syncStatus.setValue(SyncStatus::synced);
    open();
    EXPECT_EQ(card->banner(), nullptr);
    service->syncStatus.setValue(c.status);
    testing::processEvents();
    ASSERT_NE(card->banner(), nullptr);
    EXPECT_EQ(card->banner()->findChild<StyledText*>(u"CloudChangeBannerTitle"_s)->text(), QString::fromUtf16(c.title));
    EXPECT_EQ(card->banner()->findChild<StyledText*>(u"CloudChangeBannerText"_s)->text(), c.text);
    EXPECT_EQ(card->banner()->findChild<QAbstractButton*>(u"CloudBannerKeep"_s) != nullptr, c.keep);
  }
}

// The question before a restore says whether local changes are at stake;
// "Cancel" restores nothing.
TEST_F(CloudBackupCardTest, TheRestoreQuestionFollowsTheDirtyFlag) {
  uikit::useTheme(true, false);
  ready();
  uploadOnce();
  open();
  struct Case {
    bool dirty;
    const char16_t* text;
  };
  const Case cases[] = {
      {false, u"This action will replace all your current data with the latest cloud copy. Do you want to continue?"},
      {true, u"This device has changes that were not uploaded yet; they will be replaced by the cloud backup. A copy of "
             u"your current data is kept and you can undo the restore later. Continue?"},
  };
  // The clean case has to come first: uploadOnce leaves the device clean, while markDirty is not
  // undone before the loop ends.
  for (const Case& c : cases) {
    if (c.dirty) service->markDirty();
    ASSERT_EQ(service->isDirty(), c.dirty);
    card->restoreAction()->click();
    const QString asked = answerConfirmation(false);
    EXPECT_TRUE(asked.contains(u"Restore Warning"_s));
    EXPECT_TRUE(asked.contains(QString::fromUtf16(c.text))) << asked.toStdString();
    testing::processEvents();
    EXPECT_FALSE(isOpen(u"RestoreRestartDialog"_s));
  }
  // A restore would have fetched the same object and raised the count, so 1 shows that neither
  // cancelled question led to a download.
  EXPECT_EQ(peer.requestCount(u"database.sqlite.zip"_s), 1) << "only the upload";
}

// A restored cloud copy: the page is told, the restart dialog cannot be
// dismissed and "Close App" asks for exit code 0.
TEST_F(CloudBackupCardTest, ARestoreEndsInTheRestartDialogWhoseCloseExitsWithZero) {
  uikit::useTheme(true, false);
  ready(4);
  uploadOnce();
  // The local file now has 1 student against 4 in the cloud, so the count of 4 below can come only
  // from the restored copy.
  makeCloudCardDb(dbFile, 1);
  open();
  card->restoreAction()->click();
  answerConfirmation(true);
  auto* dialog = shown<AppDialog>(u"RestoreRestartDialog"_s);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(cloudCardStudents(dbFile), 4);
  EXPECT_EQ(statusChanges, 1);
  // The dialog by itself must not end the app; a code is recorded once the button is pressed.
  EXPECT_TRUE(exit->codes.isEmpty());
  shown<AppButton>(u"RestoreRestartClose"_s)->click();
  EXPECT_EQ(exit->codes, QList<int>{0});
}

TEST_F(CloudBackupCardTest, AFailedRestoreShowsWhyAndNoDialog) {
  uikit::useTheme(true, false);
  ready();
  open();
  // Nothing was uploaded, so the account has no backup to fetch. The question is still asked
  // first, and the failure shows up after the answer.
  card->restoreAction()->click();
  answerConfirmation(true);
  waitIdle();
  EXPECT_EQ(snackMessage(), u"This account has no cloud backup yet."_s);
  EXPECT_FALSE(isOpen(u"RestoreRestartDialog"_s));
  EXPECT_EQ(statusChanges, 0);
}

// The sheet's states: loading, a failed listing, none yet, and one row per
// version newest first, a missing label read as "another device".
TEST_F(CloudBackupCardTest, TheVersionsSheetShowsEachStateOfItsListing) {
  uikit::useTheme(true, false);
  ready();
  open();
  const auto openSheet = [&] {
    card->versionsAction()->click();
    return shown<QWidget>(u"CloudVersionsSheet"_s);
  };
  const auto closeSheet = [&](QWidget* sheet) {
    AppBottomSheet::closeEnclosing(sheet);
    testing::processEvents();
    // Without this the closed sheet could still be in the window, and the next search by name
    // might return it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  const auto message = [&](QWidget* sheet) {
    // The listing finishes asynchronously and the label appears with its result, so this waits for
    // the label; if it never comes, the returned text is empty.
    uikit::waitUntil([&] { return sheet->findChild<StyledText*>(u"CloudVersionsMessage"_s) != nullptr; }, 10'000);
    auto* text = sheet->findChild<StyledText*>(u"CloudVersionsMessage"_s);
    return text ? text->text() : QString();
  };

  // While the listing runs, the indicator.
  peer.injectFault({.kind = testing::PeerFault::Kind::delay, .pathContains = u"slot-0"_s, .delay = 400ms});
  // The 400 ms delay on slot-0 keeps the listing unfinished while the loading indicator is looked
  // for. The same listing then ends with no versions, as nothing was uploaded.
  QWidget* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(sheet->findChild<QWidget*>(u"CloudVersionsLoading"_s), nullptr);
  EXPECT_EQ(message(sheet), u"No previous versions yet"_s);
  closeSheet(sheet);

  // One slot that cannot be read is enough to show the error for the whole list, instead of a list
  // with a version silently left out.
  peer.injectFault({.kind = testing::PeerFault::Kind::serverError, .pathContains = u"slot-2"_s});
  sheet = openSheet();
  EXPECT_EQ(message(sheet), u"Couldn't load previous versions. Check your connection and try again."_s);
  closeSheet(sheet);

  CloudMetadata older;
  older.lastModifiedTime = QDateTime(QDate(2026, 2, 1), QTime(10, 0), QTimeZone::utc());
  // Copied before any label is set, so older keeps none and its row must read "another device".
  // Adding three days makes newer the first row: 4 February against 1 February.
  CloudMetadata newer = older;
  newer.lastModifiedTime = older.lastModifiedTime.addDays(3);
  newer.deviceLabel = u"Windows"_s;
  putVersionDescription(3, older);
  putVersionDescription(1, newer);
  sheet = openSheet();
  uikit::waitUntil([&] { return sheet->findChildren<QAbstractButton*>(u"CloudVersionRow"_s).size() == 2; }, 10'000);
  const QList<QAbstractButton*> rows = sheet->findChildren<QAbstractButton*>(u"CloudVersionRow"_s);
  ASSERT_EQ(rows.size(), 2);
  const QString newest = newer.lastModifiedTime.toLocalTime().toString(u"yyyy/MM/dd - HH:mm"_s);
  EXPECT_EQ(rows[0]->findChild<StyledText*>(u"CloudVersionDate"_s)->text(), newest);
  EXPECT_EQ(rows[0]->findChild<StyledText*>(u"CloudVersionDevice"_s)->text(), u"Windows"_s);
  EXPECT_EQ(rows[1]->findChild<StyledText*>(u"CloudVersionDevice"_s)->text(), u"another device"_s);
  closeSheet(sheet);
  EXPECT_FALSE(isOpen(u"RestoreRestartDialog"_s));
}

// A version chosen in the sheet is looked up again: one that vanished
// meanwhile ends the flow quietly; one still there is asked about with its
// date and restored.
TEST_F(CloudBackupCardTest, AChosenVersionIsLookedUpAgainThenAskedAboutAndRestored) {
  uikit::useTheme(true, false);
  ready(5);
  uploadOnce();
  open();
  // `meanwhile` runs once the sheet has listed, before the choice.
  const auto chooseFirst = [&](const std::function<void()>& meanwhile) {
    card->versionsAction()->click();
    QWidget* sheet = shown<QWidget>(u"CloudVersionsSheet"_s);
    ASSERT_NE(sheet, nullptr);
    uikit::waitUntil([&] { return sheet->findChild<QAbstractButton*>(u"CloudVersionRow"_s) != nullptr; }, 10'000);
    auto* row = sheet->findChild<QAbstractButton*>(u"CloudVersionRow"_s);
    ASSERT_NE(row, nullptr);
    // Runs after the first listing has produced its row and before the click, so an injected fault
    // meets the second lookup and not the one that filled the sheet.
    meanwhile();
    row->click();
    testing::processEvents();
  };

  // Slot 0 gone from the second listing.
  const int listedBefore = peer.requestCount(u"slot-0.json"_s);
  chooseFirst([&] {
    peer.injectFault({.kind = testing::PeerFault::Kind::storageNotFoundAs400, .pathContains = u"slot-0.json"_s});
  });
  // Opening the sheet requests slot-0 once and the lookup after the choice requests it again. If
  // listedBefore is 3, the sheet makes it 4 and the second lookup 5, so the wait needs more than
  // listedBefore + 1.
  uikit::waitUntil([&] { return peer.requestCount(u"slot-0.json"_s) > listedBefore + 1; }, 10'000);
  // The count can rise before the reply has been handled, and a dialog that must not come gives
  // nothing to wait for. These 300 ms leave time for a wrong one to show.
  cloudCardSpin(300);
  EXPECT_EQ(window->findChild<ConfirmationDialog*>(), nullptr);
  EXPECT_EQ(snackMessage(), QString());

  // The second listing failing: said so, nothing asked.
  chooseFirst([&] { peer.injectFault({.kind = testing::PeerFault::Kind::serverError, .pathContains = u"slot-1.json"_s}); });
  // Waits for any message at all, so a wrong text fails the comparison below at once instead of
  // using up the timeout.
  uikit::waitUntil([&] { return !snackMessage().isEmpty(); }, 10'000);
  EXPECT_EQ(snackMessage(), u"Couldn't load previous versions. Check your connection and try again."_s);
  EXPECT_EQ(window->findChild<ConfirmationDialog*>(), nullptr);

  // The local copy drops to 1 student while the uploaded version has 5, so the final count tells
  // which of them is on disk.
  makeCloudCardDb(dbFile, 1);
  chooseFirst([] {});
  const QString asked = answerConfirmation(true);
  // A single upload made both the head and the listed version, so the head's time gives the date
  // the question must name.
  const CloudMetadata head =
      CloudMetadata::fromJson(nlohmann::json::parse(peer.objects(kCloudCardBucket).value(u"uid-1/metadata.json"_s).toStdString()));
  const QString date = head.lastModifiedTime.toLocalTime().toString(u"yyyy/MM/dd - HH:mm"_s);
  EXPECT_TRUE(asked.contains(u"This device's data will be replaced with the version saved on "_s + date +
                             u", and a copy of the current data is kept. Continue?"_s))
      << asked.toStdString();
  ASSERT_NE(shown<AppDialog>(u"RestoreRestartDialog"_s), nullptr);
  EXPECT_EQ(cloudCardStudents(dbFile), 5);
  // Restoring a chosen version ends in waiting, not synced.
  EXPECT_EQ(service->syncStatus.value(), SyncStatus::waiting);
  EXPECT_EQ(statusChanges, 1);
}

// Leaving the page while a restore runs: the database is swapped all the
// same, so the window still asks for the restart.
TEST_F(CloudBackupCardTest, ARestoreThatEndsAfterTheCardIsGoneStillAsksForTheRestart) {
  uikit::useTheme(true, false);
  ready(2);
  uploadOnce();
  makeCloudCardDb(dbFile, 1);
  open();
  // Slowing just the download keeps the restore running for at least 300 ms, long enough to delete
  // the card in the middle of it.
  peer.injectFault({.kind = testing::PeerFault::Kind::delay, .pathContains = u"database.sqlite.zip"_s, .method = "GET",
                    .delay = 300ms});
  card->restoreAction()->click();
  answerConfirmation(true);
  // Deleting the card before the restore has begun would test something else, so the test stops
  // here unless the transfer is under way.
  ASSERT_TRUE(uikit::waitUntil([&] { return service->syncStatus.value() == SyncStatus::restoring; }, 2000));
  delete card;
  card = nullptr;
  waitIdle();
  EXPECT_EQ(cloudCardStudents(dbFile), 2);
  auto* close = shown<AppButton>(u"RestoreRestartClose"_s);
  ASSERT_NE(close, nullptr) << "the restart dialog is the window's";
  EXPECT_EQ(snackMessage(), QString());
  EXPECT_EQ(statusChanges, 0) << "the page it would refresh is gone";
  close->click();
  EXPECT_EQ(exit->codes, QList<int>{0});
}

// And a failed one still says why.
TEST_F(CloudBackupCardTest, ARestoreThatFailsAfterTheCardIsGoneSaysWhyOverTheWindow) {
  uikit::useTheme(true, false);
  ready(1);
  open();
  // The account has no backup, so the restore would fail almost at once. The delay on reading the
  // metadata holds that failure back until the card is gone.
  peer.injectFault({.kind = testing::PeerFault::Kind::delay, .pathContains = u"metadata.json"_s, .method = "GET",
                    .delay = 300ms});
  card->restoreAction()->click();
  answerConfirmation(true);
  ASSERT_TRUE(uikit::waitUntil([&] { return service->syncStatus.value() == SyncStatus::restoring; }, 2000));
  delete card;
  card = nullptr;
  waitIdle();
  // The message is read from the window's snack bar host, which outlives the card that started the
  // restore.
  EXPECT_EQ(snackMessage(), u"This account has no cloud backup yet."_s);
  EXPECT_FALSE(isOpen(u"RestoreRestartDialog"_s));
}

// A computer without a hosted backend: the card says the cloud is not set
// up and that automatic backup is off, and offers nothing that would fail.
TEST_F(CloudBackupCardTest, WithoutABackendTheCardSaysSoAndOffersNothing) {
  configured = false;
  // There is a database ready to upload and a resolved baseline, so the missing backend is the
  // only thing that holds the upload back.
  ready();
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    open();
    ASSERT_NE(card->notSetUpNotice(), nullptr);
    EXPECT_TRUE(card->notSetUpNotice()->isVisible());
    auto* text = card->findChild<StyledText*>(u"CloudNotSetUpText"_s);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), english ? u"Cloud backup is not set up on this computer, so automatic cloud backup is off. "
                                      u"Keep your backups on this device with Local Backup."_s
                                    : u"النسخ السحابي غير مُعَدّ على هذا الكمبيوتر، لذلك النسخ التلقائي إلى السحابة "
                                      u"متوقف. احفظ نسخك على هذا الجهاز من النسخ المحلي."_s);
    // The actions are not built at all in this state and their accessors return null, so code that
    // uses them has to allow for that.
    EXPECT_EQ(card->uploadAction(), nullptr);
    EXPECT_EQ(card->restoreAction(), nullptr);
    EXPECT_EQ(card->versionsAction(), nullptr);
    EXPECT_TRUE(card->intervalChips().empty());
    // The flows behind the actions do nothing either.
    card->upload();
    card->requestRestore();
    testing::processEvents(20);
    EXPECT_EQ(window->findChild<ConfirmationDialog*>(), nullptr);
    EXPECT_EQ(snackMessage(), QString());
    testing::processEvents(50);
    EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"cloud_card_not_set_up_"_s +
                                                                        (english ? u"en"_s : u"ar"_s) + u".png"_s)));
  }
  // Checked once after both languages: neither opening the card nor calling its flows directly
  // wrote anything to storage.
  EXPECT_TRUE(peer.storageWrites().isEmpty());
}

TEST_F(CloudBackupCardTest, AnIntervalChipStoresItsValueAndShowsSelected) {
  uikit::useTheme(true, false);
  open();
  const auto labels = [&] {
    QStringList out;
    // The cast relies on every interval chip being a FilterChoiceChip, which is what gives access
    // to its label and selected state.
    for (QAbstractButton* chip : card->intervalChips()) out << static_cast<FilterChoiceChip*>(chip)->label();
    return out;
  };
  // Returns the position of the first selected chip, or -1 when none is, so a lost selection fails
  // the comparison too.
  const auto selected = [&] {
    int i = 0;
    for (QAbstractButton* chip : card->intervalChips()) {
      if (static_cast<FilterChoiceChip*>(chip)->isSelected()) return i;
      ++i;
    }
    return -1;
  };
  EXPECT_EQ(labels(), (QStringList{u"Immediate (On any change)"_s, u"Daily"_s, u"Manual Only"_s}));
  // The settings file is new and holds no interval yet, so this is the default: Immediate.
  EXPECT_EQ(selected(), 0);
  struct Case {
    int chip;
    int stored;
  };
  // A chip's position is not its stored value: Immediate at 0 stores 1, Daily at 1 stores 2 and
  // Manual Only at 2 stores 0. Daily is pressed twice in a row to show that a second press keeps
  // it selected instead of clearing it.
  for (const Case c : {Case{2, 0}, Case{1, 2}, Case{1, 2}, Case{0, 1}, Case{2, 0}}) {
    card->intervalChips()[std::size_t(c.chip)]->click();
    uikit::waitUntil([&] { return selected() == c.chip; });
    EXPECT_EQ(service->syncInterval(), c.stored);
    // Read from the settings as well as the service, since the choice must be stored and not just
    // held in memory.
    EXPECT_EQ(settings.value(u"cloud_sync_interval"_s).toInt(), c.stored);
  }
  open();
  EXPECT_EQ(selected(), 2) << "reopened, Manual Only stays selected";
}

// Renders six states in both languages and both themes, 24 images in all. It checks that each
// image can be written, not what it looks like. The real upload at the start gives the versions
// sheet a row to show.
TEST_F(CloudBackupCardTest, ScreenshotsOfEachState) {
  ready();
  uploadOnce();
  CloudMetadata m;
  m.lastModifiedTime = QDateTime(QDate(2026, 3, 1), QTime(8, 5), QTimeZone::utc());
  m.deviceLabel = u"Windows"_s;
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Becomes part of each file name, as in cloud_card_conflict_en_dark.png, so the four passes
      // do not overwrite one another.
      const QString tag = (english ? u"en_"_s : u"ar_"_s) + (dark ? u"dark"_s : u"light"_s);
      const auto shot = [&](const QString& what) {
        testing::processEvents(50);
        EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"cloud_card_"_s + what + u"_"_s + tag + u".png"_s)));
      };
      service->syncStatus.setValue(SyncStatus::synced);
      open();
      shot(u"synced"_s);
      service->pendingCloudMetadata.setValue(m);
      service->syncStatus.setValue(SyncStatus::cloudChanged);
      shot(u"newer"_s);
      service->syncStatus.setValue(SyncStatus::conflict);
      shot(u"conflict"_s);
      service->syncStatus.setValue(SyncStatus::uploading);
      shot(u"busy"_s);
      // The actions are disabled while the status is uploading, so it has to go back to synced or
      // the clicks below would do nothing.
      service->syncStatus.setValue(SyncStatus::synced);
      card->versionsAction()->click();
      QWidget* sheet = shown<QWidget>(u"CloudVersionsSheet"_s);
      uikit::waitUntil([&] { return sheet->findChild<QAbstractButton*>(u"CloudVersionRow"_s) != nullptr; }, 10'000);
      testing::processEvents(100);
      shot(u"versions"_s);
      AppBottomSheet::closeEnclosing(sheet);
      testing::processEvents();
      card->restoreAction()->click();
      // Called for its wait alone: the picture must not be taken before the dialog is visible.
      shown<ConfirmationDialog>();
      shot(u"confirm"_s);
      answerConfirmation(false);
      // Clears the closed dialog away before the next pass, whose search by type could otherwise
      // find the old one.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
}  // namespace quorvi
